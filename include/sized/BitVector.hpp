// SPDX-License-Identifier: MIT
#pragma once
// BitVector<n>: n bits, bit 0 the least significant, each 0, 1 or unknown (x), and its members; the
// builders of unknown and undefined vectors, and StoredBits, a narrow vector held in two words.
//
// Storage is two arrays of 64-bit words, values and unknown marks, with no heap. Two invariants
// hold after every operation: bits above n in the last word are 0, and the value bit under an
// unknown bit is 0, so that comparing the words compares the vectors.
//
// A vector with unknown bits is a defined vector; the undefined BitVector<n> (built from
// `undefinedValue`) is another thing: it has no bits at all. Operations that move bits carry
// unknown marks with them and return an undefined result for an undefined input; reading an
// undefined vector, or a vector with unknown bits as a number, throws UndefinedValue.
//
// Order: `<=>` is a total order that agrees with the exact `==`, for sorting and for ordered
// containers. Fully known vectors compare as unsigned numbers; otherwise the highest bit at which
// two vectors differ decides, x below 0 below 1; the undefined vector comes before all others. The
// four-state comparisons, which answer with an undefined Bool where an unknown bit could decide,
// are lt, le, gt and ge (sized/Logic.hpp).
//
// The rest of the vector's interface has headers of its own: slices, concatenation and single
// bits in <sized/Bits.hpp>; the text form, operator<< and the radix manipulators in
// <sized/Text.hpp>; parse's definition in <sized/Parse.hpp>; the `_bv` literals in
// <sized/Literals.hpp>; std::hash in <sized/Hash.hpp>. <sized/sized.hpp> includes them all.

#include <sized/Bit.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Digits.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Traits.hpp>
#include <sized/detail/Words.hpp>

#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace sized {

template <std::size_t n>
class BitVector;

// The unknown marks of fromBits, named at the call: `fromBits(0xA5, Unknown{0x0F})`.
struct Unknown {
  std::uint64_t marks = 0;
};

// The unknown marks of fromWords: `fromWords(values, BitVector<n>::UnknownWords{marks})`.
template <class Words>
struct UnknownMarks {
  Words marks{};
};

namespace detail {

// Cold path of fromBits and fromWords: `what` is the argument with a bit at or above the width,
// `hex` (when `hasHex`) its value.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwAboveWidth(std::size_t n, const char* operation,
                                                                   const char* what, bool hasHex = false,
                                                                   std::uint64_t hex = 0) {
  Message m;
  m += "BitVector<";
  appendDecimal(m, n);
  m += ">::";
  m += operation;
  m += ": ";
  if (hasHex) {
    appendHex(m, hex);
    m += ' ';
  }
  m += what;
  m += " a bit at or above bit ";
  appendDecimal(m, n);
  m += ", the vector's width";
  throw std::out_of_range(m.c_str());
}

// Cold path of fromBits: `value` or else `marks` has a bit at or above n.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwBitsAboveWidth(std::size_t n, std::uint64_t value,
                                                                       std::uint64_t marks) {
  if (n < 64 && (value >> n) != 0) throwAboveWidth(n, "fromBits", "has", true, value);
  Message what;
  what += "the unknown marks ";
  appendHex(what, marks);
  what += " have";
  throwAboveWidth(n, "fromBits", what.c_str());
}

// Cold path of the constructor from an integer: `v` (negative when `negative`, its magnitude then
// in `v`'s two's complement) does not fit in n bits.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwIntegerAboveWidth(std::size_t n, std::uint64_t v,
                                                                          bool negative) {
  Message m;
  m += "BitVector<";
  appendDecimal(m, n);
  m += ">: the integer ";
  if (negative)
    appendSigned(m, static_cast<std::int64_t>(v));
  else
    appendDecimal(m, v);
  if (n < 64) {
    m += " is outside 0..";
    appendDecimal(m, lowMaskOf(n));
  } else {
    m += " is negative";
  }
  throw std::out_of_range(m.c_str());
}

// Cold path of bit(i), out of line so that the check itself inlines and costs a test and a branch.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwBitOutside(std::size_t n, std::size_t i) {
  Message m;
  m += "BitVector<";
  appendDecimal(m, n);
  m += ">::bit: position ";
  appendDecimal(m, i);
  m += " is outside the vector";
  throw std::out_of_range(m.c_str());
}

// Cold path of toUnsigned, out of line so that the check itself inlines.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwUnknownBits(std::size_t n, const Word* value,
                                                                    const Word* unknown) {
  Message m;
  m += "reading the number of a BitVector<";
  appendDecimal(m, n);
  m += "> with unknown bits: ";
  appendUnknownBits(m, n, value, unknown);
  throw UndefinedValue(m.c_str());
}

