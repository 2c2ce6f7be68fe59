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
}
&&requires(const T& x, const BitVector<BitPack<T>::width>& b) {
  { BitPack<T>::pack(x) } -> std::same_as<BitVector<BitPack<T>::width>>;
  { BitPack<T>::unpack(b) } -> std::same_as<T>;
};

// The packed width of T.
template <HasBitPack T>
inline constexpr std::size_t packedWidth = BitPack<T>::width;

// --- Where decoded bits sit --------------------------------------------------------------------------

// A DecodeSite is a type with static members `field`, `part` and `where` (texts or null) and
// `offset`, the position of the decoded bits' bit 0 in whatever `where` names. Values decoded from
// unknown bits point at an UndefinedOrigin built from it, so their failure names the bits.
struct NoSite {
  static constexpr const char* field = nullptr;
  static constexpr const char* part = nullptr;
  static constexpr const char* where = nullptr;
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
    Site::field, Site::part, Site::where, static_cast<int>(Site::offset + hi), static_cast<int>(Site::offset + lo),
    nullptr};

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
[[nodiscard]] constexpr BitVector<BitPack<T>::width> pack(const T& x) {
  return BitPack<T>::pack(x);
}

// Returns the T whose packed form is `bits`.
template <HasBitPack T, std::size_t n>
[[nodiscard]] constexpr T unpack(const BitVector<n>& bits) {
  static_assert(n == BitPack<T>::width, "unpack: the bits are not as wide as the type's packed form");
  return BitPack<T>::unpack(bits);
}

// Returns the T whose packed form is `bits`, sitting at `Site`: an undefined result names the bits.
template <HasBitPack T, class Site, std::size_t n>
[[nodiscard]] constexpr T unpackAt(const BitVector<n>& bits) {
  static_assert(n == BitPack<T>::width, "unpackAt: the bits are not as wide as the type's packed form");
  if constexpr (requires { BitPack<T>::template unpackAt<Site>(bits); }) {
    return BitPack<T>::template unpackAt<Site>(bits);
  } else if constexpr (Liftable<T> && n > 0) {
    return relabeled(BitPack<T>::unpack(bits), originAt<Site, n - 1, 0>);
  } else {
    return BitPack<T>::unpack(bits);
  }
}

// The function object that packs a T, to hand to packXWith.
template <HasBitPack T>
inline constexpr auto packer = [](const T& x) { return BitPack<T>::pack(x); };

// Returns f(x); n unknown bits instead when computing f(x) reads an undefined value (f throws
// UndefinedValue). Any other exception passes through.
template <std::size_t n, class F, class X>
[[nodiscard]] constexpr BitVector<n> packXWith(F&& f, const X& x) {
  static_assert(std::is_same_v<std::invoke_result_t<F, const X&>, BitVector<n>>,
                "packXWith: the converter must return a BitVector of the given width");
  try {
    return std::invoke(std::forward<F>(f), x);
  } catch (const UndefinedValue&) {
    return undefined<n>();
  }
}

// Returns the undefined T when `bits` is undefined or has an unknown bit, else f(bits).
template <class T, class Site = NoSite, std::size_t n, class F>
[[nodiscard]] constexpr T checkUnpackUndef(F&& f, const BitVector<n>& bits) {
  static_assert(std::is_constructible_v<T, UndefinedValueTag>,
                "checkUnpackUndef: the target type has no undefined value");
  if (isUndefined(bits) || detail::BitsAccess::anyUnknown(bits)) {
    if constexpr (n > 0)
      return T(undefinedFrom(originAt<Site, n - 1, 0>));
    else
      return T(undefinedValue);
  }
  return std::invoke(std::forward<F>(f), bits);
}

namespace detail {

// Bits lo+m-1..lo of v; a zero-width vector when m is 0.
template <std::size_t lo, std::size_t m, std::size_t n>
constexpr BitVector<m> bitsAt(const BitVector<n>& v) noexcept {
  if constexpr (m == 0) {
    if (isUndefined(v)) return undefinedValue;
    return {};
  } else {
    return slice<lo + m - 1, lo>(v);
  }
}

template <std::size_t n>
constexpr BitVector<n> concatAll(const BitVector<n>& v) noexcept {
  return v;
}
template <std::size_t n, std::size_t... ms>
constexpr BitVector<(n + ... + ms)> concatAll(const BitVector<n>& v, const BitVector<ms>&... rest) noexcept {
  return concat(v, concatAll(rest...));
}

}  // namespace detail

// --- Implementations of the facility's types ---------------------------------------------------------

// A Bool is one bit: 1 for true.
template <>
struct BitPack<Bool> {
  static constexpr std::size_t width = 1;
  static constexpr BitVector<1> pack(const Bool& b) noexcept {
    if (isUndefined(b)) return undefined<1>();
    return fromInteger<1>(0, b.value() ? 1 : 0);
  }
  template <class Site>
  static constexpr Bool unpackAt(const BitVector<1>& bits) noexcept {
    // checkUnpackUndef calls the decoder only for known bits, so it reads the word unchecked.
    return checkUnpackUndef<Bool, Site>(
        [](const BitVector<1>& b) noexcept { return Bool(detail::BitsAccess::value(b)[0] != 0); }, bits);
  }
  static constexpr Bool unpack(const BitVector<1>& bits) noexcept { return unpackAt<NoSite>(bits); }
};

