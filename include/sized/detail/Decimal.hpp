// SPDX-License-Identifier: MIT
// The decimal digits of a number held in 64-bit words. Up to `chunkedWords` words the number is
// divided by 10^9 again and again; a longer one is split at a power 10^(19 * 2^k) about half its
// length, and each half written the same way (the lower one padded with zeros to 19 * 2^k digits),
// so that the work goes into a few long divisions rather than one short division per nine digits.
#pragma once

#include <sized/detail/LongDivision.hpp>
#include <sized/detail/Words.hpp>

#include <array>
#include <cstddef>
#include <string>

// The runs are addressed by index into buffers sized for them.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized::detail {

// The longest number, in words, written by repeated division by 10^9.
inline constexpr std::size_t chunkedWords = 32;

// Words on the heap, zeroed: the powers and quotients of a wide number take room in proportion to
// its width, which a thread's stack may not have.
class WordRun {
 public:
  explicit WordRun(std::size_t count) : words_(new Word[count]()) {}  // NOLINT(cppcoreguidelines-owning-memory)
  ~WordRun() { delete[] words_; }                                     // NOLINT(cppcoreguidelines-owning-memory)
  WordRun(const WordRun&) = delete;
  WordRun& operator=(const WordRun&) = delete;
  WordRun(WordRun&&) = delete;
  WordRun& operator=(WordRun&&) = delete;
  [[nodiscard]] Word* data() const noexcept { return words_; }

 private:
  Word* words_;
};

// Appends the digits of the m words at w (m <= chunkedWords), padded with zeros to `width` digits.
inline void appendChunkedDecimal(const Word* w, std::size_t m, std::size_t width, std::string& out) {
  // Nine digits at a time: the remainder of a division by 10^9 and a half word fit in a word.
  constexpr Word chunk = 1'000'000'000;
  std::array<Word, chunkedWords> rest{};
  for (std::size_t i = 0; i < m; ++i) rest[i] = w[i];
  std::array<char, chunkedWords * 20> reversed{};  // 64 bits hold fewer than 20 digits
  std::size_t count = 0;
  bool zero = m == 0;
  while (!zero) {
    Word remainder = 0;
    zero = true;
    for (std::size_t i = m; i-- > 0;) {
      const Word high = (remainder << 32) | (rest[i] >> 32);
      const Word low = ((high % chunk) << 32) | (rest[i] & 0xFFFF'FFFF);
      rest[i] = ((high / chunk) << 32) | (low / chunk);
      remainder = low % chunk;
      zero = zero && rest[i] == 0;
    }
    for (int k = 0; k < 9 && (!zero || remainder != 0); ++k, remainder /= 10)
      reversed[count++] = static_cast<char>('0' + remainder % 10);
  }
  if (count == 0) reversed[count++] = '0';
  if (width > count) out.append(width - count, '0');
  while (count > 0) out += reversed[--count];
}

// The powers 10^(19 * 2^k), k = 0, 1, ..., each as long as it needs to be, in one run of words.
class DecimalPowers {
 public:
  // The powers whose length is at most half of (m + 1) words.
  explicit DecimalPowers(std::size_t m) : words_(m + 2 * maxPowers) {
    Word* at = words_.data();
    at[0] = 10'000'000'000'000'000'000ULL;
    powers_[0] = {at, 1};
    while (count_ < maxPowers) {
      const auto [p, l] = powers_[count_ - 1];
      if (2 * l > (m + 1) / 2) break;
      Word* const square = p + l;
      for (std::size_t i = 0; i < l; ++i) {
        Word carry = 0;
        for (std::size_t j = 0; j < l; ++j) {
          const DoubleWord t = DoubleWord{p[i]} * p[j] + square[i + j] + carry;
          square[i + j] = static_cast<Word>(t);
          carry = static_cast<Word>(t >> 64);
        }
        square[i + l] = carry;
      }
      powers_[count_++] = {square, usedWords(square, 2 * l)};
    }
  }

  // The largest power at most half of (m + 1) words long, and its number of digits, 19 * 2^k.
  [[nodiscard]] std::size_t pick(std::size_t m) const noexcept {
    std::size_t k = 0;
    while (k + 1 < count_ && powers_[k + 1].length <= (m + 1) / 2) ++k;
    return k;
  }
  [[nodiscard]] const Word* words(std::size_t k) const noexcept { return powers_[k].words; }
  [[nodiscard]] std::size_t length(std::size_t k) const noexcept { return powers_[k].length; }

 private:
  static constexpr std::size_t maxPowers = 48;
  struct Power {
    Word* words = nullptr;
    std::size_t length = 0;
  };
  WordRun words_;
  std::array<Power, maxPowers> powers_{};
  std::size_t count_ = 1;  // powers_[0], 10^19, is set first
};

// Appends the digits of the m words at w, padded with zeros to `width` digits.
inline void appendDecimal(const Word* w, std::size_t m, std::size_t width, const DecimalPowers& powers,
                          std::string& out) {
  m = usedWords(w, m);
  if (m <= chunkedWords) {
    appendChunkedDecimal(w, m, width, out);
    return;
  }
  const std::size_t k = powers.pick(m);
  const std::size_t l = powers.length(k);
  const std::size_t digits = std::size_t{19} << k;
  // Quotient, remainder and the division's scratch words.
  WordRun room((m - l + 1) + l + (m + 1 + l));
  Word* const q = room.data();
  Word* const r = q + (m - l + 1);
  divideRuns(w, m, powers.words(k), l, q, r, r + l);
  appendDecimal(q, m - l + 1, width > digits ? width - digits : 0, powers, out);
  appendDecimal(r, l, digits, powers, out);
}

// Returns the decimal digits of the number `w` holds.
template <std::size_t n>
std::string decimalOf(const Words<n>& w) {
  std::string digits;
  const std::size_t m = usedWords(w.data(), w.size());
  if (m <= chunkedWords) {
    appendChunkedDecimal(w.data(), m, 0, digits);
  } else {
    const DecimalPowers powers(m);
    appendDecimal(w.data(), m, 0, powers, digits);
  }
  return digits;
}

}  // namespace sized::detail
// NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)
