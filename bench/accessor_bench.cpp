// Each field getter and setter on its own, over the words and field values of the defined sets.
// Named getter/field/record and setter/field/record.

#include "consume.hpp"
#include "harness.hpp"

#include <Tolvane/Quadrel.hpp>

#include <string>
#include <vector>

namespace bench {

namespace {

using namespace Tolvane;

template <class T>
std::vector<QuadrelPacked<T>> wordsOf(const Records<T>& records) {
  std::vector<QuadrelPacked<T>> words;
  words.reserve(records.size());
  for (const auto& r : records) words.push_back(toPacked(r));
  return words;
}

// Reads one field of every word. `Get` is a field getter as a function object.
template <class T, class Get>
void getterLoop(benchmark::State& state, const Records<T>* records, Get get) {
  const auto words = wordsOf(*records);
  for (auto _ : state)
    for (const auto& w : words) consume(get(w));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}

// Writes into every word the field `pick` takes from the record of the next word, so that each
// setter changes the bits.
template <class T, class Pick, class Set>
void setterLoop(benchmark::State& state, const Records<T>* records, Pick pick, Set set) {
  auto words = wordsOf(*records);
  std::vector<std::decay_t<decltype(pick((*records)[0]))>> values;
  values.reserve(records->size());
  for (std::size_t i = 0; i < records->size(); ++i) values.push_back(pick((*records)[(i + 1) % records->size()]));
  for (auto _ : state) {
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = set(values[i], words[i]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}

template <class T, class Get>
void addGetter(const std::string& name, const Records<T>& records, Get get) {
  benchmark::RegisterBenchmark(("getter/" + name).c_str(), getterLoop<T, Get>, &records, get);
}

template <class T, class Pick, class Set>
void addSetter(const std::string& name, const Records<T>& records, Pick pick, Set set) {
  benchmark::RegisterBenchmark(("setter/" + name).c_str(), setterLoop<T, Pick, Set>, &records, pick, set);
}

template <class T>
void addFourth(const std::string& record, const Records<T>& records) {
  addGetter("fourth/" + record, records, [](const QuadrelPacked<T>& w) { return fourthField(w); });
  addSetter(
      "fourth/" + record, records, [](const Quadrel<T>& r) { return r.fourth; },
      [](const T& v, const QuadrelPacked<T>& w) { return setFourthField(v, w); });
}

}  // namespace

void registerAccessorBenchmarks() {
  using T = SignedFourth;
  using W = QuadrelPacked<T>;
  using R = Quadrel<T>;
  const Records<T>& records = inputs().signedDefined;
  addGetter("first/Signed12", records, [](const W& w) { return firstField(w); });
  addSetter(
      "first/Signed12", records, [](const R& r) { return r.first; },
      [](const sized::Bool& v, const W& w) { return setFirstField(v, w); });
  addGetter("second/Signed12", records, [](const W& w) { return secondField(w); });
  addSetter(
      "second/Signed12", records, [](const R& r) { return r.second; },
      [](const FieldAccessors<W>::Second& v, const W& w) { return setSecondField(v, w); });
  addGetter("third/Signed12", records, [](const W& w) { return thirdField(w); });
  addSetter(
      "third/Signed12", records, [](const R& r) { return r.third; },
      [](const sized::Signed<6>& v, const W& w) { return setThirdField(v, w); });
  addFourth("Signed12", records);
  addFourth("Either", inputs().eitherDefined);
  addFourth("Triple", inputs().tripleDefined);
}

}  // namespace bench
