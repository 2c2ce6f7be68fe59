// SPDX-License-Identifier: MIT
// Operands for the tests of the four-state operators: vectors spelled by their words, the number
// 1 at any width, known vectors of random bits, and the truth tables of the bitwise rules.
#pragma once

#include "../BitModel.hpp"

#include <sized/BitVector.hpp>
#include <sized/Bits.hpp>
#include <sized/Text.hpp>
#include <sized/logic/Extend.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace sized::testing {

inline constexpr Bit x = undefinedValue;

template <std::size_t n>
constexpr BitVector<n> bits(std::uint64_t value, std::uint64_t unknown = 0) {
  return BitVector<n>::fromBits(value, Unknown{unknown});
}

// The number 1 (0 at width 0, where 1 wraps to it).
template <std::size_t n>
constexpr BitVector<n> unit() {
  if constexpr (n == 0)
    return {};
  else
    return zeroExtend<n>(bits<1>(1));
}

// A defined vector of random bits, the top `drop` of them 0.
template <std::size_t n>
constexpr BitVector<n> known(std::uint64_t seed, std::size_t drop = 0) {
  typename BitVector<n>::Words value{};
  for (std::size_t i = 0; i + drop < n; ++i)
    if (stateAt(i, seed) == Tri::one) value[i / 64] |= std::uint64_t{1} << (i % 64);
  return BitVector<n>::fromWords(value);
}

// The truth tables, indexed by Tri (0, 1, x).
using Table = std::array<std::array<Tri, 3>, 3>;
inline constexpr Tri O = Tri::zero, I = Tri::one, X = Tri::unknown;

constexpr Bit lookup(const Table& table, Tri a, Tri b) {
  return toBit(table.at(static_cast<std::size_t>(a)).at(static_cast<std::size_t>(b)));
}

// Bit i of the table applied to the patterns of seeds sa and sb.
template <std::size_t n>
constexpr auto byTable(const Table& table, std::uint64_t sa, std::uint64_t sb) {
  return [&table, sa, sb](std::size_t i) { return lookup(table, stateAt(i, sa), stateAt(i, sb)); };
}

}  // namespace sized::testing
