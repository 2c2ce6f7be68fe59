// SPDX-License-Identifier: MIT
#pragma once
// BitVector<n>: n bits, bit 0 the least significant, each 0, 1 or unknown (x); and Bit, one bit.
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
// Widths, positions and bounds are template arguments, so a slice outside the vector does not
// compile. C++ has no `++` for vectors: `concat(left, right)` puts `left` above `right`.
//
// Text: `8'b1101_x010` (binary, the default), `49'h1_d580_0000_0fff` (hexadecimal, under
// std::hex), `8'd210` (decimal, under sized::decimal), and `undefined`; `parse` reads them all, in
// constant evaluation too, and `"8'b1010_xxxx"_bv` (in sized::literals) spells a vector whose width
// comes from the text.
//
// Order: `<=>` is a total order that agrees with the exact `==`, for sorting and for ordered
// containers. Fully known vectors compare as unsigned numbers; otherwise the highest bit at which
// two vectors differ decides, x below 0 below 1; the undefined vector comes before all others. The
// four-state comparisons, which answer with an undefined Bool where an unknown bit could decide,
// are lt, le, gt and ge (sized/Logic.hpp).

#include <sized/Bool.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Strings.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ios>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_format)
#include <format>
#endif

namespace sized {

// --- Bit ------------------------------------------------------------------------------------------

// One bit: 0, 1, or unknown. For a single bit "unknown" and "undefined" are the same state.
class Bit : public Definedness {
 public:
  constexpr Bit() noexcept = default;  // 0
  TOLVANE_INLINE constexpr explicit Bit(bool b) noexcept : value_(b) {}
  TOLVANE_INLINE constexpr Bit(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the bit `b` when `defined`, else the unknown bit. Branch-free: for a model that
  // computes a bit and whether it is known.
  [[nodiscard]] TOLVANE_INLINE static constexpr Bit definedIf(bool b, bool defined) noexcept {
    return Bit(b && defined, !defined);
  }

  // Returns the bit's value. Throws UndefinedValue for an unknown bit.
  [[nodiscard]] TOLVANE_INLINE constexpr bool value() const {
    require("the value", "Bit");
    return value_;
  }

  // Returns the bit's value, or false for an unknown bit: the reader for code that has tested
  // isUndefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool valueUnchecked() const noexcept { return value_; }

  TOLVANE_INLINE friend constexpr bool operator==(const Bit& a, const Bit& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }
  // x, then 0, then 1: the unknown bit first, as every type's undefined value.
  friend constexpr std::strong_ordering operator<=>(const Bit& a, const Bit& b) noexcept {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(b) <=> isUndefined(a);
    return a.value_ <=> b.value_;
  }

  friend std::ostream& operator<<(std::ostream& os, const Bit& b) {
    return os << (isUndefined(b) ? 'x' : b.value_ ? '1' : '0');
  }

 private:
  TOLVANE_INLINE constexpr Bit(bool b, bool undefined) noexcept : Definedness(undefined, undefinedValue), value_(b) {}

  bool value_ = false;  // false when unknown
};

// The defined 1 and the defined 0.
inline constexpr Bit high{true};
inline constexpr Bit low{false};

// Returns true for two equal defined bits, false for two different ones, and an undefined Bool
// when either bit is unknown.
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const Bit& a, const Bit& b) noexcept {
  if (isUndefined(a) || isUndefined(b)) return undefinedValue;
  return a.value() == b.value();
}

// The radix of a vector's text.
enum class Radix { binary, hexadecimal, decimal };

// --- Word arithmetic --------------------------------------------------------------------------------

namespace detail {

using Word = std::uint64_t;

TOLVANE_INLINE constexpr std::size_t wordsFor(std::size_t n) noexcept { return (n + 63) / 64; }

template <std::size_t n>
using Words = std::array<Word, wordsFor(n)>;

// Clears the bits at and above n in the last word.
template <std::size_t n>
TOLVANE_INLINE constexpr void clip(Words<n>& w) noexcept {
  if constexpr (n % 64 != 0) w[wordsFor(n) - 1] &= (Word{1} << (n % 64)) - 1;
}

// Returns words of width `out` holding a << s, cut to `out` bits.
template <std::size_t out, std::size_t in>
TOLVANE_INLINE constexpr Words<out> shiftUp(const Words<in>& a, std::size_t s) noexcept {
  Words<out> r{};
  if constexpr (out > 0 && in > 0) {
    const std::size_t ws = s / 64, bs = s % 64;
    for (std::size_t i = ws; i < r.size(); ++i) {
      const std::size_t j = i - ws;
      Word v = j < a.size() ? a[j] << bs : 0;
      if (bs != 0 && j >= 1 && j - 1 < a.size()) v |= a[j - 1] >> (64 - bs);
      r[i] = v;
    }
    clip<out>(r);
  }
  return r;
}

// Returns words of width `out` holding a >> s, cut to `out` bits.
template <std::size_t out, std::size_t in>
TOLVANE_INLINE constexpr Words<out> shiftDown(const Words<in>& a, std::size_t s) noexcept {
  Words<out> r{};
  if constexpr (out > 0 && in > 0) {
    const std::size_t ws = s / 64, bs = s % 64;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const std::size_t j = i + ws;
      Word v = j < a.size() ? a[j] >> bs : 0;
      if (bs != 0 && j + 1 < a.size()) v |= a[j + 1] << (64 - bs);
      r[i] = v;
    }
    clip<out>(r);
  }
  return r;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> ones() noexcept {
  Words<n> r{};
  for (auto& w : r) w = ~Word{0};
  clip<n>(r);
  return r;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> orWords(Words<n> a, const Words<n>& b) noexcept {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] |= b[i];
  return a;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> andNotWords(Words<n> a, const Words<n>& b) noexcept {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] &= ~b[i];
  return a;
}

// Returns `seed` with the word `w` mixed in, through a 64-bit finaliser so that words that differ
// in one bit land far apart: the step of every hash in the facility.
constexpr std::uint64_t hashMix(std::uint64_t seed, std::uint64_t w) noexcept {
  std::uint64_t h = (seed ^ w) + 0x9E37'79B9'7F4A'7C15;
  h = (h ^ (h >> 30)) * 0xBF58'476D'1CE4'E5B9;
  h = (h ^ (h >> 27)) * 0x94D0'49BB'1331'11EB;
  return h ^ (h >> 31);
}

// A 64-bit hash as std::size_t: the word itself where std::size_t holds 64 bits, its halves folded
// where it is narrower. A template, so that only this target's branch is compiled (and no cast to
// the same type is written where the two are one type).
template <class Word>
constexpr std::size_t toHash(Word h) noexcept {
  if constexpr (sizeof(std::size_t) >= sizeof(Word)) {
    return h;
  } else {
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
}

// What every undefined value hashes to: undefined equals undefined.
inline constexpr std::uint64_t undefinedHash = 0x5AFE'0DD5'0F0F'0F0F;

// The format-specifier parser of a vector's formatter, for {fmt} and std::format alike: empty or `b` for
// binary, `x` for hexadecimal, `d` for decimal; anything else throws FormatError.
template <class FormatError>
struct RadixFormat {
  Radix radix = Radix::binary;

  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) {
    auto it = ctx.begin();
    if (it != ctx.end() && (*it == 'b' || *it == 'x' || *it == 'd')) {
      radix = *it == 'x' ? Radix::hexadecimal : *it == 'd' ? Radix::decimal : Radix::binary;
      ++it;
    }
    if (it != ctx.end() && *it != '}') throw FormatError("a BitVector is formatted with {}, {:b}, {:x} or {:d}");
    return it;
  }
};

}  // namespace detail

template <std::size_t n>
class BitVector;

template <std::size_t n>
std::string toString(const BitVector<n>& v, Radix radix = Radix::binary);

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

// Returns which bits of `v` are unknown, high runs first: "bits 11..8 and 3 are unknown in
// 12'bxxxx_0000_x000". Requires a defined vector with an unknown bit.
template <std::size_t n>
std::string describeUnknownBits(const BitVector<n>& v) {
  std::string runs;
  std::size_t count = 0, ranges = 0;
  for (std::size_t k = n; k-- > 0;) {
    if (!isUndefined(v.bit(k))) continue;
    std::size_t lo = k;
    while (lo > 0 && isUndefined(v.bit(lo - 1))) --lo;
    runs += (ranges == 0 ? "" : ", ") + std::to_string(k) + (lo == k ? "" : ".." + std::to_string(lo));
    count += k - lo + 1;
    ++ranges;
    k = lo;
  }
  if (const auto last = runs.rfind(", "); last != std::string::npos) runs.replace(last, 2, " and ");
  return (count == 1 ? "bit " + runs + " is" : "bits " + runs + " are") + " unknown in " + toString(v);
}

// Returns `w` in hexadecimal with a 0x prefix, for messages.
inline std::string hexOf(std::uint64_t w) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), hex[w % 16]);
    w /= 16;
  } while (w != 0);
  return "0x" + digits;
}

