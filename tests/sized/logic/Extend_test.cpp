// SPDX-License-Identifier: MIT
// zeroExtend and signExtend copy every bit and mark, and fill above with zeros or the sign, over
// the swept widths.
#include <sized/logic/Extend.hpp>

#include "../BitModel.hpp"
#include "../SweptWidths.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace sized;
using namespace sized::testing;

// Extends a vector built from a seed and compares each result bit with a function of its index
// that reads the same seed: below the old width the source bit, above it a zero or the sign. The
// typed test runs this for the swept widths, once in the compiler and then over eight seeds. Width
// zero has no sign bit, so signExtend is skipped there.
template <std::size_t n>
constexpr bool extensionsCopyTheirBits(std::uint64_t sa) {
  const auto a = patterned<n>(sa);
  const auto from = seeded(sa);
  const bool zero = holds(zeroExtend<n>(a), from) &&
                    holds(zeroExtend<n + 70>(a), [&](std::size_t i) { return i < n ? from(i) : low; });
  if constexpr (n == 0) {
    return zero;
  } else {
    // Positions from n upwards read index n - 1: with n = 4, bits 4 and above repeat bit 3, an
    // unknown sign included. Growing by 70 adds more than a whole 64-bit word of fill.
    return zero && holds(signExtend<n + 1>(a), [&](std::size_t i) { return from(i < n ? i : n - 1); }) &&
           holds(signExtend<n + 70>(a), [&](std::size_t i) { return from(i < n ? i : n - 1); });
  }
}

template <class W>
class ExtendWidth : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendWidth, SweptWidths, WidthName);

TYPED_TEST(ExtendWidth, ExtensionsCopyTheBitsAndTheSign) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(extensionsCopyTheirBits<n>(4));
  for (std::uint64_t seed = 0; seed < 8; ++seed) EXPECT_TRUE(extensionsCopyTheirBits<n>(seed)) << seed;
}

}  // namespace
