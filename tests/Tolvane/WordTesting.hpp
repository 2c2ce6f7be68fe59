// SPDX-License-Identifier: MIT
#pragma once
// Helpers for the packed-word tests: building 49-bit vectors from value and unknown masks, reading
// them back, masks of bit ranges, and a reproducible stream of random-ish words.

#include <Tolvane/QuadrelPacked.hpp>
#include <sized/detail/Words.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wordtesting {

using Word = sized::BitVector<Tolvane::layout::wordWidth>;

inline constexpr std::uint64_t wordMask = sized::detail::lowMask<Tolvane::layout::wordWidth>;

// Returns the mask of bits hi..lo.
constexpr std::uint64_t bitsMask(std::size_t hi, std::size_t lo) {
  return sized::detail::lowMaskOf(hi + 1) & ~sized::detail::lowMaskOf(lo);
}

// Returns the 49-bit vector with value bits `value` and unknown bits `unknown` (value bits under an
// unknown bit are dropped, so that the result compares with what the library builds).
constexpr Word word(std::uint64_t value, std::uint64_t unknown = 0) {
  return Word::fromBits(value & ~unknown & wordMask, sized::Unknown{unknown & wordMask});
}

// The value and unknown masks of a defined vector.
template <std::size_t n>
constexpr std::uint64_t valueOf(const sized::BitVector<n>& v) {
  if constexpr (n == 0)
    return 0;
  else
    return v.valueWords()[0];
}
template <std::size_t n>
constexpr std::uint64_t unknownOf(const sized::BitVector<n>& v) {
  if constexpr (n == 0)
    return 0;
  else
    return v.unknownWords()[0];
}

// A fixed, reproducible stream of 64-bit numbers.
class Stream {
 public:
  constexpr explicit Stream(std::uint64_t seed) : state_(seed) {}
  constexpr std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

// Returns `count` defined 49-bit words, with no unknown bit.
inline std::vector<Word> definedWords(std::size_t count, std::uint64_t seed) {
  Stream s(seed);
  std::vector<Word> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(word(s.next()));
  return out;
}

}  // namespace wordtesting
