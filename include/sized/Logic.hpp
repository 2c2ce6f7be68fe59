// SPDX-License-Identifier: MIT
#pragma once
// Four-state operators on BitVector<n>, and arithmetic and comparison on Signed<n>.
//
// Each result bit is what a four-state hardware simulator computes for `logic` vectors (the
// facility has no high impedance, so only 0, 1 and x occur):
//
//   ~ & | ^ xnor       bit by bit; 0 dominates &, 1 dominates |, x wherever ^ sees an x
//   reduce*            the same dominance over the bits of one vector, to a Bit
//   eq ne              false (true for ne) when two known bits differ, else undefined when a
//                      bit is unknown; the exact operator== compares the unknown marks instead
//   lt le gt ge        unsigned; undefined when a bit of either operand is unknown
//   << >> shifts       unknown marks move with their bits, zeros shift in; an arithmetic right
//                      shift copies the sign bit, x included; an amount with an x gives all x
//   + - * / %          modulo 2^n, unsigned; any x in an operand, or a zero divisor, gives all x
//   mux                an unknown select keeps the bits where both inputs agree, x elsewhere
//
// A built-in integer may stand beside a vector or a Signed<n> in each of them (`v + 1`, `eq(v, 5)`),
// taken at the other operand's width; one that does not fit throws std::out_of_range.
//
// An undefined operand (a vector with no bits, not one with unknown bits) gives an undefined
// result. Signed<n> arithmetic wraps modulo 2^n and keeps the width n; an undefined operand gives
// an undefined result and nothing throws.

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>
#include <sized/Undefined.hpp>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Word loops run a few times, a number known at compile time; g++ at -O2 leaves them rolled, with
// the words kept in memory, unless told to unroll them.
#ifndef TOLVANE_UNROLL
#define TOLVANE_UNROLL _Pragma("GCC unroll 16")
#endif

