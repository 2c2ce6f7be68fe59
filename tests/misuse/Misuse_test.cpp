// SPDX-License-Identifier: MIT
// Every way the outside input of a public function can be wrong, and the error it gives: the text
// parser, Signed<n> from an integer, BitVector<n>::fromBits / fromWords and BitVector<n>::bit, the
// width arithmetic given run-time widths, and Either read as the alternative it does not hold.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace sized;

// --- BitVector<n>::parse ------------------------------------------------------------------------

struct BadText {
  // A view, not a C string, because one case has a NUL byte in the middle of its text.
  std::string_view text;
  // Searched for inside the message, so a row may give only the start of a long reason, as the
  // later "a C-style prefix" rows do.
  std::string_view reason;
  std::string_view offending;  // as the message quotes it: 'c' or end of text
  // Counted from 0 over the whole text, width prefix and separators included. For "end of text" it
  // equals the text's length.
  std::size_t position;
};

// Passes only if parse throws std::invalid_argument with both the reason and the place in its
// message. An exception of an unrelated type isn't caught here and fails the whole test.
template <std::size_t n>
void expectRejected(const BadText& c) {
  SCOPED_TRACE(::testing::Message() << "BitVector<" << n << ">::parse(\"" << c.text << "\")");
  try {
    (void)BitVector<n>::parse(c.text);
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    // The space after the number is part of the match: without it, an expected position 1 would
    // also be found in "at position 10".
    EXPECT_NE(what.find(std::string(c.offending) + " at position " + std::to_string(c.position) + " "),
              std::string::npos)
        << what;
  }
}

TEST(ParseRejects, EachWayTheTextCanBeWrong) {
  using namespace std::string_view_literals;
  // The position is that of the first character at which the text can no longer be right. In
  // "8'd256" the digits 25 still fit in 8 bits and the 6 makes 256, over 255, so the error is at
  // position 5. The NUL and \xff literals are split in two because the digits 010 would otherwise
  // be read as part of the escape, and the sv suffix keeps the bytes after the NUL.
  const BadText cases[] = {
      {"", "fewer digits than the width needs (8 bits, found 0)", "end of text", 0},
      {"1101x01", "fewer digits than the width needs (8 bits, found 7)", "end of text", 7},
      {"1101x0101", "more digits than the width holds (8 bits)", "'1'", 8},
      {"1101y010", "unexpected character", "'y'", 4},
      {"1101 010", "unexpected character", "' '", 4},
      {"8'b1101'010", "unexpected character", "'''", 7},
      {"1101\0"
       "010"sv,
       "unexpected character", "'\\x00'", 4},
      {"1101\xff"
       "010"sv,
       "unexpected character", "'\\xff'", 4},
      {"_1101x010", "a separator must stand between two digits", "'_'", 0},
      {"1101__x010", "a separator must stand between two digits", "'_'", 5},
      {"1101x010_", "a separator must stand between two digits", "'_'", 8},
      {"8'b_11010010", "a separator must stand between two digits", "'_'", 3},
      {"'b11010010", "the width prefix has no digits", "'''", 0},
      {"8a'b11010010", "the width prefix is not a decimal number", "'a'", 1},
      {"-8'b11010010", "the width prefix is not a decimal number", "'-'", 0},
      {"9'b110100101", "the width prefix is not the vector's width (9)", "'9'", 0},
      {"99999999999'b1", "the width prefix is too large", "'9'", 9},
      {"8'11010010", "expected 'b', 'h' or 'd' after the width prefix", "'1'", 2},
      {"8'o322", "expected 'b', 'h' or 'd' after the width prefix", "'o'", 2},
      {"8'", "expected 'b', 'h' or 'd' after the width prefix", "end of text", 2},
      {"8'b", "fewer digits than the width needs (8 bits, found 0)", "end of text", 3},
      {"8'b1101x01a", "unexpected character", "'a'", 10},
      {"Undefined", "unexpected character", "'U'", 0},
      {"undefined_", "unexpected character", "'u'", 0},
      // Hexadecimal: every bit spelled, so two digits for eight bits.
      {"8'hd", "fewer digits than the width needs (2 digits, found 1)", "end of text", 4},
      {"8'hd2f", "more digits than the width holds (2 digits)", "'f'", 5},
      {"8'hdg", "unexpected character", "'g'", 4},
      {"8'h_d2", "a separator must stand between two digits", "'_'", 3},
      {"8'hd2_", "a separator must stand between two digits", "'_'", 5},
      {"8'h", "fewer digits than the width needs (2 digits, found 0)", "end of text", 3},
      // Decimal: known bits only, and a number that fits.
      {"8'd256", "the number does not fit in the width (8 bits)", "'6'", 5},
      {"8'd1000", "the number does not fit in the width (8 bits)", "'0'", 6},
      {"8'd2x", "a decimal number with unknown bits is a single x or X", "'x'", 4},
      {"8'dx2", "a decimal number with unknown bits is a single x or X", "'2'", 4},
      {"8'dxX", "a decimal number with unknown bits is a single x or X", "'X'", 4},
      // Bare digits that begin as C writes a number and are not 8 bits: that number, refused.
      {"0x10", "a C-style prefix; write the width, a tick and the radix letter, as in 8'h10", "'x'", 1},
      {"0b101101", "a C-style prefix", "'b'", 1},
      {"0xa5", "a C-style prefix", "'x'", 1},
      {"0B10", "a C-style prefix", "'B'", 1},
      {"8'd2a", "unexpected character", "'a'", 4},
      {"8'd", "expected a decimal number", "end of text", 3},
      {"8'd_1", "a separator must stand between two digits", "'_'", 3},
  };
  for (const BadText& c : cases) expectRejected<8>(c);
}

