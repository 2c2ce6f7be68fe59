// SPDX-License-Identifier: MIT
// Arithmetic on the words of known numbers: order, carry and borrow chains, products and division.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/LongDivision.hpp>
#include <sized/detail/Unroll.hpp>

#include <bit>
#include <cstddef>

namespace sized::detail {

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
    // A quotient word a step, over the words the two numbers use.
    const std::size_t m = usedWords(a.data(), a.size()), l = usedWords(d.data(), d.size());
    if (m < l) {
      r.remainder = a;
      return r;
    }
    std::array<Word, 2 * wordsFor(n) + 1> scratch{};
    divideRuns(a.data(), m, d.data(), l, r.quotient.data(), r.remainder.data(), scratch.data());
  }
  return r;
}

}  // namespace sized::detail