namespace sized {

namespace detail {

// A loop bound that g++ keeps a loop's unroll annotation for, where a call would lose it.
template <std::size_t n>
inline constexpr std::size_t wordCount = wordsFor(n);

// Both flags in one test, one branch on the common path. Read as bytes: g++ splits an or of two
// bools, however widened, back into two tests and two branches.
template <class A, class B>
TOLVANE_INLINE constexpr bool eitherUndefined(const A& a, const B& b) noexcept {
  return (std::bit_cast<unsigned char>(isUndefined(a)) | std::bit_cast<unsigned char>(isUndefined(b))) != 0;
}

// The products of 64-bit words.
__extension__ typedef unsigned __int128 DoubleWord;

template <std::size_t n>
TOLVANE_INLINE constexpr bool anyUnknown(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  Word any = 0;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < wordCount<n>; ++i) any |= BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
  return any != 0;
}

template <std::size_t n>
TOLVANE_INLINE constexpr bool anySet(const Words<n>& w) noexcept {
  Word any = 0;
  TOLVANE_UNROLL
  for (const Word x : w) any |= x;
  return any != 0;
}

// True when a < b, read as unsigned numbers.
template <std::size_t n>
constexpr bool lessWords(const Words<n>& a, const Words<n>& b) noexcept {
  for (std::size_t i = wordsFor(n); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

// The carry and borrow chains by the compilers' overflow builtins, which both turn into add with
// carry where comparisons leave clang++ a chain of flag tests.
template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> addWords(const Words<n>& a, const Words<n>& b) noexcept {
  Words<n> r{};
  bool carry = false;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < wordCount<n>; ++i) {
    Word s = 0;
    const bool c1 = __builtin_add_overflow(a[i], b[i], &s);
    const bool c2 = __builtin_add_overflow(s, Word{carry}, &r[i]);
    carry = c1 || c2;
  }
  clip<n>(r);
  return r;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> subtractWords(const Words<n>& a, const Words<n>& b) noexcept {
  Words<n> r{};
  bool borrow = false;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < wordCount<n>; ++i) {
    Word d = 0;
    const bool b1 = __builtin_sub_overflow(a[i], b[i], &d);
    const bool b2 = __builtin_sub_overflow(d, Word{borrow}, &r[i]);
    borrow = b1 || b2;
  }
  clip<n>(r);
  return r;
}

// The low n bits of a * b.
template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> multiplyWords(const Words<n>& a, const Words<n>& b) noexcept {
  Words<n> r{};
  if constexpr (n == 0) {
    return r;
  } else if constexpr (wordsFor(n) == 1) {
    r[0] = a[0] * b[0];
  } else {
    // Schoolbook, cut at the top word: whatever carries out of it is dropped, so the products
    // that land there need only their low halves.
    constexpr std::size_t top = wordsFor(n) - 1;
    TOLVANE_UNROLL
    for (std::size_t i = 0; i < top; ++i) {
      Word carry = 0;
      TOLVANE_UNROLL
      for (std::size_t j = 0; i + j < top; ++j) {
        const DoubleWord t = DoubleWord{a[i]} * b[j] + r[i + j] + carry;
        r[i + j] = static_cast<Word>(t);
        carry = static_cast<Word>(t >> 64);
      }
      r[top] += a[i] * b[top - i] + carry;
    }
    r[top] += a[top] * b[0];
  }
  clip<n>(r);
  return r;
}

template <std::size_t n>
constexpr std::size_t bitLength(const Words<n>& w) noexcept {
  for (std::size_t i = wordsFor(n); i-- > 0;)
    if (w[i] != 0) return 64 * i + 64 - static_cast<std::size_t>(std::countl_zero(w[i]));
  return 0;
}

// Quotient and remainder of a / d, d not zero.
template <std::size_t n>
struct Division {
  Words<n> quotient{};
  Words<n> remainder{};
};

template <std::size_t n>
constexpr Division<n> divideWords(const Words<n>& a, const Words<n>& d) noexcept {
  Division<n> r;
  if constexpr (wordsFor(n) == 1) {
    r.quotient[0] = a[0] / d[0];
    r.remainder[0] = a[0] % d[0];
  } else {
    // One quotient bit a step, from the highest place at which the divisor fits under a.
    r.remainder = a;
    const std::size_t la = bitLength<n>(a), ld = bitLength<n>(d);
    if (la < ld) return r;
    Words<n> shifted = shiftUp<n, n>(d, la - ld);
    for (std::size_t k = la - ld + 1; k-- > 0;) {
      if (!lessWords<n>(r.remainder, shifted)) {
        r.remainder = subtractWords<n>(r.remainder, shifted);
        r.quotient[k / 64] |= Word{1} << (k % 64);
      }
      shifted = shiftDown<n, n>(shifted, 1);
    }
  }
  return r;
}

// The known bits `compute()` gives, or n unknown bits when `unknown`. In one word by a select,
// two conditional moves rather than a branch on data; in several, the select would cost more than
// a well-predicted branch, and the words are computed only when they are wanted.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr BitVector<n> unlessUnknown(bool unknown, F compute) noexcept {
  if constexpr (wordCount<n> <= 1) {
    const Words<n> value = compute();
    // Known operands are the common case: g++ otherwise lays out the known path as the jump.
    const bool all = __builtin_expect(unknown, false);
    Words<n> v{}, u{};
    TOLVANE_UNROLL
    for (std::size_t i = 0; i < wordCount<n>; ++i) {
      v[i] = all ? 0 : value[i];
      u[i] = all ? ones<n>()[i] : 0;
    }
    return BitsAccess::make<n>(v, u);
  } else {
    if (unknown) return undefinedBits<n>;
    return BitsAccess::make<n>(compute(), {});
  }
}

// The shift amount a vector holds, capped at n, where every shift has moved all bits out.
template <std::size_t n, std::size_t m>
constexpr std::size_t cappedAmount(const Words<m>& w) noexcept {
  if constexpr (m == 0) {
    return 0;
  } else {
    for (std::size_t i = 1; i < wordsFor(m); ++i)
      if (w[i] != 0) return n;
    return w[0] < n ? static_cast<std::size_t>(w[0]) : n;
  }
}

// The amount a vector holds, modulo n (0 for n = 0, where a rotation moves nothing).
template <std::size_t n, std::size_t m>
constexpr std::size_t amountModulo(const Words<m>& w) noexcept {
  if (n == 0) return 0;
  if (cappedAmount<n, m>(w) < n) return cappedAmount<n, m>(w);
  std::size_t r = 0;
  for (std::size_t k = m; k-- > 0;) {
    r = 2 * r + ((w[k / 64] >> (k % 64)) & 1);
    if (r >= n) r -= n;
  }
  return r;
}

// Words of width n with bits n-1..n-k set (k <= n): the places an arithmetic shift by k fills.
template <std::size_t n>
constexpr Words<n> topBits(std::size_t k) noexcept {
  return shiftUp<n, n>(ones<n>(), n - k);
}

}  // namespace detail

