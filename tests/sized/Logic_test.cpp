// SPDX-License-Identifier: MIT
// The four-state operators: bit by bit against truth tables over the swept widths (the widths the
// Verilog cross-check leaves out among them), the storage invariants of every result, arithmetic
// by its identities, undefined operands, and Signed<n> against native arithmetic.
#include <sized/Bits.hpp>
#include <sized/Logic.hpp>
#include <sized/Text.hpp>

#include "BitModel.hpp"
#include "SweptWidths.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace sized;
using sized::testing::canonical;
using sized::testing::holds;
using sized::testing::patterned;
using sized::testing::seeded;
using sized::testing::stateAt;
using sized::testing::SweptWidths;
using sized::testing::toBit;
using sized::testing::Tri;
using sized::testing::WidthName;

// Checks the operators on operands named by a seed: patterned builds the vector, while stateAt and
// seeded give the state of bit i for the same seed, so an expected bit is computed from the seed
// and not read back from the operand. The typed tests repeat this for each width in SweptWidths,
// and several predicates are constexpr, so one call runs in a static_assert and further seeds run
// in the test body. Arithmetic is judged by identities between results, and the 130-bit and 65-bit
// cases put carries, shifts and comparisons across word boundaries. The tests share only
// constants, so they can run in any order.
constexpr Bit x = undefinedValue;

// Takes the number and the x marks as separate words: bits<4>(0b1100, 0b0011) is 11xx. The
// literals in these tests leave the value bit 0 wherever the mark is set.
template <std::size_t n>
constexpr BitVector<n> bits(std::uint64_t value, std::uint64_t unknown = 0) {
  return BitVector<n>::fromBits(value, Unknown{unknown});
}

// The number 1 (0 at width 0, where 1 wraps to it).
template <std::size_t n>
constexpr BitVector<n> unit() {
  // The branch has to be if constexpr: at width 0 the other one would ask zeroExtend to turn one
  // bit into none.
  if constexpr (n == 0)
    return {};
  else
    return zeroExtend<n>(bits<1>(1));
}

// --- Constant evaluation ----------------------------------------------------------------------------

// a = 11xx, b = 1010
static_assert((bits<4>(0b1100, 0b0011) & bits<4>(0b1010)) == bits<4>(0b1000, 0b0010));
// A 1 decides an OR: 11xx | 1010 is 111x, since x | 1 is 1 and only x | 0 stays open.
static_assert((bits<4>(0b1100, 0b0011) | bits<4>(0b1010)) == bits<4>(0b1110, 0b0001));
// XOR has no deciding value, so both x bits survive: 11xx ^ 1010 is 01xx.
static_assert((bits<4>(0b1100, 0b0011) ^ bits<4>(0b1010)) == bits<4>(0b0100, 0b0011));
// The 0 in 01xx settles the AND whatever the x bits are; 11xx has no 0, so its answer stays open.
static_assert(reduceAnd(bits<4>(0b0100, 0b0011)) == low && isUndefined(reduceAnd(bits<4>(0b1100, 0b0011))));
// 10xx and 00xx differ in the known top bit, so the answer is a definite no and value() can be
// read.
static_assert(!eq(bits<4>(0b1000, 0b0011), bits<4>(0b0000, 0b0011)).value());
// 10xx and 1000 agree in each known bit, and the x bits could still be 0, so equality stays open.
static_assert(isUndefined(eq(bits<4>(0b1000, 0b0011), bits<4>(0b1000))));
// The sign bit is itself x and is copied as such into the vacated places: x000 by 2 becomes xxx0.
static_assert(arithmeticShiftRight(bits<4>(0, 0b1000), 2) == bits<4>(0, 0b1110));
// 1100 and 1010 agree in the top bit (1) and the bottom bit (0), so an unknown select gives 1xx0.
static_assert(mux(x, bits<4>(0b1100), bits<4>(0b1010)) == bits<4>(0b1000, 0b0110));
// Results wrap modulo 256: 300 - 256 is 44, and 3 - 5 is -2, which wraps to 254.
static_assert((bits<8>(200) + bits<8>(100)) == bits<8>(44) && (bits<8>(3) - bits<8>(5)) == bits<8>(254));
// Division by zero yields a vector of unknown bits, even with both operands fully known.
static_assert((bits<8>(7) / bits<8>(0)) == undefined<8>());
static_assert(Signed<8>(127) + Signed<8>(1) == Signed<8>(-128));
// The same eight one bits are -1 as a Signed<8> and 255 as a vector, so the operand type decides
// the order.
static_assert(lt(Signed<8>(-1), Signed<8>(0)).value() && !lt(bits<8>(255), bits<8>(0)).value());
// Carries, borrows and products across words.
static_assert((BitVector<130>::fromWords({~0ULL, 0, 0}) + BitVector<130>::fromWords({1, 0, 0})) ==
              BitVector<130>::fromWords({0, 1, 0}));
