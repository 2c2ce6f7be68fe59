// SPDX-License-Identifier: MIT
#pragma once
// BitPack<T>: the packed form of a type, a fixed number of bits; the interface, pack and unpack,
// and the helpers of its implementations. The facility's own types pack in <sized/Packing.hpp>.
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
#include <sized/Bits.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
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

// Returns the T whose packed form is the low bits of `bits`, every bit known: for a record, union
// or array of at most 64 bits read from a register or a bus word, `unpack<Beat>(0x1234)`. Throws
// std::out_of_range when `bits` has a bit at or above the packed form's width.
template <HasBitPack T>
  requires(BitPack<T>::width <= 64)
[[nodiscard]] TOLVANE_INLINE constexpr T unpack(std::uint64_t bits) {
  return BitPack<T>::unpack(BitVector<BitPack<T>::width>::fromBits(bits));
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

// Returns f(x): a call, or for a pointer to a member, that member of x (called when a function).
// Plain `inline`, as std::invoke is, rather than TOLVANE_INLINE (docs/performance.md says why).
template <class F, class X>
inline constexpr decltype(auto) call(F&& f, X&& x) {
  if constexpr (std::is_member_function_pointer_v<std::remove_cvref_t<F>>)
    return (std::forward<X>(x).*f)();
  else if constexpr (std::is_member_object_pointer_v<std::remove_cvref_t<F>>)
    return std::forward<X>(x).*f;
  else
    return std::forward<F>(f)(std::forward<X>(x));
}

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
    return detail::call(std::forward<F>(f), x);
  } else {
    try {
      return detail::call(std::forward<F>(f), x);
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
  return detail::call(std::forward<F>(f), bits);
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

}  // namespace sized
