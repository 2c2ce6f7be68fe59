// SPDX-License-Identifier: MIT
// Shifts and rotations: every bit moves with its unknown mark over the swept widths, by amounts
// below, at and beyond the width, given as numbers, constants or vectors.
#include <sized/logic/Shift.hpp>

#include "../BitModel.hpp"
#include "../SweptWidths.hpp"
#include "Vectors.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using namespace sized;
using namespace sized::testing;

static_assert(arithmeticShiftRight(bits<4>(0, 0b1000), 2) == bits<4>(0, 0b1110));

// Bits i - s of `a` (seed sa) for each kind of move, by s places.
template <std::size_t n>
bool movesFollowTheBits(std::uint64_t sa, std::size_t s) {
  const auto a = patterned<n>(sa);
  const auto from = seeded(sa);
  const auto or0 = [&](bool inside, std::size_t i) { return inside ? from(i) : low; };
  const bool moved =
      holds(a << s, [&](std::size_t i) { return or0(i >= s, i - s); }) &&
      holds(a >> s, [&](std::size_t i) { return or0(s < n - i, i + s); }) &&
      holds(arithmeticShiftRight(a, s), [&](std::size_t i) { return s < n - i ? from(i + s) : from(n - 1); });
  if constexpr (n == 0) {
    return moved && rotateLeft(a, s) == a && rotateRight(a, s) == a;
  } else {
    return moved && holds(rotateLeft(a, s), [&](std::size_t i) { return from((i + n - s % n) % n); }) &&
           holds(rotateRight(a, s), [&](std::size_t i) { return from((i + s % n) % n); });
  }
}

template <class W>
class ShiftWidth : public ::testing::Test {};
TYPED_TEST_SUITE(ShiftWidth, SweptWidths, WidthName);

TYPED_TEST(ShiftWidth, ShiftsAndRotationsMoveEveryBitWithItsMark) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::size_t s :
       {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{63}, std::size_t{64}, std::size_t{65}, n / 2,
        n - 1, n, n + 1, 2 * n + 5, std::numeric_limits<std::size_t>::max()})
    for (std::uint64_t seed = 0; seed < 3; ++seed) EXPECT_TRUE(movesFollowTheBits<n>(seed, s)) << "by " << s;
  // The constant and vector forms are the same shifts.
  const auto a = patterned<n>(5);
  EXPECT_EQ(shiftLeft<3>(a), a << 3);
  EXPECT_EQ(rotateRight<n + 2>(a), rotateRight(a, n + 2));
  EXPECT_EQ(arithmeticShiftRight(a, bits<8>(7)), arithmeticShiftRight(a, 7));
  EXPECT_EQ(a << bits<8>(3, 0b100), undefined<n>());
}

TEST(Shift, RotationByAWideAmountTakesItModuloTheWidth) {
  // 2^64 is 2 modulo 7, and 2^64 + 5 is 0.
  const auto amount = BitVector<65>::fromWords({0, 1}), amount5 = BitVector<65>::fromWords({5, 1});
  const auto a = patterned<7>(3);
  EXPECT_EQ(rotateLeft(a, amount), rotateLeft<2>(a));
  EXPECT_EQ(rotateRight(a, amount), rotateRight<2>(a));
  EXPECT_EQ(rotateLeft(a, amount5), a);
  EXPECT_EQ(a << amount, BitVector<7>());
  EXPECT_EQ(arithmeticShiftRight(bits<7>(0, 0b100'0000), amount), undefined<7>());
}

}  // namespace
