// SPDX-License-Identifier: MIT
// The rules every four-state operator keeps, through the umbrella header: a compound assignment
// stores what its operator returns, an undefined operand gives an undefined result, and zero-width
// vectors have the identities.
#include <sized/Logic.hpp>

#include "../BitModel.hpp"
#include "Vectors.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sized;
using namespace sized::testing;

// Runs the operators through tables of small callables at width 65, one bit more than a 64-bit
// word. The first test pairs each compound assignment with its plain operator and compares the two
// results. The second feeds a wholly undefined vector into each operand position that a row uses
// and expects an undefined result. The last takes vectors of no bits, where reductions and
// comparisons must give the answer of an empty set.
TEST(Logic, CompoundAssignmentsStoreTheResult) {
  using Op = std::function<BitVector<65>(BitVector<65>, const BitVector<65>&)>;
  // The arithmetic rows need fully known operands: one unknown bit makes the whole result unknown,
  // and the comparison would then pass without looking at any sum or quotient. The 30 shortens kb,
  // so that the division has a divisor well below the width.
  const auto a = patterned<65>(1), b = patterned<65>(2), ka = known<65>(3), kb = known<65>(4, 30);
  struct Row {
    const char* name = nullptr;
    Op assign, apply;
    BitVector<65> left, right;
  };
  const Row rows[] = {
      {"&=", [](auto v, const auto& w) { return v &= w; }, [](auto v, const auto& w) { return v & w; }, a, b},
      {"|=", [](auto v, const auto& w) { return v |= w; }, [](auto v, const auto& w) { return v | w; }, a, b},
      {"^=", [](auto v, const auto& w) { return v ^= w; }, [](auto v, const auto& w) { return v ^ w; }, a, b},
      {"+=", [](auto v, const auto& w) { return v += w; }, [](auto v, const auto& w) { return v + w; }, ka, kb},
      {"-=", [](auto v, const auto& w) { return v -= w; }, [](auto v, const auto& w) { return v - w; }, ka, kb},
      {"*=", [](auto v, const auto& w) { return v *= w; }, [](auto v, const auto& w) { return v * w; }, ka, kb},
      {"/=", [](auto v, const auto& w) { return v /= w; }, [](auto v, const auto& w) { return v / w; }, ka, kb},
      {"%=", [](auto v, const auto& w) { return v %= w; }, [](auto v, const auto& w) { return v % w; }, ka, kb},
  };
  for (const Row& r : rows) {
    BitVector<65> v = r.left;
    // The callables take their left operand by value, so r.left is still intact when the plain
    // operator is applied to it.
    const BitVector<65> returned = r.assign(v, r.right);
    EXPECT_EQ(returned, r.apply(r.left, r.right)) << r.name;
  }
  BitVector<65> v = a;
  v <<= 3;
  // One shift takes a plain count and the other a vector as its amount; both must agree with the
  // plain counts in the expected value.
  v >>= bits<8>(1);
  EXPECT_EQ(v, (a << 3) >> 1);
}

