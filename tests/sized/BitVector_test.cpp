// SPDX-License-Identifier: MIT
#include <sized/BitVector.hpp>

#include "BitModel.hpp"
#include "SweptWidths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace sized;
using sized::testing::holds;
using sized::testing::patterned;
using sized::testing::seeded;
using sized::testing::SweptWidths;
using sized::testing::WidthName;
using ::testing::HasSubstr;
using ::testing::PrintToString;

template <class W>
class BitVectorWidth : public ::testing::Test {};
TYPED_TEST_SUITE(BitVectorWidth, SweptWidths, WidthName);

// --- Construction --------------------------------------------------------------------------------------

template <std::size_t n>
constexpr bool constructorsGiveTheirBits() {
  const auto zero = [](std::size_t) { return low; };
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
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
  if constexpr (n % 64 != 0) {
    typename BitVector<n>::Words above{};
    above.back() = std::uint64_t{1} << (n % 64);
    EXPECT_THROW((void)BitVector<n>::fromWords(above), std::out_of_range);
    EXPECT_THROW((void)BitVector<n>::fromWords({}, typename BitVector<n>::UnknownWords{above}), std::out_of_range);
  }
  if constexpr (n < 64) {
    EXPECT_THROW((void)BitVector<n>::fromBits(std::uint64_t{1} << n), std::out_of_range);
    EXPECT_THROW((void)BitVector<n>::fromBits(0, Unknown{std::uint64_t{1} << n}), std::out_of_range);
  }
  EXPECT_THROW((void)patterned<n>(1).bit(n), std::out_of_range);
}

TEST(BitVector, ValueUnderAnUnknownBitIsIgnoredSoEqualityComparesWords) {
  static_assert(BitVector<8>::fromBits(0xFF, Unknown{0x0F}) == BitVector<8>::fromBits(0xF0, Unknown{0x0F}));
  static_assert(BitVector<8>::fromBits(0xFF, Unknown{0x0F}).valueWords()[0] == 0xF0);
  static_assert(BitVector<8>::fromBits(0x01) != BitVector<8>::fromBits(0x00, Unknown{0x01}));
  static_assert(fromInteger<8>(0x0F, 0xFF) == BitVector<8>::fromBits(0xF0, Unknown{0x0F}));
  static_assert(fromInteger<4>(0, 0x1F) == BitVector<4>::fromBits(0xF));
  static_assert(BitVector<0>{} == BitVector<0>{} && BitVector<0>{} != BitVector<0>(undefinedValue));
  EXPECT_EQ(BitVector<130>::fromWords({1, 2, 3}, BitVector<130>::UnknownWords{{1, 0, 0}}),
            BitVector<130>::fromWords({0, 2, 3}, BitVector<130>::UnknownWords{{1, 0, 0}}));
}

TEST(BitVector, ToUnsignedReadsDefinedBitsOnly) {
  static_assert(BitVector<64>::fromBits(~std::uint64_t{0}).toUnsigned() == ~std::uint64_t{0});
  static_assert(BitVector<12>::fromBits(0xABC).toUnsigned() == 0xABC);
  static_assert(BitVector<0>{}.toUnsigned() == 0);
  EXPECT_THROW((void)BitVector<12>::fromBits(0xABC, Unknown{0x100}).toUnsigned(), UndefinedValue);
  EXPECT_THROW((void)BitVector<12>(undefinedValue).toUnsigned(), UndefinedValue);
}

TEST(BitVector, ToUnsignedNamesTheUnknownBits) {
  const struct {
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
      ADD_FAILURE() << "read a number from unknown bits " << r.unknown;
    } catch (const UndefinedValue& e) {
      EXPECT_EQ(e.what(), "reading the number of a BitVector<12> with unknown bits: " + std::string(r.says));
    }
  }
}

// --- Bits: eq, index, replaceBit, fromInteger -----------------------------------------------------------

TEST(Bit, EqIsUndefinedWhenEitherBitIsUnknown) {
  const Bit x = undefinedValue;
  struct Row {
    Bit a, b;
    Bool expected;
  };
  const Row rows[] = {
      {high, high, true},       {low, high, false},        {high, low, false},
      {low, low, true},         {x, high, undefinedValue}, {high, x, undefinedValue},
      {x, low, undefinedValue}, {low, x, undefinedValue},  {x, x, undefinedValue},
  };
  for (const Row& r : rows) EXPECT_EQ(eq(r.a, r.b), r.expected) << r.a << " eq " << r.b;
  static_assert(eq(high, high).value() && !eq(low, high).value() && isUndefined(eq(Bit(undefinedValue), high)));
}

