// SPDX-License-Identifier: MIT
#include <sized/Width.hpp>

#include <gtest/gtest.h>

#include <compare>
#include <cstddef>
#include <stdexcept>

namespace {

using namespace sized;

// True when f(a, b) is a constant expression: a broken precondition must not be one.
template <std::size_t a, std::size_t b>
concept DifferenceIsConstant = requires { typename std::integral_constant<std::size_t, widthDifference(a, b)>; };
// A call that throws is no constant expression. Because n is a template parameter, that makes the
// concept false instead of stopping the build.
template <std::size_t n>
concept FloorLog2IsConstant = requires { typename std::integral_constant<std::size_t, floorLog2(n)>; };
template <std::size_t n>
concept CeilLog2IsConstant = requires { typename std::integral_constant<std::size_t, ceilLog2(n)>; };

// The smallest k with 2^k >= n, counted the slow way.
constexpr std::size_t naiveCeilLog2(std::size_t n) {
  // For n = 6 the powers 1, 2 and 4 are too small, so k ends at 3. n may not exceed 2^63, or the
  // shift would reach 64.
  std::size_t k = 0;
  while ((std::size_t{1} << k) < n) ++k;
  return k;
}
constexpr std::size_t naiveFloorLog2(std::size_t n) {
  // Compares n with the next power, 2^(k+1): for n = 6, 2 and 4 fit and 8 does not, so k is 2. At
  // k = 63 that power wraps to 0, which would always fit, so the bound on k ends the loop.
  std::size_t k = 0;
  while ((std::size_t{2} << k) <= n && k < 63) ++k;
  return k;
}

constexpr bool logarithmsMatchNaive() {
  for (std::size_t n = 1; n <= 64; ++n)
    if (ceilLog2(n) != naiveCeilLog2(n) || floorLog2(n) != naiveFloorLog2(n)) return false;
  return true;
}

TEST(Width, LogarithmsOverOneToSixtyFourMatchTheirDefinition) {
  // Checks the range during compilation; the loop below repeats it at run time and names the n
  // that differs.
  static_assert(logarithmsMatchNaive());
  for (std::size_t n = 1; n <= 64; ++n) {
    EXPECT_EQ(ceilLog2(n), naiveCeilLog2(n)) << "n = " << n;
    EXPECT_EQ(floorLog2(n), naiveFloorLog2(n)) << "n = " << n;
  }
}

TEST(Width, LogarithmsAtTheEndsOfTheRange) {
  static_assert(floorLog2(~std::size_t{0}) == 63);
  static_assert(ceilLog2(~std::size_t{0}) == 64);
  static_assert(ceilLog2(std::size_t{1} << 63) == 63);
  // One above the largest power of two that fits in 64 bits, so the result, 64, is itself no valid
  // shift count.
  static_assert(ceilLog2((std::size_t{1} << 63) + 1) == 64);
  EXPECT_EQ(ceilLog2((std::size_t{1} << 63) + 1), 64U);
}

TEST(Width, ArithmeticOnWidths) {
  static_assert(widthSum(34, 15) == 49);
  static_assert(widthSum(0, 0) == 0);
  static_assert(widthDifference(34, 12) == 22);
  static_assert(widthDifference(6, 6) == 0);
  static_assert(widthMax(32, 6) == 32 && widthMax(6, 32) == 32 && widthMax(0, 0) == 0);
  static_assert(widthCompare(12, 34) == std::strong_ordering::less);
  static_assert(widthCompare(34, 34) == std::strong_ordering::equal);
  static_assert(widthCompare(35, 34) == std::strong_ordering::greater);
  EXPECT_EQ(widthDifference(49, 34), 15U);
  EXPECT_EQ(widthMax(12, 34), 34U);
}

TEST(Width, BrokenPreconditionsAreNoConstantAndThrowAtRunTime) {
  // Each refused argument is paired with an accepted one, since a concept that was false for
  // everything would pass the negative half alone.
  static_assert(DifferenceIsConstant<3, 3> && !DifferenceIsConstant<3, 4>);
  static_assert(FloorLog2IsConstant<1> && !FloorLog2IsConstant<0>);
  static_assert(CeilLog2IsConstant<1> && !CeilLog2IsConstant<0>);

  // Volatile reads are not constant, so these calls are evaluated at run time, where the exception
  // can be caught.
  volatile std::size_t zero = 0, three = 3, four = 4;
  EXPECT_THROW((void)widthDifference(three, four), std::invalid_argument);
  EXPECT_THROW((void)floorLog2(zero), std::invalid_argument);
  EXPECT_THROW((void)ceilLog2(zero), std::invalid_argument);
}

}  // namespace