TEST(Logic, AnUndefinedOperandGivesAnUndefinedResult) {
  using V = BitVector<65>;
  // Undefined as a whole is not the same as holding x bits: d may contain unknown bits and still
  // counts as a defined operand.
  const V u = undefinedValue, d = patterned<65>(1);
  struct Row {
    const char* name = nullptr;
    // False where the row ignores its second operand or uses it in a way that the swapped check
    // does not fit; the loop then skips that check.
    bool binary = false;
    std::function<bool(const V&, const V&)> undefinedFor;
  };
  // Wraps an operator so that its result is reduced to isUndefined. Results of different types,
  // such as vectors, single bits and Bool, thus fit the one signature stored in the row.
  const auto of = [](auto f) { return [f](const V& p, const V& q) { return isUndefined(f(p, q)); }; };
  const Row rows[] = {
      {"~", false, of([](const V& p, const V&) { return ~p; })},
      {"&", true, of([](const V& p, const V& q) { return p & q; })},
      {"|", true, of([](const V& p, const V& q) { return p | q; })},
      {"^", true, of([](const V& p, const V& q) { return p ^ q; })},
      {"xnor", true, of([](const V& p, const V& q) { return xnor(p, q); })},
      {"reduceAnd", false, of([](const V& p, const V&) { return reduceAnd(p); })},
      {"reduceOr", false, of([](const V& p, const V&) { return reduceOr(p); })},
      {"reduceXor", false, of([](const V& p, const V&) { return reduceXor(p); })},
      {"eq", true, of([](const V& p, const V& q) { return eq(p, q); })},
      {"ne", true, of([](const V& p, const V& q) { return ne(p, q); })},
      {"lt", true, of([](const V& p, const V& q) { return lt(p, q); })},
      {"ge", true, of([](const V& p, const V& q) { return ge(p, q); })},
      {"<<", false, of([](const V& p, const V&) { return p << 1; })},
      {">> by a vector", false, of([](const V& p, const V&) { return p >> bits<8>(1); })},
      {"<< by an undefined vector", false, of([](const V&, const V& q) { return q << BitVector<8>(undefinedValue); })},
      {"arithmeticShiftRight", false, of([](const V& p, const V&) { return arithmeticShiftRight(p, 1); })},
      {"rotateLeft", false, of([](const V& p, const V&) { return rotateLeft(p, 1); })},
      {"rotateRight", false, of([](const V& p, const V&) { return rotateRight(p, 1); })},
      {"+", true, of([](const V& p, const V& q) { return p + q; })},
      {"-", true, of([](const V& p, const V& q) { return p - q; })},
      {"negate", false, of([](const V& p, const V&) { return -p; })},
      {"*", true, of([](const V& p, const V& q) { return p * q; })},
      {"/", true, of([](const V& p, const V& q) { return p / q; })},
      {"%", true, of([](const V& p, const V& q) { return p % q; })},
      {"mux, unknown select", true, of([](const V& p, const V& q) { return mux(x, p, q); })},
      // Strict in both inputs, like every other operator, whichever the select picks.
      {"mux, select 0", true, of([](const V& p, const V& q) { return mux(low, p, q); })},
      {"zeroExtend", false, of([](const V& p, const V&) { return zeroExtend<70>(p); })},
      {"signExtend", false, of([](const V& p, const V&) { return signExtend<70>(p); })},
      {"toSigned", false, of([](const V& p, const V&) { return toSigned(truncateB<64>(p)); })},
  };
  for (const Row& r : rows) {
    // In the row that shifts by an undefined vector, the shifted value is q, which is the defined
    // d here, so only the amount can make the result undefined. For the bitwise and, known zeros
    // in d must not rescue the result, as they would against mere x bits.
    EXPECT_TRUE(r.undefinedFor(u, d)) << r.name << ", the first operand undefined";
    if (r.binary) {
      EXPECT_TRUE(r.undefinedFor(d, u)) << r.name << ", the second operand undefined";
    }
    EXPECT_TRUE(r.undefinedFor(u, u)) << r.name << ", both undefined";
  }
}

TEST(Logic, ZeroWidthVectorsHaveTheIdentities) {
  const BitVector<0> e;
  static_assert((~BitVector<0>() & BitVector<0>()) == BitVector<0>());
  // With no bits to read, each reduction returns its operator's neutral element: 1 for and, 0 for
  // or and xor.
  EXPECT_EQ(reduceAnd(e), high);
  EXPECT_EQ(reduceOr(e), low);
  EXPECT_EQ(reduceXor(e), low);
  EXPECT_EQ(eq(e, e), Bool(true));
  // Two empty vectors are equal, so neither is less than the other, and with no unknown bits both
  // answers are known.
  EXPECT_EQ(lt(e, e), Bool(false));
  EXPECT_EQ(e + e, e);
  EXPECT_EQ(e / e, e);  // all of no bits unknown
  // The count exceeds the width, and there is no width to reduce it by: a remainder by zero must
  // not be evaluated, for a plain count or a vector one.
  EXPECT_EQ(rotateLeft(e, 5), e);
  EXPECT_EQ(rotateLeft(e, bits<8>(5)), e);
  // There is nothing to copy, so all three bits come from the zero fill.
  EXPECT_EQ(zeroExtend<3>(e), bits<3>(0));
}

}  // namespace
