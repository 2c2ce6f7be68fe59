// SPDX-License-Identifier: MIT
// BitVector: text.
#include <sized/BitVector.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/bridges/Format.hpp>

#include "BitModel.hpp"
#include "BitVectorWidth.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace sized;
using sized::testing::BitVectorWidth;
using sized::testing::holds;
using sized::testing::patterned;
using sized::testing::SweptWidths;
using sized::testing::WidthName;
using ::testing::HasSubstr;
using ::testing::PrintToString;

// Checks the text form of bit vectors in both directions: what the printer writes in binary and
// hexadecimal, and what parse accepts, refuses and says when it refuses. Fixed tables pin exact
// spellings and messages, while the typed tests print patterned vectors of many widths and parse
// the text back. Two helpers feed these tests: one streams a vector under std::hex, the other
// turns a parse into either a number or the message it threw, so that one table can cover several
// widths.
TYPED_TEST_SUITE(BitVectorWidth, SweptWidths, WidthName);

// --- Text ----------------------------------------------------------------------------------------------

std::string sixtyFourBitsEndingInOne() {
  // Fifteen groups of four zeros and a last 0001 make 64 digits, the low word of the 66-bit row in
  // the next test.
  std::string s;
  for (int group = 0; group < 15; ++group) s += "0000_";
  return s + "0001";
}

TEST(BitVectorText, PrintsWidthThenBitsMostSignificantFirst) {
  // Groups of four are counted from bit 0, so the top group may be short: five bits print as
  // 1_00x0. Words are given least significant first. In the 66-bit row the second word has value
  // 0b10 and unknown 0b01, so bit 65 prints as 1 and bit 64 as x, ahead of the 64 digits of the
  // first word. A vector that is undefined as a whole prints as a word, without a width.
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
  // The macro passes only if its statement raises exactly one non-fatal failure whose message
  // contains the given text, so the inner EXPECT_EQ has to fail.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000}), BitVector<8>{}),
                          "8'b1101_x010");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(BitVector<8>(undefinedValue), BitVector<8>{}), "undefined");
}

TYPED_TEST(BitVectorWidth, TextRoundTrips) {
  // The round trip is made twice for each pattern: with the text as printed, then with its digits
  // alone.
  constexpr std::size_t n = TypeParam::value;
  for (std::uint64_t seed = 0; seed < 4; ++seed) {
    const auto v = patterned<n>(seed);
    const std::string text = PrintToString(v);
    EXPECT_EQ(BitVector<n>::parse(text), v) << text;
    std::string plain;
    // Skips past the radix letter and drops the separators: 8'b1101_x010 becomes 1101x010. At
    // width 0 the text is 0'b, which leaves the empty string, and that parses as the empty vector.
    for (char c : text.substr(text.find('b') + 1))
      if (c != '_') plain += c;
    EXPECT_EQ(BitVector<n>::parse(plain), v) << plain;  // bare bits, even those that begin 0x
  }
}

TEST(BitVectorText, ParseAcceptsEachSpelling) {
  // Both z and x, in either case, read as an unknown bit. The prefix and the separators are
  // optional and separators need not fall every four digits, so every spelling below gives this
  // one value.
  const auto expected = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});
  for (const char* text : {"1101x010", "1101X010", "1101z010", "1101Z010", "1101_x010", "1_1_0_1_x_0_1_0",
                           "8'b1101_x010", "8'B1101x010", "8'b1101x010"})
    EXPECT_EQ(BitVector<8>::parse(text), expected) << text;
  // A vector of no bits needs exactly no digits, so the empty text is complete here, though it is
  // too short for width 8.
  EXPECT_EQ(BitVector<0>::parse(""), BitVector<0>{});
  EXPECT_EQ(BitVector<0>::parse("0'b"), BitVector<0>{});
}

