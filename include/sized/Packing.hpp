// SPDX-License-Identifier: MIT
#pragma once
// The packed forms of the facility's own types: Bool, Bit, BitVector<n>, Signed<n>, Tuple<Ts...>
// and Either<L, R> (with EitherLayout, where its parts sit).

#include <sized/Bit.hpp>
#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bits.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Signed.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/Width.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Words.hpp>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace sized {

// --- Implementations of the facility's types ---------------------------------------------------------
//
// Packing and unpacking the facility's own types compute the unknown marks from the flags and the
// flags from the marks, rather than branch on them: which fields are undefined is data, and a
// mispredicted branch costs more than the whole conversion.

namespace detail {
// True when every defined value of T packs with no unknown bit, so that a mask which covers T's
// bits whenever T is undefined covers every unknown bit T packs.
template <class T>
inline constexpr bool knownWhenDefined = false;
template <>
inline constexpr bool knownWhenDefined<Bool> = true;
template <std::size_t n>
inline constexpr bool knownWhenDefined<Signed<n>> = true;
}  // namespace detail

// A Bool is one bit: 1 for true.
template <>
struct BitPack<Bool> {
  static constexpr std::size_t width = 1;
  TOLVANE_INLINE static constexpr BitVector<1> pack(const Bool& b) noexcept {
    // An undefined Bool holds false, so the value word needs no masking under the mark.
    return detail::BitsAccess::make<1>({b.valueOr(false) ? 1u : 0u}, {isUndefined(b) ? 1u : 0u});
  }
  template <class Site>
  TOLVANE_INLINE static constexpr Bool unpackAt(const BitVector<1>& bits) noexcept {
    // A vector's value bit is 0 under an unknown mark, and the undefined vector's too; a record's
    // packed word clears it first (a Bool does not unpack unmasked). So it is taken as it is, not
    // zeroed again by the flag.
    return Bool(detail::BitsAccess::value(bits)[0] != 0, detail::undefinedOrUnknown(bits),
                undefinedFromStatic<originAt<Site, 0, 0>>);
  }
  TOLVANE_INLINE static constexpr Bool unpack(const BitVector<1>& bits) noexcept { return unpackAt<NoSite>(bits); }
};

// A Bit is itself; an unknown bit packs to an unknown bit.
template <>
struct BitPack<Bit> {
  static constexpr std::size_t width = 1;
  TOLVANE_INLINE static constexpr BitVector<1> pack(const Bit& b) noexcept {
    return fromInteger<1>(isUndefined(b) ? 1 : 0, b == high ? 1 : 0);
  }
  template <class Site>
  TOLVANE_INLINE static constexpr Bit unpackAt(const BitVector<1>& bits) noexcept {
    return relabeledWith(index<0>(bits), undefinedFromStatic<originAt<Site, 0, 0>>);
  }
  TOLVANE_INLINE static constexpr Bit unpack(const BitVector<1>& bits) noexcept { return unpackAt<NoSite>(bits); }
};

// A vector is itself, unknown bits included; an undefined vector packs to unknown bits.
template <std::size_t n>
struct BitPack<BitVector<n>> {
  static constexpr std::size_t width = n;
  TOLVANE_INLINE static constexpr BitVector<n> pack(const BitVector<n>& v) noexcept {
    // The undefined vector's words are 0: marking every bit unknown is all it takes, its value
    // bits need no clearing.
    return detail::BitsAccess::make<n>(detail::BitsAccess::value(v), detail::BitsAccess::marks(v));
  }
  TOLVANE_INLINE static constexpr BitVector<n> unpack(const BitVector<n>& bits) noexcept { return bits; }
};

// A Signed<n> is its n two's-complement bits, bit n-1 the sign; any unknown bit unpacks to the
// undefined number.
template <std::size_t n>
struct BitPack<Signed<n>> {
  static constexpr std::size_t width = n;
  // A number with an unknown bit is undefined, whatever its other bits.
  static constexpr bool unpacksUnmasked = true;
  static constexpr std::uint64_t lowMask = detail::lowMask<n>;
  TOLVANE_INLINE static constexpr BitVector<n> pack(const Signed<n>& s) noexcept {
    return detail::BitsAccess::make<n>({s.bitsOrZero()}, {marks(s)});
  }
  // The number's bits as it holds them: in an undefined one, whatever it was built or decoded from.
  TOLVANE_INLINE static constexpr BitVector<n> packUnmasked(const Signed<n>& s) noexcept {
    return detail::BitsAccess::make<n>({Signed<n>::lowBits(s.value_)}, {marks(s)});
  }
  template <class Site>
  TOLVANE_INLINE static constexpr Signed<n> unpackAt(const BitVector<n>& bits) noexcept {
    return Signed<n>::decoded(detail::BitsAccess::value(bits)[0], detail::undefinedOrUnknown(bits),
                              undefinedFromStatic<originAt<Site, n - 1, 0>>);
  }
  TOLVANE_INLINE static constexpr Signed<n> unpack(const BitVector<n>& bits) noexcept { return unpackAt<NoSite>(bits); }

