// SPDX-License-Identifier: MIT
// A built-in integer beside a BitVector<n> or a Signed<n>: taken at the other operand's width, the
// same result as the operation on two of them, and refused when it does not fit.

#include <sized/Text.hpp>
#include <sized/logic/Operands.hpp>

#include "../BitModel.hpp"

#include <gtest/gtest.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace sized;

static_assert(BitVector<8>::fromBits(0xF0) + 1 == 0xF1);
static_assert((BitVector<8>::fromBits(0xA5) & 0x0F) == 5);
static_assert(Signed<6>{4} - 3 == 1 && 3 - Signed<6>{4} == -1);
static_assert(eq(BitVector<130>{}, 0).value() && lt(Signed<4>{-1}, 0).value());

// Which operands a call accepts: any built-in integer type, but neither bool nor a character,
// and for Signed<n> only the operators it has.
template <class A, class B>
concept Adds = requires(const A& a, const B& b) { a + b; };
template <class A, class B>
concept Divides = requires(const A& a, const B& b) { a / b; };
static_assert(Adds<BitVector<8>, unsigned char> && Adds<long long, BitVector<8>> && Adds<Signed<8>, std::uint64_t>);
static_assert(!Adds<BitVector<8>, bool> && !Adds<BitVector<8>, char> && !Adds<char32_t, Signed<8>>);
static_assert(!Adds<BitVector<8>, wchar_t> && !Adds<char8_t, BitVector<8>> && !Adds<Signed<8>, char16_t>);
static_assert(!Adds<BitVector<8>, double>);
static_assert(Divides<BitVector<8>, int> && !Divides<Signed<8>, int>);

// Every 0/1/x vector of 4 bits against every integer that fits: each operator, on either side,
// gives what it gives with the integer's vector.
TEST(IntegerOperand, EveryFourBitVectorAndInteger) {
  using V = BitVector<4>;
  for (const V& a : sized::testing::everyVector<4>())
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(::testing::Message() << a << " and " << k);
      const V b = V::fromBits(static_cast<std::uint64_t>(k));
      EXPECT_EQ(a + k, a + b);
      EXPECT_EQ(k + a, b + a);
      EXPECT_EQ(a - k, a - b);
      EXPECT_EQ(k - a, b - a);
      EXPECT_EQ(a * k, a * b);
      EXPECT_EQ(a / k, a / b);
      EXPECT_EQ(k % a, b % a);
      EXPECT_EQ(a & k, a & b);
      EXPECT_EQ(k | a, b | a);
      EXPECT_EQ(a ^ k, a ^ b);
      EXPECT_EQ(a == k, a == b);
      EXPECT_EQ(k == a, a == b);
      EXPECT_EQ(a != k, a != b);
      EXPECT_EQ(eq(a, k), eq(a, b));
      EXPECT_EQ(ne(k, a), ne(b, a));
      EXPECT_EQ(lt(a, k), lt(a, b));
      EXPECT_EQ(le(k, a), le(b, a));
      EXPECT_EQ(gt(a, k), gt(a, b));
      EXPECT_EQ(ge(k, a), ge(b, a));
      V c = a;
      c += k;
      c *= 3;
      c &= k;
      EXPECT_EQ(c, ((a + b) * V::fromBits(3)) & b);
    }
}

// Every Signed<4> against every integer in its range, on either side.
TEST(IntegerOperand, EverySigned4AndInteger) {
  for (int x = -8; x <= 7; ++x)
    for (int k = -8; k <= 7; ++k) {
      SCOPED_TRACE(::testing::Message() << x << " and " << k);
      const Signed<4> a{x}, b{k};
      EXPECT_EQ(a + k, a + b);
      EXPECT_EQ(k - a, b - a);
      EXPECT_EQ(a * k, a * b);
      EXPECT_EQ(a == k, x == k);
      EXPECT_EQ(lt(a, k), lt(a, b));
      EXPECT_EQ(ge(k, a), ge(b, a));
      Signed<4> c = a;
      c -= k;
      EXPECT_EQ(c, a - b);
    }
  const Signed<4> undefinedNumber = undefinedValue;
  EXPECT_TRUE(isUndefined(undefinedNumber + 1));
  EXPECT_TRUE(isUndefined(eq(undefinedNumber, 1)));
  EXPECT_FALSE(undefinedNumber == 0);
}

