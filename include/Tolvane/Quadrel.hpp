// SPDX-License-Identifier: MIT
#pragma once
// Quadrel<T>: the four-field record, and its packing for three fourth-field types.
//
//   first   Bool                          bit  48
//   second  Pair<Signed<4>, Signed<4>>    bits 47..40
//   third   Signed<6>                     bits 39..34
//   fourth  T                             bits 33..0, T's packed form in the low bits
//
// Packers<Quadrel<T>> exists for T = Either<Signed<32>, Signed<6>> (33 bits: tag bit 32, payload
// 31..0, a Right value in 31..26 above 26 unknown padding bits), Triple<Bool, Bool, Bool> (3 bits,
// the first element in bit 2) and Signed<12> (12 bits). Any other T builds records but cannot pack
// them: Packers<Quadrel<T>> is then undefined and HasPackers<Quadrel<T>> is false.

#include <Tolvane/Facetry.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <sized/sized.hpp>

#include <concepts>
#include <utility>

namespace Tolvane {

// The record: a plain value with four public fields in order. It checks nothing, so any field may
// hold an undefined value; only reading that value fails. No default, comparison or text form.
template <class T>
struct Quadrel {
  sized::Bool first;
  sized::Pair<sized::Signed<4>, sized::Signed<4>> second;
  sized::Signed<6> third;
  T fourth;

  TOLVANE_INLINE constexpr Quadrel(sized::Bool first_, sized::Pair<sized::Signed<4>, sized::Signed<4>> second_,
                                   sized::Signed<6> third_, T fourth_)
      : first(first_), second(second_), third(third_), fourth(std::move(fourth_)) {}
};

// The three fourth-field types that pack.
using EitherFourth = sized::Either<sized::Signed<32>, sized::Signed<6>>;
using TripleFourth = sized::Triple<sized::Bool, sized::Bool, sized::Bool>;
using SignedFourth = sized::Signed<12>;

template <class T>
concept PackableFourth =
    std::same_as<T, EitherFourth> || std::same_as<T, TripleFourth> || std::same_as<T, SignedFourth>;

// The encodings, fixed here so that a change to the facility's packing shows up as a build error.
static_assert(sized::packedWidth<EitherFourth> == 33 && sized::packedWidth<TripleFourth> == 3 &&
              sized::packedWidth<SignedFourth> == 12);
static_assert(sized::EitherLayout<sized::Signed<32>, sized::Signed<6>>::payloadWidth == 32 &&
              sized::EitherLayout<sized::Signed<32>, sized::Signed<6>>::leftPadding == 0 &&
              sized::EitherLayout<sized::Signed<32>, sized::Signed<6>>::rightPadding == 26 &&
              sized::EitherLayout<sized::Signed<32>, sized::Signed<6>>::tagWidth == 1);

template <PackableFourth T>
struct Packers<Quadrel<T>> {
  using Packed = QuadrelPacked<T>;

  // 49 defined zero bits.
  static constexpr Packed purePacked{sized::fromInteger<layout::wordWidth>(0, 0)};

  // Returns the word of the four fields, each in its own bits as its setter writes it into
  // purePacked. An undefined field becomes unknown bits in its own place, except `first`: an
  // undefined one makes the whole word undefined.
  TOLVANE_INLINE static constexpr Packed toPacked(const Quadrel<T>& r) {
    return Packed(typename Packed::LayoutPacked(std::in_place, r.first, r.second, r.third,
                                                layout::Slot<T, layout::slotWidth>{r.fourth}));
  }

  // Returns the record whose fields are read from their own bits: never fails.
  TOLVANE_INLINE static constexpr Quadrel<T> fromPacked(const Packed& p) {
    using F = layout::Fields<T>;
    const auto& w = p.packed();
    return Quadrel<T>(w.template get<&F::first>(), w.template get<&F::second>(), w.template get<&F::third>(),
                      w.template get<&F::fourth>().value);
  }
};

// A record type without Packers: one sentence instead of a list of rejected candidates.
template <class T>
  requires(!HasPackers<Quadrel<T>>)
constexpr QuadrelPacked<T> toPacked(const Quadrel<T>&) {
  static_assert(HasPackers<Quadrel<T>>,
                "toPacked: Quadrel<T> has no Packers; T must be EitherFourth, TripleFourth or SignedFourth");
  return QuadrelPacked<T>(sized::BitVector<layout::wordWidth>{});
}
template <class T>
  requires(!HasPackers<Quadrel<T>>)
constexpr Quadrel<T> fromPacked(const QuadrelPacked<T>& p) {
  static_assert(HasPackers<Quadrel<T>>,
                "fromPacked: Quadrel<T> has no Packers; T must be EitherFourth, TripleFourth or SignedFourth");
  return fromPacked(p);
}

// Returns the record packed in `p`.
template <class T>
  requires HasPackers<Quadrel<T>>
[[nodiscard]] TOLVANE_INLINE constexpr Quadrel<T> fromPacked(const QuadrelPacked<T>& p) {
  return Packers<Quadrel<T>>::fromPacked(p);
}

// Returns the packed word of a lifted record. Reads the record first, so an undefined record
// throws UndefinedValue before anything is packed.
template <class T>
  requires HasPackers<Quadrel<T>>
[[nodiscard]] TOLVANE_INLINE constexpr QuadrelPacked<T> toPacked(const sized::Lifted<Quadrel<T>>& r) {
  return Packers<Quadrel<T>>::toPacked(r.value());
}

}  // namespace Tolvane