// The borrow runs through all three words. The top word holds only 2 of the 130 bits, so the
// result must also have nothing set above them to equal ~0.
static_assert((BitVector<130>() - BitVector<130>::fromWords({1, 0, 0})) == ~BitVector<130>());
// 2^64 * 2^64 is 2^128, which is bit 0 of the third word.
static_assert((BitVector<130>::fromWords({0, 1, 0}) * BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({0, 0, 1}));
// 2^128 + 5 divided by 2^64 gives 2^64, with the 5 left over for the remainder below.
static_assert((BitVector<130>::fromWords({5, 0, 1}) / BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({0, 1, 0}));
static_assert((BitVector<130>::fromWords({5, 0, 1}) % BitVector<130>::fromWords({0, 1, 0})) ==
              BitVector<130>::fromWords({5, 0, 0}));

// --- Bit by bit, over the swept widths ------------------------------------------------------------------

// The truth tables, indexed by Tri (0, 1, x).
using Table = std::array<std::array<Tri, 3>, 3>;
// These double as table positions through the casts in lookup and complement, so rows and columns
// must keep the order 0, 1, x.
constexpr Tri O = Tri::zero, I = Tri::one, X = Tri::unknown;
// The row is the left operand, the column the right. A 0 wins even against x, so row O is all 0,
// while 1 & x stays x.
constexpr Table andTable{{{O, O, O}, {O, I, X}, {O, X, X}}};
constexpr Table orTable{{{O, I, X}, {I, I, I}, {X, I, X}}};
constexpr Table xorTable{{{O, I, X}, {I, O, X}, {X, X, X}}};
constexpr Table xnorTable{{{I, O, X}, {O, I, X}, {X, X, X}}};
constexpr std::array<Tri, 3> notTable{I, O, X};
// ?: with an unknown select: the value both inputs agree on, else x.
constexpr Table mergeTable{{{O, X, X}, {X, I, X}, {X, X, X}}};

// The at() calls check the index, so a state outside the three throws, or stops the build in a
// constant expression, instead of reading past the table.
constexpr Bit lookup(const Table& table, Tri a, Tri b) {
  return toBit(table.at(static_cast<std::size_t>(a)).at(static_cast<std::size_t>(b)));
}
constexpr Bit complement(Tri a) { return toBit(notTable.at(static_cast<std::size_t>(a))); }

template <std::size_t n>
constexpr auto byTable(const Table& table, std::uint64_t sa, std::uint64_t sb) {
  // The table is captured by reference and must outlive the returned function. The callers pass
  // the namespace-scope tables, which do; a temporary table would dangle.
  return [&table, sa, sb](std::size_t i) { return lookup(table, stateAt(i, sa), stateAt(i, sb)); };
}

template <std::size_t n>
constexpr bool bitwiseFollowTheTables(std::uint64_t sa, std::uint64_t sb) {
  const auto a = patterned<n>(sa), b = patterned<n>(sb);
  // With a known select, mux must hand its input through unchanged, x bits included, which the
  // exact == can confirm. Only the unknown select goes through mergeTable.
  return holds(a & b, byTable<n>(andTable, sa, sb)) && holds(a | b, byTable<n>(orTable, sa, sb)) &&
         holds(a ^ b, byTable<n>(xorTable, sa, sb)) && holds(xnor(a, b), byTable<n>(xnorTable, sa, sb)) &&
         holds(~a, [sa](std::size_t i) { return complement(stateAt(i, sa)); }) &&
         holds(mux(x, a, b), byTable<n>(mergeTable, sa, sb)) && mux(high, a, b) == a && mux(low, a, b) == b;
}

template <class W>
class LogicWidth : public ::testing::Test {};
// Each type in the list carries its width as value, which the tests read through TypeParam;
// WidthName supplies the names shown for the instances.
TYPED_TEST_SUITE(LogicWidth, SweptWidths, WidthName);

TYPED_TEST(LogicWidth, BitwiseOperatorsFollowTheTruthTables) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(bitwiseFollowTheTables<n>(1, 2));
  // The first seeds run over 0 to 7 and the second over 100 to 107, so the two operands are not
  // drawn from the same seed.
  for (std::uint64_t seed = 0; seed < 8; ++seed) EXPECT_TRUE(bitwiseFollowTheTables<n>(seed, seed + 100)) << seed;
}

TEST(Logic, BitOperatorsFollowTheTruthTables) {
  for (const Tri a : {O, I, X}) {
    EXPECT_EQ(~toBit(a), complement(a));
    for (const Tri b : {O, I, X}) {
      EXPECT_EQ(toBit(a) & toBit(b), lookup(andTable, a, b)) << toBit(a) << " & " << toBit(b);
      EXPECT_EQ(toBit(a) | toBit(b), lookup(orTable, a, b)) << toBit(a) << " | " << toBit(b);
      EXPECT_EQ(toBit(a) ^ toBit(b), lookup(xorTable, a, b)) << toBit(a) << " ^ " << toBit(b);
    }
  }
}

// Bits i - s of `a` (seed sa) for each kind of move, by s places.
template <std::size_t n>
bool movesFollowTheBits(std::uint64_t sa, std::size_t s) {
  const auto a = patterned<n>(sa);
  const auto from = seeded(sa);
  // The index is computed even when the place is vacated: for i = 0 and s = 1, i - s wraps to a
  // huge number. It is passed to from only when inside is true.
  const auto or0 = [&](bool inside, std::size_t i) { return inside ? from(i) : low; };
  // The right shifts test s < n - i rather than i + s < n because s can be the largest
  // std::size_t. With n = 8, i = 1 and that s, i + s wraps to 0 and would look inside, while s < 7
  // is correctly false.
  const bool moved =
      holds(a << s, [&](std::size_t i) { return or0(i >= s, i - s); }) &&
      holds(a >> s, [&](std::size_t i) { return or0(s < n - i, i + s); }) &&
      holds(arithmeticShiftRight(a, s), [&](std::size_t i) { return s < n - i ? from(i + s) : from(n - 1); });
  if constexpr (n == 0) {
    // Width 0 needs its own branch, since the formulas below take the amount modulo n.
    return moved && rotateLeft(a, s) == a && rotateRight(a, s) == a;
  } else {
    // Adding n before subtracting keeps the unsigned index from wrapping below 0. For n = 8 and s
    // = 3, result bit 1 comes from (1 + 8 - 3) % 8 = 6 on the left rotation, and bit 6 comes from
    // (6 + 3) % 8 = 1 on the right one.
    return moved && holds(rotateLeft(a, s), [&](std::size_t i) { return from((i + n - s % n) % n); }) &&
           holds(rotateRight(a, s), [&](std::size_t i) { return from((i + s % n) % n); });
  }
}

TYPED_TEST(LogicWidth, ShiftsAndRotationsMoveEveryBitWithItsMark) {
  constexpr std::size_t n = TypeParam::value;
  // The amounts surround the word size and the vector's own width. 2 * n + 5 goes past two full
  // turns of a rotation, and the largest value exposes sums that wrap; at width 0, n - 1 wraps to
  // that value too.
  for (const std::size_t s :
       {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{63}, std::size_t{64}, std::size_t{65}, n / 2,
        n - 1, n, n + 1, 2 * n + 5, std::numeric_limits<std::size_t>::max()})
    for (std::uint64_t seed = 0; seed < 3; ++seed) EXPECT_TRUE(movesFollowTheBits<n>(seed, s)) << "by " << s;
  // The constant and vector forms are the same shifts.
  const auto a = patterned<n>(5);
  EXPECT_EQ(shiftLeft<3>(a), a << 3);
  EXPECT_EQ(rotateRight<n + 2>(a), rotateRight(a, n + 2));
  EXPECT_EQ(arithmeticShiftRight(a, bits<8>(7)), arithmeticShiftRight(a, 7));
  // The amount is x11 in its low bits, so it is 3 or 7, and the whole result is unknown, not just
  // the bits the two shifts disagree on.
  EXPECT_EQ(a << bits<8>(3, 0b100), undefined<n>());
}

template <std::size_t n>
constexpr bool extensionsCopyTheirBits(std::uint64_t sa) {
  // Growing by 70 adds more than a word, so the fill crosses a word boundary at every starting
  // width. The source state, x included, is what must be copied.
  const auto a = patterned<n>(sa);
  const auto from = seeded(sa);
  const bool zero = holds(zeroExtend<n>(a), from) &&
                    holds(zeroExtend<n + 70>(a), [&](std::size_t i) { return i < n ? from(i) : low; });
  // An empty vector has no bit n - 1 to serve as the sign, so only zero extension is checked at
  // width 0.
  if constexpr (n == 0) {
    return zero;
  } else {
    return zero && holds(signExtend<n + 1>(a), [&](std::size_t i) { return from(i < n ? i : n - 1); }) &&
           holds(signExtend<n + 70>(a), [&](std::size_t i) { return from(i < n ? i : n - 1); });
  }
}

TYPED_TEST(LogicWidth, ExtensionsCopyTheBitsAndTheSign) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(extensionsCopyTheirBits<n>(4));
  for (std::uint64_t seed = 0; seed < 8; ++seed) EXPECT_TRUE(extensionsCopyTheirBits<n>(seed)) << seed;
}