TEST(BitVectorText, ParseNamesTheOffendingCharacterAndItsPosition) {
  // Positions count from 0 over the whole text, prefix and separators included: in 8'b1101x01z the
  // z is the eighth digit but stands at position 10. A text that ends too soon reports its length
  // as the position. In the row for 9'b the number in parentheses is the width the text claims,
  // not the 8 of the vector.
  const struct {
    const char* text;
    const char* why;
  } rows[] = {
      {"1101x01y", "unexpected character: 'y' at position 7"},
      {"8'b1101x01z", "unexpected character: 'z' at position 10"},
      {" 1101x010", "unexpected character: ' ' at position 0"},
      {"8'b1101'x010", "unexpected character: ''' at position 7"},
      {"9'b1101x010", "the width prefix is not the vector's width (9): '9' at position 0"},
      {"08a'b1101x010", "the width prefix is not a decimal number: 'a' at position 2"},
      {"'b1101x010", "the width prefix has no digits: ''' at position 0"},
      {"99999999999'b", "the width prefix is too large"},
      {"8'1101x010", "expected 'b', 'h' or 'd' after the width prefix: '1' at position 2"},
      {"8'", "expected 'b', 'h' or 'd' after the width prefix: end of text at position 2"},
      {"1101x0101", "more digits than the width holds (8 bits): '1' at position 8"},
      {"1101x01", "fewer digits than the width needs (8 bits, found 7): end of text at position 7"},
      {"8'b", "fewer digits than the width needs (8 bits, found 0): end of text at position 3"},
      {"", "fewer digits than the width needs (8 bits, found 0): end of text at position 0"},
      {"_1101x010", "a separator must stand between two digits: '_' at position 0"},
      {"8'b_1101x010", "a separator must stand between two digits: '_' at position 3"},
      {"1101__x010", "a separator must stand between two digits: '_' at position 5"},
      {"1101x010_", "a separator must stand between two digits: '_' at position 8"},
  };
  for (const auto& r : rows) {
    try {
      (void)BitVector<8>::parse(r.text);
      // Reached only if parse returns. It records the failure without leaving the loop, so the
      // remaining rows are still checked.
      ADD_FAILURE() << "parsed \"" << r.text << '"';
    } catch (const std::invalid_argument& e) {
      // Only a part is compared, since the full message also names the type and quotes the text,
      // which the test of the whole message pins once.
      EXPECT_THAT(e.what(), HasSubstr(r.why)) << r.text;
    }
  }
  // At width 0 even a single digit is one too many.
  EXPECT_THROW((void)BitVector<0>::parse("0"), std::invalid_argument);
}

TEST(BitVectorText, ParseMessageQuotesTheText) {
  try {
    (void)BitVector<8>::parse("1101x01y");
    // Without this the test would pass silently if parse accepted the text, as the comparison
    // stands in the handler.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "BitVector<8>::parse: unexpected character: 'y' at position 7 of the 8-character text \"1101x01y\"");
  }
}

// What parse makes of a text, as a number with no unknown bit (up to 64 bits), or the message it
// throws.
struct Parsed {
  // Empty when the parse succeeded.
  std::string error;
  // Stays 0 after a failed parse and for vectors wider than 64 bits.
  std::uint64_t value = 0;
};
template <std::size_t n>
Parsed parsed(std::string_view text) {
  try {
    const BitVector<n> v = BitVector<n>::parse(text);
    // Only vectors of up to 64 bits are turned into a number. One with unknown bits gives all ones
    // instead, a value that no vector narrower than 64 bits can hold, so it can't pass for an
    // expected number there.
    if constexpr (n <= 64)
      return {{}, !v.hasUnknownBits() ? v.toUnsigned() : ~std::uint64_t{0}};
    else
      return {};
  } catch (const std::invalid_argument& e) {
    return {e.what()};
  }
}

