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

#include <sized/Bool.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sized {

// --- Bit ------------------------------------------------------------------------------------------

// One bit: 0, 1, or unknown. For a single bit "unknown" and "undefined" are the same state.
class Bit : public Definedness {
 public:
  constexpr Bit() noexcept = default;  // 0
  TOLVANE_INLINE constexpr explicit Bit(bool b) noexcept : value_(b) {}
  TOLVANE_INLINE constexpr Bit(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the bit's value. Throws UndefinedValue for an unknown bit.
  [[nodiscard]] TOLVANE_INLINE constexpr bool value() const {
    require("the value", "Bit");
    return value_;
  }

  TOLVANE_INLINE friend constexpr bool operator==(const Bit& a, const Bit& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }

  friend std::ostream& operator<<(std::ostream& os, const Bit& b) {
    return os << (isUndefined(b) ? 'x' : b.value_ ? '1' : '0');
  }

 private:
  bool value_ = false;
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

}  // namespace detail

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

// Cold path of toUnsigned, out of line so that the check itself inlines.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwUnknownBits(std::size_t n) {
  throw UndefinedValue("reading the number of a BitVector<" + std::to_string(n) + "> with unknown bits");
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
  [[nodiscard]] static constexpr BitVector fromWords(const Words& value, const UnknownWords& unknown = {}) {
    Words v = value, u = unknown.marks;
    detail::clip<n>(v);
    detail::clip<n>(u);
    if (v != value || u != unknown.marks)
      throw std::out_of_range("BitVector<" + std::to_string(n) + ">::fromWords: a bit is set at or above the width");
    return detail::BitsAccess::make<n>(detail::andNotWords<n>(v, u), u);
  }

  // Returns the vector of the low bits of `value`, with the bits set in `unknown.marks` unknown:
  // `fromBits(0xA5, Unknown{0x0F})` is 8'b1010_xxxx. The marks are named so that they cannot be
  // mistaken for fromInteger's (mask, value) order. Throws std::out_of_range when either has a bit
  // at or above n.
  [[nodiscard]] static constexpr BitVector fromBits(std::uint64_t value, Unknown unknown = {}) requires(n <= 64) {
    if constexpr (n == 0) {
      if (value != 0 || unknown.marks != 0)
        throw std::out_of_range("BitVector<0>::fromBits: a zero-width vector has no bits");
      return {};
    } else {
      return fromWords(Words{value}, UnknownWords{Words{unknown.marks}});
    }
  }

  // Returns the vector that `text` spells: bits most significant first as 0, 1 or x (or X), with
  // `_` between bits and an optional width prefix `n'b`. Throws std::invalid_argument naming the
  // offending character and its position.
  [[nodiscard]] static BitVector parse(std::string_view text);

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
  [[nodiscard]] TOLVANE_INLINE constexpr std::uint64_t toUnsigned() const requires(n <= 64) {
    if (hasUnknownBits()) [[unlikely]]
      detail::throwUnknownBits(n);
    if constexpr (n == 0)
      return 0;
    else
      return value_[0];
  }

  // Returns bit i. Throws std::out_of_range when i >= n, UndefinedValue when the vector is undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr Bit bit(std::size_t i) const {
    if (i >= n)
      throw std::out_of_range("BitVector<" + std::to_string(n) + ">::bit: position " + std::to_string(i) +
                              " is outside the vector");
    const detail::Word m = detail::Word{1} << (i % 64);
    if (unknownWords()[i / 64] & m) return undefinedValue;
    return Bit{(value_[i / 64] & m) != 0};
  }

  // Undefined equals undefined; defined vectors compare bit by bit, unknown marks included. The
  // words of the undefined vector are 0, so the storage decides.
  friend constexpr bool operator==(const BitVector& a, const BitVector& b) noexcept {
    return a.undefined_ == b.undefined_ && a.value_ == b.value_ && a.unknown_ == b.unknown_;
  }

  // Prints `n'b` and the bits most significant first, `x` for unknown, `_` every four bits;
  // `undefined` for the undefined vector.
  friend std::ostream& operator<<(std::ostream& os, const BitVector& v) {
    if (isUndefined(v)) return os << "undefined";
    std::string s = std::to_string(n) + "'b";
    for (std::size_t k = n; k-- > 0;) {
      const detail::Word m = detail::Word{1} << (k % 64);
      s += (v.unknown_[k / 64] & m) ? 'x' : (v.value_[k / 64] & m) ? '1' : '0';
      if (k % 4 == 0 && k != 0) s += '_';
    }
    return os << s;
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

}  // namespace detail