// The reader of BitVector<n>::parse; its definition, with `static constexpr BitVector<n>
// read(std::string_view)`, is in <sized/Parse.hpp>.
template <std::size_t n>
struct TextReader;

// The operations below work on the words directly; they have checked the definedness themselves.
struct BitsAccess {
  template <std::size_t n>
  TOLVANE_INLINE static constexpr const Words<n>& value(const BitVector<n>& v) noexcept {
    return v.value_;
  }
  template <std::size_t n>
  TOLVANE_INLINE static constexpr const Words<n>& unknown(const BitVector<n>& v) noexcept {
    return v.unknown_;
  }
  // Requires the invariants: no bit at or above n, no value bit under an unknown one. Built by one
  // constructor, not assigned word by word (see docs/performance.md).
  template <std::size_t n>
  TOLVANE_INLINE static constexpr BitVector<n> make(const Words<n>& value, const Words<n>& unknown) noexcept {
    return BitVector<n>(value, unknown);
  }
  // The vector of the words `value` and `unknown`, undefined when `undefined`. Requires make's
  // invariants, and the words 0 when `undefined`: the undefined vector's own words are 0.
  template <std::size_t n>
  TOLVANE_INLINE static constexpr BitVector<n> make(const Words<n>& value, const Words<n>& unknown,
                                                    bool undefined) noexcept {
    BitVector<n> r(value, unknown);
    r.undefined_ = undefined;
    return r;
  }
  // `v`, or the undefined vector (its words cleared) when `undefined`, by masks.
  template <std::size_t n>
  TOLVANE_INLINE static constexpr BitVector<n> undefinedIf(bool undefined, const BitVector<n>& v) noexcept {
    const Word keep = Word{undefined} - Word{1};
    BitVector<n> r = v;
    for (auto& w : r.value_) w &= keep;
    for (auto& w : r.unknown_) w &= keep;
    r.undefined_ = v.undefined_ || undefined;
    return r;
  }
  // The unknown marks of `v`, all n of them for the undefined vector.
  template <std::size_t n>
  TOLVANE_INLINE static constexpr Words<n> marks(const BitVector<n>& v) noexcept {
    Words<n> m = v.unknown_;
    const Word all = Word{0} - Word{v.undefined_};
    for (Word& w : m) w |= all;
    clip<n>(m);
    return m;
  }
  // True when some bit of a defined vector is unknown: the check of hasUnknownBits without the
  // definedness test, for callers that have made it.
  template <std::size_t n>
  TOLVANE_INLINE static constexpr bool anyUnknown(const BitVector<n>& v) noexcept {
    for (const Word w : v.unknown_)
      if (w != 0) return true;
    return false;
  }
};

}  // namespace detail

// --- BitVector ------------------------------------------------------------------------------------

template <std::size_t n>
class BitVector {
 public:
  static constexpr std::size_t width = n;
  using Words = detail::Words<n>;
  using UnknownWords = UnknownMarks<Words>;

  constexpr BitVector() noexcept = default;  // n defined zeros

  // The undefined vector: no bits at all (its words are 0).
  TOLVANE_INLINE constexpr BitVector(UndefinedValueTag) noexcept : undefined_(true) {}

  // Returns the vector of the number v, every bit known: `b.strobe = 0xFF;`. Throws
  // std::out_of_range when v is negative or does not fit in n bits; in constant evaluation such a
  // v does not compile. Implicit, as Signed<n>'s is: the operators with an integer operand
  // (<sized/logic/Operands.hpp>) match the integer exactly and are chosen over a conversion, and
  // bool and the character types are not numbers and do not convert.
  template <std::integral I>
    requires(!std::same_as<I, bool> && !detail::isCharacter<I>)
  TOLVANE_INLINE constexpr BitVector(I v) {
    // In constant evaluation the compiler stops at the call below and shows its line.
    const bool negative = std::cmp_less(v, 0);
    if (negative || std::cmp_greater(v, detail::lowMask<n>)) [[unlikely]]
      detail::throwIntegerAboveWidth(n, static_cast<std::uint64_t>(v), negative);  // v does not fit in n bits
    if constexpr (n > 0) value_[0] = static_cast<detail::Word>(v);
  }

  // Returns true when `v` is the undefined vector.
  TOLVANE_INLINE friend constexpr bool isUndefined(const BitVector& v) noexcept { return v.undefined_; }

