// SPDX-License-Identifier: MIT
// The models of bench/boundary.hpp, written as a user writes them: the library's values built from
// plain integers and flags, the word's value and mask words handed out, and every decoded field
// tested for definedness before it is read with the unchecked reader. Like the hand-written code,
// each model decodes into a plain struct of its own and stores it whole, and its helpers are
// constexpr, as the hand-written ones are.

#include "boundary.hpp"

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>

namespace bench::boundary {

// The packed word's layout declared as a record of the user's own: the same fields in the same
// bits, the fourth field's packed form in the low bits of its slot and reserved bits above it.
template <class F>
struct OwnWord {
  sized::Bool first;
  sized::Pair<sized::Signed<4>, sized::Signed<4>> second;
  sized::Signed<6> third;
  sized::Reserved<Tolvane::layout::slotWidth - sized::packedWidth<F>> padding;
  F fourth;
};
TOLVANE_RECORD(OwnWord<Tolvane::SignedFourth>, first, second, third, padding, fourth);
TOLVANE_RECORD(OwnWord<Tolvane::EitherFourth>, first, second, third, padding, fourth);
TOLVANE_RECORD(OwnWord<Tolvane::TripleFourth>, first, second, third, padding, fourth);

namespace {

using namespace sized;
using namespace Tolvane;
using hand::FourState;

constexpr Bool boolOf(bool b, bool undefined) { return Bool::definedIf(b, !undefined); }

template <std::size_t n>
constexpr Signed<n> signedOf(std::int64_t v, bool undefined) {
  return Signed<n>::definedIf(static_cast<std::uint64_t>(v), !undefined);
}

// The fourth field's value from its plain form.
constexpr SignedFourth fourthOf(const hand::Signed12Record& r) {
  return signedOf<12>(r.fourth, r.undefined & hand::fourthUndefined);
}

constexpr EitherFourth fourthOf(const hand::EitherRecord& r) {
  const unsigned u = r.undefined;
  const EitherFourth e = EitherFourth::choose(r.right, signedOf<32>(r.held, u & hand::heldUndefined),
                                              signedOf<6>(r.held, u & hand::heldUndefined));
  return EitherFourth::definedIf(e, !(u & hand::fourthUndefined));
}

constexpr TripleFourth fourthOf(const hand::TripleRecord& r) {
  const unsigned u = r.undefined;
  return {boolOf(r.e1, u & hand::fourthUndefined), boolOf(r.e2, u & hand::heldUndefined),
          boolOf(r.e3, u & hand::lastUndefined)};
}

// The first three fields' values from their plain forms, one helper each, small enough for the
// compilers to inline wherever a record is built.
constexpr Bool firstOf(const hand::Common& r) { return boolOf(r.first, r.undefined & hand::firstUndefined); }

constexpr Pair<Signed<4>, Signed<4>> secondOf(const hand::Common& r) {
  return {signedOf<4>(r.secondHigh, r.undefined & hand::secondHighUndefined),
          signedOf<4>(r.secondLow, r.undefined & hand::secondLowUndefined)};
}

constexpr Signed<6> thirdOf(const hand::Common& r) { return signedOf<6>(r.third, r.undefined & hand::thirdUndefined); }

// Stores the content of `v` in `to`, and the flag `f` when `v` is undefined: then the unchecked
// reader gives 0, so no branch is needed.
template <class V, class To>
constexpr void store(const V& v, To& to, hand::Flag f, std::uint8_t& undefined) {
  undefined |= isUndefined(v) ? f : 0;
  to = static_cast<To>(v.valueUnchecked());
}

constexpr void storeFourth(const SignedFourth& v, hand::Signed12Record& out, std::uint8_t& undefined) {
  store(v, out.fourth, hand::fourthUndefined, undefined);
}

constexpr void storeFourth(const EitherFourth& e, hand::EitherRecord& out, std::uint8_t& undefined) {
  if (isUndefined(e)) {
    undefined |= hand::fourthUndefined | hand::heldUndefined;
    out.right = false;
    out.held = 0;
  } else if (e.isRightUnchecked()) {
    out.right = true;
    store(e.rightUnchecked(), out.held, hand::heldUndefined, undefined);
  } else {
    out.right = false;
    store(e.leftUnchecked(), out.held, hand::heldUndefined, undefined);
  }
}

constexpr void storeFourth(const TripleFourth& t, hand::TripleRecord& out, std::uint8_t& undefined) {
  if (isUndefined(t)) {
    undefined |= hand::fourthUndefined | hand::heldUndefined | hand::lastUndefined;
    out.e1 = out.e2 = out.e3 = false;
  } else {
    store(getUnchecked<0>(t), out.e1, hand::fourthUndefined, undefined);
    store(getUnchecked<1>(t), out.e2, hand::heldUndefined, undefined);
    store(getUnchecked<2>(t), out.e3, hand::lastUndefined, undefined);
  }
}

// Stores every field of the decoded record `r` (a Quadrel or an OwnWord) in `to`.
template <class Rec, class R>
constexpr void storeAll(const Rec& r, R& to) {
  R out;
  std::uint8_t undefined = 0;
  store(r.first, out.first, hand::firstUndefined, undefined);
  if (isUndefined(r.second)) {
    undefined |= hand::secondHighUndefined | hand::secondLowUndefined;
    out.secondHigh = out.secondLow = 0;
  } else {
    store(getUnchecked<0>(r.second), out.secondHigh, hand::secondHighUndefined, undefined);
    store(getUnchecked<1>(r.second), out.secondLow, hand::secondLowUndefined, undefined);
  }
  store(r.third, out.third, hand::thirdUndefined, undefined);
  storeFourth(r.fourth, out, undefined);
  out.undefined = undefined;
  to = out;
}

template <class R>
constexpr FourState libraryPackOf(const R& r) {
  const auto [value, mask] = toPacked(Quadrel(firstOf(r), secondOf(r), thirdOf(r), fourthOf(r))).words();
  return {value, mask};
}

template <class R>
constexpr void libraryUnpackOf(FourState w, R& to) {
  using T = decltype(fourthOf(to));
  storeAll(fromPacked(QuadrelPacked<T>::fromWords(w.value, w.mask)), to);
}

template <class R>
constexpr FourState recordPackOf(const R& r) {
  using T = decltype(fourthOf(r));
  const Packed p(OwnWord<T>{firstOf(r), secondOf(r), thirdOf(r), {}, fourthOf(r)});
  return {p.valueWords(), p.unknownWords()};
}

template <class R>
constexpr void recordUnpackOf(FourState w, R& to) {
  using T = decltype(fourthOf(to));
  storeAll(Packed<OwnWord<T>>::fromWords(w.value, w.mask).unpack(), to);
}

}  // namespace

FourState libraryPack(const hand::Signed12Record& r) { return libraryPackOf(r); }
FourState libraryPack(const hand::EitherRecord& r) { return libraryPackOf(r); }
FourState libraryPack(const hand::TripleRecord& r) { return libraryPackOf(r); }
void libraryUnpack(FourState w, hand::Signed12Record& out) { libraryUnpackOf(w, out); }
void libraryUnpack(FourState w, hand::EitherRecord& out) { libraryUnpackOf(w, out); }
void libraryUnpack(FourState w, hand::TripleRecord& out) { libraryUnpackOf(w, out); }

FourState recordPack(const hand::Signed12Record& r) { return recordPackOf(r); }
FourState recordPack(const hand::EitherRecord& r) { return recordPackOf(r); }
FourState recordPack(const hand::TripleRecord& r) { return recordPackOf(r); }
void recordUnpack(FourState w, hand::Signed12Record& out) { recordUnpackOf(w, out); }
void recordUnpack(FourState w, hand::EitherRecord& out) { recordUnpackOf(w, out); }
void recordUnpack(FourState w, hand::TripleRecord& out) { recordUnpackOf(w, out); }

FourState handPack(const hand::Signed12Record& r) { return hand::pack(r); }
FourState handPack(const hand::EitherRecord& r) { return hand::pack(r); }
FourState handPack(const hand::TripleRecord& r) { return hand::pack(r); }
void handUnpack(FourState w, hand::Signed12Record& out) { out = hand::unpack<hand::Signed12Record>(w); }
void handUnpack(FourState w, hand::EitherRecord& out) { out = hand::unpack<hand::EitherRecord>(w); }
void handUnpack(FourState w, hand::TripleRecord& out) { out = hand::unpack<hand::TripleRecord>(w); }

}  // namespace bench::boundary