// Cold path of fromBits and fromWords: `what` is the argument with a bit at or above the width.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwAboveWidth(std::size_t n, const char* operation,
                                                                   const std::string& what) {
  throw std::out_of_range("BitVector<" + std::to_string(n) + ">::" + operation + ": " + what +
                          " a bit at or above bit " + std::to_string(n) + ", the vector's width");
}

// Cold path of fromBits: `value` or else `marks` has a bit at or above n.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwBitsAboveWidth(std::size_t n, std::uint64_t value,
                                                                       std::uint64_t marks) {
  const bool inValue = n < 64 && (value >> n) != 0;
  throwAboveWidth(n, "fromBits", inValue ? hexOf(value) + " has" : "the unknown marks " + hexOf(marks) + " have");
}

// The stream word that sized::decimal and sized::binary set.
inline int radixWordIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

// The radix a vector prints in on `s`: hexadecimal under std::hex, else what sized::decimal or
// sized::binary chose last, binary at first.
inline Radix radixOf(std::ios_base& s) {
  if ((s.flags() & std::ios_base::basefield) == std::ios_base::hex) return Radix::hexadecimal;
  return s.iword(radixWordIndex()) == 1 ? Radix::decimal : Radix::binary;
}

}  // namespace detail

// Stream manipulators for the radix of vectors: `os << sized::decimal << v` prints 8'd165, and
// `os << sized::binary` goes back to 8'b1010_0101. Each also sets the stream's own base to
// decimal, so that it undoes a std::hex.
inline std::ios_base& decimal(std::ios_base& s) {
  s.iword(detail::radixWordIndex()) = 1;
  s.setf(std::ios_base::dec, std::ios_base::basefield);
  return s;
}
inline std::ios_base& binary(std::ios_base& s) {
  s.iword(detail::radixWordIndex()) = 0;
  s.setf(std::ios_base::dec, std::ios_base::basefield);
  return s;
}