// --- Bitwise ----------------------------------------------------------------------------------------

// Returns the bitwise complement; an unknown bit stays unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator~(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = ~(BitsAccess::value(a)[i] | BitsAccess::unknown(a)[i]);
  detail::clip<n>(v);
  return BitsAccess::make<n>(v, BitsAccess::unknown(a));
}

// Returns the bitwise and: 0 where either bit is 0, else x where either is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator&(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &ua = BitsAccess::unknown(a);
  const auto &vb = BitsAccess::value(b), &ub = BitsAccess::unknown(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] & vb[i];
    // A bit that is 1 or x in a is set in va | ua; the same for b.
    u[i] = (ua[i] | ub[i]) & (va[i] | ua[i]) & (vb[i] | ub[i]);
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise or: 1 where either bit is 1, else x where either is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator|(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &ua = BitsAccess::unknown(a);
  const auto &vb = BitsAccess::value(b), &ub = BitsAccess::unknown(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] | vb[i];
    u[i] = (ua[i] | ub[i]) & ~v[i];
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise exclusive or: x where either bit is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator^(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    v[i] = (BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) & ~u[i];
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise exclusive nor: x where either bit is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> xnor(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    v[i] = ~((BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) | u[i]);
  }
  detail::clip<n>(v);
  return BitsAccess::make<n>(v, u);
}

template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator&=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a & b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator|=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a | b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator^=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a ^ b;
}

// The same rules for single bits.
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator~(const Bit& a) noexcept {
  if (isUndefined(a)) return a;
  return Bit(a != high);
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator&(const Bit& a, const Bit& b) noexcept {
  if (a == low || b == low) return low;
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return high;
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator|(const Bit& a, const Bit& b) noexcept {
  if (a == high || b == high) return high;
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return low;
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator^(const Bit& a, const Bit& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return Bit(a != b);
}

// --- Reductions -------------------------------------------------------------------------------------

// Returns 0 when some bit is 0, else x when some bit is x, else 1 (also for n = 0). An undefined
// vector gives an unknown bit.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceAnd(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> zeros{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < zeros.size(); ++i) zeros[i] = ~(BitsAccess::value(a)[i] | BitsAccess::unknown(a)[i]);
  detail::clip<n>(zeros);
  if (detail::anySet<n>(zeros)) return low;
  if (BitsAccess::anyUnknown(a)) return undefinedValue;
  return high;
}

// Returns 1 when some bit is 1, else x when some bit is x, else 0 (also for n = 0).
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceOr(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anySet<n>(BitsAccess::value(a))) return high;
  if (BitsAccess::anyUnknown(a)) return undefinedValue;
  return low;
}

// Returns the parity of the bits, x when some bit is x (0 for n = 0).
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceXor(const BitVector<n>& a) noexcept {
  if (isUndefined(a) || detail::BitsAccess::anyUnknown(a)) return undefinedValue;
  detail::Word parity = 0;
  TOLVANE_UNROLL
  for (const detail::Word w : detail::BitsAccess::value(a)) parity ^= w;
  return Bit((std::popcount(parity) & 1) != 0);
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceNand(const BitVector<n>& a) noexcept {
  return ~reduceAnd(a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceNor(const BitVector<n>& a) noexcept {
  return ~reduceOr(a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceXnor(const BitVector<n>& a) noexcept {
  return ~reduceXor(a);
}

// --- Comparisons ------------------------------------------------------------------------------------

// Returns false when some pair of known bits differs, else undefined when some bit is unknown,
// else true. (operator== is the exact comparison, unknown marks included.)
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Word differ = 0, unknown = 0;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < detail::wordCount<n>; ++i) {
    const detail::Word u = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    differ |= (BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) & ~u;
    unknown |= u;
  }
  if (differ != 0) return false;
  if (unknown != 0) return undefinedValue;
  return true;
}

// Returns the negation of eq(a, b): true when known bits differ, else undefined or false.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  const Bool e = eq(a, b);
  if (isUndefined(e)) return e;
  return !e.value();
}

// Unsigned a < b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b) || detail::anyUnknown(a, b)) return undefinedValue;
  return detail::lessWords<n>(detail::BitsAccess::value(a), detail::BitsAccess::value(b));
}

// Unsigned a <= b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b) || detail::anyUnknown(a, b)) return undefinedValue;
  return !detail::lessWords<n>(detail::BitsAccess::value(b), detail::BitsAccess::value(a));
}

// Unsigned a > b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  return lt(b, a);
}

