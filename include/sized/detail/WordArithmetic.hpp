// SPDX-License-Identifier: MIT
// Arithmetic on the words of known numbers: order, carry and borrow chains, products and division.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Unroll.hpp>

#include <bit>
#include <cstddef>

namespace sized::detail {

// The products of 64-bit words.
__extension__ typedef unsigned __int128 DoubleWord;

// True when a < b, read as unsigned numbers.
template <std::size_t n>
constexpr bool lessWords(const Words<n>& a, const Words<n>& b) noexcept {
  for (std::size_t i = wordsFor(n); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

// One step of a carry chain: `r` = x + y or x - y modulo 2^64, and whether it carried (borrowed).
struct AddStep {
  TOLVANE_INLINE static constexpr bool step(Word x, Word y, Word& r) noexcept {
    return __builtin_add_overflow(x, y, &r);
  }
};
struct SubtractStep {
  TOLVANE_INLINE static constexpr bool step(Word x, Word y, Word& r) noexcept {
    return __builtin_sub_overflow(x, y, &r);
  }
};

// The low n bits of a + b (Step = AddStep) or a - b (SubtractStep), word by word from the bottom,
// each word taking the carry or borrow of the one below.
template <std::size_t n, class Step>
TOLVANE_INLINE constexpr Words<n> carryChain(const Words<n>& a, const Words<n>& b) noexcept {
  Words<n> r{};
  bool carry = false;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < wordCount<n>; ++i) {
    Word t = 0;
    const bool c1 = Step::step(a[i], b[i], t);
    const bool c2 = Step::step(t, Word{carry}, r[i]);
    carry = c1 || c2;
  }
  clip<n>(r);
  return r;
}

// The low n bits of a + b.
template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> addWords(const Words<n>& a, const Words<n>& b) noexcept {
  return carryChain<n, AddStep>(a, b);
}

// The low n bits of a - b.
template <std::size_t n>
TOLVANE_INLINE constexpr Words<n> subtractWords(const Words<n>& a, const Words<n>& b) noexcept {
  return carryChain<n, SubtractStep>(a, b);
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

}  // namespace sized::detail