namespace detail {

// Cold path of bit(i), out of line so that the check itself inlines and costs a test and a branch.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwBitOutside(std::size_t n, std::size_t i) {
  throw std::out_of_range("BitVector<" + std::to_string(n) + ">::bit: position " + std::to_string(i) +
                          " is outside the vector");
}

// Cold path of toUnsigned, out of line so that the check itself inlines.
template <std::size_t n>
[[noreturn, gnu::cold, gnu::noinline]] void throwUnknownBits(const BitVector<n>& v) {
  throw UndefinedValue("reading the number of a BitVector<" + std::to_string(n) +
                       "> with unknown bits: " + describeUnknownBits(v));
}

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
  // constructor rather than assigned word by word: g++ then keeps the words in registers, where
  // otherwise it assembles the vector in memory and copies it with wide loads that stall on the
  // narrow stores just made.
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
  //   [n'b] bits      n bits, each 0, 1 or x (X)
  //   n'h digits      (n + 3) / 4 hexadecimal digits; x (X) makes the digit's bits unknown
  //   n'd number      a decimal number below 2^n, all bits known; n'dx or n'dX, every bit unknown
  //   undefined       the undefined vector
  // The width prefix must be n; its radix letter may be upper case. A C-style prefix (`0x10`,
  // `0b101`) is refused rather than read as bits: bits that begin 0x need the n'b prefix. Throws
  // std::invalid_argument naming the offending character, its position and the text's length,
  // with an excerpt of the text around it; in constant evaluation a bad text does not compile.
  // Takes time linear in the text's length (a decimal number: its length times the vector's words).
  [[nodiscard]] static constexpr BitVector parse(std::string_view text);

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
      detail::throwUnknownBits(*this);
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

  // Prints toString(v): in binary; in hexadecimal when the stream is set to std::hex, in decimal
  // after sized::decimal.
  friend std::ostream& operator<<(std::ostream& os, const BitVector& v) {
    return os << toString(v, detail::radixOf(os));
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

namespace detail {
// Returns the decimal digits of the number `w` holds.
template <std::size_t n>
std::string decimalOf(Words<n> w);
}  // namespace detail

// Returns `n'b` and the bits most significant first, `x` for an unknown bit; or `n'h` and the
// hexadecimal digits, `x` for a digit whose bits are all unknown and `X` for one only partly
// unknown, `_` between every four digits; or `n'd` and the number in decimal, or, as Verilog's %d
// prints a vector with unknown bits, `x` when every bit is unknown and `X` when only some are. The
// undefined vector is `undefined`.
template <std::size_t n>
std::string toString(const BitVector<n>& v, Radix radix) {
  if (isUndefined(v)) return "undefined";
  const auto& value = detail::BitsAccess::value(v);
  const auto& unknown = detail::BitsAccess::unknown(v);
  if (radix == Radix::decimal) {
    const std::string prefix = std::to_string(n) + "'d";
    if (detail::BitsAccess::anyUnknown(v)) return prefix + (unknown == detail::ones<n>() ? 'x' : 'X');
    return prefix + detail::decimalOf<n>(value);
  }
  // Digits never straddle two words: 4 divides 64.
  const auto digitAt = [](const detail::Words<n>& w, std::size_t lo, std::size_t bits) {
    return (w[lo / 64] >> (lo % 64)) & ((detail::Word{1} << bits) - 1);
  };
  constexpr std::string_view hexDigits = "0123456789abcdef";
  const std::size_t bitsPerDigit = radix == Radix::binary ? 1 : 4;
  const std::size_t digits = (n + bitsPerDigit - 1) / bitsPerDigit;
  std::string s = std::to_string(n) + (radix == Radix::binary ? "'b" : "'h");
  for (std::size_t d = digits; d-- > 0;) {
    const std::size_t lo = d * bitsPerDigit;
    const std::size_t bits = n - lo < bitsPerDigit ? n - lo : bitsPerDigit;
    const detail::Word u = digitAt(unknown, lo, bits);
    if (u == 0)
      s += hexDigits[digitAt(value, lo, bits)];
    else
      s += u == (detail::Word{1} << bits) - 1 ? 'x' : 'X';
    if (d % 4 == 0 && d != 0) s += '_';
  }
  return s;
}

namespace detail {

// Returns `text` fit for an error message: a control or non-ASCII byte as \xHH, since a NUL would
// end what() early.
inline std::string printable(std::string_view text) {
  std::string s;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      s += c;
    } else {
      constexpr std::string_view hex = "0123456789abcdef";
      s += {'\\', 'x', hex[u >> 4], hex[u & 15]};
    }
  }
  return s;
}