// Unsigned a >= b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  return le(b, a);
}

// --- Shifts and rotations -----------------------------------------------------------------------------

// Returns `a` moved s places up, unknown marks with their bits, zeros shifted in.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a, std::size_t s) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n>(detail::shiftUp<n, n>(BitsAccess::value(a), s),
                             detail::shiftUp<n, n>(BitsAccess::unknown(a), s));
}

// Returns `a` moved s places down, unknown marks with their bits, zeros shifted in.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a, std::size_t s) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n>(detail::shiftDown<n, n>(BitsAccess::value(a), s),
                             detail::shiftDown<n, n>(BitsAccess::unknown(a), s));
}

// Returns `a` moved s places down with copies of its top bit shifted in, an unknown top bit
// shifting in unknown bits.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    if (isUndefined(a)) [[unlikely]]
      return undefinedValue;
    using detail::BitsAccess;
    constexpr std::size_t top = (n - 1) / 64;
    constexpr detail::Word sign = detail::Word{1} << ((n - 1) % 64);
    const detail::Words<n> fill = detail::topBits<n>(s < n ? s : n);
    auto v = detail::shiftDown<n, n>(BitsAccess::value(a), s);
    auto u = detail::shiftDown<n, n>(BitsAccess::unknown(a), s);
    if (BitsAccess::value(a)[top] & sign) v = detail::orWords<n>(v, fill);
    if (BitsAccess::unknown(a)[top] & sign) u = detail::orWords<n>(u, fill);
    return BitsAccess::make<n>(v, u);
  }
}

// Returns `a` rotated s places up: the bits moved out at the top come back in at the bottom.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    s %= n;
    if (isUndefined(a)) [[unlikely]]
      return undefinedValue;
    using detail::BitsAccess;
    const auto rotate = [s](const detail::Words<n>& w) {
      return detail::orWords<n>(detail::shiftUp<n, n>(w, s), detail::shiftDown<n, n>(w, n - s));
    };
    return BitsAccess::make<n>(rotate(BitsAccess::value(a)), rotate(BitsAccess::unknown(a)));
  }
}

// Returns `a` rotated s places down: the bits moved out at the bottom come back in at the top.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    return rotateLeft(a, n - s % n);
  }
}