// --- Reductions and comparisons ----------------------------------------------------------------------

TEST(Logic, ReductionsLetTheDominantBitWin) {
  const BitVector<130> zeros, ones = ~zeros, unknown = undefined<130>();
  struct Row {
    const char* name = nullptr;
    BitVector<130> v;
    // xorR is the parity: 130 ones give 0, and clearing one of them leaves 129 and gives 1. A
    // single x leaves the parity open whatever the other bits are.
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
  for (const Row& r : rows) {
    EXPECT_EQ(reduceAnd(r.v), r.andR) << r.name;
    EXPECT_EQ(reduceOr(r.v), r.orR) << r.name;
    EXPECT_EQ(reduceXor(r.v), r.xorR) << r.name;
    // The inverted reductions need no columns of their own, because ~ swaps 0 and 1 and leaves x
    // as x.
    EXPECT_EQ(reduceNand(r.v), ~r.andR) << r.name;
    EXPECT_EQ(reduceNor(r.v), ~r.orR) << r.name;
    EXPECT_EQ(reduceXnor(r.v), ~r.xorR) << r.name;
  }
}

TEST(Logic, ComparisonsReadTheWordsFromTheTop) {
  // Single bits at positions on both sides of the word boundaries: the top word decides.
  const std::size_t positions[] = {0, 1, 63, 64, 65, 127, 128, 129};
  const BitVector<130> one = unit<130>();
  for (const std::size_t i : positions) {
    for (const std::size_t j : positions) {
      // Each operand is a single 1, so its number is a power of two and the numeric order is the
      // order of i and j.
      const auto a = one << i, b = one << j;
      EXPECT_EQ(lt(a, b), Bool(i < j)) << i << ' ' << j;
      EXPECT_EQ(le(a, b), Bool(i <= j)) << i << ' ' << j;
      EXPECT_EQ(gt(a, b), Bool(i > j)) << i << ' ' << j;
      EXPECT_EQ(ge(a, b), Bool(i >= j)) << i << ' ' << j;
      EXPECT_EQ(eq(a, b), Bool(i == j)) << i << ' ' << j;
      EXPECT_EQ(ne(a, b), Bool(i != j)) << i << ' ' << j;
      // An unknown bit anywhere leaves the order unknown, and equality unless known bits differ.
      const auto ax = replaceBit<64>(a, x);
      // The unknown operand is tried on the left and on the right, as either side must be enough
      // to leave the order open.
      EXPECT_TRUE(isUndefined(lt(ax, b)) && isUndefined(ge(b, ax)));
      // With i != j some known bit still differs, even when the x covers one of them: for i = 64
      // and j = 0, b has a 1 at bit 0 where ax has a known 0. With i == j only the x at 64 is in
      // doubt.
      EXPECT_EQ(eq(ax, b), i != j ? Bool(false) : Bool(undefinedValue)) << i << ' ' << j;
    }
  }
}

// --- Arithmetic ----------------------------------------------------------------------------------------

// A defined vector of random bits, the top `drop` of them 0.
template <std::size_t n>
constexpr BitVector<n> known(std::uint64_t seed, std::size_t drop = 0) {
  // Starts from all zeros, so the dropped top bits and the places where the pattern holds x both
  // end as 0. With drop equal to n the result is zero, which supplies the zero divisor.
  typename BitVector<n>::Words value{};
  for (std::size_t i = 0; i + drop < n; ++i)
    if (stateAt(i, seed) == Tri::one) value[i / 64] |= std::uint64_t{1} << (i % 64);
  return BitVector<n>::fromWords(value);
}

template <std::size_t n>
constexpr bool arithmeticKeepsItsIdentities(std::uint64_t seed, std::size_t drop) {
  // Only b is shortened, because it is the divisor; a and c keep the full width.
  const auto a = known<n>(seed), b = known<n>(seed + 1, drop), c = known<n>(seed + 2);
  const BitVector<n> zero, one = unit<n>();
  const bool ring = (a + b) - b == a && (a - b) + b == a && a + -a == zero && -(-a) == a && a * b == b * a &&
                    (a * b) * c == a * (b * c) && a * (b + c) == a * b + a * c && a * one == a && a * zero == zero &&
                    canonical(a + b) && canonical(a - b) && canonical(a * b) && canonical(-a);
  // This return has to come before the checks on quotient and remainder: with a zero divisor both
  // are all x, and reading the truth value of lt(r, b) would throw. Width 0 ends here too, as its
  // only vector equals zero.
  if (b == zero) return ring && a / b == undefined<n>() && a % b == undefined<n>();
  const auto q = a / b, r = a % b;
  return ring && q * b + r == a && lt(r, b).value() && canonical(q) && canonical(r) && a / one == a &&
         a % one == zero && b / b == one;
}

TYPED_TEST(LogicWidth, ArithmeticKeepsItsIdentities) {
  constexpr std::size_t n = TypeParam::value;
  // From width 2 up, clearing the top half of the divisor leaves room for quotients longer than
  // one bit.
  static_assert(arithmeticKeepsItsIdentities<n>(1, n / 2));
  // Divisors of every length, those the cross-check cannot put to the simulator among them.
  for (std::size_t drop = 0; drop <= n; ++drop)
    EXPECT_TRUE(arithmeticKeepsItsIdentities<n>(drop * 7, drop)) << "divisor " << n - drop << " bits long";
}

TYPED_TEST(LogicWidth, ArithmeticWithAnUnknownBitIsAllUnknown) {
  constexpr std::size_t n = TypeParam::value;
  // At width 0, n - 1 wraps and there is no bit to replace, so the body must not be instantiated.
  if constexpr (n > 0) {
    // The x sits at the top of one operand and at the bottom of the other. Even at the top, where
    // the lower bits of a sum could still be worked out, the whole result must be x.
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

// --- Compound assignment, undefined operands, zero width ----------------------------------------------

TEST(Logic, CompoundAssignmentsStoreTheResult) {
  using Op = std::function<BitVector<65>(BitVector<65>, const BitVector<65>&)>;
  // The arithmetic rows use fully known operands, since one x would make each result all x and
  // hide a wrong number. The bitwise rows can use patterns with x in them.
  const auto a = patterned<65>(1), b = patterned<65>(2), ka = known<65>(3), kb = known<65>(4, 30);
  struct Row {
    const char* name = nullptr;
    // Both take the left operand by value. assign returns the value of the assignment expression
    // applied to its own copy, so v in the loop below is left unchanged.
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
    const BitVector<65> returned = r.assign(v, r.right);
    EXPECT_EQ(returned, r.apply(r.left, r.right)) << r.name;
  }
  BitVector<65> v = a;
  // The left shift drops the top three bits before the right shift brings in a 0, so this is not a
  // shift by 2: bit 64 ends as 0, where a << 2 would put bit 62 of a there.
  v <<= 3;
  v >>= bits<8>(1);
  EXPECT_EQ(v, (a << 3) >> 1);
}

TEST(Logic, AnUndefinedOperandGivesAnUndefinedResult) {
  using V = BitVector<65>;
  // u is undefined as a whole, which is not the same as holding x bits. Operators are strict in
  // it: u & d must be undefined even though a 0 in d would settle that bit against an x.
  const V u = undefinedValue, d = patterned<65>(1);
  struct Row {
    const char* name = nullptr;
    // Tells the loop whether to try an undefined second operand as well. It stays false for
    // functions that ignore q, and for the row that supplies its own undefined shift amount.
    bool binary = false;
    std::function<bool(const V&, const V&)> undefinedFor;
  };
  // Wraps functions with different result types, such as vectors, Bit, Bool and Signed, into one
  // bool signature so that they fit in a single table. It keeps its own copy of f.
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
    EXPECT_TRUE(r.undefinedFor(u, d)) << r.name << ", the first operand undefined";
    // A row that reads only its first operand would see just the defined d here, so there would be
    // nothing undefined to pass on.
    if (r.binary) {
      EXPECT_TRUE(r.undefinedFor(d, u)) << r.name << ", the second operand undefined";
    }
    EXPECT_TRUE(r.undefinedFor(u, u)) << r.name << ", both undefined";
  }
}

TEST(Logic, ZeroWidthVectorsHaveTheIdentities) {
  const BitVector<0> e;
  static_assert((~BitVector<0>() & BitVector<0>()) == BitVector<0>());
  // A reduction over no bits gives the operator's neutral value: 1 for AND, 0 for OR and XOR.
  EXPECT_EQ(reduceAnd(e), high);
  EXPECT_EQ(reduceOr(e), low);
  EXPECT_EQ(reduceXor(e), low);
  EXPECT_EQ(eq(e, e), Bool(true));
  EXPECT_EQ(lt(e, e), Bool(false));
  EXPECT_EQ(e + e, e);
  EXPECT_EQ(e / e, e);  // all of no bits unknown
  // There is no remainder modulo a width of 0, so rotation must handle the empty vector without
  // dividing, whether the amount is an integer or a vector.
  EXPECT_EQ(rotateLeft(e, 5), e);
  EXPECT_EQ(rotateLeft(e, bits<8>(5)), e);
  EXPECT_EQ(zeroExtend<3>(e), bits<3>(0));
}

TEST(Logic, RotationByAWideAmountTakesItModuloTheWidth) {
  // 2^64 is 2 modulo 7, and 2^64 + 5 is 0.
  const auto amount = BitVector<65>::fromWords({0, 1}), amount5 = BitVector<65>::fromWords({5, 1});
  const auto a = patterned<7>(3);
  // 2^3 is 1 modulo 7 and 64 = 3 * 21 + 1, which leaves 2. The low word of the amount is 0, so
  // reading that word alone would rotate by nothing.
  EXPECT_EQ(rotateLeft(a, amount), rotateLeft<2>(a));
  EXPECT_EQ(rotateRight(a, amount), rotateRight<2>(a));
  EXPECT_EQ(rotateLeft(a, amount5), a);
  // Here too the low word alone would mean a shift by 0 and return a; the full amount is far past
  // the width and leaves only zeros.
  EXPECT_EQ(a << amount, BitVector<7>());
  // The sign is x, and a shift past the width fills all seven places with it.
  EXPECT_EQ(arithmeticShiftRight(bits<7>(0, 0b100'0000), amount), undefined<7>());
}

// --- Signed<n> ------------------------------------------------------------------------------------------

// The wrapped value of v at 4 bits, by arithmetic on the number rather than on its bits.
constexpr std::int64_t wrap4(std::int64_t v) { return ((v % 16) + 16 + 8) % 16 - 8; }

TEST(Signed, ArithmeticAndComparisonsOfEveryPairAtFourBits) {
  using S = Signed<4>;
  for (std::int64_t a = -8; a <= 7; ++a) {
    // wrap4 adds 16 because % of a negative number is not positive in C++. For a = -8 the negation
    // is 8, and (8 + 24) % 16 - 8 gives -8 again, so the lowest value is its own negation.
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
    // Wrapping after each step equals wrapping once at the end. For a = 7: 10 wraps to -6, then
    // -7, then -14 wraps to 2, and wrap4(18) is also 2.
    EXPECT_EQ(c, S(wrap4((a + 2) * 2))) << a;
  }
}

TEST(Signed, SixtyFourBitsWrapWithoutOverflow) {
  using S = Signed<64>;
  constexpr auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
  // Native signed overflow is not allowed in a constant expression, so these lines compile only if
  // the operators wrap without it.
  static_assert(S(hi) + S(1) == S(lo) && S(lo) - S(1) == S(hi) && -S(lo) == S(lo) && S(lo) * S(-1) == S(lo));
  // (2^63 - 1)^2 is 2^126 - 2^64 + 1, and modulo 2^64 only the 1 remains.
  EXPECT_EQ(S(hi) * S(hi), S(1));
  EXPECT_EQ(lt(S(lo), S(hi)), Bool(true));
}

TEST(Signed, AnUndefinedOperandGivesAnUndefinedResultWithoutThrowing) {
  using S = Signed<12>;
  const S u = undefinedValue, d = 5;
  for (const auto& [a, b] : {std::pair{u, d}, std::pair{d, u}, std::pair{u, u}}) {
    EXPECT_TRUE(isUndefined(a + b) && isUndefined(a - b) && isUndefined(a * b));
    // Comparisons must return an open Bool; only a test of its truth value may throw, and
    // isUndefined does not make one.
    EXPECT_TRUE(isUndefined(eq(a, b)) && isUndefined(ne(a, b)) && isUndefined(lt(a, b)) && isUndefined(le(a, b)) &&
                isUndefined(gt(a, b)) && isUndefined(ge(a, b)));
  }
  EXPECT_TRUE(isUndefined(-u));
}

TEST(Signed, ConversionsToAndFromVectorsKeepTheBits) {
  for (std::int64_t v = -8; v <= 7; ++v) {
    const auto b = toBitVector(Signed<4>(v));
    // Converting to unsigned and masking gives the two's complement bits: -3 becomes 0b1101, which
    // is 13.
    EXPECT_EQ(b.toUnsigned(), static_cast<std::uint64_t>(v) & 0xF) << v;
    EXPECT_EQ(toSigned(b), Signed<4>(v));
  }
  static_assert(toSigned(BitVector<64>::fromBits(~0ULL)) == Signed<64>(-1));
  // 010x could be 4 or 5, and a single unknown bit makes the whole number undefined.
  EXPECT_TRUE(isUndefined(toSigned(bits<4>(0b0100, 0b0001))));
  EXPECT_TRUE(isUndefined(toBitVector(Signed<4>(undefinedValue))));
}

// Testing an open answer throws, and the message names the two ways to write the test; each of
// them answers.
TEST(OpenAnswer, ATestOfItSaysWhatToWrite) {
  // a is 100x and b is 1000: the known bits agree, so eq leaves the answer open.
  const auto a = BitVector<4>::fromBits(0b1000, Unknown{0b0001}), b = BitVector<4>::fromBits(0b1000);
  std::string what = "no exception";
  try {
    // If the test does not throw, what holds "true" or keeps "no exception", so the searches below
    // fail and print which it was.
    if (eq(a, b)) what = "true";
  } catch (const UndefinedValue& e) {
    what = e.what();
  }
  EXPECT_NE(what.find("reading the truth value of an undefined Bool"), std::string::npos) << what;
  EXPECT_NE(what.find("eq(a, b).valueOr(false)"), std::string::npos) << what;
  EXPECT_NE(what.find("a == b"), std::string::npos) << what;
  EXPECT_FALSE(eq(a, b).valueOr(false));
  EXPECT_TRUE(eq(a, b).valueOr(true));
  // == compares the marks as well as the bits, so it answers where eq cannot: 100x is not 1000,
  // yet it equals itself.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == a);
}

}  // namespace