template <std::size_t n>
BitVector<n> BitVector<n>::parse(std::string_view text) {
  auto fail = [&](std::size_t pos, const std::string& why) -> std::invalid_argument {
    const std::string ch =
        pos < text.size() ? "'" + detail::printable(text.substr(pos, 1)) + "'" : std::string("end of text");
    return std::invalid_argument("BitVector<" + std::to_string(n) + ">::parse: " + why + ": " + ch + " at position " +
                                 std::to_string(pos) + " of \"" + detail::printable(text) + "\"");
  };
  std::size_t pos = 0;
  if (const std::size_t tick = text.find('\''); tick != std::string_view::npos) {
    if (tick == 0) throw fail(0, "the width prefix has no digits");
    std::size_t w = 0;
    for (; pos < tick; ++pos) {
      if (text[pos] < '0' || text[pos] > '9') throw fail(pos, "the width prefix is not a decimal number");
      w = w * 10 + static_cast<std::size_t>(text[pos] - '0');
      if (w > (std::size_t{1} << 32)) throw fail(pos, "the width prefix is too large");
    }
    if (w != n) throw fail(0, "the width prefix " + std::to_string(w) + " is not the vector's width");
    if (tick + 1 >= text.size() || (text[tick + 1] != 'b' && text[tick + 1] != 'B'))
      throw fail(tick + 1, "expected 'b' after the width prefix");
    pos = tick + 2;
  }
  Words value{}, unknown{};
  std::size_t count = 0;
  bool afterBit = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '_') {
      if (!afterBit) throw fail(pos, "a separator must stand between two bits");
      afterBit = false;
      continue;
    }
    if (c != '0' && c != '1' && c != 'x' && c != 'X') throw fail(pos, "unexpected character");
    if (count == n) throw fail(pos, "more than " + std::to_string(n) + " bits");
    // Shift everything up one bit and put the new bit at position 0.
    value = detail::shiftUp<n, n>(value, 1);
    unknown = detail::shiftUp<n, n>(unknown, 1);
    if (c == '1') value[0] |= 1;
    if (c == 'x' || c == 'X') unknown[0] |= 1;
    ++count;
    afterBit = true;
  }
  if (!afterBit && count > 0) throw fail(text.size() - 1, "a separator must stand between two bits");
  if (count != n) throw fail(text.size(), "expected " + std::to_string(n) + " bits, found " + std::to_string(count));
  return detail::BitsAccess::make<n>(value, unknown);
}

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

// A vector of 1 to 64 bits held in two words, for storing vectors: 16 bytes, passed and returned in
// registers. The undefined vector is held as n unknown bits and a mark that no defined vector has:
// the bit above the vector in the unknown word, or, at width 64, where there is none, every bit
// both set and unknown. So the words alone tell it apart, and below width 64 reading its bits as
// unknown bits costs nothing.
template <std::size_t n>
class StoredBits {
  static_assert(n >= 1 && n <= 64, "StoredBits holds 1 to 64 bits");
  static constexpr detail::Word used = detail::ones<n>()[0];
  static constexpr detail::Word undefinedMark = n < 64 ? detail::Word{1} << (n % 64) : 0;

 public:
  TOLVANE_INLINE constexpr explicit StoredBits(const BitVector<n>& v) noexcept {
    const detail::Word all = detail::Word{0} - detail::Word{isUndefined(v)};
    // The undefined vector's own words are 0.
    value_ = detail::BitsAccess::value(v)[0] | (all & (n < 64 ? 0 : used));
    unknown_ = detail::BitsAccess::unknown(v)[0] | (all & (used | undefinedMark));
  }

  // Returns the vector.
  [[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> bits() const noexcept {
    return undefinedIf(holdsUndefined(), detail::BitsAccess::make<n>({value_ & ~unknown_}, {unknown_ & used}));
  }

  // Returns the vector's bits: as they are, or n unknown bits for the undefined vector.
  [[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> knownOrUnknownBits() const noexcept {
    if constexpr (n < 64)
      return detail::BitsAccess::make<n>({value_}, {unknown_ & used});
    else
      return detail::BitsAccess::make<n>({value_ & ~unknown_}, {unknown_});
  }

  // Returns true when the vector is the undefined one.
  [[nodiscard]] TOLVANE_INLINE constexpr bool holdsUndefined() const noexcept {
    if constexpr (n < 64)
      return (unknown_ & undefinedMark) != 0;
    else
      return (value_ & unknown_) != 0;
  }

  friend constexpr bool operator==(const StoredBits&, const StoredBits&) noexcept = default;

 private:
  detail::Word value_ = 0;
  detail::Word unknown_ = 0;
};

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
  if (isUndefined(v)) return undefinedValue;
  return detail::BitsAccess::make<m>(detail::shiftDown<m, n>(detail::BitsAccess::value(v), lo),
                                     detail::shiftDown<m, n>(detail::BitsAccess::unknown(v), lo));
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
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n + m> concat(const BitVector<n>& left, const BitVector<m>& right) noexcept {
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
    if (isUndefined(v)) return undefinedValue;
    return {};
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