TEST(ParseRejects, WidthsWithoutWholeWords) {
  // With no bits to fill, the first digit is already one too many. A misplaced separator is still
  // reported as such, as the "_" case below shows.
  expectRejected<0>({"0", "more digits than the width holds (0 bits)", "'0'", 0});
  expectRejected<0>({"0'b1", "more digits than the width holds (0 bits)", "'1'", 3});
  expectRejected<0>({"_", "a separator must stand between two digits", "'_'", 0});
  // 64 ones fill a whole word and still leave bit 64 unspelled, so the text ends one digit short.
  expectRejected<65>({std::string_view("1111111111111111111111111111111111111111111111111111111111111111"),
                      "fewer digits than the width needs (65 bits, found 64)", "end of text", 64});
  expectRejected<65>({"64'b0", "the width prefix is not the vector's width (64)", "'6'", 0});
  // The top hexadecimal digit spells only the bits below the width: one bit at 49, three at 7.
  expectRejected<49>({"49'h2_0000_0000_0000", "the digit has bits above the vector's width", "'2'", 4});
  // Two hexadecimal digits spell 8 bits, one more than the width. The first may therefore be at
  // most 7; 8 is binary 1000 and would set bit 7.
  expectRejected<7>({"7'h80", "the digit has bits above the vector's width", "'8'", 3});
  expectRejected<0>({"0'h0", "more digits than the width holds (0 digits)", "'0'", 3});
  expectRejected<0>({"0'd1", "the number does not fit in the width (0 bits)", "'1'", 3});
  // The number is 2^64, one more than 64 bits hold. Its first 19 digits fit, so the error falls on
  // the last digit, at position 23 after the four characters of the prefix.
  expectRejected<64>({"64'd18446744073709551616", "the number does not fit in the width (64 bits)", "'6'", 23});
  // This is 2^130, the same edge for a value wider than one 64-bit word; again only the last of
  // its 40 digits goes over.
  expectRejected<130>(
      {"130'd1361129467683753853853498429727072845824", "the number does not fit in the width (130 bits)", "'4'", 44});
}

// --- Signed<n> from an integer ------------------------------------------------------------------

// For the narrow widths every integer near the range is tried: accepted exactly inside it.
template <std::size_t n>
void expectRangeExactly() {
  // The span reaches past both ends of the widest range tried here, 6 bits with -32..31. For 4
  // bits, the 16 integers -8..7 must be accepted and the other 125 must throw.
  for (int v = -70; v <= 70; ++v) {
    const bool inside = v >= Signed<n>::min && v <= Signed<n>::max;
    if (inside)
      EXPECT_EQ(Signed<n>{v}.value(), v) << "Signed<" << n << ">{" << v << "}";
    else
      EXPECT_THROW((void)Signed<n>{v}, std::out_of_range) << "Signed<" << n << ">{" << v << "}";
  }
}

