// SPDX-License-Identifier: MIT
// The models of bench/boundary.hpp, written as a user writes them: the library's values built from
// plain integers and flags, the word's value and mask words handed out, and every decoded field
// tested for definedness before it is read with the unchecked reader. Like the hand-written code, each model decodes
// into a plain struct of its own and stores it whole.

#include "boundary.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstdint>

namespace bench::boundary {

namespace {

using namespace sized;
using namespace Tolvane;
using hand::FourState;

constexpr Bool boolOf(bool b, bool undefined) { return Bool::definedIf(b, !undefined); }

template <std::size_t n>
constexpr Signed<n> signedOf(std::int64_t v, bool undefined) {
  return Signed<n>::definedIf(static_cast<std::uint64_t>(v), !undefined);
}

template <class T>
constexpr Quadrel<T> recordOf(const hand::Common& r, const T& fourth) {
  const unsigned u = r.undefined;
  return Quadrel<T>(boolOf(r.first, u & hand::firstUndefined),
                    {signedOf<4>(r.secondHigh, u & hand::secondHighUndefined),
                     signedOf<4>(r.secondLow, u & hand::secondLowUndefined)},
                    signedOf<6>(r.third, u & hand::thirdUndefined), fourth);
}

template <class T>
constexpr FourState wordsOf(const QuadrelPacked<T>& p) {
  const auto [value, mask] = p.words();
  return {value, mask};
}

template <class T>
constexpr QuadrelPacked<T> packedOf(FourState w) {
  return QuadrelPacked<T>::fromWords(w.value, w.mask);
}

// Stores the content of `v` in `to`, and the flag `f` when `v` is undefined: then the unchecked
// reader gives 0, so no branch is needed.
template <class V, class To>
constexpr void store(const V& v, To& to, hand::Flag f, std::uint8_t& undefined) {
  undefined |= isUndefined(v) ? f : 0;
  to = static_cast<To>(v.valueUnchecked());
}

template <class T>
constexpr std::uint8_t storeCommon(const Quadrel<T>& r, hand::Common& out) {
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
  return undefined;
}

}  // namespace

FourState libraryPack(const hand::Signed12Record& r) {
  return wordsOf(toPacked(recordOf(r, signedOf<12>(r.fourth, r.undefined & hand::fourthUndefined))));
}

FourState libraryPack(const hand::EitherRecord& r) {
  const unsigned u = r.undefined;
  const EitherFourth e = u & hand::fourthUndefined ? EitherFourth(undefinedValue)
                         : r.right                 ? EitherFourth(Right{signedOf<6>(r.held, u & hand::heldUndefined)})
                                                   : EitherFourth(Left{signedOf<32>(r.held, u & hand::heldUndefined)});
  return wordsOf(toPacked(recordOf(r, e)));
}

FourState libraryPack(const hand::TripleRecord& r) {
  const unsigned u = r.undefined;
  const TripleFourth t{boolOf(r.e1, u & hand::fourthUndefined), boolOf(r.e2, u & hand::heldUndefined),
                       boolOf(r.e3, u & hand::lastUndefined)};
  return wordsOf(toPacked(recordOf(r, t)));
}

void libraryUnpack(FourState w, hand::Signed12Record& to) {
  const auto r = fromPacked(packedOf<SignedFourth>(w));
  hand::Signed12Record out;
  std::uint8_t undefined = storeCommon(r, out);
  store(r.fourth, out.fourth, hand::fourthUndefined, undefined);
  out.undefined = undefined;
  to = out;
}

void libraryUnpack(FourState w, hand::EitherRecord& to) {
  const auto r = fromPacked(packedOf<EitherFourth>(w));
  hand::EitherRecord out;
  std::uint8_t undefined = storeCommon(r, out);
  if (isUndefined(r.fourth)) {
    undefined |= hand::fourthUndefined | hand::heldUndefined;
    out.right = false;
    out.held = 0;
  } else if (r.fourth.isRightUnchecked()) {
    out.right = true;
    store(r.fourth.rightUnchecked(), out.held, hand::heldUndefined, undefined);
  } else {
    out.right = false;
    store(r.fourth.leftUnchecked(), out.held, hand::heldUndefined, undefined);
  }
  out.undefined = undefined;
  to = out;
}

void libraryUnpack(FourState w, hand::TripleRecord& to) {
  const auto r = fromPacked(packedOf<TripleFourth>(w));
  hand::TripleRecord out;
  std::uint8_t undefined = storeCommon(r, out);
  if (isUndefined(r.fourth)) {
    undefined |= hand::fourthUndefined | hand::heldUndefined | hand::lastUndefined;
    out.e1 = out.e2 = out.e3 = false;
  } else {
    store(getUnchecked<0>(r.fourth), out.e1, hand::fourthUndefined, undefined);
    store(getUnchecked<1>(r.fourth), out.e2, hand::heldUndefined, undefined);
    store(getUnchecked<2>(r.fourth), out.e3, hand::lastUndefined, undefined);
  }
  out.undefined = undefined;
  to = out;
}

FourState handPack(const hand::Signed12Record& r) { return hand::pack(r); }
FourState handPack(const hand::EitherRecord& r) { return hand::pack(r); }
FourState handPack(const hand::TripleRecord& r) { return hand::pack(r); }
void handUnpack(FourState w, hand::Signed12Record& out) { out = hand::unpack<hand::Signed12Record>(w); }
void handUnpack(FourState w, hand::EitherRecord& out) { out = hand::unpack<hand::EitherRecord>(w); }
void handUnpack(FourState w, hand::TripleRecord& out) { out = hand::unpack<hand::TripleRecord>(w); }

}  // namespace bench::boundary
