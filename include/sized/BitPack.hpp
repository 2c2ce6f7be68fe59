// SPDX-License-Identifier: MIT
#pragma once
// BitPack<T>: the packed form of a type, a fixed number of bits.
//
//   template <> struct BitPack<T> {
//     static constexpr std::size_t width = ...;
//     static constexpr BitVector<width> pack(const T&);
//     static constexpr T unpack(const BitVector<width>&);
//   };
//
// Like std::hash, BitPack has no primary definition; a type opts in by specialising it. The
// facility's own implementations never throw: an undefined value packs to unknown bits, and
// unknown bits unpack to an undefined value (a vector keeps them as they are).
//
// An implementation may also supply `template <class Site> static constexpr T unpackAt(bits)`,
// which says in the undefined values it decodes where their bits sat (see DecodeSite below); the
// facility's implementations all do, and `unpack` is `unpackAt<NoSite>`.
//
// Some of the facility's implementations also have `packUnmasked(x)`, as noexcept as `pack`: the
// packed form with each value bit under an unknown mark left as it comes, 0 or 1 (a vector that
// only the facility builds). A record, tuple or Either packs its parts that way and clears those
// bits once, across its whole form, where each part would clear its own: a number that may be
// undefined then packs with no mask at all. Signed<n> has one, and so has every form of the
// facility's with a part that has one. `pack` is always exact. The reverse: `unpacksUnmasked`, true
// when `unpack` gives the same value whatever a value bit under an unknown mark holds (a number:
// undefined once a bit is unknown), lets a record's packed word keep a simulator's value bits as
// they came and clear them only for the members that read them.

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Signed.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/Width.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace sized {

template <class T>
struct BitPack;

// True when BitPack<T> is specialised with every slot.
template <class T>
concept HasBitPack = requires {
  { BitPack<T>::width } -> std::convertible_to<std::size_t>;
} && requires(const T& x, const BitVector<BitPack<T>::width>& b) {
  { BitPack<T>::pack(x) } -> std::same_as<BitVector<BitPack<T>::width>>;
  { BitPack<T>::unpack(b) } -> std::same_as<T>;
};

// The packed width of T.
template <HasBitPack T>
inline constexpr std::size_t packedWidth = BitPack<T>::width;

// --- Where decoded bits sit --------------------------------------------------------------------------

// A DecodeSite is a type with static members `field`, `part` and `where` (texts, "" for none) and
// `offset`, the position of the decoded bits' bit 0 in whatever `where` names. Values decoded from
// unknown bits name an UndefinedOrigin built from it, so their failure names the bits.
struct NoSite {
  static constexpr const char* field = "";
  static constexpr const char* part = "";
  static constexpr const char* where = "";
  static constexpr std::size_t offset = 0;
};

// The site of a part of what `Site` describes, whose bits start `localOffset` bits up.
template <class Site, const char* partName, std::size_t localOffset>
struct SubSite {
  static constexpr const char* field = Site::field;
  static constexpr const char* part = partName;
  static constexpr const char* where = Site::where;
  static constexpr std::size_t offset = Site::offset + localOffset;
};

// The origin of a value decoded from bits hi..lo at `Site`, built once.
template <class Site, std::size_t hi, std::size_t lo>
inline constexpr UndefinedOrigin originAt{
    Site::field, Site::part, Site::where, static_cast<int>(Site::offset + hi), static_cast<int>(Site::offset + lo), ""};

namespace parts {
inline constexpr char tag[] = "the tag";
inline constexpr char left[] = "the Left value";
inline constexpr char right[] = "the Right value";
inline constexpr char element0[] = "the first element";
inline constexpr char element1[] = "the second element";
inline constexpr char element2[] = "the third element";
inline constexpr char element3[] = "the fourth element";
inline constexpr char element4[] = "the fifth element";
inline constexpr char elementN[] = "a later element";
template <std::size_t i>
constexpr const char* element() {
  constexpr const char* names[] = {element0, element1, element2, element3, element4};
  if constexpr (i < 5)
    return names[i];
  else
    return elementN;
}
template <std::size_t i>
inline constexpr const char* elementName = element<i>();
}  // namespace parts

// --- The operations ----------------------------------------------------------------------------------

// Returns the packed form of `x`.
template <HasBitPack T>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<BitPack<T>::width> pack(const T& x) noexcept(
    noexcept(BitPack<T>::pack(x))) {
  return BitPack<T>::pack(x);
}

// Returns the T whose packed form is `bits`.
template <HasBitPack T, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr T unpack(const BitVector<n>& bits) {
  static_assert(n == BitPack<T>::width, "unpack: the bits are not as wide as the type's packed form");
  return BitPack<T>::unpack(bits);
}

// Returns the T whose packed form is `bits`, sitting at `Site`: an undefined result names the bits.
template <HasBitPack T, class Site, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr T unpackAt(const BitVector<n>& bits) {
  static_assert(n == BitPack<T>::width, "unpackAt: the bits are not as wide as the type's packed form");
  if constexpr (requires { BitPack<T>::template unpackAt<Site>(bits); }) {
    return BitPack<T>::template unpackAt<Site>(bits);
  } else if constexpr (Liftable<T> && n > 0) {
    return relabeledWith(BitPack<T>::unpack(bits), undefinedFromStatic<originAt<Site, n - 1, 0>>);
  } else {
    return BitPack<T>::unpack(bits);
  }
}

// The function object that packs a T, to hand to packXWith.
template <HasBitPack T>
struct Packer {
  TOLVANE_INLINE constexpr BitVector<BitPack<T>::width> operator()(const T& x) const
      noexcept(noexcept(BitPack<T>::pack(x))) {
    return BitPack<T>::pack(x);
  }
};
template <HasBitPack T>
inline constexpr Packer<T> packer{};

namespace detail {

// True when BitPack<T> supplies packUnmasked.
template <class T>
concept PacksUnmasked = requires(const T& x) {
  { BitPack<T>::packUnmasked(x) } -> std::same_as<BitVector<BitPack<T>::width>>;
};

// True when BitPack<T>::unpack gives the same value whatever a value bit under an unknown mark
// holds, so that a form stored with those bits as they came needs not clear them first.
template <class T>
concept UnpacksUnmasked = requires { requires BitPack<T>::unpacksUnmasked; };

// The function object that packs a T as a part of a larger form: unmasked where T can be.
template <HasBitPack T>
struct UnmaskedPacker {
  TOLVANE_INLINE constexpr BitVector<BitPack<T>::width> operator()(const T& x) const
      noexcept(noexcept(BitPack<T>::pack(x))) {
    if constexpr (PacksUnmasked<T>)
      return BitPack<T>::packUnmasked(x);
    else
      return BitPack<T>::pack(x);
  }
};
template <HasBitPack T>
inline constexpr UnmaskedPacker<T> unmaskedPacker{};

// `v` with the value bits under its unknown marks cleared: an unmasked form made exact.
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n> maskedByUnknown(const BitVector<n>& v) noexcept {
  // The undefined vector's words are 0, and stay so.
  return BitsAccess::make<n>(andNotWords<n>(BitsAccess::value(v), BitsAccess::unknown(v)), BitsAccess::unknown(v),
                             isUndefined(v));
}

}  // namespace detail

// Returns f(x); n unknown bits instead when computing f(x) reads an undefined value (f throws
// UndefinedValue). Any other exception passes through.
template <std::size_t n, class F, class X>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> packXWith(F&& f, const X& x) noexcept(
    std::is_nothrow_invocable_v<F, const X&>) {
  static_assert(std::is_same_v<std::invoke_result_t<F, const X&>, BitVector<n>>,
                "packXWith: the converter must return a BitVector of the given width");
  if constexpr (std::is_nothrow_invocable_v<F, const X&>) {
    // A converter that cannot throw turns undefined values into bits itself: nothing to catch, and
    // no handler on the facility's own paths.
    return std::invoke(std::forward<F>(f), x);
  } else {
    try {
      return std::invoke(std::forward<F>(f), x);
    } catch (const UndefinedValue&) {
      return undefined<n>();
    }
  }
}

namespace detail {

// True when `bits` is undefined or has an unknown bit.
template <std::size_t n>
TOLVANE_INLINE constexpr bool undefinedOrUnknown(const BitVector<n>& bits) noexcept {
  return isUndefined(bits) || BitsAccess::anyUnknown(bits);
}

}  // namespace detail

// Returns the undefined T when `bits` is undefined or has an unknown bit, else f(bits).
template <class T, class Site = NoSite, std::size_t n, class F>
[[nodiscard]] TOLVANE_INLINE constexpr T checkUnpackUndef(F&& f, const BitVector<n>& bits) {
  static_assert(std::is_constructible_v<T, UndefinedValueTag>,
                "checkUnpackUndef: the target type has no undefined value");
  if (detail::undefinedOrUnknown(bits)) {
    if constexpr (n > 0)
      return T(undefinedFromStatic<originAt<Site, n - 1, 0>>);
    else
      return T(undefinedValue);
  }
  return std::invoke(std::forward<F>(f), bits);
}

namespace detail {

// `a` when `first`, else `b`, by masks.
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n> selectBits(bool first, const BitVector<n>& a, const BitVector<n>& b) noexcept {
  const Word pick = Word{0} - Word{first};
  Words<n> value{}, unknown{};
  for (std::size_t i = 0; i < value.size(); ++i) {
    value[i] = (BitsAccess::value(a)[i] & pick) | (BitsAccess::value(b)[i] & ~pick);
    unknown[i] = (BitsAccess::unknown(a)[i] & pick) | (BitsAccess::unknown(b)[i] & ~pick);
  }
  return BitsAccess::make<n>(value, unknown);
}

// Bits lo+m-1..lo of v; a zero-width vector when m is 0.
template <std::size_t lo, std::size_t m, std::size_t n>
TOLVANE_INLINE constexpr BitVector<m> bitsAt(const BitVector<n>& v) noexcept {
  if constexpr (m == 0) {
    return BitsAccess::make<0>({}, {}, isUndefined(v));
  } else {
    return slice<lo + m - 1, lo>(v);
  }
}

template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n> concatAll(const BitVector<n>& v) noexcept {
  return v;
}
template <std::size_t n, std::size_t... ms>
TOLVANE_INLINE constexpr BitVector<(n + ... + ms)> concatAll(const BitVector<n>& v,
                                                             const BitVector<ms>&... rest) noexcept {
  return concat(v, concatAll(rest...));
}

}  // namespace detail

// --- Implementations of the facility's types ---------------------------------------------------------
//
// Packing and unpacking the facility's own types compute the unknown marks from the flags and the
// flags from the marks, rather than branch on them: which fields are undefined is data, and a
// mispredicted branch costs more than the whole conversion.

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
    // packed word clears it first (a Bool does not unpack unmasked). Zeroed here by the flag
    // instead, the truth value is a function of the flag, and clang merges the two into one
    // selection that every reader takes apart: the user's unpack of the Triple record took 127
    // instructions against 96.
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
    // The undefined vector's words are 0: marking every bit unknown is all it takes.
    return unknownIf(isUndefined(v),
                     detail::BitsAccess::make<n>(detail::BitsAccess::value(v), detail::BitsAccess::unknown(v)));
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
  static constexpr std::uint64_t lowMask = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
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
