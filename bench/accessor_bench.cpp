// SPDX-License-Identifier: MIT
// Each field getter and setter on its own, the library's against a hand-written read or
// replacement of the same bits, over the words and field values of the defined sets. Named
// getter/contender/field/record and setter/contender/field/record.

#include "contenders.hpp"
#include "fields.hpp"
#include "harness.hpp"

#include <Tolvane/Quadrel.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

namespace {

using namespace Tolvane;
using hand::FourState;

template <class Get, class Word>
[[gnu::noinline]] std::uint64_t getterBody(const std::vector<Word>& words) {
  Sum sink;
  for (const auto& w : words) Get::get(w, sink);
  return sink.sum;
}

template <class Set, class Word, class Value>
[[gnu::noinline]] void setterBody(std::vector<Word>& words, const std::vector<Value>& values) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = Set::set(values[i], words[i]);
}

// Registers the getter `Get` over `words`.
template <class Get, class Word>
void addGetter(const std::string& name, std::vector<Word> words) {
  auto shared = std::make_shared<const std::vector<Word>>(std::move(words));
  registerLoop("getter/" + name, shared->size(), [shared] { benchmark::DoNotOptimize(getterBody<Get>(*shared)); });
}

// Registers the setter `Set`, writing into each word the value taken from the next record, so
// that every call changes the bits.
template <class Set, class Word, class Value>
void addSetter(const std::string& name, std::vector<Word> words, std::vector<Value> values) {
  std::rotate(values.begin(), values.begin() + 1, values.end());
  auto w = std::make_shared<std::vector<Word>>(std::move(words));
  auto v = std::make_shared<const std::vector<Value>>(std::move(values));
  registerLoop("setter/" + name, w->size(), [w, v] {
    setterBody<Set>(*w, *v);
    benchmark::ClobberMemory();
  });
}

// Registers one getter and setter pair of each contender.
struct Register {
  template <class Lib, class Hand, class LibWord, class HandWord, class LibValue, class HandValue>
  void operator()(const std::string& field, const std::vector<LibWord>& libWords,
                  const std::vector<HandWord>& handWords, const std::vector<LibValue>& libValues,
                  const std::vector<HandValue>& handValues) const {
    addGetter<Lib>("library/" + field, libWords);
    addGetter<Hand>("hand/" + field, handWords);
    addSetter<Lib>("library/" + field, libWords, libValues);
    addSetter<Hand>("hand/" + field, handWords, handValues);
  }
};

}  // namespace

void registerAccessorBenchmarks() { forEachAccessor(Register{}); }

}  // namespace bench