// The integer must fit at the width: no truncation, whatever the integer's own type.
TEST(IntegerOperand, AnIntegerThatDoesNotFitThrows) {
  constexpr auto u64max = std::numeric_limits<std::uint64_t>::max();
  EXPECT_THROW((void)(BitVector<4>{} + 16), std::out_of_range);
  EXPECT_THROW((void)(BitVector<4>{} & -1), std::out_of_range);
  EXPECT_THROW((void)(16U == BitVector<4>{}), std::out_of_range);
  EXPECT_THROW((void)eq(BitVector<0>{}, 1), std::out_of_range);
  EXPECT_THROW((void)(BitVector<63>{} | (std::uint64_t{1} << 63)), std::out_of_range);
  EXPECT_THROW((void)(BitVector<130>{} - std::numeric_limits<std::int64_t>::min()), std::out_of_range);
  EXPECT_THROW((void)(Signed<4>{} + 8), std::out_of_range);
  EXPECT_THROW((void)(Signed<4>{} - 8), std::out_of_range);  // the integer, not the result, must fit
  EXPECT_THROW((void)(-9 - Signed<4>{}), std::out_of_range);
  EXPECT_THROW((void)(Signed<64>{} + u64max), std::out_of_range);
  BitVector<8> v{};
  EXPECT_THROW(v += 256, std::out_of_range);
  EXPECT_EQ(v, 0);  // untouched

  // The edges that fit.
  EXPECT_EQ(BitVector<4>{} + 15, BitVector<4>::fromBits(15));
  EXPECT_EQ(BitVector<0>{} + 0, BitVector<0>{});
  EXPECT_EQ(BitVector<64>{} + u64max, BitVector<64>::fromBits(u64max));
  EXPECT_EQ(BitVector<130>{} + u64max, BitVector<130>::fromWords({u64max, 0, 0}));
  EXPECT_EQ(Signed<4>{} + -8, Signed<4>{-8});
  EXPECT_EQ(Signed<64>{} + std::numeric_limits<std::int64_t>::min(), Signed<64>{Signed<64>::min});
}

TEST(IntegerOperand, TheMessageNamesTheIntegerAndTheRange) {
  const auto message = [](auto f) {
    try {
      (void)f();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ(message([] { return BitVector<4>{} + 16; }), "BitVector<4>: the integer operand 16 is outside 0..15");
  EXPECT_EQ(message([] { return BitVector<65>{} + -1; }), "BitVector<65>: the integer operand -1 is negative");
  EXPECT_EQ(message([] { return Signed<4>{} * 9; }), "Signed<4>: 9 is outside -8..7");
}

// A vector converts from an integer, yet an integer operand still picks the operators above, not the
// operator on two vectors through a conversion: each of these is unambiguous and gives the operation
// at the vector's width.
TEST(IntegerOperand, TheConversionFromAnIntegerLeavesNoOperatorAmbiguous) {
  constexpr BitVector<4> v = BitVector<4>::fromBits(5);
  static_assert(v == 5 && 5 == v && v != 6 && 6U != v && v == 5UL);
  static_assert(v + 1 == 6 && 1 + v == 6 && (v & 4U) == 4 && (3 | v) == 7 && (v ^ 15) == 10);
  static_assert(v < 6 && 4 < v && v >= 5U && (v <=> 5) == std::strong_ordering::equal);
  static_assert(eq(v, 5).value() && lt(v, 6).value() && ge(6U, v).value());
  BitVector<4> w = 3;
  w += 1U;
  w = w * 2;
  EXPECT_EQ(w, 8);
  EXPECT_THROW((void)(v < 16), std::out_of_range);
  EXPECT_THROW((void)(v == -1), std::out_of_range);
}

}  // namespace
