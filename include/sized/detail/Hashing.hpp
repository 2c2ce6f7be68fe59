// SPDX-License-Identifier: MIT
// The step of every hash in the facility, a 64-bit hash as std::size_t, and the hash of every
// undefined value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sized::detail {

// Returns `seed` with the word `w` mixed in, through a 64-bit finaliser so that words that differ
// in one bit land far apart.
constexpr std::uint64_t hashMix(std::uint64_t seed, std::uint64_t w) noexcept {
  std::uint64_t h = (seed ^ w) + 0x9E37'79B9'7F4A'7C15;
  h = (h ^ (h >> 30)) * 0xBF58'476D'1CE4'E5B9;
  h = (h ^ (h >> 27)) * 0x94D0'49BB'1331'11EB;
  return h ^ (h >> 31);
}

// Returns `seed` with the bytes of `text` mixed in, eight at a time, and then its length, so that
// texts that differ only in trailing NUL bytes or in where one ends and the next begins differ.
constexpr std::uint64_t hashMixText(std::uint64_t seed, std::string_view text) noexcept {
  std::uint64_t h = seed;
  for (std::size_t i = 0; i < text.size(); i += 8) {
    std::uint64_t w = 0;
    for (std::size_t k = i; k < text.size() && k < i + 8; ++k)
      w |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * (k - i));
    h = hashMix(h, w);
  }
  return hashMix(h, text.size());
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

}  // namespace sized::detail