// Returns `text` described for an error message about position `pos`: its length and the text,
// quoted and made printable; beyond 64 characters only the 24 on either side of `pos`, with `...`
// for what is left out. So a message stays short whatever the input.
inline std::string excerpt(std::string_view text, std::size_t pos) {
  constexpr std::size_t reach = 24;
  std::size_t from = 0, to = text.size();
  if (text.size() > 64) {
    from = pos > reach ? pos - reach : 0;
    to = text.size() - pos > reach ? pos + reach + 1 : text.size();
  }
  return "the " + std::to_string(text.size()) + "-character text \"" + (from > 0 ? "..." : "") +
         printable(text.substr(from, to - from)) + (to < text.size() ? "..." : "") + "\"";
}

// Sets the words [0, used) of `a` to a * factor + add, factor below 2^32, and extends `used` by the
// carry. Returns false when the result does not fit in n bits.
template <std::size_t n>
constexpr bool multiplyAdd(Words<n>& a, std::size_t& used, Word factor, Word add) noexcept {
  Word carry = add;
  for (std::size_t i = 0; i < used; ++i) {
    const Word low = (a[i] & 0xFFFF'FFFF) * factor + carry;
    const Word high = (a[i] >> 32) * factor + (low >> 32);
    a[i] = (low & 0xFFFF'FFFF) | (high << 32);
    carry = high >> 32;
  }
  if (carry != 0) {
    if (used == a.size()) return false;
    a[used++] = carry;
  }
  if constexpr (n % 64 != 0)
    if (used == a.size() && (a[used - 1] >> (n % 64)) != 0) return false;
  return true;
}

template <std::size_t n>
std::string decimalOf(Words<n> w) {
  // Nine digits at a time: the remainder of a division by 10^9 and a half word fit in a word.
  constexpr Word chunk = 1'000'000'000;
  std::string digits;
  bool zero = false;
  while (!zero) {
    Word rest = 0;
    zero = true;
    for (std::size_t i = w.size(); i-- > 0;) {
      const Word high = (rest << 32) | (w[i] >> 32);
      const Word low = ((high % chunk) << 32) | (w[i] & 0xFFFF'FFFF);
      w[i] = ((high / chunk) << 32) | (low / chunk);
      rest = low % chunk;
      zero = zero && w[i] == 0;
    }
    for (int k = 0; k < 9 && (!zero || rest != 0); ++k, rest /= 10) digits += static_cast<char>('0' + rest % 10);
  }
  // A vector of zeros leaves no digits. Returned, not assigned to `digits` (-Wrestrict; see
  // detail/Strings.hpp).
  if (digits.empty()) return "0";
  return {digits.rbegin(), digits.rend()};
}

// What is wrong with a vector's text.
enum class TextError : unsigned char {
  none,
  widthWithoutDigits,
  widthNotDecimal,
  widthTooLarge,
  widthNotTheVectors,
  noRadixLetter,
  cStylePrefix,
  misplacedSeparator,
  unexpectedCharacter,
  digitAboveWidth,
  tooManyDigits,
  tooFewDigits,
  unknownDecimalDigit,
  numberTooLarge,
  noNumber,
};

// Where a text went wrong, with what its message needs.
struct TextFault {
  TextError error = TextError::none;
  std::size_t position = 0;
  char radix = 'b';
  std::size_t prefixWidth = 0;
  std::size_t count = 0;  // digits read
};

// A text's width prefix and radix letter, if it has them.
struct TextPrefix {
  bool hasWidth = false;
  std::size_t width = 0;
  char radix = 'b';
  std::size_t digitsStart = 0;
  TextError error = TextError::none;
  std::size_t position = 0;
};

// Returns the position of the first `c` in `text`, or npos. A loop rather than string_view::find,
// whose test of a pointer g++ cannot evaluate in a constant expression under its null-pointer
// sanitizer.
constexpr std::size_t positionOf(std::string_view text, char c) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::string_view::npos;
}

constexpr bool oneOf(char c, std::string_view set) noexcept { return positionOf(set, c) != std::string_view::npos; }

constexpr TextPrefix readPrefix(std::string_view text) noexcept {
  TextPrefix p;
  const auto failed = [&p](TextError e, std::size_t pos) {
    p.error = e;
    p.position = pos;
    return p;
  };
  const std::size_t tick = positionOf(text, '\'');
  if (tick == std::string_view::npos) {
    // C's "0x10" would read as four bits with an unknown one, and "0b101" fail at its b. An upper
    // case X is left to the bits: it is how simulators write an unknown bit ("0X01").
    if (text.size() >= 2 && text[0] == '0' && oneOf(text[1], "xbB")) return failed(TextError::cStylePrefix, 1);
    return p;
  }
  if (tick == 0) return failed(TextError::widthWithoutDigits, 0);
  for (std::size_t pos = 0; pos < tick; ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return failed(TextError::widthNotDecimal, pos);
    p.width = p.width * 10 + static_cast<std::size_t>(text[pos] - '0');
    if (p.width > (std::size_t{1} << 32)) return failed(TextError::widthTooLarge, pos);
  }
  p.hasWidth = true;
  const char letter = tick + 1 < text.size() ? text[tick + 1] : '\0';
  if (!oneOf(letter, "bhdBHD")) return failed(TextError::noRadixLetter, tick + 1);
  p.radix = static_cast<char>(letter | 0x20);
  p.digitsStart = tick + 2;
  return p;
}

// The vector a text spells, or where it goes wrong.
template <std::size_t n>
struct TextScan {
  Words<n> value{};
  Words<n> unknown{};
  bool undefined = false;
  TextFault fault{};
};

// Reads `text` in one pass: each binary or hexadecimal digit goes straight to its bits, and a
// decimal number is taken nine digits at a time into the words it fills so far.
template <std::size_t n>
constexpr TextScan<n> scanText(std::string_view text) noexcept {
  TextScan<n> r;
  const auto failed = [&r](TextError e, std::size_t pos) {
    r.fault.error = e;
    r.fault.position = pos;
    return r;
  };
  if (text == "undefined") {
    r.undefined = true;
    return r;
  }
  const TextPrefix prefix = readPrefix(text);
  r.fault.radix = prefix.radix;
  r.fault.prefixWidth = prefix.width;
  if (prefix.hasWidth && prefix.width != n) return failed(TextError::widthNotTheVectors, 0);
  if (prefix.error != TextError::none) return failed(prefix.error, prefix.position);
  const char radix = prefix.radix;
  const std::size_t bitsPerDigit = radix == 'h' ? 4 : 1;
  const int base = radix == 'b' ? 2 : radix == 'd' ? 10 : 16;
  // Binary and hexadecimal spell every bit, so their digit count is fixed; a decimal number is as
  // long as it is.
  const std::size_t digits = radix == 'd' ? 0 : (n + bitsPerDigit - 1) / bitsPerDigit;
  constexpr Word powersOfTen[] = {1,       10,        100,        1'000,       10'000,
                                  100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
  Words<n> before{};
  std::size_t used = 0;  // the words a decimal number fills
  Word chunk = 0;        // the decimal digits not yet in the words
  std::size_t chunkDigits = 0;
  std::size_t chunkStart = 0;  // where they start
  bool unknownNumber = false;
  // Adds the pending decimal digits; when they overflow, takes them again one by one from the words
  // as they were, to find the digit that does not fit.
  const auto addChunk = [&](std::size_t end) {
    for (std::size_t i = 0; i < used; ++i) before[i] = r.value[i];
    const std::size_t usedBefore = used;
    if (multiplyAdd<n>(r.value, used, powersOfTen[chunkDigits], chunk)) return true;
    for (std::size_t i = 0; i < r.value.size(); ++i) r.value[i] = i < usedBefore ? before[i] : 0;
    used = usedBefore;
    for (std::size_t pos = chunkStart; pos < end; ++pos) {
      if (text[pos] == '_') continue;
      if (!multiplyAdd<n>(r.value, used, 10, static_cast<Word>(text[pos] - '0'))) {
        failed(TextError::numberTooLarge, pos);
        return false;
      }
    }
    return false;  // not reached: the digits one by one give the same number
  };
  bool afterDigit = false;
  std::size_t& count = r.fault.count;
  for (std::size_t pos = prefix.digitsStart; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '_') {
      if (!afterDigit) return failed(TextError::misplacedSeparator, pos);
      afterDigit = false;
      continue;
    }
    const bool isUnknown = c == 'x' || c == 'X';
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (!isUnknown && (digit < 0 || digit >= base)) return failed(TextError::unexpectedCharacter, pos);
    if (radix == 'd') {
      // An x or X stands for every bit, and for the whole number.
      if (isUnknown ? count != 0 : unknownNumber) return failed(TextError::unknownDecimalDigit, pos);
      unknownNumber = isUnknown;
      if (!isUnknown) {
        if (chunkDigits == 0) chunkStart = pos;
        chunk = chunk * 10 + static_cast<Word>(digit);
        if (++chunkDigits == 9) {
          if (!addChunk(pos + 1)) return r;
          chunk = 0;
          chunkDigits = 0;
        }
      }
    } else {
      if (count == digits) return failed(TextError::tooManyDigits, pos);
      // The first digit may stand for fewer bits than the others: those below the width.
      const std::size_t lo = (digits - 1 - count) * bitsPerDigit;
      const std::size_t bits = n - lo < bitsPerDigit ? n - lo : bitsPerDigit;
      const Word bitsMask = (Word{1} << bits) - 1;
      if (!isUnknown && (static_cast<Word>(digit) & ~bitsMask) != 0) return failed(TextError::digitAboveWidth, pos);
      if (isUnknown)
        r.unknown[lo / 64] |= bitsMask << (lo % 64);
      else
        r.value[lo / 64] |= static_cast<Word>(digit) << (lo % 64);
    }
    ++count;
    afterDigit = true;
  }
  if (!afterDigit && count > 0) return failed(TextError::misplacedSeparator, text.size() - 1);
  if (radix == 'd' && count == 0) return failed(TextError::noNumber, text.size());
  if (radix != 'd' && count != digits) return failed(TextError::tooFewDigits, text.size());
  if (chunkDigits > 0 && !addChunk(text.size())) return r;
  if (unknownNumber) r.unknown = ones<n>();
  return r;
}

// Cold path of parse: says what is wrong with `text` as a BitVector<n>, where, and quotes it.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwTextFault(std::size_t n, std::string_view text,
                                                                  const TextFault& f) {
  const std::string unit = f.radix == 'b' ? "bit" : "digit";
  const std::string digits = std::to_string(f.radix == 'h' ? (n + 3) / 4 : n) + " " + unit + "s";
  std::string why;
  switch (f.error) {
    case TextError::none:
      break;
    case TextError::widthWithoutDigits:
      why = "the width prefix has no digits";
      break;
    case TextError::widthNotDecimal:
      why = "the width prefix is not a decimal number";
      break;
    case TextError::widthTooLarge:
      why = "the width prefix is too large";
      break;
    case TextError::widthNotTheVectors:
      why = "the width prefix " + std::to_string(f.prefixWidth) + " is not the vector's width";
      break;
    case TextError::noRadixLetter:
      why = "expected 'b', 'h' or 'd' after the width prefix";
      break;
    case TextError::cStylePrefix:
      why = "a C-style prefix; write the width, a tick and the radix letter, as in 8'h10 or 3'b101";
      break;
    case TextError::misplacedSeparator:
      why = "a separator must stand between two " + unit + "s";
      break;
    case TextError::unexpectedCharacter:
      why = "unexpected character";
      break;
    case TextError::digitAboveWidth:
      why = "the digit has bits above the vector's width";
      break;
    case TextError::tooManyDigits:
      why = "more than " + digits;
      break;
    case TextError::tooFewDigits:
      why = "expected " + digits + ", found " + std::to_string(f.count);
      break;
    case TextError::unknownDecimalDigit:
      why = "a decimal number with unknown bits is a single x or X, which makes every bit unknown";
      break;
    case TextError::numberTooLarge:
      why = "the number does not fit in " + std::to_string(n) + " bits";
      break;
    case TextError::noNumber:
      why = "expected a decimal number";
      break;
  }
  const std::string ch =
      f.position < text.size() ? joined({"'", printable(text.substr(f.position, 1)), "'"}) : "end of text";
  throw std::invalid_argument("BitVector<" + std::to_string(n) + ">::parse: " + why + ": " + ch + " at position " +
                              std::to_string(f.position) + " of " + excerpt(text, f.position));
}

}  // namespace detail

