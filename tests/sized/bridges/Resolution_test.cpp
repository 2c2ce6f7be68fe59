// SPDX-License-Identifier: MIT
// Resolving unknown bits for a two-state simulator: zeros, ones, and seeded pseudo-random bits.
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/bridges/Resolution.hpp>

#include "../States.hpp"
#include "../SweptWidths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace sized;
using sized::testing::stateStrings;
using sized::testing::Width;
using sized::testing::WidthName;

// Checks that resolve() replaces the unknown bits of a BitVector and leaves the known ones alone,
// for zeros, ones and seeded random fills. The typed tests derive the expected vector from a state
// string, by swapping its X characters or comparing bit by bit. The random tests keep one
// Resolution across calls, because each call moves its sequence on. The assertions at the end
// check small cases at compile time.
std::string replaced(std::string s, char x, char by) {
  std::replace(s.begin(), s.end(), x, by);
  return s;
}

// The widths include both sides of a 64-bit word boundary, 64 and 65, and 130, which spills into a
// third word.
template <class W>
class Resolve : public ::testing::Test {};
using ResolveWidths = ::testing::Types<Width<1>, Width<49>, Width<64>, Width<65>, Width<130>>;
TYPED_TEST_SUITE(Resolve, ResolveWidths, WidthName);

TYPED_TEST(Resolve, ZerosAndOnesFillOnlyTheUnknownBits) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::string& s : stateStrings(n, "01X")) {
    SCOPED_TRACE(s);
    const BitVector<n> v = BitVector<n>::parse(s);
    EXPECT_EQ(resolve(v, Resolution::zeros()), BitVector<n>::parse(replaced(s, 'X', '0')));
    EXPECT_EQ(resolve(v, Resolution::ones()), BitVector<n>::parse(replaced(s, 'X', '1')));
  }
}

TYPED_TEST(Resolve, RandomBitsGoOnlyUnderUnknownMarks) {
  constexpr std::size_t n = TypeParam::value;
  Resolution r = Resolution::random(1);
  for (const std::string& s : stateStrings(n, "01X")) {
    SCOPED_TRACE(s);
    const BitVector<n> got = resolve(BitVector<n>::parse(s), r);
    ASSERT_FALSE(got.hasUnknownBits());
    for (std::size_t i = 0; i < n; ++i) {
      // The string has its most significant bit first, so bit 0 of a 49-bit vector is s[48].
      const char c = s[n - 1 - i];
      if (c != 'X') {
        EXPECT_EQ(got.bit(i), Bit(c == '1')) << "bit " << i;
      }
    }
  }
}

TYPED_TEST(Resolve, AnUndefinedVectorIsFilledWhole) {
  constexpr std::size_t n = TypeParam::value;
  const BitVector<n> u(undefinedValue);
  EXPECT_EQ(resolve(u, Resolution::zeros()), BitVector<n>::parse(std::string(n, '0')));
  EXPECT_EQ(resolve(u, Resolution::ones()), BitVector<n>::parse(std::string(n, '1')));
  EXPECT_FALSE(resolve(u, Resolution::random(3)).hasUnknownBits());
}

// The same seed gives the same bits, call after call; another seed, or the next call, others.
TEST(Resolve, RandomBitsFollowTheSeed) {
  // a and b must make the same number of draws in the same order, or the comparison of their
  // second results would fail.
  Resolution a = Resolution::random(42), b = Resolution::random(42), c = Resolution::random(43);
  const BitVector<130> x = undefined<130>();
  const BitVector<130> first = resolve(x, a);
  EXPECT_EQ(first, resolve(x, b));
  EXPECT_NE(first, resolve(x, c));
  const BitVector<130> second = resolve(x, a);
  EXPECT_NE(first, second);
  EXPECT_EQ(second, resolve(x, b));
}

// Each bit position comes out 1 about half the time: no position is stuck.
TEST(Resolve, RandomBitsAreBalancedAtEveryPosition) {
  Resolution r = Resolution::random(0);
  std::vector<int> ones(130);
  constexpr int draws = 1000;
  for (int k = 0; k < draws; ++k) {
    const BitVector<130> v = resolve(undefined<130>(), r);
    for (std::size_t i = 0; i < 130; ++i) ones[i] += v.bit(i).value() ? 1 : 0;
  }
  for (std::size_t i = 0; i < 130; ++i) {
    // With 1000 draws the strict bounds are 400 and 600 around an expected 500. The fixed seed
    // makes the counts repeat from run to run.
    EXPECT_GT(ones[i], draws * 2 / 5) << "bit " << i;
    EXPECT_LT(ones[i], draws * 3 / 5) << "bit " << i;
  }
}

// The mask 0b0110 marks bits 2 and 1 unknown, so ones turn 1xx0 into 1110; bit 0 is known and
// stays 0.
static_assert(resolve(BitVector<4>::fromBits(0b1000, Unknown{0b0110}), Resolution::ones()) ==
              BitVector<4>::fromBits(0b1110));
static_assert(resolve(BitVector<4>::fromBits(0b1001, Unknown{0b0110}), Resolution::zeros()) ==
              BitVector<4>::fromBits(0b1001));

}  // namespace