TEST(Bit, FromIntegerTakesTheLowBit) {
  static_assert(fromInteger<Bit>(0, 1) == high);
  static_assert(fromInteger<Bit>(0, 0) == low);
  static_assert(fromInteger<Bit>(0, 2) == low);
  static_assert(isUndefined(fromInteger<Bit>(1, 1)));
  static_assert(fromInteger<Bit>(2, 1) == high);
  EXPECT_THROW((void)fromInteger<Bit>(1, 0).value(), UndefinedValue);
}

TEST(Bit, IndexOfAnUnknownBitIsUndefinedAndEqWithHighToo) {
  constexpr auto v = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});
  static_assert(eq(index<7>(v), high).value() && !eq(index<5>(v), high).value());
  static_assert(isUndefined(index<3>(v)) && isUndefined(eq(index<3>(v), high)));
  static_assert(isUndefined(index<0>(BitVector<8>(undefinedValue))));
  EXPECT_THROW((void)index<3>(v).value(), UndefinedValue);
  EXPECT_EQ(index<3>(v), v.bit(3));
}

template <std::size_t n>
constexpr bool indexAndReplaceBitKeepTheOtherBits() {
  if constexpr (n == 0) {
    return true;
  } else {
    const auto v = patterned<n>(3);
    const auto at = seeded(3);
    if (index<0>(v) != at(0) || index<n / 2>(v) != at(n / 2) || index<n - 1>(v) != at(n - 1)) return false;
    for (const Bit b : {low, high, Bit(undefinedValue)}) {
      const auto put = [&](std::size_t p) { return [=](std::size_t i) { return i == p ? b : at(i); }; };
      if (!holds(replaceBit<0>(v, b), put(0)) || !holds(replaceBit<n - 1>(v, b), put(n - 1)) ||
          !holds(replaceBit<n / 2>(v, b), put(n / 2)))
        return false;
      if (!isUndefined(replaceBit<0>(BitVector<n>(undefinedValue), b))) return false;
    }
    return true;
  }
}

TYPED_TEST(BitVectorWidth, IndexAndReplaceBitKeepTheOtherBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(indexAndReplaceBitKeepTheOtherBits<n>());
  EXPECT_TRUE(indexAndReplaceBitKeepTheOtherBits<n>());
}

// --- Moving bits: slice, setSlice, concat, truncateB, split ---------------------------------------------

template <std::size_t n, std::size_t hi, std::size_t lo>
constexpr bool sliceAndSetSliceAt() {
  constexpr std::size_t m = hi - lo + 1;
  const auto v = patterned<n>(5);
  const auto bits = patterned<m>(6);
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
  const auto inside = [](std::size_t i) { return i >= lo && i <= hi; };
  return holds(slice<hi, lo>(v), seeded(5, lo)) &&
         holds(setSlice<hi, lo>(v, bits),
               [&](std::size_t i) { return inside(i) ? seeded(6)(i - lo) : seeded(5)(i); }) &&
         holds(setSlice<hi, lo>(v, BitVector<m>(undefinedValue)),
               [&](std::size_t i) { return inside(i) ? unknown(i) : seeded(5)(i); }) &&
         // Writing a slice's own bits back changes nothing.
         setSlice<hi, lo>(v, slice<hi, lo>(v)) == v && isUndefined(slice<hi, lo>(BitVector<n>(undefinedValue))) &&
         isUndefined(setSlice<hi, lo>(BitVector<n>(undefinedValue), bits));
}

template <std::size_t n>
constexpr bool sliceAndSetSliceMoveTheirBits() {
  if constexpr (n == 0) {
    return true;
  } else {
    return sliceAndSetSliceAt<n, n - 1, 0>() && sliceAndSetSliceAt<n, n - 1, n / 2>() &&
           sliceAndSetSliceAt<n, n / 2, n / 3>() && sliceAndSetSliceAt<n, n - 1, n - 1>() &&
           sliceAndSetSliceAt<n, 0, 0>();
  }
}