template <std::size_t n>
constexpr BitVector<n> BitVector<n>::parse(std::string_view text) {
  const detail::TextScan<n> scan = detail::scanText<n>(text);
  if (scan.fault.error != detail::TextError::none) [[unlikely]]
    detail::throwTextFault(n, text, scan.fault);  // the text does not spell a BitVector<n>
  if (scan.undefined) return undefinedValue;
  return detail::BitsAccess::make<n>(scan.value, scan.unknown);
}

namespace detail {

// The characters of a string literal, as a template argument.
template <std::size_t size>
struct LiteralText {
  std::array<char, size> chars{};
  // Implicit: the literal operator builds one from the literal.
  consteval LiteralText(const char (&text)[size]) { std::copy_n(text, size, chars.begin()); }
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {chars.data(), size - 1}; }
};

// Stops the build at a literal that is not a vector, with the reason; the position of the
// offending character is the template's second argument.
template <TextError error, std::size_t position>
constexpr bool literalSpellsAVector() {
  static_assert(error != TextError::widthWithoutDigits, "_bv: the width prefix has no digits");
  static_assert(error != TextError::widthNotDecimal, "_bv: the width prefix is not a decimal number");
  static_assert(error != TextError::widthTooLarge, "_bv: the width prefix is too large");
  static_assert(error != TextError::noRadixLetter, "_bv: expected 'b', 'h' or 'd' after the width prefix");
  static_assert(error != TextError::cStylePrefix, "_bv: a C-style prefix; write 8'h10 or 3'b101");
  static_assert(error != TextError::misplacedSeparator, "_bv: a separator must stand between two digits");
  static_assert(error != TextError::unexpectedCharacter, "_bv: unexpected character");
  static_assert(error != TextError::digitAboveWidth, "_bv: the digit has bits above the width");
  static_assert(error != TextError::tooManyDigits, "_bv: more digits than the width holds");
  static_assert(error != TextError::tooFewDigits, "_bv: fewer digits than the width needs");
  static_assert(error != TextError::unknownDecimalDigit, "_bv: a decimal number with unknown bits is a single x or X");
  static_assert(error != TextError::numberTooLarge, "_bv: the number does not fit in the width");
  static_assert(error != TextError::noNumber, "_bv: expected a decimal number");
  return error == TextError::none;
}

