// SPDX-License-Identifier: MIT
// Arithmetic on vectors: carries, borrows and products across words, the ring and division
// identities over the swept widths with divisors of every length, and an unknown bit making the
// whole result unknown.
#include <sized/logic/Arithmetic.hpp>

#include "../BitModel.hpp"
#include "../SweptWidths.hpp"
#include "Vectors.hpp"

#include <sized/Text.hpp>
#include <sized/logic/Bitwise.hpp>
#include <sized/logic/Compare.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using namespace sized;
using namespace sized::testing;

static_assert((bits<8>(200) + bits<8>(100)) == bits<8>(44) && (bits<8>(3) - bits<8>(5)) == bits<8>(254));
static_assert((bits<8>(7) / bits<8>(0)) == undefined<8>());
// Carries, borrows and products across words.
static_assert((BitVector<130>::fromWords({~0ULL, 0, 0}) + BitVector<130>::fromWords({1, 0, 0})) ==
              BitVector<130>::fromWords({0, 1, 0}));
static_assert((BitVector<130>() - BitVector<130>::fromWords({1, 0, 0})) == ~BitVector<130>());
static_assert((BitVector<130>::fromWords({0, 1, 0}) * BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({0, 0, 1}));
static_assert((BitVector<130>::fromWords({5, 0, 1}) / BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({0, 1, 0}));
static_assert((BitVector<130>::fromWords({5, 0, 1}) % BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({5, 0, 0}));

template <std::size_t n>
constexpr bool arithmeticKeepsItsIdentities(std::uint64_t seed, std::size_t drop) {
  const auto a = known<n>(seed), b = known<n>(seed + 1, drop), c = known<n>(seed + 2);
  const BitVector<n> zero, one = unit<n>();
  const bool ring = (a + b) - b == a && (a - b) + b == a && a + -a == zero && -(-a) == a && a * b == b * a &&
                    (a * b) * c == a * (b * c) && a * (b + c) == a * b + a * c && a * one == a && a * zero == zero &&
                    canonical(a + b) && canonical(a - b) && canonical(a * b) && canonical(-a);
  if (b == zero) return ring && a / b == undefined<n>() && a % b == undefined<n>();
  const auto q = a / b, r = a % b;
  return ring && q * b + r == a && lt(r, b).value() && canonical(q) && canonical(r) && a / one == a &&
         a % one == zero && b / b == one;
}

// Three-word numbers of the words long division turns on (top bits set or clear, all ones, one):
// every pair, among them the quotient words estimated one or two too large.
TEST(Division, EveryPairOfThreeWordNumbersOfEdgeWords) {
  using V = BitVector<192>;
  constexpr std::uint64_t edges[] = {
      0, 1, 2, 0x7FFF'FFFF'FFFF'FFFF, 0x8000'0000'0000'0000, 0x8000'0000'0000'0001, ~0ULL - 1, ~0ULL};
  for (const auto a0 : edges)
    for (const auto a1 : edges)
      for (const auto a2 : edges) {
        const auto a = V::fromWords({a0, a1, a2});
        for (const auto b0 : edges)
          for (const auto b1 : edges)
            for (const auto b2 : edges) {
              const auto b = V::fromWords({b0, b1, b2});
              if (b == V()) continue;
              const auto q = a / b, r = a % b;
              ASSERT_TRUE(q * b + r == a && lt(r, b).value()) << a << " / " << b;
            }
      }
}

template <class W>
class ArithmeticWidth : public ::testing::Test {};
TYPED_TEST_SUITE(ArithmeticWidth, SweptWidths, WidthName);

TYPED_TEST(ArithmeticWidth, ArithmeticKeepsItsIdentities) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(arithmeticKeepsItsIdentities<n>(1, n / 2));
  // Divisors of every length, those the cross-check cannot put to the simulator among them.
  for (std::size_t drop = 0; drop <= n; ++drop)
    EXPECT_TRUE(arithmeticKeepsItsIdentities<n>(drop * 7, drop)) << "divisor " << n - drop << " bits long";
}

TYPED_TEST(ArithmeticWidth, ArithmeticWithAnUnknownBitIsAllUnknown) {
  constexpr std::size_t n = TypeParam::value;
  if constexpr (n > 0) {
    const auto a = known<n>(1), b = known<n>(2), ax = replaceBit<n - 1>(a, x), bx = replaceBit<0>(b, x);
    for (const auto& [p, q] : {std::pair{ax, b}, std::pair{a, bx}, std::pair{ax, bx}}) {
      EXPECT_EQ(p + q, undefined<n>());
      EXPECT_EQ(p - q, undefined<n>());
      EXPECT_EQ(p * q, undefined<n>());
      EXPECT_EQ(p / q, undefined<n>());
      EXPECT_EQ(p % q, undefined<n>());
    }
    EXPECT_EQ(-ax, undefined<n>());
  }
}

}  // namespace