// The number of digits decides: 0x10 is four bit digits, and so a value at width 4, but at width 8
// it is taken for C's sixteen and refused.
TEST(BitVectorText, BareDigitsThatLookLikeCAreBitsOnlyWhenTheyAreTheWidth) {
  // n digits of 0, 1, x, X, z, Z are those bits, whatever their first two are.
  EXPECT_EQ(BitVector<4>::parse("0x10"), BitVector<4>::fromBits(0b0010, Unknown{0b0100}));
  EXPECT_EQ(BitVector<4>::parse("0z10"), BitVector<4>::fromBits(0b0010, Unknown{0b0100}));
  // From the top the digits are 0, X, 1, Z: bit 1 is set and bits 2 and 0 are unknown.
  EXPECT_EQ(BitVector<4>::parse("0X1Z"), BitVector<4>::fromBits(0b0010, Unknown{0b0101}));
  // Without the separator these are eight digits, 0x10z1z0: bits 5 and 2 are set, and bits 6, 3
  // and 1 are unknown.
  EXPECT_EQ(BitVector<8>::parse("0x10_z1z0"), BitVector<8>::fromBits(0b0010'0100, Unknown{0b0100'1010}));
  EXPECT_EQ(BitVector<2>::parse("0x"), BitVector<2>::fromBits(0, Unknown{0b01}));

  // Any other such text is C's number, refused; the hint is that number as the vector's text, when
  // it fits: it must then read back as the number.
  const struct {
    // A pointer to one instance of the template, so that rows of different widths can share a
    // table.
    Parsed (*parse)(std::string_view);
    const char* text;
    const char* hint;  // empty: none
  } rows[] = {
      {parsed<8>, "0x10", "8'h10"},
      {parsed<8>, "0XA5", "8'ha5"},
      {parsed<8>, "0x5", "8'h05"},
      {parsed<8>, "0x0", "8'h00"},
      {parsed<8>, "0x00ff", "8'hff"},
      {parsed<8>, "0b101", "8'b00000101"},
      {parsed<8>, "0B1111_0000", "8'b11110000"},
      {parsed<12>, "0x10", "12'h010"},
      {parsed<6>, "0x3f", "6'h3f"},  // the top digit spells two bits
      {parsed<64>, "0xffffffffffffffff", "64'hffffffffffffffff"},
      {parsed<3>, "0b0101", "3'b101"},
      // b is no bit, and a stray separator no place for one: refused at four digits too.
      {parsed<4>, "0b10", "4'b0010"},
      {parsed<4>, "0x1_", "4'h1"},
      // No number that fits, or none at all.
      {parsed<4>, "0x1F", ""},
      {parsed<6>, "0x40", ""},
      {parsed<8>, "0x1ff", ""},
      {parsed<8>, "0b1_0000_0000", ""},
      {parsed<8>, "0x", ""},
      {parsed<8>, "0xg1", ""},
      {parsed<8>, "0x1x", ""},
      {parsed<8>, "0b102", ""},
      {parsed<0>, "0x0", ""},
      {parsed<65>, "0b1", ""},  // a hint of more than 64 digits would swamp the message
  };
  for (const auto& r : rows) {
    const std::string_view text = r.text;
    const std::string hint = r.hint;
    // The character after the leading 0 is the one reported, always at position 1. The final space
    // keeps a message about position 10 or later from matching.
    const std::string expected = std::string("a C-style prefix; write the width, a tick and the radix letter") +
                                 (hint.empty() ? "" : ", as in " + hint) + ": '" + text[1] + "' at position 1 ";
    EXPECT_THAT(r.parse(text).error, HasSubstr(expected)) << text;
    // Rows without a hint must stop here: 0x leaves no digits below, and std::stoull throws when
    // it finds none.
    if (hint.empty()) continue;
    // The hint goes through the same parse, so it has to be valid text for that very width.
    const Parsed back = r.parse(hint);
    EXPECT_EQ(back.error, "") << hint;
    std::string digits;
    // std::stoull stops at the first character that is no digit, so the separators must go:
    // 1111_0000 would otherwise read as 15 instead of 240.
    for (const char c : text.substr(2))
      if (c != '_') digits += c;
    EXPECT_EQ(back.value, std::stoull(digits, nullptr, text[1] == 'x' || text[1] == 'X' ? 16 : 2)) << hint;
  }
}

// --- Hexadecimal, decimal and undefined text ------------------------------------------------------