 private:
  TOLVANE_INLINE static constexpr std::uint64_t marks(const Signed<n>& s) noexcept {
    return (std::uint64_t{0} - std::uint64_t{isUndefined(s)}) & lowMask;
  }
};

// A tuple is its elements' packed forms side by side, the first element in the highest bits. Each
// element is packed through packXWith, so an element that reads an undefined part becomes unknown
// bits in its own place only; an undefined tuple packs to unknown bits throughout. Unpacking always
// gives a defined tuple, each element decoded from its own bits alone.
template <HasBitPack... Ts>
struct BitPack<Tuple<Ts...>> {
  static constexpr std::size_t width = (std::size_t{0} + ... + BitPack<Ts>::width);
  static constexpr bool nothrowPack = (noexcept(BitPack<Ts>::pack(std::declval<const Ts&>())) && ...);
  static constexpr bool unmaskedParts = (detail::PacksUnmasked<Ts> || ...);
  static constexpr bool unpacksUnmasked = (detail::UnpacksUnmasked<Ts> && ...);

  // The position of element i's bit 0.
  template <std::size_t i>
  static constexpr std::size_t offset = [] {
    constexpr std::size_t widths[] = {BitPack<Ts>::width...};
    std::size_t sum = 0;
    for (std::size_t k = i + 1; k < sizeof...(Ts); ++k) sum += widths[k];
    return sum;
  }();

  TOLVANE_INLINE static constexpr BitVector<width> pack(const Tuple<Ts...>& t) noexcept(nothrowPack) {
    return unmaskedParts ? detail::maskedByUnknown(packParts(t)) : packParts(t);
  }
  TOLVANE_INLINE static constexpr BitVector<width> packUnmasked(const Tuple<Ts...>& t) noexcept(nothrowPack)
    requires unmaskedParts
  {
    return packParts(t);
  }

  template <class Site>
  TOLVANE_INLINE static constexpr Tuple<Ts...> unpackAt(const BitVector<width>& bits) {
    return unpackElements<Site>(bits, std::index_sequence_for<Ts...>{});
  }
  TOLVANE_INLINE static constexpr Tuple<Ts...> unpack(const BitVector<width>& bits) { return unpackAt<NoSite>(bits); }

 private:
  // An undefined tuple holds default elements: they are packed like any others, and then every
  // bit is marked unknown.
  TOLVANE_INLINE static constexpr BitVector<width> packParts(const Tuple<Ts...>& t) noexcept(nothrowPack) {
    return unknownIf(isUndefined(t), packElements(t, std::index_sequence_for<Ts...>{}));
  }
  template <std::size_t... i>
  TOLVANE_INLINE static constexpr BitVector<width> packElements(const Tuple<Ts...>& t,
                                                                std::index_sequence<i...>) noexcept(nothrowPack) {
    return detail::concatAll(packXWith<BitPack<Ts>::width>(detail::unmaskedPacker<Ts>, std::get<i>(t.elements_))...);
  }
  template <class Site, std::size_t... i>
  TOLVANE_INLINE static constexpr Tuple<Ts...> unpackElements(const BitVector<width>& bits, std::index_sequence<i...>) {
    return Tuple<Ts...>(sized::unpackAt<Ts, SubSite<Site, parts::elementName<i>, offset<i>>>(
        detail::bitsAt<offset<i>, BitPack<Ts>::width>(bits))...);
  }
};

// The layout of Either<L, R>: a tag above a payload area as wide as the wider alternative. Each
// alternative's value sits at the top of the payload area, so its sign bit is always the area's
// top bit, and the bits below it are unknown padding.
template <HasBitPack L, HasBitPack R>
struct EitherLayout {
  static constexpr std::size_t alternatives = 2;
  static constexpr std::size_t payloadWidth = widthMax(BitPack<L>::width, BitPack<R>::width);
  static constexpr std::size_t leftPadding = widthDifference(payloadWidth, BitPack<L>::width);
  static constexpr std::size_t rightPadding = widthDifference(payloadWidth, BitPack<R>::width);
  static constexpr std::size_t tagWidth = ceilLog2(alternatives);
  static constexpr std::size_t width = widthSum(tagWidth, payloadWidth);
};

