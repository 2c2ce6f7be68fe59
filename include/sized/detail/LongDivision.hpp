// SPDX-License-Identifier: MIT
// Division of numbers held in runs of 64-bit words, least significant word first: a word of the
// quotient a step (normalise the divisor so that its top bit is set, estimate each quotient word
// from the top two words of the rest, correct the estimate, multiply and subtract), so a division
// of an m-word number by an l-word one costs about (m - l + 1) * l products.
#pragma once

#include <sized/detail/Words.hpp>

#include <bit>
#include <cstddef>

// The words are addressed by index into the callers' arrays.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic)

namespace sized::detail {

// The number of words of `w` (count words) up to and including its highest nonzero one.
constexpr std::size_t usedWords(const Word* w, std::size_t count) noexcept {
  while (count > 0 && w[count - 1] == 0) --count;
  return count;
}

// Writes the quotient of u (m words) by v (l words, the top one nonzero, 1 <= l <= m) to q
// (m - l + 1 words) and the remainder to r (l words). `scratch` holds m + 1 + l words: the shifted
// dividend and the shifted divisor.
constexpr void divideRuns(const Word* u, std::size_t m, const Word* v, std::size_t l, Word* q, Word* r,
                          Word* scratch) noexcept {
  if (l == 1) {
    DoubleWord rest = 0;
    for (std::size_t i = m; i-- > 0;) {
      const DoubleWord current = (rest << 64) | u[i];
      q[i] = static_cast<Word>(current / v[0]);
      rest = current % v[0];
    }
    r[0] = static_cast<Word>(rest);
    return;
  }
  Word* const un = scratch;
  Word* const vn = scratch + m + 1;
  // Shift both up by s so that the divisor's top bit is set; the estimates are then at most two
  // too large.
  const int s = std::countl_zero(v[l - 1]);
  const auto up = [s](Word high, Word low) { return s == 0 ? high : (high << s) | (low >> (64 - s)); };
  for (std::size_t i = l - 1; i > 0; --i) vn[i] = up(v[i], v[i - 1]);
  vn[0] = v[0] << s;
  un[m] = s == 0 ? 0 : u[m - 1] >> (64 - s);
  for (std::size_t i = m - 1; i > 0; --i) un[i] = up(u[i], u[i - 1]);
  un[0] = u[0] << s;

  const Word top = vn[l - 1];
  const Word next = vn[l - 2];
  for (std::size_t j = m - l + 1; j-- > 0;) {
    const DoubleWord head = (DoubleWord{un[j + l]} << 64) | un[j + l - 1];
    DoubleWord estimate = head / top;
    DoubleWord rest = head % top;
    while ((estimate >> 64) != 0 || estimate * next > ((rest << 64) | un[j + l - 2])) {
      --estimate;
      rest += top;
      if ((rest >> 64) != 0) break;
    }
    // un[j .. j+l] -= estimate * vn.
    Word carry = 0;
    Word borrow = 0;
    for (std::size_t i = 0; i < l; ++i) {
      const DoubleWord product = estimate * vn[i] + carry;
      carry = static_cast<Word>(product >> 64);
      const Word low = static_cast<Word>(product);
      const Word before = un[i + j];
      const Word lessLow = before - low;
      un[i + j] = lessLow - borrow;
      borrow = Word{before < low} + Word{lessLow < borrow};
    }
    const DoubleWord taken = DoubleWord{carry} + borrow;
    const bool negative = un[j + l] < taken;
    un[j + l] = static_cast<Word>(un[j + l] - taken);
    if (negative) {
      // The estimate was one too large: add the divisor back once.
      --estimate;
      Word back = 0;
      for (std::size_t i = 0; i < l; ++i) {
        const DoubleWord sum = DoubleWord{un[i + j]} + vn[i] + back;
        un[i + j] = static_cast<Word>(sum);
        back = static_cast<Word>(sum >> 64);
      }
      un[j + l] += back;
    }
    q[j] = static_cast<Word>(estimate);
  }
  for (std::size_t i = 0; i < l; ++i) r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (64 - s));
}

}  // namespace sized::detail
// NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