template <std::size_t n>
std::string streamedInHex(const BitVector<n>& v) {
  // A new stream for each call keeps the std::hex setting, which lasts on a stream, from reaching
  // other output.
  std::ostringstream os;
  os << std::hex << v;
  return os.str();
}

TEST(BitVectorText, PrintsHexadecimalUnderStdHex) {
  // A digit whose bits are all unknown prints as x, and one with only some unknown as X. With
  // value 0xA5, unknown bits 0x0F give ax, while 0x01 gives aX, and the known bits of that digit
  // are lost from the text. In the 66-bit row the top digit covers bits 65 and 64, of which only
  // bit 64 is unknown, hence X.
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
  // A hexadecimal x or X reads as four unknown bits. The case of digits and radix letter is free,
  // and the width may have leading zeros.
  const auto unknownLow = BitVector<8>::fromBits(0xA0, Unknown{0x0F});
  for (const char* text : {"8'hax", "8'hAX", "8'HaX", "8'ha_x", "008'hax"})
    EXPECT_EQ(BitVector<8>::parse(text), unknownLow) << text;
  // Decimal digits are not tied to the width as binary ones are, so leading zeros are accepted.
  // 210 is 0xd2, or 1101_0010.
  for (const char* text : {"8'd210", "8'D210", "8'd0_2_10", "8'd00000210", "8'hd2", "8'b1101_0010"})
    EXPECT_EQ(BitVector<8>::parse(text), BitVector<8>::fromBits(210)) << text;
  EXPECT_EQ(BitVector<0>::parse("0'h"), BitVector<0>{});
  EXPECT_EQ(BitVector<0>::parse("0'd0"), BitVector<0>{});
  EXPECT_EQ(BitVector<1>::parse("1'hx"), undefined<1>());
  // The word carries no width, so it reads back at any width tested here, 0 included.
  EXPECT_TRUE(isUndefined(BitVector<8>::parse("undefined")));
  EXPECT_TRUE(isUndefined(BitVector<0>::parse("undefined")));
}

TEST(BitVectorText, DecimalCarriesAcrossWords) {
  // The rows sit on word edges: 2^64 - 1 fills the first word, 2^64 moves into the second, 2^65 -
  // 1 fills the first and sets one bit above it, and 2^128 reaches the third. The last row is
  // 2^130 - 1, the largest value of 130 bits, which leaves 3 in the top word.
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
  // The value words are passed on as they are: value bits under unknown ones take no part in
  // equality.
  auto value = v.valueWords();
  auto unknown = v.unknownWords();
  for (std::size_t i = 0; i < n; ++i) {
    bool digitUnknown = false;
    // Looks at the four bits of the digit that holds bit i, so i = 6 covers bits 4 to 7. The test
    // against n cuts the top digit short when n is no multiple of 4: at width 49 it is bit 48
    // alone.
    for (std::size_t k = i / 4 * 4; k < i / 4 * 4 + 4 && k < n; ++k) digitUnknown |= isUndefined(v.bit(k));
    if (digitUnknown) unknown[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

// An empty fixture, there only to carry the width as a type. Of the widths below, 49 and 130 end
// in a top digit of one and two bits, and 130 also takes three words.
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
    // Drops the unknown bits but keeps the value words, so each hexadecimal digit is exact and the
    // decimal form, which is built from a plain number, can be tried as well.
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
// Compiled only where the standard library offers std::format.
TEST(BitVectorText, StdFormatGivesBothRadices) {
  const auto v = BitVector<8>::fromBits(0xA5, Unknown{0x0F});
  EXPECT_EQ(std::format("{} {:b} {:x}", v, v, v), "8'b1010_xxxx 8'b1010_xxxx 8'hax");
  EXPECT_EQ(std::format("{}{}", high, Bit(undefinedValue)), "1x");
  // std::format checks its format string at compile time, so a refused specifier would not build.
  // std::vformat checks it at run time and throws.
  EXPECT_THROW((void)std::vformat("{:d}", std::make_format_args(v)), std::format_error);
}
#endif

}  // namespace