TYPED_TEST(BitVectorWidth, SliceAndSetSliceMoveTheirBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(sliceAndSetSliceMoveTheirBits<n>());
  EXPECT_TRUE(sliceAndSetSliceMoveTheirBits<n>());
}

template <std::size_t n, std::size_t m>
constexpr bool concatWith() {
  const auto left = patterned<n>(8);
  const auto right = patterned<m>(9);
  return holds(concat(left, right), [](std::size_t i) { return i < m ? seeded(9)(i) : seeded(8)(i - m); }) &&
         isUndefined(concat(BitVector<n>(undefinedValue), right)) &&
         isUndefined(concat(left, BitVector<m>(undefinedValue)));
}

template <std::size_t n>
constexpr bool concatPutsLeftAboveRight() {
  return concatWith<n, 0>() && concatWith<n, 1>() && concatWith<n, 33>() && concatWith<n, 64>() && concatWith<0, n>();
}

TYPED_TEST(BitVectorWidth, ConcatPutsLeftAboveRight) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(concatPutsLeftAboveRight<n>());
  EXPECT_TRUE(concatPutsLeftAboveRight<n>());
}

template <std::size_t n, std::size_t m>
constexpr bool truncateAndSplitAt() {
  const auto v = patterned<n>(10);
  const auto [high, lowPart] = split<m>(v);
  const auto [undefHigh, undefLow] = split<m>(BitVector<n>(undefinedValue));
  return holds(truncateB<m>(v), seeded(10)) && holds(lowPart, seeded(10)) && holds(high, seeded(10, m)) &&
         concat(high, lowPart) == v && isUndefined(truncateB<m>(BitVector<n>(undefinedValue))) &&
         isUndefined(undefHigh) && isUndefined(undefLow);
}

template <std::size_t n>
constexpr bool truncateAndSplitKeepTheLowBits() {
  return truncateAndSplitAt<n, 0>() && truncateAndSplitAt<n, n / 2>() && truncateAndSplitAt<n, n>() &&
         truncateAndSplitAt<n, n - n / 64 * 64>();
}

TYPED_TEST(BitVectorWidth, TruncateAndSplitKeepTheLowBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(truncateAndSplitKeepTheLowBits<n>());
  EXPECT_TRUE(truncateAndSplitKeepTheLowBits<n>());
}

