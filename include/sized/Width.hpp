// SPDX-License-Identifier: MIT
#pragma once
// Width arithmetic on compile-time widths: what chooses field widths and branches on them.
//
// Every function is constexpr; a precondition broken in constant evaluation is a compile error
// (the throw is not a constant expression), at run time a std::invalid_argument.

#include <compare>
#include <cstddef>
#include <stdexcept>

namespace sized {

// Returns a + b.
[[nodiscard]] constexpr std::size_t widthSum(std::size_t a, std::size_t b) noexcept { return a + b; }

// Returns a - b. Requires b <= a.
[[nodiscard]] constexpr std::size_t widthDifference(std::size_t a, std::size_t b) {
  if (b > a) throw std::invalid_argument("widthDifference: the second width is larger than the first");
  return a - b;
}

// Returns how a compares with b.
[[nodiscard]] constexpr std::strong_ordering widthCompare(std::size_t a, std::size_t b) noexcept { return a <=> b; }

// Returns the larger of a and b.
[[nodiscard]] constexpr std::size_t widthMax(std::size_t a, std::size_t b) noexcept { return a < b ? b : a; }

// Returns floor(log2 n). Requires n >= 1.
[[nodiscard]] constexpr std::size_t floorLog2(std::size_t n) {
  if (n == 0) throw std::invalid_argument("floorLog2: the logarithm of 0 is undefined");
  std::size_t r = 0;
  while (n >>= 1) ++r;
  return r;
}

// Returns ceil(log2 n), the bits needed to number n alternatives. Requires n >= 1.
// Built from two rounded-down logarithms: n is a power of two exactly when floor(log2 n) differs
// from floor(log2 (n - 1)); for n = 1 there is nothing to number.
[[nodiscard]] constexpr std::size_t ceilLog2(std::size_t n) {
  if (n == 0) throw std::invalid_argument("ceilLog2: the logarithm of 0 is undefined");
  if (n == 1) return 0;
  const std::size_t z1 = floorLog2(n);
  const std::size_t z2 = floorLog2(n - 1);
  return z1 == z2 ? z1 + 1 : z1;
}

}  // namespace sized