// The widest vector a literal may spell.
inline constexpr std::size_t literalWidthLimit = std::size_t{1} << 16;

}  // namespace detail

namespace literals {

// Returns the vector the text spells, of the width its prefix gives, or, without one, of one bit
// per digit: "8'b1010_xxxx"_bv, "49'h1_d580_0000_0fff"_bv, "8'd165"_bv, "10x1"_bv (4 bits). A text
// that spells no vector does not compile.
template <detail::LiteralText text>
consteval auto operator""_bv() {
  constexpr std::string_view spelling = text.view();
  static_assert(spelling != "undefined",
                "_bv: a literal spells bits; the undefined vector is BitVector<n>(undefinedValue)");
  constexpr detail::TextPrefix prefix = detail::readPrefix(spelling);
  constexpr std::size_t width =
      prefix.hasWidth ? prefix.width
                      : spelling.size() - static_cast<std::size_t>(std::count(spelling.begin(), spelling.end(), '_'));
  static_assert(width <= detail::literalWidthLimit, "_bv: a literal is at most 65536 bits wide");
  constexpr std::size_t n = width <= detail::literalWidthLimit ? width : 0;
  constexpr detail::TextScan<n> scan = detail::scanText<n>(spelling);
  [[maybe_unused]] constexpr bool spelled = detail::literalSpellsAVector<scan.fault.error, scan.fault.position>();
  return detail::BitsAccess::make<n>(scan.value, scan.unknown);
}

}  // namespace literals

