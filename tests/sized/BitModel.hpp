// SPDX-License-Identifier: MIT
#pragma once
// A model of the bits for vector tests: a test vector is a pseudo-random mix of 0, 1 and x chosen
// by a seed, and an operation's result is checked bit by bit against the states it should have,
// and against the storage invariants.

#include <sized/BitVector.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sized::testing {

enum class Tri { zero, one, unknown };

constexpr Tri stateAt(std::size_t i, std::uint64_t seed) {
  std::uint64_t h = (i + 1) * 0x9E3779B97F4A7C15ULL ^ (seed + 1) * 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 31;
  return static_cast<Tri>(h % 3);
}

constexpr Bit toBit(Tri s) { return s == Tri::unknown ? Bit(undefinedValue) : Bit(s == Tri::one); }

template <std::size_t n>
constexpr BitVector<n> patterned(std::uint64_t seed) {
  typename BitVector<n>::Words value{}, unknown{};
  for (std::size_t i = 0; i < n; ++i) {
    const Tri s = stateAt(i, seed);
    if (s == Tri::one) value[i / 64] |= std::uint64_t{1} << (i % 64);
    if (s == Tri::unknown) unknown[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

// True when no value bit sits under an unknown bit and nothing is set at or above n.
template <std::size_t n>
constexpr bool canonical(const BitVector<n>& v) {
  const auto& value = v.valueWords();
  const auto& unknown = v.unknownWords();
  for (std::size_t w = 0; w < value.size(); ++w)
    if ((value[w] & unknown[w]) != 0) return false;
  if constexpr (n % 64 != 0) {
    if ((value.back() >> (n % 64)) != 0 || (unknown.back() >> (n % 64)) != 0) return false;
  }
  return true;
}

// True when `v` is canonical and bit i is expected(i) for every i.
template <std::size_t n, class F>
constexpr bool holds(const BitVector<n>& v, F expected) {
  if (isUndefined(v) || !canonical(v)) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (v.bit(i) != expected(i)) return false;
  return true;
}

constexpr auto seeded(std::uint64_t seed, std::size_t from = 0) {
  return [=](std::size_t i) { return toBit(stateAt(i + from, seed)); };
}

// Every vector of width n (up to 40), each bit 0, 1 or x, in the order of their base-3 codes.
template <std::size_t n>
std::vector<BitVector<n>> everyVector() {
  std::vector<BitVector<n>> out;
  std::size_t count = 1;
  for (std::size_t i = 0; i < n; ++i) count *= 3;
  for (std::size_t code = 0; code < count; ++code) {
    std::uint64_t value = 0, unknown = 0;
    for (std::size_t i = 0, c = code; i < n; ++i, c /= 3) {
      if (c % 3 == 1) value |= std::uint64_t{1} << i;
      if (c % 3 == 2) unknown |= std::uint64_t{1} << i;
    }
    out.push_back(BitVector<n>::fromBits(value, Unknown{unknown}));
  }
  return out;
}

}  // namespace sized::testing