  // Returns the vector with value bits `value` and the unknown marks `unknown.marks` (a value bit
  // under an unknown mark is ignored). Throws std::out_of_range when either has a bit at or above n.
  [[nodiscard]] TOLVANE_INLINE static constexpr BitVector fromWords(const Words& value,
                                                                    const UnknownWords& unknown = {}) {
    Words v = value, u = unknown.marks;
    detail::clip<n>(v);
    detail::clip<n>(u);
    if (v != value || u != unknown.marks) [[unlikely]]
      detail::throwAboveWidth(
          n, "fromWords",
          v != value ? "the value words have" : "the unknown marks have");  // a bit at or above the width n
    return detail::BitsAccess::make<n>(detail::andNotWords<n>(v, u), u);
  }

  // Returns the vector of the low bits of `value`, with the bits set in `unknown.marks` unknown:
  // `fromBits(0xA5, Unknown{0x0F})` is 8'b1010_xxxx. The marks are named so that they cannot be
  // mistaken for fromInteger's (mask, value) order. Throws std::out_of_range when either has a bit
  // at or above n.
  [[nodiscard]] TOLVANE_INLINE static constexpr BitVector fromBits(std::uint64_t value, Unknown unknown = {})
    requires(n <= 64)
  {
    // In constant evaluation the compiler stops at the call below and shows its line.
    if (n < 64 && ((value | unknown.marks) >> (n % 64)) != 0) [[unlikely]]
      detail::throwBitsAboveWidth(n, value, unknown.marks);  // a bit at or above the vector's width n
    if constexpr (n == 0)
      return {};
    else
      return detail::BitsAccess::make<n>(Words{value & ~unknown.marks}, Words{unknown.marks});
  }

  // Returns the vector that `text` spells, most significant first, with `_` allowed between two
  // digits:
  //   bits            n bits, each 0, 1, x (X) or z (Z), z as unknown: a simulator's bare digits
  //   n'b bits        n bits, each 0, 1 or x (X)
  //   n'h digits      (n + 3) / 4 hexadecimal digits; x (X) makes the digit's bits unknown
  //   n'd number      a decimal number below 2^n, all bits known; n'dx or n'dX, every bit unknown
  //   undefined       the undefined vector
  // The width prefix must be n; its radix letter may be upper case. Bare digits that are n bits
  // are bits even when they begin as a C-style prefix (`0x10` is 4'b0x10); any other text that
  // begins 0x, 0X, 0b or 0B is refused as a C-style prefix, with the number for the vector when it
  // fits (for BitVector<8>, `0x10` is `8'h10`). Throws
  // std::invalid_argument naming the offending character, its position and the text's length,
  // with an excerpt of the text around it; in constant evaluation a bad text does not compile.
  // Takes time linear in the text's length (a decimal number: its length times the vector's words).
  // The reader is in <sized/Parse.hpp>: a call without it does not compile.
  [[nodiscard]] static constexpr BitVector parse(std::string_view text) {
    static_assert(
        requires { detail::TextReader<n>::read(text); },
        "BitVector<n>::parse reads with <sized/Parse.hpp>: include it");
    return detail::TextReader<n>::read(text);
  }

  // Returns `v` when `defined`, else the undefined vector. Branch-free: for a model that computes a
  // vector and whether it is defined.
  [[nodiscard]] TOLVANE_INLINE static constexpr BitVector definedIf(const BitVector& v, bool defined) noexcept {
    return detail::BitsAccess::undefinedIf<n>(!defined, v);
  }

