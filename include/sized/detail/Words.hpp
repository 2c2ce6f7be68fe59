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

// `c`, told to the compiler as unpredictable: a hint that a selection on it be a conditional move
// rather than a branch, which a run-time index would mispredict.
TOLVANE_INLINE constexpr bool unpredictable(bool c) noexcept { return __builtin_expect_with_probability(c, true, 0.5); }

// The w bits (1 <= w <= 64) at bit `off` of the words `a` of width n, off + w <= n: for an offset
// known only at run time. The words that hold the bits are selected, not indexed, so that a few
// words stay in registers. With `straddles` false the caller knows that the bits lie in one word;
// otherwise `(hi << 1) << (63 - bs)` is the next word's share, none when bs is 0.
template <std::size_t w, std::size_t n, bool straddles = true>
TOLVANE_INLINE constexpr Word bitsAtOffset(const Words<n>& a, std::size_t off) noexcept {
  static_assert(w >= 1 && w <= 64);
  const std::size_t ws = off / 64, bs = off % 64;
  Word lo = a[0], hi = 0;
  for (std::size_t j = 1; j < a.size(); ++j) {
    lo = unpredictable(j == ws) ? a[j] : lo;
    if constexpr (straddles) hi = unpredictable(j == ws + 1) ? a[j] : hi;
  }
  if constexpr (straddles)
    return ((lo >> bs) | ((hi << 1) << (63 - bs))) & lowMask<w>;
  else
    return (lo >> bs) & lowMask<w>;
}

// The words of width n holding `bits` (w bits, 1 <= w <= 64, none above) at bit `off`, off + w <= n,
// every other bit 0: bitsAtOffset's inverse, for an offset known only at run time (`straddles` as
// there).
template <std::size_t w, std::size_t n, bool straddles = true>
TOLVANE_INLINE constexpr Words<n> placedAtOffset(Word bits, std::size_t off) noexcept {
  static_assert(w >= 1 && w <= 64);
  const std::size_t ws = off / 64, bs = off % 64;
  const Word lo = bits << bs, hi = (bits >> 1) >> (63 - bs);
  Words<n> r{};
  for (std::size_t j = 0; j < r.size(); ++j) {
    r[j] = unpredictable(j == ws) ? lo : 0;
    if constexpr (straddles) r[j] |= unpredictable(j == ws + 1) ? hi : 0;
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