TEST(BitVector, OperationsOnALiteralPattern) {
  constexpr auto v = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});  // 1101_x010
  static_assert(slice<5, 2>(v) == BitVector<4>::fromBits(0b0100, Unknown{0b0010}));
  static_assert(setSlice<6, 3>(v, BitVector<4>::fromBits(0b0001, Unknown{0b1000})) ==
                BitVector<8>::fromBits(0b1000'1010, Unknown{0b0100'0000}));
  static_assert(concat(BitVector<3>::fromBits(0b101), v) ==
                BitVector<11>::fromBits(0b101'1101'0010, Unknown{0b000'0000'1000}));
  static_assert(truncateB<4>(v) == BitVector<4>::fromBits(0b0010, Unknown{0b1000}));
  static_assert(split<3>(v).get<0>() == BitVector<5>::fromBits(0b11010, Unknown{0b00001}));
  static_assert(split<3>(v).get<1>() == BitVector<3>::fromBits(0b010));
  static_assert(replaceBit<7>(v, Bit(undefinedValue)) == BitVector<8>::fromBits(0b0101'0010, Unknown{0b1000'1000}));
  // Across a word boundary.
  constexpr auto wide = BitVector<130>::fromWords({0, 0x8000'0000'0000'0001ULL, 0b11},
                                                  BitVector<130>::UnknownWords{{0x8000'0000'0000'0000ULL, 0, 0}});
  static_assert(slice<65, 63>(wide) == BitVector<3>::fromBits(0b010, Unknown{0b001}));
  static_assert(slice<129, 127>(wide) == BitVector<3>::fromBits(0b111));
}

// --- Marking a whole vector: undefinedIf, unknownIf -------------------------------------------------------

template <std::size_t n>
constexpr bool markingAWholeVector() {
  const auto v = patterned<n>(5);
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
  return undefinedIf(false, v) == v && isUndefined(undefinedIf(true, v)) &&
         undefinedIf(true, v) == BitVector<n>(undefinedValue) &&
         undefinedIf(false, BitVector<n>(undefinedValue)) == BitVector<n>(undefinedValue) && unknownIf(false, v) == v &&
         holds(unknownIf(true, v), unknown);
}

TYPED_TEST(BitVectorWidth, MarkingAWholeVector) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(markingAWholeVector<n>());
  EXPECT_TRUE(markingAWholeVector<n>());
}

// --- Two-word storage ------------------------------------------------------------------------------------

// Every vector a stored word can hold comes back unchanged, the undefined one included, and its
// bits read as the vector's, or as all unknown for the undefined vector.
template <std::size_t n>
constexpr bool storedBitsRoundTrip() {
  const BitVector<n> samples[] = {BitVector<n>{},
                                  undefined<n>(),
                                  patterned<n>(1),
                                  patterned<n>(2),
                                  BitVector<n>::fromWords({detail::ones<n>()[0]}),
                                  BitVector<n>(undefinedValue)};
  for (const auto& v : samples) {
    const StoredBits<n> stored(v);
    if (stored.bits() != v || stored.holdsUndefined() != isUndefined(v)) return false;
    if (stored.knownOrUnknownBits() != (isUndefined(v) ? undefined<n>() : v)) return false;
    for (const auto& w : samples)
      if ((StoredBits<n>(w) == stored) != (w == v)) return false;
  }
  return true;
}

TEST(StoredBits, EveryWidthRoundTrips) {
  [&]<std::size_t... n>(std::index_sequence<n...>) {
    static_assert((storedBitsRoundTrip<n + 1>() && ...));
    EXPECT_TRUE((storedBitsRoundTrip<n + 1>() && ...));
  }(std::make_index_sequence<64>{});
  static_assert(sizeof(StoredBits<49>) == 16, "a stored word must fit two registers");
}

// --- Text ----------------------------------------------------------------------------------------------

std::string sixtyFourBitsEndingInOne() {
  std::string s;
  for (int group = 0; group < 15; ++group) s += "0000_";
  return s + "0001";
}

TEST(BitVectorText, PrintsWidthThenBitsMostSignificantFirst) {
  const struct {
    std::string printed, expected;
  } rows[] = {
      {PrintToString(BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000})), "8'b1101_x010"},
      {PrintToString(BitVector<5>::fromBits(0b10000, Unknown{0b00010})), "5'b1_00x0"},
      {PrintToString(BitVector<4>::fromBits(0b1111)), "4'b1111"},
      {PrintToString(BitVector<1>(undefined<1>())), "1'bx"},
      {PrintToString(BitVector<0>{}), "0'b"},
      {PrintToString(BitVector<66>::fromWords({1, 0b10}, BitVector<66>::UnknownWords{{0, 0b01}})),
       "66'b1x_" + sixtyFourBitsEndingInOne()},
      {PrintToString(BitVector<8>(undefinedValue)), "undefined"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.printed, r.expected);
}

TEST(BitVectorText, FailureMessagesUseThePrinter) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000}), BitVector<8>{}),
                          "8'b1101_x010");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(BitVector<8>(undefinedValue), BitVector<8>{}), "undefined");
}

TYPED_TEST(BitVectorWidth, TextRoundTrips) {
  constexpr std::size_t n = TypeParam::value;
  for (std::uint64_t seed = 0; seed < 4; ++seed) {
    const auto v = patterned<n>(seed);
    const std::string text = PrintToString(v);
    EXPECT_EQ(BitVector<n>::parse(text), v) << text;
    std::string plain;
    for (char c : text.substr(text.find('b') + 1))
      if (c != '_') plain += c;
    if (plain.rfind("0x", 0) == 0)  // refused as C's hexadecimal prefix
      EXPECT_THROW((void)BitVector<n>::parse(plain), std::invalid_argument) << plain;
    else
      EXPECT_EQ(BitVector<n>::parse(plain), v) << plain;
  }
}

TEST(BitVectorText, ParseAcceptsEachSpelling) {
  const auto expected = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});
  for (const char* text :
       {"1101x010", "1101X010", "1101_x010", "1_1_0_1_x_0_1_0", "8'b1101_x010", "8'B1101x010", "8'b1101x010"})
    EXPECT_EQ(BitVector<8>::parse(text), expected) << text;
  EXPECT_EQ(BitVector<0>::parse(""), BitVector<0>{});
  EXPECT_EQ(BitVector<0>::parse("0'b"), BitVector<0>{});
}

