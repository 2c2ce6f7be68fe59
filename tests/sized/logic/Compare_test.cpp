// SPDX-License-Identifier: MIT
// The four-state comparisons: the order read from the top word, an unknown bit leaving the order
// unknown, and a test of an open answer saying how to write it.
#include <sized/logic/Compare.hpp>

#include "Vectors.hpp"

#include <sized/logic/Shift.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using namespace sized;
using namespace sized::testing;

static_assert(!eq(bits<4>(0b1000, 0b0011), bits<4>(0b0000, 0b0011)).value());
static_assert(isUndefined(eq(bits<4>(0b1000, 0b0011), bits<4>(0b1000))));
static_assert(!lt(bits<8>(255), bits<8>(0)).value());

TEST(Compare, ComparisonsReadTheWordsFromTheTop) {
  // Single bits at positions on both sides of the word boundaries: the top word decides.
  const std::size_t positions[] = {0, 1, 63, 64, 65, 127, 128, 129};
  const BitVector<130> one = unit<130>();
  for (const std::size_t i : positions) {
    for (const std::size_t j : positions) {
      const auto a = one << i, b = one << j;
      EXPECT_EQ(lt(a, b), Bool(i < j)) << i << ' ' << j;
      EXPECT_EQ(le(a, b), Bool(i <= j)) << i << ' ' << j;
      EXPECT_EQ(gt(a, b), Bool(i > j)) << i << ' ' << j;
      EXPECT_EQ(ge(a, b), Bool(i >= j)) << i << ' ' << j;
      EXPECT_EQ(eq(a, b), Bool(i == j)) << i << ' ' << j;
      EXPECT_EQ(ne(a, b), Bool(i != j)) << i << ' ' << j;
      // An unknown bit anywhere leaves the order unknown, and equality unless known bits differ.
      const auto ax = replaceBit<64>(a, x);
      EXPECT_TRUE(isUndefined(lt(ax, b)) && isUndefined(ge(b, ax)));
      EXPECT_EQ(eq(ax, b), i != j ? Bool(false) : Bool(undefinedValue)) << i << ' ' << j;
    }
  }
}

// Testing an open answer throws, and the message names the two ways to write the test; each of
// them answers.
TEST(OpenAnswer, ATestOfItSaysWhatToWrite) {
  const auto a = BitVector<4>::fromBits(0b1000, Unknown{0b0001}), b = BitVector<4>::fromBits(0b1000);
  std::string what = "no exception";
  try {
    if (eq(a, b)) what = "true";
  } catch (const UndefinedValue& e) {
    what = e.what();
  }
  EXPECT_NE(what.find("reading the truth value of an undefined Bool"), std::string::npos) << what;
  EXPECT_NE(what.find("eq(a, b).valueOr(false)"), std::string::npos) << what;
  EXPECT_NE(what.find("a == b"), std::string::npos) << what;
  EXPECT_FALSE(eq(a, b).valueOr(false));
  EXPECT_TRUE(eq(a, b).valueOr(true));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == a);
}

}  // namespace