TEST(SignedFromInteger, NarrowWidthsAcceptExactlyTheirRange) {
  expectRangeExactly<1>();
  expectRangeExactly<2>();
  expectRangeExactly<4>();
  expectRangeExactly<6>();
}

// For widths too large to try every integer: both ends must be accepted and their outer neighbours
// refused.
template <std::size_t n>
void expectEdges() {
  SCOPED_TRACE(n);
  EXPECT_EQ(Signed<n>{Signed<n>::min}.value(), Signed<n>::min);
  EXPECT_EQ(Signed<n>{Signed<n>::max}.value(), Signed<n>::max);
  // At 64 bits the limits are the ends of the signed 64-bit integer itself, so min - 1 and max + 1
  // would overflow before reaching the constructor.
  if constexpr (n < 64) {
    EXPECT_THROW((void)Signed<n>{Signed<n>::min - 1}, std::out_of_range);
    EXPECT_THROW((void)Signed<n>{Signed<n>::max + 1}, std::out_of_range);
  }
  // Unsigned arguments are compared as numbers, not converted first.
  EXPECT_THROW((void)Signed<n>{std::numeric_limits<std::uint64_t>::max()}, std::out_of_range);
  // The addition is done in unsigned arithmetic, so it holds for 64 bits too, where it gives 2^63.
  // Converted to signed first, that would become the minimum, and the all-ones argument above
  // would become -1; both would wrongly be in range.
  EXPECT_THROW((void)Signed<n>{static_cast<std::uint64_t>(Signed<n>::max) + 1}, std::out_of_range);
}

TEST(SignedFromInteger, WideWidthsRejectJustOutsideTheirRange) {
  expectEdges<12>();
  expectEdges<32>();
  expectEdges<33>();
  expectEdges<63>();
  expectEdges<64>();
  EXPECT_THROW((void)Signed<4>{8U}, std::out_of_range);
  // 128 as unsigned char and -128 as signed char have the same bits, 0x80. Only the argument's
  // type tells them apart, so one is refused and the next accepted.
  EXPECT_THROW((void)Signed<8>{static_cast<unsigned char>(128)}, std::out_of_range);
  EXPECT_EQ(Signed<8>{static_cast<signed char>(-128)}.value(), -128);
}

TEST(SignedFromInteger, TheMessageNamesTheValueAndTheRange) {
  try {
    (void)Signed<4>{8};
    ADD_FAILURE() << "accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Signed<4>: 8 is outside -8..7");
  }
}

// --- BitVector<n>::fromBits and fromWords ---------------------------------------------------------

// Every single bit of the argument word, as a value and as an unknown mark: accepted exactly below n.
template <std::size_t n>
void expectFromBitsRejectsAtAndAboveWidth() {
  for (unsigned k = 0; k < 64; ++k) {
    // The 1 must be 64 bits wide: shifting a plain int this far would overflow for the higher k.
    const std::uint64_t b = std::uint64_t{1} << k;
    if (k < n) {
      EXPECT_EQ(BitVector<n>::fromBits(b).valueWords()[0], b) << n << ", bit " << k;
      // The mark is given over a value of 0, so this checks the unknown word separately from the
      // value word.
      EXPECT_EQ(BitVector<n>::fromBits(0, Unknown{b}).unknownWords()[0], b) << n << ", bit " << k;
    } else {
      EXPECT_THROW((void)BitVector<n>::fromBits(b), std::out_of_range) << n << ", bit " << k;
      EXPECT_THROW((void)BitVector<n>::fromBits(0, Unknown{b}), std::out_of_range) << n << ", bit " << k;
    }
  }
}

TEST(FromBits, RejectsEveryBitAtOrAboveTheWidth) {
  // Width 0 has no valid bit, so all 64 positions must throw; at the other end, width 64 accepts
  // them all and the throwing branch never runs.
  expectFromBitsRejectsAtAndAboveWidth<0>();
  expectFromBitsRejectsAtAndAboveWidth<1>();
  expectFromBitsRejectsAtAndAboveWidth<8>();
  expectFromBitsRejectsAtAndAboveWidth<49>();
  expectFromBitsRejectsAtAndAboveWidth<63>();
  expectFromBitsRejectsAtAndAboveWidth<64>();
}