TEST(BitVectorText, ParseNamesTheOffendingCharacterAndItsPosition) {
  const struct {
    const char* text;
    const char* why;
  } rows[] = {
      {"1101x01z", "unexpected character: 'z' at position 7"},
      {" 1101x010", "unexpected character: ' ' at position 0"},
      {"8'b1101'x010", "unexpected character: ''' at position 7"},
      {"9'b1101x010", "the width prefix 9 is not the vector's width: '9' at position 0"},
      {"08a'b1101x010", "the width prefix is not a decimal number: 'a' at position 2"},
      {"'b1101x010", "the width prefix has no digits: ''' at position 0"},
      {"99999999999'b", "the width prefix is too large"},
      {"8'1101x010", "expected 'b', 'h' or 'd' after the width prefix: '1' at position 2"},
      {"8'", "expected 'b', 'h' or 'd' after the width prefix: end of text at position 2"},
      {"1101x0101", "more than 8 bits: '1' at position 8"},
      {"1101x01", "expected 8 bits, found 7: end of text at position 7"},
      {"8'b", "expected 8 bits, found 0: end of text at position 3"},
      {"", "expected 8 bits, found 0: end of text at position 0"},
      {"_1101x010", "a separator must stand between two bits: '_' at position 0"},
      {"8'b_1101x010", "a separator must stand between two bits: '_' at position 3"},
      {"1101__x010", "a separator must stand between two bits: '_' at position 5"},
      {"1101x010_", "a separator must stand between two bits: '_' at position 8"},
  };
  for (const auto& r : rows) {
    try {
      (void)BitVector<8>::parse(r.text);
      ADD_FAILURE() << "parsed \"" << r.text << '"';
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(r.why)) << r.text;
    }
  }
  EXPECT_THROW((void)BitVector<0>::parse("0"), std::invalid_argument);
}

TEST(BitVectorText, ParseMessageQuotesTheText) {
  try {
    (void)BitVector<8>::parse("1101x01z");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "BitVector<8>::parse: unexpected character: 'z' at position 7 of the 8-character text \"1101x01z\"");
  }
}

// --- Hexadecimal, decimal and undefined text ------------------------------------------------------

template <std::size_t n>
std::string streamedInHex(const BitVector<n>& v) {
  std::ostringstream os;
  os << std::hex << v;
  return os.str();
}