  // Returns the value words. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr const Words& valueWords() const {
    requireDefined();
    return value_;
  }
  // Returns the unknown marks. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr const Words& unknownWords() const {
    requireDefined();
    return unknown_;
  }

  // Returns true when some bit is unknown. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool hasUnknownBits() const {
    for (detail::Word w : unknownWords())
      if (w != 0) return true;
    return false;
  }

  // Returns the bits as an unsigned number. Throws UndefinedValue when undefined or a bit is unknown.
  [[nodiscard]] TOLVANE_INLINE constexpr std::uint64_t toUnsigned() const
    requires(n <= 64)
  {
    if (hasUnknownBits()) [[unlikely]]
      detail::throwUnknownBits(n, value_.data(), unknown_.data());
    if constexpr (n == 0)
      return 0;
    else
      return value_[0];
  }

  // Returns bit i. Throws std::out_of_range when i >= n, UndefinedValue when the vector is undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr Bit bit(std::size_t i) const {
    if (i >= n) [[unlikely]]
      detail::throwBitOutside(n, i);
    const detail::Word m = detail::Word{1} << (i % 64);
    if (unknownWords()[i / 64] & m) return undefinedValue;
    return Bit{(value_[i / 64] & m) != 0};
  }

  // Undefined equals undefined; defined vectors compare bit by bit, unknown marks included. The
  // words of the undefined vector are 0, so the storage decides.
  friend constexpr bool operator==(const BitVector& a, const BitVector& b) noexcept {
    return a.undefined_ == b.undefined_ && a.value_ == b.value_ && a.unknown_ == b.unknown_;
  }

  // The undefined vector first; then the highest bit at which the two differ decides, x below 0
  // below 1, so that fully known vectors compare as unsigned numbers.
  friend constexpr std::strong_ordering operator<=>(const BitVector& a, const BitVector& b) noexcept {
    if (a.undefined_ || b.undefined_) return b.undefined_ <=> a.undefined_;
    for (std::size_t i = a.value_.size(); i-- > 0;) {
      const detail::Word differ = (a.value_[i] ^ b.value_[i]) | (a.unknown_[i] ^ b.unknown_[i]);
      if (differ == 0) continue;
      const detail::Word top = detail::Word{1} << (std::bit_width(differ) - 1);
      const bool unknownA = (a.unknown_[i] & top) != 0, unknownB = (b.unknown_[i] & top) != 0;
      if (unknownA != unknownB) return unknownB <=> unknownA;
      return ((a.value_[i] & top) != 0) <=> ((b.value_[i] & top) != 0);
    }
    return std::strong_ordering::equal;
  }

 private:
  friend struct detail::BitsAccess;
  TOLVANE_INLINE constexpr BitVector(const Words& value, const Words& unknown) noexcept
      : value_(value), unknown_(unknown) {}

  TOLVANE_INLINE constexpr void requireDefined() const {
    if (isUndefined(*this)) [[unlikely]]
      detail::throwUndefined("the bits", "BitVector", static_cast<long>(n), detail::unspecifiedCode);
  }

  // A flag of its own rather than the Definedness base: a vector carries no origin, and a plain
  // bool next to the words is one that the compiler follows through every operation, so that the
  // tests in the operations on a vector known to be defined vanish.
  Words value_{};
  Words unknown_{};
  bool undefined_ = false;
};

// --- The operations ---------------------------------------------------------------------------------

namespace detail {

// Returns which bits of `v` are unknown, high runs first: "bits 11..8 and 3 are unknown in
// 12'bxxxx_0000_x000". Requires a defined vector with an unknown bit.
template <std::size_t n>
std::string describeUnknownBits(const BitVector<n>& v) {
  std::string text;
  appendUnknownBits(text, n, BitsAccess::value(v).data(), BitsAccess::unknown(v).data());
  return text;
}

}  // namespace detail

// Returns n unknown bits (a defined vector).
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> undefined() noexcept {
  return detail::BitsAccess::make<n>({}, detail::ones<n>());
}

// Returns `v`, or the undefined vector when `undefined` is set, without a branch.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> undefinedIf(bool undefined, const BitVector<n>& v) noexcept {
  return detail::BitsAccess::undefinedIf<n>(undefined, v);
}

// Returns `v`, or n unknown bits (a defined vector) when `unknown` is set, without a branch.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> unknownIf(bool unknown, const BitVector<n>& v) noexcept {
  if constexpr (n == 0) {
    return v;
  } else {
    detail::Words<n> spread{};
    for (auto& w : spread) w = detail::Word{0} - detail::Word{unknown};
    detail::clip<n>(spread);
    return detail::BitsAccess::make<n>(detail::andNotWords<n>(detail::BitsAccess::value(v), spread),
                                       detail::orWords<n>(detail::BitsAccess::unknown(v), spread));
  }
}

// n unknown bits, built once: for padding that is never read.
template <std::size_t n>
inline constexpr BitVector<n> undefinedBits = undefined<n>();

// Returns the n-bit vector of the low n bits of `value`, with the bits set in `mask` unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> fromInteger(std::uint64_t mask, std::uint64_t value) noexcept {
  detail::Words<n> v{}, m{};
  if constexpr (n > 0) {
    v[0] = value & ~mask;
    m[0] = mask;
    detail::clip<n>(v);
    detail::clip<n>(m);
  }
  return detail::BitsAccess::make<n>(v, m);
}

// Returns the bit of the low bit of `value`, unknown when the low bit of `mask` is set.
template <class T>
  requires std::same_as<T, Bit>
[[nodiscard]] TOLVANE_INLINE constexpr Bit fromInteger(std::uint64_t mask, std::uint64_t value) noexcept {
  if (mask & 1) return undefinedValue;
  return Bit{(value & 1) != 0};
}

}  // namespace sized