// --- The operations ---------------------------------------------------------------------------------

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

// Returns the bit at position `pos`; an unknown bit for an undefined vector.
template <std::size_t pos, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit index(const BitVector<n>& v) noexcept {
  static_assert(pos < n, "index: the position is outside the vector");
  if (isUndefined(v)) return undefinedValue;
  const detail::Word m = detail::Word{1} << (pos % 64);
  if (detail::BitsAccess::unknown(v)[pos / 64] & m) return undefinedValue;
  return Bit{(detail::BitsAccess::value(v)[pos / 64] & m) != 0};
}

// Returns `v` with the bit at `pos` replaced by `b`; undefined for an undefined vector.
template <std::size_t pos, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> replaceBit(const BitVector<n>& v, const Bit& b) noexcept {
  static_assert(pos < n, "replaceBit: the position is outside the vector");
  if (isUndefined(v)) return v;
  auto value = detail::BitsAccess::value(v);
  auto unknown = detail::BitsAccess::unknown(v);
  const detail::Word m = detail::Word{1} << (pos % 64);
  // Masks rather than branches: the bit written is data, and a mispredicted branch per call
  // costs more than the whole replacement.
  const bool isUnknown = isUndefined(b);
  const bool isOne = !isUnknown && b == high;
  value[pos / 64] = (value[pos / 64] & ~m) | (detail::Word{isOne} << (pos % 64));
  unknown[pos / 64] = (unknown[pos / 64] & ~m) | (detail::Word{isUnknown} << (pos % 64));
  return detail::BitsAccess::make<n>(value, unknown);
}

// Returns bits hi..lo of `v`, bit lo becoming bit 0; undefined for an undefined vector.
template <std::size_t hi, std::size_t lo, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<hi - lo + 1> slice(const BitVector<n>& v) noexcept {
  static_assert(lo <= hi, "slice: the low bound is above the high bound");
  static_assert(hi < n, "slice: the high bound is outside the vector");
  constexpr std::size_t m = hi - lo + 1;
  // No branch: the undefined vector's words are 0, and so are their bits hi..lo. A branch here
  // would be threaded by clang through every decoder of the slice before the flag is known.
  return detail::BitsAccess::make<m>(detail::shiftDown<m, n>(detail::BitsAccess::value(v), lo),
                                     detail::shiftDown<m, n>(detail::BitsAccess::unknown(v), lo), isUndefined(v));
}

