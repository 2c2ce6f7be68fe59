// SPDX-License-Identifier: MIT
// Signed<n>: its arithmetic and comparisons against native arithmetic, every pair at four bits and
// the edges at 64, undefined operands, and its conversions to and from vectors.
#include <sized/logic/Signed.hpp>

#include "Vectors.hpp"

#include <sized/logic/Arithmetic.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace {

using namespace sized;
using sized::testing::bits;

static_assert(Signed<8>(127) + Signed<8>(1) == Signed<8>(-128));
static_assert(lt(Signed<8>(-1), Signed<8>(0)).value());

// The wrapped value of v at 4 bits, by arithmetic on the number rather than on its bits.
constexpr std::int64_t wrap4(std::int64_t v) { return ((v % 16) + 16 + 8) % 16 - 8; }

TEST(Signed, ArithmeticAndComparisonsOfEveryPairAtFourBits) {
  using S = Signed<4>;
  for (std::int64_t a = -8; a <= 7; ++a) {
    EXPECT_EQ(-S(a), S(wrap4(-a))) << a;
    for (std::int64_t b = -8; b <= 7; ++b) {
      EXPECT_EQ(S(a) + S(b), S(wrap4(a + b))) << a << " + " << b;
      EXPECT_EQ(S(a) - S(b), S(wrap4(a - b))) << a << " - " << b;
      EXPECT_EQ(S(a) * S(b), S(wrap4(a * b))) << a << " * " << b;
      EXPECT_EQ(eq(S(a), S(b)), Bool(a == b));
      EXPECT_EQ(ne(S(a), S(b)), Bool(a != b));
      EXPECT_EQ(lt(S(a), S(b)), Bool(a < b));
      EXPECT_EQ(le(S(a), S(b)), Bool(a <= b));
      EXPECT_EQ(gt(S(a), S(b)), Bool(a > b));
      EXPECT_EQ(ge(S(a), S(b)), Bool(a >= b));
      // Its bits: the same as the unsigned vector operators'.
      EXPECT_EQ(toBitVector(S(a) * S(b)), toBitVector(S(a)) * toBitVector(S(b)));
    }
    S c = a;
    c += S(3);
    c -= S(1);
    c *= S(2);
    EXPECT_EQ(c, S(wrap4((a + 2) * 2))) << a;
  }
}

TEST(Signed, SixtyFourBitsWrapWithoutOverflow) {
  using S = Signed<64>;
  constexpr auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
  static_assert(S(hi) + S(1) == S(lo) && S(lo) - S(1) == S(hi) && -S(lo) == S(lo) && S(lo) * S(-1) == S(lo));
  EXPECT_EQ(S(hi) * S(hi), S(1));
  EXPECT_EQ(lt(S(lo), S(hi)), Bool(true));
}

TEST(Signed, AnUndefinedOperandGivesAnUndefinedResultWithoutThrowing) {
  using S = Signed<12>;
  const S u = undefinedValue, d = 5;
  for (const auto& [a, b] : {std::pair{u, d}, std::pair{d, u}, std::pair{u, u}}) {
    EXPECT_TRUE(isUndefined(a + b) && isUndefined(a - b) && isUndefined(a * b));
    EXPECT_TRUE(isUndefined(eq(a, b)) && isUndefined(ne(a, b)) && isUndefined(lt(a, b)) && isUndefined(le(a, b)) &&
                isUndefined(gt(a, b)) && isUndefined(ge(a, b)));
  }
  EXPECT_TRUE(isUndefined(-u));
}

TEST(Signed, ConversionsToAndFromVectorsKeepTheBits) {
  for (std::int64_t v = -8; v <= 7; ++v) {
    const auto b = toBitVector(Signed<4>(v));
    EXPECT_EQ(b.toUnsigned(), static_cast<std::uint64_t>(v) & 0xF) << v;
    EXPECT_EQ(toSigned(b), Signed<4>(v));
  }
  static_assert(toSigned(BitVector<64>::fromBits(~0ULL)) == Signed<64>(-1));
  EXPECT_TRUE(isUndefined(toSigned(bits<4>(0b0100, 0b0001))));
  EXPECT_TRUE(isUndefined(toBitVector(Signed<4>(undefinedValue))));
}

}  // namespace
