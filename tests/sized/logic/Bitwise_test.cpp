// SPDX-License-Identifier: MIT
// The bitwise operators and the reductions: bit by bit against the truth tables over the swept
// widths (the widths the Verilog cross-check leaves out among them), single bits, and the
// dominant bit of a reduction found in any word.
#include <sized/logic/Bitwise.hpp>

#include "../BitModel.hpp"
#include "../SweptWidths.hpp"
#include "Vectors.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace sized;
using namespace sized::testing;

// a = 11xx, b = 1010
static_assert((bits<4>(0b1100, 0b0011) & bits<4>(0b1010)) == bits<4>(0b1000, 0b0010));
// From the top: 1|1 = 1, 1|0 = 1, x|1 = 1 because a 1 decides, and x|0 stays x, giving 111x.
static_assert((bits<4>(0b1100, 0b0011) | bits<4>(0b1010)) == bits<4>(0b1110, 0b0001));
// No known bit can settle an xor, so both x positions stay x: 11xx ^ 1010 = 01xx.
static_assert((bits<4>(0b1100, 0b0011) ^ bits<4>(0b1010)) == bits<4>(0b0100, 0b0011));
// The 0 in 01xx settles the reduction whatever the x bits are; 11xx has no 0, so its answer stays
// open.
static_assert(reduceAnd(bits<4>(0b0100, 0b0011)) == low && isUndefined(reduceAnd(bits<4>(0b1100, 0b0011))));

// Rows are the left operand and columns the right, both in the order O, I, X; reordering the
// entries would change which states they stand for.
constexpr Table andTable{{{O, O, O}, {O, I, X}, {O, X, X}}};
constexpr Table orTable{{{O, I, X}, {I, I, I}, {X, I, X}}};
constexpr Table xorTable{{{O, I, X}, {I, O, X}, {X, X, X}}};
constexpr Table xnorTable{{{I, O, X}, {O, I, X}, {X, X, X}}};
constexpr std::array<Tri, 3> notTable{I, O, X};

// The state itself is the index into notTable. An index out of range makes at() throw, which in a
// constant expression stops the build.
constexpr Bit complement(Tri a) { return toBit(notTable.at(static_cast<std::size_t>(a))); }

// The vectors and the expected bits are derived separately from the same two seeds, so the
// expectation never passes through the operator under test.
template <std::size_t n>
constexpr bool bitwiseFollowTheTables(std::uint64_t sa, std::uint64_t sb) {
  const auto a = patterned<n>(sa), b = patterned<n>(sb);
  return holds(a & b, byTable<n>(andTable, sa, sb)) && holds(a | b, byTable<n>(orTable, sa, sb)) &&
         holds(a ^ b, byTable<n>(xorTable, sa, sb)) && holds(xnor(a, b), byTable<n>(xnorTable, sa, sb)) &&
         holds(~a, [sa](std::size_t i) { return complement(stateAt(i, sa)); });
}

template <class W>
class BitwiseWidth : public ::testing::Test {};
TYPED_TEST_SUITE(BitwiseWidth, SweptWidths, WidthName);

// One seed pair is evaluated by the compiler, which also proves the operators usable in constant
// expressions; the others run with seeds 100 apart so that the operands differ.
TYPED_TEST(BitwiseWidth, OperatorsFollowTheTruthTables) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(bitwiseFollowTheTables<n>(1, 2));
  for (std::uint64_t seed = 0; seed < 8; ++seed) EXPECT_TRUE(bitwiseFollowTheTables<n>(seed, seed + 100)) << seed;
}

TEST(Bitwise, BitOperatorsFollowTheTruthTables) {
  for (const Tri a : {O, I, X}) {
    EXPECT_EQ(~toBit(a), complement(a));
    for (const Tri b : {O, I, X}) {
      EXPECT_EQ(toBit(a) & toBit(b), lookup(andTable, a, b)) << toBit(a) << " & " << toBit(b);
      EXPECT_EQ(toBit(a) | toBit(b), lookup(orTable, a, b)) << toBit(a) << " | " << toBit(b);
      EXPECT_EQ(toBit(a) ^ toBit(b), lookup(xorTable, a, b)) << toBit(a) << " ^ " << toBit(b);
    }
  }
}

TEST(Bitwise, ReductionsLetTheDominantBitWin) {
  // Width 130 takes three 64-bit words with only bits 128 and 129 in the last one, so 129 is the
  // topmost bit.
  const BitVector<130> zeros, ones = ~zeros, unknown = undefined<130>();
  struct Row {
    const char* name = nullptr;
    BitVector<130> v;
    Bit andR, orR, xorR;
  };
  // One odd bit in the top word among 129 others: the word loop must reach it.
  const Row rows[] = {
      {"all 0", zeros, low, low, low},
      {"all 1", ones, high, high, low},
      {"all x", unknown, x, x, x},
      {"1s and one 0 at 129", replaceBit<129>(ones, low), low, high, high},
      {"1s and one x at 129", replaceBit<129>(ones, x), x, high, x},
      {"0s and one x at 129", replaceBit<129>(zeros, x), low, x, x},
      {"0s and one 1 at 129", replaceBit<129>(zeros, high), low, high, high},
      {"0s, a 1 at 64, an x at 0", replaceBit<0>(replaceBit<64>(zeros, high), x), low, high, x},
  };
  // The xor column is parity: 130 ones are even and give low, while clearing bit 129 leaves 129
  // ones and gives high. A single x leaves parity open, yet a known 0 still decides the and, and a
  // known 1 the or.
  for (const Row& r : rows) {
    EXPECT_EQ(reduceAnd(r.v), r.andR) << r.name;
    EXPECT_EQ(reduceOr(r.v), r.orR) << r.name;
    EXPECT_EQ(reduceXor(r.v), r.xorR) << r.name;
    // The negated forms need no columns of their own: the complement of the expected bit serves,
    // and an x stays x under it.
    EXPECT_EQ(reduceNand(r.v), ~r.andR) << r.name;
    EXPECT_EQ(reduceNor(r.v), ~r.orR) << r.name;
    EXPECT_EQ(reduceXnor(r.v), ~r.xorR) << r.name;
  }
}

}  // namespace