template <std::size_t n>
void expectFromWordsRejectsAtAndAboveWidth() {
  using Words = typename BitVector<n>::Words;
  // Runs over every bit of the word array, not only the vector's. At width 65 that is two words,
  // so bits 65 to 127, the unused rest of the second word, must be refused.
  for (std::size_t k = 0; k < 64 * Words{}.size(); ++k) {
    Words w{};
    // Bit k lies in word k / 64 at place k % 64: bit 65 is bit 1 of word 1.
    w[k / 64] = std::uint64_t{1} << (k % 64);
    if (k < n) {
      EXPECT_EQ(BitVector<n>::fromWords(w).valueWords(), w) << n << ", bit " << k;
      EXPECT_EQ(BitVector<n>::fromWords({}, typename BitVector<n>::UnknownWords{w}).unknownWords(), w)
          << n << ", bit " << k;
    } else {
      EXPECT_THROW((void)BitVector<n>::fromWords(w), std::out_of_range) << n << ", bit " << k;
      EXPECT_THROW((void)BitVector<n>::fromWords({}, typename BitVector<n>::UnknownWords{w}), std::out_of_range)
          << n << ", bit " << k;
    }
  }
}

TEST(FromWords, RejectsEveryBitAtOrAboveTheWidth) {
  expectFromWordsRejectsAtAndAboveWidth<1>();
  expectFromWordsRejectsAtAndAboveWidth<63>();
  expectFromWordsRejectsAtAndAboveWidth<64>();
  expectFromWordsRejectsAtAndAboveWidth<65>();
  expectFromWordsRejectsAtAndAboveWidth<128>();
  expectFromWordsRejectsAtAndAboveWidth<130>();
}

TEST(FromWords, AValueBitUnderAnUnknownMarkIsNotAnError) {
  const auto v = BitVector<65>::fromWords({1, 1}, BitVector<65>::UnknownWords{{1, 0}});
  // Bit 0 was given as both 1 and unknown. The mark wins and the stored value bit is cleared to 0,
  // while bit 64, the 1 in the second word, is kept.
  EXPECT_EQ(v.valueWords(), (BitVector<65>::Words{0, 1}));
  EXPECT_EQ(v.unknownWords(), (BitVector<65>::Words{1, 0}));
}