// The same by a constant amount.
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a) noexcept {
  return shiftRight(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a) noexcept {
  return arithmeticShiftRight(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a) noexcept {
  return rotateLeft(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a) noexcept {
  return rotateRight(a, s);
}

namespace detail {

// Applies `shift` to `a` by the amount `read` takes from the defined, known bits of `s`.
template <std::size_t n, std::size_t m, class Read, class Shift>
constexpr BitVector<n> shiftedBy(const BitVector<n>& a, const BitVector<m>& s, Read read, Shift shift) noexcept {
  if (detail::eitherUndefined(a, s)) return undefinedValue;
  if (BitsAccess::anyUnknown(s)) return undefined<n>();
  return shift(a, read(BitsAccess::value(s)));
}

}  // namespace detail

// The same by the number a vector holds, read as unsigned. An amount with an unknown bit gives n
// unknown bits; an undefined amount an undefined result.
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return shiftLeft(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return shiftRight(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return arithmeticShiftRight(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::amountModulo<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return rotateLeft(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::amountModulo<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return rotateRight(v, k); });
}

// `a << s` and `a >> s` are the logical shifts, by a number or by a vector.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> operator<<(const BitVector<n>& a, std::size_t s) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> operator>>(const BitVector<n>& a, std::size_t s) noexcept {
  return shiftRight(a, s);
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> operator<<(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> operator>>(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return shiftRight(a, s);
}
template <std::size_t n>
constexpr BitVector<n>& operator<<=(BitVector<n>& a, std::size_t s) noexcept {
  return a = shiftLeft(a, s);
}
template <std::size_t n>
constexpr BitVector<n>& operator>>=(BitVector<n>& a, std::size_t s) noexcept {
  return a = shiftRight(a, s);
}
template <std::size_t n, std::size_t m>
constexpr BitVector<n>& operator<<=(BitVector<n>& a, const BitVector<m>& s) noexcept {
  return a = shiftLeft(a, s);
}
template <std::size_t n, std::size_t m>
constexpr BitVector<n>& operator>>=(BitVector<n>& a, const BitVector<m>& s) noexcept {
  return a = shiftRight(a, s);
}

// --- Arithmetic ---------------------------------------------------------------------------------------
//
// Unsigned, modulo 2^n. A single unknown bit makes the whole result unknown: a carry or a
// partial product could reach any bit above it, and a simulator makes no finer distinction.

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator+(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::addWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator-(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::subtractWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

// Returns 2^n - a modulo 2^n.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator-(const BitVector<n>& a) noexcept {
  return BitVector<n>() - a;
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator*(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::multiplyWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

// Returns the unsigned quotient, rounded down; n unknown bits when b is 0.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator/(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anyUnknown(a, b) || !detail::anySet<n>(BitsAccess::value(b))) return undefined<n>();
  return BitsAccess::make<n>(detail::divideWords<n>(BitsAccess::value(a), BitsAccess::value(b)).quotient, {});
}

// Returns the unsigned remainder; n unknown bits when b is 0.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator%(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anyUnknown(a, b) || !detail::anySet<n>(BitsAccess::value(b))) return undefined<n>();
  return BitsAccess::make<n>(detail::divideWords<n>(BitsAccess::value(a), BitsAccess::value(b)).remainder, {});
}

template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator+=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a + b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator-=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a - b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator*=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a * b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator/=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a / b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator%=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a % b;
}

// --- Selection and resizing -----------------------------------------------------------------------------

// Returns `a` when `sel` is 1 and `b` when it is 0. An unknown `sel` gives the bits on which a and
// b agree, and x where they do not. Undefined when a or b is.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> mux(const Bit& sel, const BitVector<n>& a,
                                                        const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  if (!isUndefined(sel)) return sel == high ? a : b;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &vb = BitsAccess::value(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] & vb[i];
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i] | (va[i] ^ vb[i]);
  }
  return BitsAccess::make<n>(v, u);
}

// Returns `a` widened to m bits with zeros above.
template <std::size_t m, std::size_t n>
[[nodiscard]] constexpr BitVector<m> zeroExtend(const BitVector<n>& a) noexcept {
  static_assert(m >= n, "zeroExtend: the new width is narrower than the vector; truncateB narrows");
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<m>(detail::shiftUp<m, n>(BitsAccess::value(a), 0),
                             detail::shiftUp<m, n>(BitsAccess::unknown(a), 0));
}

// Returns `a` widened to m bits with copies of its top bit above, unknown when the top bit is.
template <std::size_t m, std::size_t n>
[[nodiscard]] constexpr BitVector<m> signExtend(const BitVector<n>& a) noexcept {
  static_assert(m >= n, "signExtend: the new width is narrower than the vector; truncateB narrows");
  static_assert(n >= 1, "signExtend: a zero-width vector has no sign bit; zeroExtend widens it");
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  constexpr std::size_t top = (n - 1) / 64;
  constexpr detail::Word sign = detail::Word{1} << ((n - 1) % 64);
  constexpr detail::Words<m> fill = detail::topBits<m>(m - n);
  auto v = detail::shiftUp<m, n>(BitsAccess::value(a), 0);
  auto u = detail::shiftUp<m, n>(BitsAccess::unknown(a), 0);
  if (BitsAccess::value(a)[top] & sign) v = detail::orWords<m>(v, fill);
  if (BitsAccess::unknown(a)[top] & sign) u = detail::orWords<m>(u, fill);
  return BitsAccess::make<m>(v, u);
}

// --- Signed<n> ------------------------------------------------------------------------------------------
//
// Two's-complement arithmetic modulo 2^n: the result keeps the operands' width n, as a sum kept
// in an n-bit register does. An undefined operand gives an undefined result.

// Returns the n bits of `s`, bit n-1 the sign; undefined for an undefined number.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> toBitVector(const Signed<n>& s) noexcept {
  if (isUndefined(s)) return undefinedValue;
  return detail::BitsAccess::make<n>({s.bits()}, {});
}

// Returns the number whose two's-complement bits `v` holds; undefined when `v` is undefined or
// has an unknown bit.
template <std::size_t n>
[[nodiscard]] constexpr Signed<n> toSigned(const BitVector<n>& v) noexcept {
  if (isUndefined(v) || detail::BitsAccess::anyUnknown(v)) return undefinedValue;
  return Signed<n>::fromBits(detail::BitsAccess::value(v)[0]);
}

namespace detail {

// Applies `f` to the two's-complement bits of defined operands; undefined when either is not.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr Signed<n> wrapping(const Signed<n>& a, const Signed<n>& b, F f) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return Signed<n>::fromBits(f(static_cast<std::uint64_t>(a.value()), static_cast<std::uint64_t>(b.value())));
}

}  // namespace detail

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator+(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x + y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator-(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x - y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator*(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x * y; });
}
// Returns -a modulo 2^n: the most negative number is its own negation.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator-(const Signed<n>& a) noexcept {
  return Signed<n>() - a;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator+=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a + b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator-=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a - b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator*=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a * b;
}

