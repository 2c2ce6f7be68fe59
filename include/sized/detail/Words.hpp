// SPDX-License-Identifier: MIT
// A width's bits in 64-bit words, least significant first: the masks of a width's bits, the word
// arrays of a vector, and their shifts and bitwise combinations.
#pragma once

#include <sized/detail/Inline.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace sized::detail {

// The low `bits` bits set: all 64 from 64 up, none for 0.
[[nodiscard]] constexpr std::uint64_t lowMaskOf(std::size_t bits) noexcept {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

template <std::size_t bits>
inline constexpr std::uint64_t lowMask = lowMaskOf(bits);

// The bits a width uses in its most significant 64-bit word: all 64 where the width is a multiple
// of 64 (zero included).
template <std::size_t n>
inline constexpr std::uint64_t topWordMask = n % 64 == 0 ? ~std::uint64_t{0} : lowMaskOf(n % 64);

using Word = std::uint64_t;

// The products of 64-bit words.
__extension__ typedef unsigned __int128 DoubleWord;

TOLVANE_INLINE constexpr std::size_t wordsFor(std::size_t n) noexcept { return (n + 63) / 64; }

template <std::size_t n>
using Words = std::array<Word, wordsFor(n)>;

// Clears the bits at and above n in the last word.
template <std::size_t n>
TOLVANE_INLINE constexpr void clip(Words<n>& w) noexcept {
  if constexpr (n % 64 != 0) w[wordsFor(n) - 1] &= topWordMask<n>;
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

}  // namespace sized::detail