TEST(FromBitsAndWords, TheMessageNamesTheOperation) {
  const auto message = [](auto&& f) {
    // Only std::out_of_range is turned into text; any other exception leaves the lambda and fails
    // the test.
    try {
      f();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no exception");
  };
  // 16 is 0x10, whose only set bit is bit 4, the first one outside a 4-bit vector.
  EXPECT_EQ(message([] { (void)BitVector<4>::fromBits(16); }),
            "BitVector<4>::fromBits: 0x10 has a bit at or above bit 4, the vector's width");
  EXPECT_EQ(message([] { (void)BitVector<8>::fromBits(0x1FF); }),
            "BitVector<8>::fromBits: 0x1ff has a bit at or above bit 8, the vector's width");
  EXPECT_EQ(message([] { (void)BitVector<0>::fromBits(0, Unknown{1}); }),
            "BitVector<0>::fromBits: the unknown marks 0x1 have a bit at or above bit 0, the vector's width");
  // The 2 in word 1 is bit 64 + 1 = 65, just past the last valid bit, 64. The 4 in the next case
  // is bit 66.
  EXPECT_EQ(message([] {
              (void)BitVector<65>::fromWords({0, 2});
            }),
            "BitVector<65>::fromWords: the value words have a bit at or above bit 65, the vector's width");
  EXPECT_EQ(message([] {
              (void)BitVector<65>::fromWords({}, BitVector<65>::UnknownWords{{0, 4}});
            }),
            "BitVector<65>::fromWords: the unknown marks have a bit at or above bit 65, the vector's width");
}

// --- BitVector<n>::bit -----------------------------------------------------------------------------

// The position is checked first, so an undefined vector also gives out_of_range for it.
template <std::size_t n>
void expectBitRejectsOutside() {
  const BitVector<n> defined{};
  const BitVector<n> undefined = undefinedValue;
  // The list serves every width, so it may hold repeats and positions that are valid for a wider
  // vector: 64 is inside a 65-bit one, and the check below skips it. The largest std::size_t
  // catches index arithmetic that wraps.
  for (const std::size_t i : {n, n + 1, std::size_t{64}, std::size_t{65}, std::numeric_limits<std::size_t>::max()}) {
    if (i < n) continue;
    EXPECT_THROW((void)defined.bit(i), std::out_of_range) << n << ", position " << i;
    EXPECT_THROW((void)undefined.bit(i), std::out_of_range) << n << ", position " << i;
  }
  // Width 0 has no last bit, and n - 1 would wrap to the largest std::size_t.
  if constexpr (n > 0) {
    EXPECT_EQ(defined.bit(n - 1), low);
    // With a valid position the undefined vector does get read, and the error changes from
    // out_of_range to UndefinedValue.
    EXPECT_THROW((void)undefined.bit(n - 1), UndefinedValue);
  }
}

TEST(Bit, RejectsPositionsOutsideTheVector) {
  expectBitRejectsOutside<0>();
  expectBitRejectsOutside<1>();
  expectBitRejectsOutside<64>();
  expectBitRejectsOutside<65>();
}

// --- Width arithmetic and Either ---------------------------------------------------------------

// The message of the E that `f` throws, or what happened instead.
template <class E>
std::string thrown(const std::function<void()>& f) {
  // The order of the handlers matters: E, with the classes derived from it, is tried first, and
  // the rest becomes a fixed text. Callers can thus compare one string for all three outcomes.
  try {
    f();
  } catch (const E& e) {
    return e.what();
  } catch (...) {
    return "another exception";
  }
  return "no exception";
}

// Run-time widths reach the throwing path that constant evaluation turns into a compile error.
TEST(WidthArithmetic, EachBrokenPreconditionNamesTheOperation) {
  // volatile keeps the compiler from treating the widths as constants, and static lets the lambdas
  // use them without a capture.
  static volatile std::size_t zero = 0, three = 3, four = 4;
  EXPECT_EQ(thrown<std::invalid_argument>([] { (void)widthDifference(three, four); }),
            "widthDifference: the second width is larger than the first");
  EXPECT_EQ(thrown<std::invalid_argument>([] { (void)floorLog2(zero); }), "floorLog2: the logarithm of 0 is undefined");
  EXPECT_EQ(thrown<std::invalid_argument>([] { (void)ceilLog2(zero); }), "ceilLog2: the logarithm of 0 is undefined");
  // Equal widths are the edge that is still allowed, with difference 0. Likewise three - 2 below
  // is 1, the smallest number that has a logarithm.
  EXPECT_EQ(thrown<std::invalid_argument>([] { (void)widthDifference(four, four); }), "no exception");
  EXPECT_EQ(thrown<std::invalid_argument>([] { (void)ceilLog2(three - 2); }), "no exception");
}

// The wrong alternative is a plain logic_error naming the accessor; an undefined Either, whose
// alternative is unknown, is UndefinedValue.
TEST(EitherAccess, ReadingTheAlternativeItDoesNotHold) {
  using E = Either<Signed<32>, Signed<6>>;
  struct Case {
    E either;
    // Chooses the accessor to call: left() if true, right() if false. For a defined Either the
    // rows set it to the one that must fail.
    bool readLeft = false;
    bool undefined = false;  // UndefinedValue rather than a plain logic_error
    std::string_view message;
  };
  // The third row holds an undefined number in a known alternative, so it is still refused as a
  // Right. In the last two rows the alternative itself is unknown, and both accessors must fail
  // alike.
  const Case cases[] = {
      {Left{Signed<32>{1}}, false, false, "Either::right: the value is a Left"},
      {Right{Signed<6>{1}}, true, false, "Either::left: the value is a Right"},
      {Right{Signed<6>{undefinedValue}}, true, false, "Either::left: the value is a Right"},
      {E{undefinedValue}, true, true, "reading the alternative of an undefined Either: the value is undefined"},
      {E{undefinedValue}, false, true, "reading the alternative of an undefined Either: the value is undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.either << (c.readLeft ? ".left()" : ".right()"));
    // Both branches are cast to void, which gives the conditional a single type and discards the
    // result.
    const auto read = [&c] { c.readLeft ? (void)c.either.left() : (void)c.either.right(); };
    EXPECT_EQ(thrown<std::logic_error>(read), c.message);
    // The check above also accepts UndefinedValue, since it is caught as a std::logic_error. This
    // one separates the two: a plain logic_error comes back as "another exception", making the
    // left side false, as c.undefined is for those rows.
    EXPECT_EQ(thrown<UndefinedValue>(read) != "another exception", c.undefined);
  }
}

}  // namespace
