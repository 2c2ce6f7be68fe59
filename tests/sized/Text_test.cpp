// SPDX-License-Identifier: MIT
// Text beyond binary and hexadecimal: the decimal form and its manipulator, the decimal x forms,
// parse in constant evaluation and the _bv literal, and parse's bounds on long texts: a message of
// bounded size, and time in proportion to the text.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using namespace sized;
using namespace sized::literals;

template <std::size_t n>
std::string decimalText(const BitVector<n>& v) {
  std::ostringstream os;
  os << decimal << v;
  return os.str();
}

TEST(DecimalText, PrintsTheNumberOrTheVerilogUnknowns) {
  EXPECT_EQ(decimalText(BitVector<8>::fromBits(165)), "8'd165");
  EXPECT_EQ(decimalText(BitVector<8>{}), "8'd0");
  EXPECT_EQ(decimalText(BitVector<0>{}), "0'd0");
  EXPECT_EQ(decimalText(BitVector<1>::fromBits(1)), "1'd1");
  EXPECT_EQ(decimalText(BitVector<8>::fromBits(0, Unknown{0xFF})), "8'dx");
  EXPECT_EQ(decimalText(BitVector<8>::fromBits(0xA0, Unknown{0x0F})), "8'dX");
  EXPECT_EQ(decimalText(BitVector<130>::fromWords({}, BitVector<130>::UnknownWords{{0, 0, 2}})), "130'dX");
  EXPECT_EQ(decimalText(BitVector<8>(undefinedValue)), "undefined");
  EXPECT_EQ(decimalText(BitVector<64>::fromBits(~std::uint64_t{0})), "64'd18446744073709551615");
  // Nine digits a step: zeros inside a step and at its edges.
  EXPECT_EQ(decimalText(BitVector<64>::fromBits(1'000'000'000)), "64'd1000000000");
  EXPECT_EQ(decimalText(BitVector<64>::fromBits(1'000'000'000'000'000'001)), "64'd1000000000000000001");
  EXPECT_EQ(decimalText(BitVector<65>::fromWords({0, 1})), "65'd18446744073709551616");
  EXPECT_EQ(decimalText(BitVector<130>::fromWords({~0ULL, ~0ULL, 3})), "130'd1361129467683753853853498429727072845823");
  EXPECT_EQ(toString(BitVector<8>::fromBits(165), Radix::decimal), "8'd165");
}

// Every 12-bit number prints as std::to_string does and reads back.
TEST(DecimalText, EveryTwelveBitNumberRoundTrips) {
  for (std::uint64_t k = 0; k < 4096; ++k) {
    const auto v = BitVector<12>::fromBits(k);
    const std::string text = toString(v, Radix::decimal);
    ASSERT_EQ(text, "12'd" + std::to_string(k));
    ASSERT_EQ(BitVector<12>::parse(text), v) << text;
  }
}

TEST(DecimalText, WideNumbersRoundTrip) {
  std::uint64_t h = 0x9E37'79B9'7F4A'7C15;
  for (int i = 0; i < 200; ++i) {
    BitVector<1000>::Words w{};
    for (auto& word : w) word = h = h * 6364136223846793005ULL + 1442695040888963407ULL;
    w.back() &= (std::uint64_t{1} << (1000 % 64)) - 1;
    if (i % 2 == 0)
      for (std::size_t k = 0; k < w.size(); k += 2) w[k] = 0;  // runs of zero words
    const auto v = BitVector<1000>::fromWords(w);
    ASSERT_EQ(BitVector<1000>::parse(toString(v, Radix::decimal)), v);
  }
}

// Past 32 words the digits are written half by half, split at powers 10^(19 * 2^k): runs of zeros
// and of nines that end on either side of a split, and a power of ten at each split, read back to
// their own text.
TEST(DecimalText, NumbersSplitAtPowersOfTenKeepEveryDigit) {
  constexpr std::size_t n = 9000;  // 2,709 digits: splits at 1,216 and 608 digits and below
  std::vector<std::string> numbers;
  for (const std::size_t k : {608, 1216, 2432}) {
    for (const std::size_t d : {k - 1, k, k + 1}) {
      numbers.push_back("1" + std::string(d, '0'));
      numbers.push_back(std::string(d, '9'));
      numbers.push_back("7" + std::string(d / 2, '0') + "3" + std::string(d - d / 2, '0') + "1");
    }
  }
  std::uint64_t h = 0x9E37'79B9'7F4A'7C15;
  std::string mixed = "5";
  for (int i = 0; i < 2699; ++i) mixed += static_cast<char>('0' + (h = h * 6364136223846793005ULL + 1) % 10);
  numbers.push_back(mixed);
  for (const auto& digits : numbers) {
    const std::string text = std::to_string(n) + "'d" + digits;
    EXPECT_EQ(toString(BitVector<n>::parse(text), Radix::decimal), text) << digits.size() << " digits";
  }
}

// Leading zeros cost nothing; a number that outgrows the width fails at the digit that makes it
// too large, wherever that digit falls among the steps of nineteen.
TEST(DecimalText, LongNumbersFailAtTheirFirstDigitTooMany) {
  EXPECT_EQ(BitVector<8>::parse("8'd" + std::string(40, '0') + "255"), BitVector<8>::fromBits(255));
  for (const std::size_t zeros : {0, 5, 8, 9, 17, 18, 19, 37, 38, 40}) {
    const std::string text = "64'd" + std::string(zeros, '0') + "18446744073709551615";
    EXPECT_EQ(BitVector<64>::parse(text), BitVector<64>::fromBits(~std::uint64_t{0})) << text;
    try {
      (void)BitVector<64>::parse(text + "0");
      ADD_FAILURE() << text << "0 accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("does not fit in the width (64 bits): '0' at position " +
                                           std::to_string(text.size())),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(BitVector<64>::parse("64'd1_8446_7440_7370_9551_615"), BitVector<64>::fromBits(~std::uint64_t{0}));
}

// The manipulator sticks until std::hex or sized::binary; integers print as they did.
TEST(DecimalText, TheManipulator) {
  const auto v = BitVector<8>::fromBits(165);
  std::ostringstream os;
  os << decimal << v << ' ' << 10 << ' ' << v << ' ' << std::hex << v << ' ' << decimal << v << ' ' << binary << v
     << ' ' << 10;
  EXPECT_EQ(os.str(), "8'd165 10 8'd165 8'ha5 8'd165 8'b1010_0101 10");
  std::ostringstream fresh;
  fresh << v;
  EXPECT_EQ(fresh.str(), "8'b1010_0101");  // a stream of its own
}

// n'dx and n'dX are every bit unknown; an x beside other digits is an error.
TEST(DecimalText, TheUnknownForms) {
  for (const std::string_view text : {"8'dx", "8'dX", "8'Dx", "8'DX"})
    EXPECT_EQ(BitVector<8>::parse(text), undefined<8>()) << text;
  EXPECT_EQ(BitVector<130>::parse("130'dx"), undefined<130>());
  EXPECT_EQ(BitVector<0>::parse("0'dx"), BitVector<0>{});
  for (const std::string_view text : {"8'dxx", "8'd1x", "8'dx1", "8'dx_x", "8'd_x", "8'dx_"})
    EXPECT_THROW((void)BitVector<8>::parse(text), std::invalid_argument) << text;
}

// parse in constant evaluation, and the literal whose width comes from its text.
TEST(CompileTimeText, ParseAndTheLiteral) {
  static_assert(BitVector<8>::parse("8'b1010_xxxx") == BitVector<8>::fromBits(0xA0, Unknown{0x0F}));
  static_assert(BitVector<49>::parse("49'h1_d580_0000_0fff") == BitVector<49>::fromBits(0x1'D580'0000'0FFF));
  static_assert(BitVector<130>::parse("130'd1361129467683753853853498429727072845823") ==
                BitVector<130>::fromWords({~0ULL, ~0ULL, 3}));
  static_assert(isUndefined(BitVector<4>::parse("undefined")));

  static_assert(std::is_same_v<decltype("8'b1010_xxxx"_bv), BitVector<8>>);
  static_assert(std::is_same_v<decltype("49'h1_d580_0000_0fff"_bv), BitVector<49>>);
  static_assert(std::is_same_v<decltype("10x1"_bv), BitVector<4>>);
  static_assert(std::is_same_v<decltype("1_0x1_1"_bv), BitVector<5>>);
  static_assert(std::is_same_v<decltype("0'b"_bv), BitVector<0>>);
  static_assert("8'b1010_xxxx"_bv == BitVector<8>::fromBits(0xA0, Unknown{0x0F}));
  static_assert("49'h1_d580_0000_0fff"_bv == BitVector<49>::fromBits(0x1'D580'0000'0FFF));
  static_assert("8'hax"_bv == BitVector<8>::fromBits(0xA0, Unknown{0x0F}));
  static_assert("8'd165"_bv == BitVector<8>::fromBits(165));
  static_assert("8'dX"_bv == undefined<8>());
  static_assert("10x1"_bv == BitVector<4>::fromBits(0b1001, Unknown{0b0010}));
  // Bare digits are bits as a simulator writes them, z too, and C's 0x is no prefix to them.
  static_assert("0x1z"_bv == BitVector<4>::fromBits(0b0010, Unknown{0b0101}));
  static_assert("130'd1361129467683753853853498429727072845823"_bv == BitVector<130>::fromWords({~0ULL, ~0ULL, 3}));
  // The same at run time: the literal is the vector parse gives.
  EXPECT_EQ("8'b1010_xxxx"_bv, BitVector<8>::parse("8'b1010_xxxx"));
}

std::string parseError(std::string_view text) {
  try {
    (void)BitVector<8>::parse(text);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "accepted";
}

// The message quotes a short text whole and a long one around the offending character, with its
// length and its control characters escaped, so that it stays short whatever the input.
TEST(ParseMessage, QuotesABoundedExcerpt) {
  EXPECT_EQ(parseError("1101y010"),
            "BitVector<8>::parse: unexpected character: 'y' at position 4 of the 8-character text \"1101y010\"");
  const std::string head(40, '1'), tail(40, '0');
  EXPECT_EQ(
      parseError(head + "\n" + tail),
      "BitVector<8>::parse: more digits than the width holds (8 bits): '1' at position 8 of the 81-character text "
      "\"111111111111111111111111111111111...\"");
  EXPECT_EQ(parseError("8'b" + std::string(61, '_')),
            "BitVector<8>::parse: a separator must stand between two digits: '_' at position 3 of the 64-character "
            "text \"8'b_____________________________________________________________\"");

  // Ten million characters, the fault in the middle: the excerpt is 24 characters on either side.
  const std::string huge = "8'd" + std::string(5'000'000, '0') + "\x01" + std::string(5'000'000, '\n');
  const std::string what = parseError(huge);
  EXPECT_EQ(
      what,
      "BitVector<8>::parse: unexpected character: '\\x01' at position 5000003 of the 10000004-character "
      "text \"...000000000000000000000000\\x01" +
          [] {
            std::string newlines;
            for (int i = 0; i < 24; ++i) newlines += "\\x0a";
            return newlines;
          }() +
          "...\"");
}

// One pass over the text: 2^18 binary digits, 2^16 hexadecimal ones, every bit where it belongs.
TEST(ParseLongText, EveryDigitInItsPlace) {
  constexpr std::size_t n = std::size_t{1} << 18;
  std::string bits(n, '0'), hex(n / 4, '0');
  for (std::size_t k = 0; k < n; k += 997) bits[n - 1 - k] = '1';
  for (std::size_t d = 0; d < n / 4; d += 331) hex[n / 4 - 1 - d] = d % 2 == 0 ? 'x' : 'c';
  const auto fromBits = BitVector<n>::parse(bits);
  const auto fromHex = BitVector<n>::parse(std::to_string(n) + "'h" + hex);
  BitVector<n>::Words value{}, unknown{}, hexValue{};
  for (std::size_t k = 0; k < n; k += 997) value[k / 64] |= std::uint64_t{1} << (k % 64);
  for (std::size_t d = 0; d < n / 4; d += 331)
    (d % 2 == 0 ? unknown : hexValue)[4 * d / 64] |= (d % 2 == 0 ? std::uint64_t{0xF} : std::uint64_t{0xC})
                                                     << (4 * d % 64);
  EXPECT_EQ(fromBits.valueWords(), value);
  EXPECT_EQ(fromHex.valueWords(), hexValue);
  EXPECT_EQ(fromHex.unknownWords(), unknown);
}

}  // namespace
