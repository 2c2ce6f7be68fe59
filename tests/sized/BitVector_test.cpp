// SPDX-License-Identifier: MIT
// BitVector: construction and single bits.
#include <sized/BitVector.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>

#include "BitModel.hpp"
#include "BitVectorWidth.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

using namespace sized;
using sized::testing::BitVectorWidth;
using sized::testing::holds;
using sized::testing::patterned;
using sized::testing::seeded;
using sized::testing::SweptWidths;
using sized::testing::WidthName;

// Each TYPED_TEST below runs once per type in SweptWidths. GoogleTest needs this declaration
// before the first of them.
TYPED_TEST_SUITE(BitVectorWidth, SweptWidths, WidthName);

// --- Construction --------------------------------------------------------------------------------------

template <std::size_t n>
constexpr bool constructorsGiveTheirBits() {
  const auto zero = [](std::size_t) { return low; };
  // holds rejects a vector that is undefined as a whole, so undefined<n>() has to be a defined
  // vector whose bits are all unknown, which is distinct from BitVector<n>(undefinedValue).
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
  // In the last case the value 0x3C sets bits 2..5 and the mask 0xF0 covers bits 4..7. Bits 4 and
  // 5 are in both and read as unknown, bits 2 and 3 stay 1, and the rest are 0. Narrower vectors
  // drop what lies above n. Width 0 has no bit to be unknown, hence n > 0.
  return holds(BitVector<n>{}, zero) && holds(fromInteger<n>(0, 0), zero) && holds(undefined<n>(), unknown) &&
         holds(undefinedBits<n>, unknown) && holds(patterned<n>(7), seeded(7)) &&
         BitVector<n>{}.hasUnknownBits() == false && undefined<n>().hasUnknownBits() == (n > 0) &&
         // fromInteger fills the low word only; the mask wins over the value.
         holds(fromInteger<n>(0xF0, 0x3C),
               [](std::size_t i) { return i >= 4 && i < 8 ? Bit(undefinedValue) : Bit(i >= 2 && i < 4); });
}

TYPED_TEST(BitVectorWidth, ConstructorsGiveTheirBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(constructorsGiveTheirBits<n>());
  EXPECT_TRUE(constructorsGiveTheirBits<n>());
}

TYPED_TEST(BitVectorWidth, FromWordsRejectsBitsAboveTheWidth) {
  constexpr std::size_t n = TypeParam::value;
  // Only a partly used last word has room for a bit above the width. The bit set is the lowest
  // such one: for n = 70 it would be bit 6 of the second word.
  if constexpr (n % 64 != 0) {
    typename BitVector<n>::Words above{};
    above.back() = std::uint64_t{1} << (n % 64);
    EXPECT_THROW((void)BitVector<n>::fromWords(above), std::out_of_range);
    EXPECT_THROW((void)BitVector<n>::fromWords({}, typename BitVector<n>::UnknownWords{above}), std::out_of_range);
  }
  // The guard also keeps the shift legal, since shifting a 64-bit integer by 64 or more is
  // undefined behaviour.
  if constexpr (n < 64) {
    EXPECT_THROW((void)BitVector<n>::fromBits(std::uint64_t{1} << n), std::out_of_range);
    EXPECT_THROW((void)BitVector<n>::fromBits(0, Unknown{std::uint64_t{1} << n}), std::out_of_range);
  }
  // Valid indices end at n - 1, so n is the first one out of range; at width 0 there is no valid
  // index.
  EXPECT_THROW((void)patterned<n>(1).bit(n), std::out_of_range);
}

TEST(BitVector, ValueUnderAnUnknownBitIsIgnoredSoEqualityComparesWords) {
  static_assert(BitVector<8>::fromBits(0xFF, Unknown{0x0F}) == BitVector<8>::fromBits(0xF0, Unknown{0x0F}));
  static_assert(BitVector<8>::fromBits(0xFF, Unknown{0x0F}).valueWords()[0] == 0xF0);
  // A known 1 and an x differ because the unknown words are compared as well as the value words.
  static_assert(BitVector<8>::fromBits(0x01) != BitVector<8>::fromBits(0x00, Unknown{0x01}));
  static_assert(fromInteger<8>(0x0F, 0xFF) == BitVector<8>::fromBits(0xF0, Unknown{0x0F}));
  // fromInteger cuts 0x1F down to four bits, where fromBits would throw for the same value.
  static_assert(fromInteger<4>(0, 0x1F) == BitVector<4>::fromBits(0xF));
  static_assert(BitVector<0>{} == BitVector<0>{} && BitVector<0>{} != BitVector<0>(undefinedValue));
  // Words run from the lowest up. The mask covers bit 0 of the first word, so its value 1 is
  // stored as 0 and both sides hold 0, 2, 3.
  EXPECT_EQ(BitVector<130>::fromWords({1, 2, 3}, BitVector<130>::UnknownWords{{1, 0, 0}}),
            BitVector<130>::fromWords({0, 2, 3}, BitVector<130>::UnknownWords{{1, 0, 0}}));
}

TEST(BitVector, ToUnsignedReadsDefinedBitsOnly) {
  static_assert(BitVector<64>::fromBits(~std::uint64_t{0}).toUnsigned() == ~std::uint64_t{0});
  static_assert(BitVector<12>::fromBits(0xABC).toUnsigned() == 0xABC);
  static_assert(BitVector<0>{}.toUnsigned() == 0);
  // Bit 8 alone is unknown, and the whole read fails rather than giving the other eleven bits.
  EXPECT_THROW((void)BitVector<12>::fromBits(0xABC, Unknown{0x100}).toUnsigned(), UndefinedValue);
  EXPECT_THROW((void)BitVector<12>(undefinedValue).toUnsigned(), UndefinedValue);
}