// Either<L, R> packs as EitherLayout gives: the tag holds 0 for Left and 1 for Right. The
// alternative is decided from the tag alone (an unknown tag unpacks to the undefined Either); the
// held value is decoded from its own payload bits, and padding is never read.
template <HasBitPack L, HasBitPack R>
struct BitPack<Either<L, R>> {
  using Layout = EitherLayout<L, R>;
  static constexpr std::size_t width = Layout::width;

  static constexpr bool nothrow = noexcept(BitPack<L>::pack(std::declval<const L&>()))&& noexcept(BitPack<R>::pack(
      std::declval<
          const R&>()))&& noexcept(BitPack<L>::
                                       unpack(
                                           std::declval<const BitVector<
                                               BitPack<L>::width>&>()))&& noexcept(BitPack<R>::
                                                                                       unpack(
                                                                                           std::declval<const BitVector<
                                                                                               BitPack<R>::width>&>()));

  static constexpr bool unmaskedParts = detail::PacksUnmasked<L> || detail::PacksUnmasked<R>;

  TOLVANE_INLINE static constexpr BitVector<width> pack(const Either<L, R>& e) noexcept(nothrow) {
    return unmaskedParts ? detail::maskedByUnknown(packParts(e)) : packParts(e);
  }
  TOLVANE_INLINE static constexpr BitVector<width> packUnmasked(const Either<L, R>& e) noexcept(nothrow)
    requires unmaskedParts
  {
    return packParts(e);
  }

  template <class Site>
  TOLVANE_INLINE static constexpr Either<L, R> unpackAt(const BitVector<width>& bits) noexcept(nothrow) {
    const auto [tag, payload] = split<Layout::payloadWidth>(bits);
    constexpr UndefinedValueTag tagOrigin =
        undefinedFromStatic<originAt<SubSite<Site, parts::tag, Layout::payloadWidth>, Layout::tagWidth - 1, 0>>;
    if constexpr (nothrow) {
      // Both alternatives are decoded from the payload, and the tag says which one is held.
      return Either<L, R>(detail::undefinedOrUnknown(tag), tagOrigin, detail::BitsAccess::value(tag)[0] != 0,
                          unpackLeft<Site>(payload), unpackRight<Site>(payload));
    } else {
      if (detail::undefinedOrUnknown(tag)) return tagOrigin;
      if (tag.toUnsigned() < 1) return Left{unpackLeft<Site>(payload)};
      return Right{unpackRight<Site>(payload)};
    }
  }
  TOLVANE_INLINE static constexpr Either<L, R> unpack(const BitVector<width>& bits) noexcept(nothrow) {
    return unpackAt<NoSite>(bits);
  }

 private:
  using Payload = BitVector<Layout::payloadWidth>;

  TOLVANE_INLINE static constexpr BitVector<width> packParts(const Either<L, R>& e) noexcept(nothrow) {
    if constexpr (nothrow) {
      // Both encodings are built, from both members, and the tag selects one without a branch.
      return unknownIf(isUndefined(e), detail::selectBits(e.isRight_, packRight(e.right_), packLeft(e.left_)));
    } else {
      if (isUndefined(e)) return undefined<width>();
      return e.isLeft() ? packLeft(e.left()) : packRight(e.right());
    }
  }
  TOLVANE_INLINE static constexpr BitVector<width> packLeft(const L& v) noexcept(nothrow) {
    return concat(
        fromInteger<Layout::tagWidth>(0, 0),
        concat(packXWith<BitPack<L>::width>(detail::unmaskedPacker<L>, v), undefinedBits<Layout::leftPadding>));
  }
  TOLVANE_INLINE static constexpr BitVector<width> packRight(const R& v) noexcept(nothrow) {
    return concat(
        fromInteger<Layout::tagWidth>(0, 1),
        concat(packXWith<BitPack<R>::width>(detail::unmaskedPacker<R>, v), undefinedBits<Layout::rightPadding>));
  }
  template <class Site>
  TOLVANE_INLINE static constexpr L unpackLeft(const Payload& payload) noexcept(nothrow) {
    return sized::unpackAt<L, SubSite<Site, parts::left, Layout::leftPadding>>(
        split<Layout::leftPadding>(payload).template get<0>());
  }
  template <class Site>
  TOLVANE_INLINE static constexpr R unpackRight(const Payload& payload) noexcept(nothrow) {
    return sized::unpackAt<R, SubSite<Site, parts::right, Layout::rightPadding>>(
        split<Layout::rightPadding>(payload).template get<0>());
  }
};

}  // namespace sized