namespace detail {

// Applies the comparison `f` to defined operands' numbers; undefined when either is undefined.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr Bool comparing(const Signed<n>& a, const Signed<n>& b, F f) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return f(a.value(), b.value());
}

}  // namespace detail

// Comparisons of the numbers; undefined when either is undefined.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x == y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x != y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x < y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x <= y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const Signed<n>& a, const Signed<n>& b) noexcept {
  return lt(b, a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const Signed<n>& a, const Signed<n>& b) noexcept {
  return le(b, a);
}

// --- Integer operands -----------------------------------------------------------------------------------
//
// `v + 1`, `v & 0x0F`, `v == 5`, `s - 3`, `eq(v, 5)`: a built-in integer beside a BitVector<n> or a
// Signed<n> is taken at its width, as the vector or number it spells, and the operation is the one
// on two of those. An integer that does not fit (below 0 or at 2^n and above for a vector, outside
// min..max for a Signed<n>) throws std::out_of_range, and does not compile in constant evaluation:
// nothing is truncated unseen.

namespace detail {

// A built-in integer that may be an operand: not bool, not a character type.
template <class I>
concept Integer =
    std::integral<I> && sizeof(I) <= sizeof(std::uint64_t) && !std::same_as<I, bool> && !std::same_as<I, char> &&
    !std::same_as<I, wchar_t> && !std::same_as<I, char8_t> && !std::same_as<I, char16_t> && !std::same_as<I, char32_t>;

template <class T>
inline constexpr bool isSignedNumber = false;
template <std::size_t n>
inline constexpr bool isSignedNumber<Signed<n>> = true;

template <class T>
inline constexpr bool takesIntegerOperands = isSignedNumber<T>;
template <std::size_t n>
inline constexpr bool takesIntegerOperands<BitVector<n>> = true;

// The operand of A and B that gives the operation its type.
template <class A, class B>
using SizedOperand = std::conditional_t<takesIntegerOperands<A>, A, B>;

// One operand a vector or a number, the other an integer.
template <class A, class B>
concept IntegerOperands = (takesIntegerOperands<A> && Integer<B>) || (Integer<A> && takesIntegerOperands<B>);

// The same, with `Op` defined on two operands of the first kind.
template <class A, class B, class Op>
concept IntegerOperandsOf =
    IntegerOperands<A, B> && std::invocable<Op, const SizedOperand<A, B>&, const SizedOperand<A, B>&>;

// Cold path of the integer operands of a vector.
template <class I>
[[noreturn, gnu::cold, gnu::noinline]] void throwIntegerOutside(std::size_t n, I v) {
  const std::string range = n < 64 ? "outside 0.." + std::to_string((std::uint64_t{1} << n) - 1) : "negative";
  throw std::out_of_range("BitVector<" + std::to_string(n) + ">: the integer operand " + std::to_string(v) + " is " +
                          range);
}

// Returns `x` as a V: itself, or the integer it is at V's width.
template <class V, class T>
TOLVANE_INLINE constexpr V asOperand(const T& x) {
  if constexpr (std::same_as<T, V>) {
    return x;
  } else if constexpr (isSignedNumber<V>) {
    return V(x);  // Signed<n> checks its range
  } else {
    constexpr std::size_t n = V::width;
    // In constant evaluation the compiler stops at the call below and shows its line.
    if (std::cmp_less(x, 0) || (n < 64 && std::cmp_greater_equal(x, std::uint64_t{1} << (n % 64)))) [[unlikely]]
      throwIntegerOutside(n, x);  // the integer does not fit in the vector's n bits
    Words<n> w{};
    if constexpr (n > 0) w[0] = static_cast<Word>(x);
    return BitsAccess::make<n>(w, {});
  }
}

// Applies `op` to `a` and `b`, the integer among them taken at the other's width.
template <class A, class B, class Op>
TOLVANE_INLINE constexpr auto withIntegerOperand(const A& a, const B& b, Op op) {
  using V = SizedOperand<A, B>;
  return op(asOperand<V>(a), asOperand<V>(b));
}

}  // namespace detail

