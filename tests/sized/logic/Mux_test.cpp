// SPDX-License-Identifier: MIT
// mux: a known select picks an input, an unknown one keeps the bits both inputs agree on, over the
// swept widths.
#include <sized/logic/Mux.hpp>

#include "../BitModel.hpp"
#include "../SweptWidths.hpp"
#include "Vectors.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace sized;
using namespace sized::testing;

static_assert(mux(x, bits<4>(0b1100), bits<4>(0b1010)) == bits<4>(0b1000, 0b0110));

// ?: with an unknown select: the value both inputs agree on, else x.
constexpr Table mergeTable{{{O, X, X}, {X, I, X}, {X, X, X}}};

template <std::size_t n>
constexpr bool muxFollowsTheTable(std::uint64_t sa, std::uint64_t sb) {
  const auto a = patterned<n>(sa), b = patterned<n>(sb);
  return holds(mux(x, a, b), byTable<n>(mergeTable, sa, sb)) && mux(high, a, b) == a && mux(low, a, b) == b;
}

template <class W>
class MuxWidth : public ::testing::Test {};
TYPED_TEST_SUITE(MuxWidth, SweptWidths, WidthName);

TYPED_TEST(MuxWidth, SelectsOrMergesBitByBit) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(muxFollowsTheTable<n>(1, 2));
  for (std::uint64_t seed = 0; seed < 8; ++seed) EXPECT_TRUE(muxFollowsTheTable<n>(seed, seed + 100)) << seed;
}

}  // namespace