// Returns `v` with bits hi..lo replaced by `bits`, all others unchanged; undefined for an undefined
// vector. An undefined `bits` puts unknown bits into hi..lo.
template <std::size_t hi, std::size_t lo, std::size_t n, std::size_t m>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> setSlice(const BitVector<n>& v, const BitVector<m>& bits) noexcept {
  static_assert(lo <= hi, "setSlice: the low bound is above the high bound");
  static_assert(hi < n, "setSlice: the high bound is outside the vector");
  static_assert(m == hi - lo + 1, "setSlice: the new bits are not as wide as the slice");
  if (isUndefined(v)) return v;
  const auto field = detail::shiftUp<n, m>(detail::ones<m>(), lo);
  const auto newValue = isUndefined(bits) ? detail::Words<m>{} : detail::BitsAccess::value(bits);
  const auto newUnknown = isUndefined(bits) ? detail::ones<m>() : detail::BitsAccess::unknown(bits);
  return detail::BitsAccess::make<n>(detail::orWords<n>(detail::andNotWords<n>(detail::BitsAccess::value(v), field),
                                                        detail::shiftUp<n, m>(newValue, lo)),
                                     detail::orWords<n>(detail::andNotWords<n>(detail::BitsAccess::unknown(v), field),
                                                        detail::shiftUp<n, m>(newUnknown, lo)));
}

// Returns `left` above `right`: `right` fills bits m-1..0. Undefined when either is undefined.
template <std::size_t n, std::size_t m>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n + m> concat(const BitVector<n>& left,
                                                               const BitVector<m>& right) noexcept {
  if (isUndefined(left) || isUndefined(right)) return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n + m>(detail::orWords<n + m>(detail::shiftUp<n + m, n>(BitsAccess::value(left), m),
                                                        detail::shiftUp<n + m, m>(BitsAccess::value(right), 0)),
                                 detail::orWords<n + m>(detail::shiftUp<n + m, n>(BitsAccess::unknown(left), m),
                                                        detail::shiftUp<n + m, m>(BitsAccess::unknown(right), 0)));
}

// Returns the low m bits of `v`; undefined for an undefined vector.
template <std::size_t m, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<m> truncateB(const BitVector<n>& v) noexcept {
  static_assert(m <= n, "truncateB: the kept width is larger than the vector");
  if constexpr (m == 0) {
    return detail::BitsAccess::make<0>({}, {}, isUndefined(v));
  } else {
    return slice<m - 1, 0>(v);
  }
}

// Returns the pair (high n-m bits, low m bits) of `v`; both undefined for an undefined vector.
template <std::size_t m, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Pair<BitVector<n - m>, BitVector<m>> split(const BitVector<n>& v) noexcept {
  static_assert(m <= n, "split: the low width is larger than the vector");
  if (isUndefined(v)) return {BitVector<n - m>(undefinedValue), BitVector<m>(undefinedValue)};
  using detail::BitsAccess;
  return {BitsAccess::make<n - m>(detail::shiftDown<n - m, n>(BitsAccess::value(v), m),
                                  detail::shiftDown<n - m, n>(BitsAccess::unknown(v), m)),
          truncateB<m>(v)};
}

}  // namespace sized

// Hashes agree with ==: the undefined vector has one hash; a defined one hashes its value and
// unknown words.
template <std::size_t n>
struct std::hash<sized::BitVector<n>> {
  std::size_t operator()(const sized::BitVector<n>& v) const noexcept {
    if (isUndefined(v)) return sized::detail::toHash(sized::detail::undefinedHash);
    std::uint64_t h = n;
    for (const std::uint64_t w : sized::detail::BitsAccess::value(v)) h = sized::detail::hashMix(h, w);
    for (const std::uint64_t w : sized::detail::BitsAccess::unknown(v)) h = sized::detail::hashMix(h, w);
    return sized::detail::toHash(h);
  }
};

template <>
struct std::hash<sized::Bit> {
  std::size_t operator()(const sized::Bit& b) const noexcept {
    if (isUndefined(b)) return sized::detail::toHash(sized::detail::undefinedHash);
    return sized::detail::toHash(sized::detail::hashMix(0, b.value() ? 1 : 0));
  }
};

#if defined(__cpp_lib_format)
// std::format("{}", v) and "{:b}" print the binary form, "{:x}" the hexadecimal one.
template <std::size_t n>
struct std::formatter<sized::BitVector<n>, char> : sized::detail::RadixFormat<std::format_error> {
  template <class Context>
  auto format(const sized::BitVector<n>& v, Context& ctx) const {
    return std::format_to(ctx.out(), "{}", sized::toString(v, radix));
  }
};

template <>
struct std::formatter<sized::Bit, char> {
  constexpr auto parse(std::format_parse_context& ctx) {
    if (ctx.begin() != ctx.end() && *ctx.begin() != '}') throw std::format_error("a Bit is formatted with {}");
    return ctx.begin();
  }

  template <class Context>
  auto format(const sized::Bit& b, Context& ctx) const {
    return std::format_to(ctx.out(), "{}", isUndefined(b) ? 'x' : b.value() ? '1' : '0');
  }
};
#endif