TEST(BitVector, ToUnsignedNamesTheUnknownBits) {
  const struct {
    // The vectors are built with value 0, so bits outside this mask print as 0. The message groups
    // adjacent unknown bits into runs, highest first: 0xF03 gives 11..8 and 1..0, while 0x909
    // gives four single bits.
    std::uint64_t unknown;
    const char* says;
  } rows[] = {
      {0x001, "bit 0 is unknown in 12'b0000_0000_000x"},
      {0x800, "bit 11 is unknown in 12'bx000_0000_0000"},
      {0x0F0, "bits 7..4 are unknown in 12'b0000_xxxx_0000"},
      {0xF03, "bits 11..8 and 1..0 are unknown in 12'bxxxx_0000_00xx"},
      {0x909, "bits 11, 8, 3 and 0 are unknown in 12'bx00x_0000_x00x"},
  };
  for (const auto& r : rows) {
    try {
      (void)BitVector<12>::fromBits(0, Unknown{r.unknown}).toUnsigned();
      // Reached only when toUnsigned returns; without it a missing exception would let the row
      // pass.
      ADD_FAILURE() << "read a number from unknown bits " << r.unknown;
    } catch (const UndefinedValue& e) {
      EXPECT_EQ(e.what(), "reading the number of a BitVector<12> with unknown bits: " + std::string(r.says));
    }
  }
}

// An integer becomes the vector it spells when it fits in n bits, whatever its type; it is a
// programming error otherwise. Every integer from -1 to 2^n for the small widths, and the edges of
// the wide ones.
TEST(BitVector, AnIntegerAssignsWhenItFits) {
  static_assert(BitVector<8>(0xFF) == BitVector<8>::fromBits(0xFF) && BitVector<0>(0) == BitVector<0>{});
  for (int v = -1; v <= 16; ++v) {
    BitVector<4> b;
    if (v >= 0 && v <= 15) {
      // Plain assignment from an int, so this also needs the converting constructor to be
      // implicit.
      b = v;
      EXPECT_EQ(b, BitVector<4>::fromBits(static_cast<std::uint64_t>(v))) << v;
      EXPECT_EQ(BitVector<4>(static_cast<unsigned char>(v)), b) << v;
    } else {
      EXPECT_THROW(b = v, std::out_of_range) << v;
    }
  }
  EXPECT_THROW((void)BitVector<0>(1), std::out_of_range);
  EXPECT_EQ(BitVector<64>(~std::uint64_t{0}), BitVector<64>::fromBits(~std::uint64_t{0}));
  EXPECT_EQ(BitVector<130>(std::uint64_t{1} << 63), BitVector<130>::fromWords({std::uint64_t{1} << 63, 0, 0}));
  // A negative integer is rejected, not sign-extended into 130 ones.
  EXPECT_THROW((void)BitVector<130>(std::int64_t{-1}), std::out_of_range);

  const auto message = [](auto f) {
    try {
      (void)f();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    // A call that does not throw yields this text, so the comparison below fails and shows it.
    return std::string("no exception");
  };
  EXPECT_EQ(message([] { return BitVector<4>(16U); }), "BitVector<4>: the integer 16 is outside 0..15");
  EXPECT_EQ(message([] { return BitVector<4>(-3); }), "BitVector<4>: the integer -3 is outside 0..15");
  // Every non-negative int64_t fits in 64 bits, so the sign is the only thing that can be wrong
  // here.
  EXPECT_EQ(message([] { return BitVector<64>(std::int64_t{-1}); }), "BitVector<64>: the integer -1 is negative");
}

// bool and the character types are not numbers.
static_assert(std::is_convertible_v<unsigned, BitVector<8>> && std::is_convertible_v<long long, BitVector<8>>);
// Testing constructibility rules out explicit conversions too, not just implicit ones.
static_assert(!std::is_constructible_v<BitVector<8>, bool> && !std::is_constructible_v<BitVector<8>, char> &&
              !std::is_constructible_v<BitVector<8>, char8_t> && !std::is_constructible_v<BitVector<8>, wchar_t>);

// --- Bits: eq, fromInteger ---------------------------------------------------------------------------------

TEST(Bit, EqIsUndefinedWhenEitherBitIsUnknown) {
  const Bit x = undefinedValue;
  struct Row {
    Bit a, b;
    Bool expected;
  };
  // The nine rows are all the pairs of the three states; even x with x is undefined, since two
  // unknown bits may differ.
  const Row rows[] = {
      {high, high, true},       {low, high, false},        {high, low, false},
      {low, low, true},         {x, high, undefinedValue}, {high, x, undefinedValue},
      {x, low, undefinedValue}, {low, x, undefinedValue},  {x, x, undefinedValue},
  };
  // EXPECT_EQ uses ==, which compares states and so matches undefined with undefined, whereas eq
  // gives an undefined Bool for an unknown operand.
  for (const Row& r : rows) EXPECT_EQ(eq(r.a, r.b), r.expected) << r.a << " eq " << r.b;
  static_assert(eq(high, high).value() && !eq(low, high).value() && isUndefined(eq(Bit(undefinedValue), high)));
}

TEST(Bit, FromIntegerTakesTheLowBit) {
  static_assert(fromInteger<Bit>(0, 1) == high);
  static_assert(fromInteger<Bit>(0, 0) == low);
  static_assert(fromInteger<Bit>(0, 2) == low);
  static_assert(isUndefined(fromInteger<Bit>(1, 1)));
  // Only the low bit of the mask counts as well: 2 has a 0 there, so the bit is known and takes
  // the value 1.
  static_assert(fromInteger<Bit>(2, 1) == high);
  EXPECT_THROW((void)fromInteger<Bit>(1, 0).value(), UndefinedValue);
}

}  // namespace