TEST(BitVectorText, PrintsHexadecimalUnderStdHex) {
  const struct {
    std::string printed, expected;
  } rows[] = {
      {streamedInHex(BitVector<49>::fromBits(0x1'D580'0000'0FFF)), "49'h1_d580_0000_0fff"},
      {streamedInHex(BitVector<8>::fromBits(0xA5, Unknown{0x0F})), "8'hax"},
      {streamedInHex(BitVector<8>::fromBits(0xA5, Unknown{0x01})), "8'haX"},
      // The top digit of five bits stands for bit 4 alone: unknown, it is all unknown.
      {streamedInHex(BitVector<5>::fromBits(0b10000, Unknown{0b00010})), "5'h1X"},
      {streamedInHex(BitVector<5>::fromBits(0, Unknown{0b10000})), "5'hx0"},
      {streamedInHex(undefined<1>()), "1'hx"},
      {streamedInHex(BitVector<0>{}), "0'h"},
      {streamedInHex(BitVector<66>::fromWords({1, 0b10}, BitVector<66>::UnknownWords{{0, 0b01}})),
       "66'hX_0000_0000_0000_0001"},
      {streamedInHex(BitVector<8>(undefinedValue)), "undefined"},
      {toString(BitVector<12>::fromBits(0xABC), Radix::hexadecimal), "12'habc"},
      {toString(BitVector<12>::fromBits(0xABC)), "12'b1010_1011_1100"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.printed, r.expected);
}

TEST(BitVectorText, ParseAcceptsEachHexadecimalAndDecimalSpelling) {
  const auto unknownLow = BitVector<8>::fromBits(0xA0, Unknown{0x0F});
  for (const char* text : {"8'hax", "8'hAX", "8'HaX", "8'ha_x", "008'hax"})
    EXPECT_EQ(BitVector<8>::parse(text), unknownLow) << text;
  for (const char* text : {"8'd210", "8'D210", "8'd0_2_10", "8'd00000210", "8'hd2", "8'b1101_0010"})
    EXPECT_EQ(BitVector<8>::parse(text), BitVector<8>::fromBits(210)) << text;
  EXPECT_EQ(BitVector<0>::parse("0'h"), BitVector<0>{});
  EXPECT_EQ(BitVector<0>::parse("0'd0"), BitVector<0>{});
  EXPECT_EQ(BitVector<1>::parse("1'hx"), undefined<1>());
  EXPECT_TRUE(isUndefined(BitVector<8>::parse("undefined")));
  EXPECT_TRUE(isUndefined(BitVector<0>::parse("undefined")));
}

TEST(BitVectorText, DecimalCarriesAcrossWords) {
  const struct {
    const char* text;
    BitVector<130>::Words value;
  } rows[] = {
      {"130'd0", {0, 0, 0}},
      {"130'd18446744073709551615", {~std::uint64_t{0}, 0, 0}},
      {"130'd18446744073709551616", {0, 1, 0}},
      {"130'd36893488147419103231", {~std::uint64_t{0}, 1, 0}},
      {"130'd1_000_000_000_000_000_000_000", {0x35c9'adc5'dea0'0000, 0x36, 0}},
      {"130'd340282366920938463463374607431768211456", {0, 0, 1}},
      {"130'd1361129467683753853853498429727072845823", {~std::uint64_t{0}, ~std::uint64_t{0}, 3}},
  };
  for (const auto& r : rows) EXPECT_EQ(BitVector<130>::parse(r.text), BitVector<130>::fromWords(r.value)) << r.text;
}

// Returns `v` with every digit that holds an unknown bit made all unknown: what its hexadecimal
// form keeps.
template <std::size_t n>
BitVector<n> wholeUnknownDigits(const BitVector<n>& v) {
  auto value = v.valueWords();
  auto unknown = v.unknownWords();
  for (std::size_t i = 0; i < n; ++i) {
    bool digitUnknown = false;
    for (std::size_t k = i / 4 * 4; k < i / 4 * 4 + 4 && k < n; ++k) digitUnknown |= isUndefined(v.bit(k));
    if (digitUnknown) unknown[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

template <class W>
class BitVectorTextWidth : public ::testing::Test {};
using TextWidths = ::testing::Types<sized::testing::Width<0>, sized::testing::Width<1>, sized::testing::Width<4>,
                                    sized::testing::Width<49>, sized::testing::Width<64>, sized::testing::Width<130>>;
TYPED_TEST_SUITE(BitVectorTextWidth, TextWidths, WidthName);

TYPED_TEST(BitVectorTextWidth, EveryFormReadsBackWhatItPrints) {
  constexpr std::size_t n = TypeParam::value;
  for (std::uint64_t seed = 0; seed < 4; ++seed) {
    const auto v = patterned<n>(seed);
    const std::string binary = toString(v), hex = streamedInHex(v);
    EXPECT_EQ(BitVector<n>::parse(binary), v) << binary;
    // A partly unknown digit prints as X and reads back as four unknown bits.
    const auto whole = wholeUnknownDigits(v);
    EXPECT_EQ(BitVector<n>::parse(hex), whole) << hex;
    EXPECT_EQ(BitVector<n>::parse(streamedInHex(whole)), whole) << streamedInHex(whole);
    const auto known = BitVector<n>::fromWords(v.valueWords());
    EXPECT_EQ(BitVector<n>::parse(streamedInHex(known)), known);
    if constexpr (n <= 64) {
      const std::string decimal = std::to_string(n) + "'d" + std::to_string(known.toUnsigned());
      EXPECT_EQ(BitVector<n>::parse(decimal), known) << decimal;
    }
  }
  const BitVector<n> none = undefinedValue;
  EXPECT_TRUE(isUndefined(BitVector<n>::parse(toString(none))));
  EXPECT_TRUE(isUndefined(BitVector<n>::parse(streamedInHex(none))));
}

#if defined(__cpp_lib_format)
TEST(BitVectorText, StdFormatGivesBothRadices) {
  const auto v = BitVector<8>::fromBits(0xA5, Unknown{0x0F});
  EXPECT_EQ(std::format("{} {:b} {:x}", v, v, v), "8'b1010_xxxx 8'b1010_xxxx 8'hax");
  EXPECT_EQ(std::format("{}{}", high, Bit(undefinedValue)), "1x");
  EXPECT_THROW((void)std::vformat("{:d}", std::make_format_args(v)), std::format_error);
}
#endif

}  // namespace
