// SPDX-License-Identifier: MIT
// The user's boundary: plain integers into value and mask words, value and mask words into a plain
// struct, and the two in a row, through the library's packed word, through a declared record and by
// hand (see boundary.hpp).

#include "boundary.hpp"
#include "harness.hpp"
#include "inputs.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

// Times three ways of turning plain records into value and mask words and back, over a defined and
// an undefined set of each of three record types. The model templates give the contenders one
// static pack and unpack interface, so the same loop bodies serve them all. Registration packs the
// whole input once, then hands each loop its input and a shared output buffer.
template <class R>
struct LibraryModel {
  static hand::FourState pack(const R& r) { return boundary::libraryPack(r); }
  static void unpack(hand::FourState w, R& out) { boundary::libraryUnpack(w, out); }
};

template <class R>
struct RecordModel {
  static hand::FourState pack(const R& r) { return boundary::recordPack(r); }
  static void unpack(hand::FourState w, R& out) { boundary::recordUnpack(w, out); }
};

template <class R>
struct HandModel {
  static hand::FourState pack(const R& r) { return boundary::handPack(r); }
  static void unpack(hand::FourState w, R& out) { boundary::handUnpack(w, out); }
};

// Writes by index, so `out` must already be at least as long as `in`.
template <class M, class R>
[[gnu::noinline]] void userPackBody(const std::vector<R>& in, std::vector<hand::FourState>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = M::pack(in[i]);
}

template <class M, class R>
[[gnu::noinline]] void userUnpackBody(const std::vector<hand::FourState>& in, std::vector<R>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) M::unpack(in[i], out[i]);
}

template <class M, class R>
[[gnu::noinline]] void userRoundTripBody(const std::vector<R>& in, std::vector<R>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    auto w = M::pack(in[i]);
    // Stands between the halves so that decoding starts from the packed word, not from the source
    // record.
    barrier(w);
    M::unpack(w, out[i]);
  }
}

template <class M, class R>
void registerModel(const std::string& name, const std::vector<R>& in) {
  auto words = std::make_shared<std::vector<hand::FourState>>(in.size());
  auto records = std::make_shared<std::vector<R>>(in.size());
  // Fills the words now, so userUnpack has real input even if userPack is not run; userPack later
  // writes the same values over them.
  for (std::size_t i = 0; i < in.size(); ++i) (*words)[i] = M::pack(in[i]);
  // `in` is captured by reference and must outlive the registered loop, while the copied
  // shared_ptr keeps the buffer alive after this function returns.
  registerLoop("userPack/" + name, in.size(), [&in, words] {
    userPackBody<M>(in, *words);
    benchmark::ClobberMemory();
  });
  registerLoop("userUnpack/" + name, in.size(), [words, records] {
    userUnpackBody<M>(*words, *records);
    benchmark::ClobberMemory();
  });
  registerLoop("userRoundTrip/" + name, in.size(), [&in, records] {
    userRoundTripBody<M>(in, *records);
    benchmark::ClobberMemory();
  });
}

template <class T>
void registerType(const std::string& record, const Sets<T>& sets) {
  using R = Plain<T>;
  // Two sets, three models and three loops give 18 loops per record type, with names like
  // userPack/library/Signed12/defined.
  registerModel<LibraryModel<R>>("library/" + record + "/defined", sets.plainDefined);
  registerModel<LibraryModel<R>>("library/" + record + "/undefined", sets.plainUndefined);
  registerModel<RecordModel<R>>("record/" + record + "/defined", sets.plainDefined);
  registerModel<RecordModel<R>>("record/" + record + "/undefined", sets.plainUndefined);
  registerModel<HandModel<R>>("hand/" + record + "/defined", sets.plainDefined);
  registerModel<HandModel<R>>("hand/" + record + "/undefined", sets.plainUndefined);
}

}  // namespace

void registerBoundaryBenchmarks() {
  const Inputs& in = inputs();
  registerType("Signed12", in.signed12);
  registerType("Either", in.either);
  registerType("Triple", in.triple);
}

}  // namespace bench