// A Bit is itself; an unknown bit packs to an unknown bit.
template <>
struct BitPack<Bit> {
  static constexpr std::size_t width = 1;
  static constexpr BitVector<1> pack(const Bit& b) noexcept {
    return fromInteger<1>(isUndefined(b) ? 1 : 0, isUndefined(b) ? 0 : b.value());
  }
  template <class Site>
  static constexpr Bit unpackAt(const BitVector<1>& bits) noexcept {
    return relabeled(index<0>(bits), originAt<Site, 0, 0>);
  }
  static constexpr Bit unpack(const BitVector<1>& bits) noexcept { return unpackAt<NoSite>(bits); }
};

// A vector is itself, unknown bits included; an undefined vector packs to unknown bits.
template <std::size_t n>
struct BitPack<BitVector<n>> {
  static constexpr std::size_t width = n;
  static constexpr BitVector<n> pack(const BitVector<n>& v) noexcept {
    if (isUndefined(v)) return undefined<n>();
    return v;
  }
  static constexpr BitVector<n> unpack(const BitVector<n>& bits) noexcept { return bits; }
};

// A Signed<n> is its n two's-complement bits, bit n-1 the sign; any unknown bit unpacks to the
// undefined number.
template <std::size_t n>
struct BitPack<Signed<n>> {
  static constexpr std::size_t width = n;
  static constexpr BitVector<n> pack(const Signed<n>& s) noexcept {
    if (isUndefined(s)) return undefined<n>();
    return fromInteger<n>(0, s.bits());
  }
  template <class Site>
  static constexpr Signed<n> unpackAt(const BitVector<n>& bits) noexcept {
    return checkUnpackUndef<Signed<n>, Site>(
        [](const BitVector<n>& b) noexcept { return Signed<n>::fromBits(detail::BitsAccess::value(b)[0]); }, bits);
  }
  static constexpr Signed<n> unpack(const BitVector<n>& bits) noexcept { return unpackAt<NoSite>(bits); }
};

// A tuple is its elements' packed forms side by side, the first element in the highest bits. Each
// element is packed through packXWith, so an element that reads an undefined part becomes unknown
// bits in its own place only; an undefined tuple packs to unknown bits throughout. Unpacking always
// gives a defined tuple, each element decoded from its own bits alone.
template <HasBitPack... Ts>
struct BitPack<Tuple<Ts...>> {
  static constexpr std::size_t width = (std::size_t{0} + ... + BitPack<Ts>::width);

  // The position of element i's bit 0.
  template <std::size_t i>
  static constexpr std::size_t offset = [] {
    constexpr std::size_t widths[] = {BitPack<Ts>::width...};
    std::size_t sum = 0;
    for (std::size_t k = i + 1; k < sizeof...(Ts); ++k) sum += widths[k];
    return sum;
  }();

  static constexpr BitVector<width> pack(const Tuple<Ts...>& t) {
    if (isUndefined(t)) return undefined<width>();
    return [&t]<std::size_t... i>(std::index_sequence<i...>) {
      return detail::concatAll(packXWith<BitPack<Ts>::width>(packer<Ts>, t.template get<i>())...);
    }
    (std::index_sequence_for<Ts...>{});
  }

  template <class Site>
  static constexpr Tuple<Ts...> unpackAt(const BitVector<width>& bits) {
    return [&bits]<std::size_t... i>(std::index_sequence<i...>) {
      return Tuple<Ts...>(sized::unpackAt<Ts, SubSite<Site, parts::elementName<i>, offset<i>>>(
          detail::bitsAt<offset<i>, BitPack<Ts>::width>(bits))...);
    }
    (std::index_sequence_for<Ts...>{});
  }
  static constexpr Tuple<Ts...> unpack(const BitVector<width>& bits) { return unpackAt<NoSite>(bits); }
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

  static constexpr BitVector<width> pack(const Either<L, R>& e) {
    if (isUndefined(e)) return undefined<width>();
    if (e.isLeft()) {
      return concat(fromInteger<Layout::tagWidth>(0, 0),
                    concat(packXWith<BitPack<L>::width>(packer<L>, e.left()), undefinedBits<Layout::leftPadding>));
    }
    return concat(fromInteger<Layout::tagWidth>(0, 1),
                  concat(packXWith<BitPack<R>::width>(packer<R>, e.right()), undefinedBits<Layout::rightPadding>));
  }

  template <class Site>
  static constexpr Either<L, R> unpackAt(const BitVector<width>& bits) {
    const auto [tag, payload] = split<Layout::payloadWidth>(bits);
    if (isUndefined(tag) || tag.hasUnknownBits())
      return undefinedFrom(originAt<SubSite<Site, parts::tag, Layout::payloadWidth>, Layout::tagWidth - 1, 0>);
    if (tag.toUnsigned() < 1) {
      return Left{sized::unpackAt<L, SubSite<Site, parts::left, Layout::leftPadding>>(
          split<Layout::leftPadding>(payload).template get<0>())};
    }
    return Right{sized::unpackAt<R, SubSite<Site, parts::right, Layout::rightPadding>>(
        split<Layout::rightPadding>(payload).template get<0>())};
  }
  static constexpr Either<L, R> unpack(const BitVector<width>& bits) { return unpackAt<NoSite>(bits); }
};

}  // namespace sized