// The operators with an integer operand on either side; each is defined where the operator on two
// vectors or two numbers is (Signed<n> has + - * and ==).
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::plus<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator+(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::plus<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::minus<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator-(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::minus<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::multiplies<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator*(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::multiplies<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::divides<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator/(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::divides<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::modulus<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator%(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::modulus<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::bit_and<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator&(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::bit_and<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::bit_or<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator|(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::bit_or<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::bit_xor<>>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator^(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::bit_xor<>{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, std::equal_to<>>
[[nodiscard]] TOLVANE_INLINE constexpr bool operator==(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, std::equal_to<>{});
}

// The compound assignments with an integer on the right.
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x += x; }
TOLVANE_INLINE constexpr V& operator+=(V& a, I b) {
  return a += detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x -= x; }
TOLVANE_INLINE constexpr V& operator-=(V& a, I b) {
  return a -= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x *= x; }
TOLVANE_INLINE constexpr V& operator*=(V& a, I b) {
  return a *= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x /= x; }
TOLVANE_INLINE constexpr V& operator/=(V& a, I b) {
  return a /= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x %= x; }
TOLVANE_INLINE constexpr V& operator%=(V& a, I b) {
  return a %= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x &= x; }
TOLVANE_INLINE constexpr V& operator&=(V& a, I b) {
  return a &= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x |= x; }
TOLVANE_INLINE constexpr V& operator|=(V& a, I b) {
  return a |= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x ^= x; }
TOLVANE_INLINE constexpr V& operator^=(V& a, I b) {
  return a ^= detail::asOperand<V>(b);
}

// The four-state comparisons with an integer on either side.
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return eq(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return ne(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return lt(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return le(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return gt(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return ge(detail::asOperand<V>(a), detail::asOperand<V>(b));
}

}  // namespace sized
