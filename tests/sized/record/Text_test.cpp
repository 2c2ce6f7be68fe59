// SPDX-License-Identifier: MIT
// A declared record's text: printed member by member with names, parsed back, and what parse rejects.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Records.hpp"

// The table of every Signed width is spelled by macros.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)

// Every width of a number member, 1 to 64 bits, in one record.
#define NUMBER(k) sized::Signed<k> s##k
// The last NUMBER carries no semicolon; the one written after EIGHT(...) in Numbers ends that
// member. EIGHT(1, 2, ...) thus declares Signed<1> s1, Signed<2> s2 and so on, with the number in
// the name equal to the width.
#define EIGHT(a, b, c, d, e, f, g, h) \
  NUMBER(a);                          \
  NUMBER(b);                          \
  NUMBER(c);                          \
  NUMBER(d);                          \
  NUMBER(e);                          \
  NUMBER(f);                          \
  NUMBER(g);                          \
  NUMBER(h)
namespace numbers {
struct Numbers {
  EIGHT(1, 2, 3, 4, 5, 6, 7, 8);
  EIGHT(9, 10, 11, 12, 13, 14, 15, 16);
  EIGHT(17, 18, 19, 20, 21, 22, 23, 24);
  EIGHT(25, 26, 27, 28, 29, 30, 31, 32);
  EIGHT(33, 34, 35, 36, 37, 38, 39, 40);
  EIGHT(41, 42, 43, 44, 45, 46, 47, 48);
  EIGHT(49, 50, 51, 52, 53, 54, 55, 56);
  EIGHT(57, 58, 59, 60, 61, 62, 63, 64);
};
// The list has to run from s1 to s64 without a gap. WhatItPrintsParsesBack takes the member at
// index i to be named s followed by i + 1, so a swapped or dropped name would make its expected
// text differ.
TOLVANE_RECORD(Numbers, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18, s19, s20, s21,
               s22, s23, s24, s25, s26, s27, s28, s29, s30, s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
               s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55, s56, s57, s58, s59, s60, s61, s62, s63,
               s64);
}  // namespace numbers
#undef EIGHT
#undef NUMBER

// Records with a member of every kind the text carries, and two names beyond ASCII letters.
namespace texts {
// store = 5 is 101 in binary, so it needs the full three bits of the enumeration.
TOLVANE_ENUM(Op, 3, nop, load, store = 5);

// One bit and six make seven, the width of the vector Inner shares Word with, so a change of width
// here concerns Word too. b is the top bit: b = 1 with v = 0x15 is 101'0101, which the hexadecimal
// row prints as word: 7'h55.
struct Inner {
  sized::Bit b;
  sized::BitVector<6> v;
};
TOLVANE_RECORD(Inner, b, v);

// Types of the user's own with a packed form: Level has no text and prints as its bits; Gain has
// a text and a parse of its own.
struct Level {
  // Values from 0 to 7 fit the three bits that BitPack gives a Level; everyRow stays within them
  // with 0, 5 and 7.
  std::uint8_t v = 0;
};
// parse and operator<< have to agree on one form, a g and one digit, because the tests read back
// what was printed and compare the bits and the text.
struct Gain {
  std::uint8_t v = 0;
  // The exception's text reaches the reader of a record: for {gain: g4} the message expected
  // further down quotes "a gain is g0 to g3" inside the one about the member gain. Rewording it
  // here means changing that row as well.
  static Gain parse(std::string_view text) {
    // The size is tested first, so that text[0] and text[1] are read only when both exist.
    if (text.size() != 2 || text[0] != 'g' || text[1] < '0' || text[1] > '3')
      throw std::invalid_argument("a gain is g0 to g3");
    // The check above leaves '0' to '3', so the difference is 0 to 3 and fits the two bits of the
    // packed form. Braces refuse a narrowing conversion from int, hence the cast.
    return {static_cast<std::uint8_t>(text[1] - '0')};
  }
};
// int{} makes the value print as a digit; a std::uint8_t would go out as a character. On a stream
// with hex, uppercase and showbase set, this line would write g0X3, which parse refuses. The
// hexadecimal row expects g3, so it also checks that a record does not let those flags reach this
// operator.
inline std::ostream& operator<<(std::ostream& os, const Gain& g) { return os << 'g' << int{g.v}; }
}  // namespace texts

// The specialization has to be declared before anything makes the compiler instantiate
// BitPack<Level>, so it stands ahead of the records that have a Level member. For that reason
// namespace texts is closed here and opened again below.
template <>
struct sized::BitPack<texts::Level> {
  static constexpr std::size_t width = 3;
  static constexpr BitVector<3> pack(const texts::Level& l) { return BitVector<3>::fromBits(l.v); }
  // A std::uint8_t cannot hold an unknown bit, so a vector containing one unpacks as 0 and
  // toUnsigned is called for known bits alone. Packing the result therefore gives back the
  // original bits when they were known: 101 becomes 5 and then 101 again, while 1x1 becomes 0.
  static constexpr texts::Level unpack(const BitVector<3>& b) {
    return {static_cast<std::uint8_t>(b.hasUnknownBits() ? 0 : b.toUnsigned())};
  }
};
template <>
struct sized::BitPack<texts::Gain> {
  static constexpr std::size_t width = 2;
  static constexpr BitVector<2> pack(const texts::Gain& g) { return BitVector<2>::fromBits(g.v); }
  // As with Level, an unknown bit turns the whole value into 0. Two bits hold 0 to 3, the same
  // range that Gain::parse accepts.
  static constexpr texts::Gain unpack(const BitVector<2>& b) {
    return {static_cast<std::uint8_t>(b.hasUnknownBits() ? 0 : b.toUnsigned())};
  }
};

namespace texts {
using Word = sized::Union<sized::BitVector<7>, Inner>;

// `$` in a name is an extension that clang's -Wpedantic reports.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif
// everyRow fills this struct by position, so a member added, removed or moved here needs the same
// change in its initializer list, in the record's list below and in the expected text of the
// hexadecimal row.
struct Every {
  sized::Bool flag;
  sized::Enum<Op> op;
  // Reserved bits are left out of the printed text: the expected row goes from op straight to s5.
  // everyRow passes {} for them.
  sized::Reserved<3> pad;
  sized::Signed<5> s5;
  sized::Signed<64> s64;
  sized::BitVector<7> v7;
  // Wider than 64 bits, so the value does not fit one std::uint64_t and everyRow has to join it
  // from two parts.
  sized::BitVector<70> v70;
  sized::Bit bit;
  sized::Pair<sized::BitVector<4>, sized::Signed<3>> pair;
  sized::Either<sized::BitVector<5>, Inner> either;
  std::array<sized::Either<sized::Signed<4>, sized::Bool>, 2> eithers;
  Word word;
  Level level;
  Gain gain;
  Inner inner;
  sized::BitVector<2> caf\u00e9;
  sized::Bool a$b;
};
TOLVANE_RECORD(Every, flag, op, pad, s5, s64, v7, v70, bit, pair, either, eithers, word, level, gain, inner, caf\u00e9,
               a$b);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// A vector member of each width whose top hexadecimal digit is partly or wholly in the width.
struct Digits {
  sized::BitVector<1> w1;
  sized::BitVector<3> w3;
  sized::BitVector<4> w4;
  // This must stay the last member and the one with width 5: the test over the vector states looks
  // for a closing brace after a 5-bit value and for a comma after the others.
  sized::BitVector<5> w5;
};
TOLVANE_RECORD(Digits, w1, w3, w4, w5);

// Small enough for malformed texts to be written by hand. The types set the limits the error rows
// probe: Right(4) is one past the largest Signed<3>, and the two elements of pair take different
// words, 0, 1 or x for the Bit and true, false or undefined for the Bool.
struct Mixed {
  sized::Bit bit;
  sized::Pair<sized::Bit, sized::Bool> pair;
  sized::Either<sized::Bit, sized::Signed<3>> either;
  Level level;
  Gain gain;
};
TOLVANE_RECORD(Mixed, bit, pair, either, level, gain);
}  // namespace texts

namespace {

using net::Frame;
using net::Header;
using recordtesting::bitsOf;
using recordtesting::someHeader;
using sized::Bool;
using sized::Signed;

// --- Text ------------------------------------------------------------------------------------------

TEST(RecordText, PrintsMembersByNameAndParsesBack) {
  Header h = someHeader();
  h.kind = sized::undefinedValue;
  // Bits 1 and 2 are unknown and bits 5 and 0 are set, which gives 10'0xx1. bitsOf clears the
  // value bits under the unknown mask before it builds the vector.
  h.tag = bitsOf<6>(0b10'0001, 0b00'0110);
  const Frame f{bitsOf<2>(0b01), h, Bool{true}};
  std::ostringstream text;
  text << f;
  EXPECT_EQ(text.str(),
            "{lane: 2'b01, header: {valid: true, kind: undefined, tag: 6'b10_0xx1, payload: -1000}, last: true}");
  // The packed form of a record has to print exactly as the struct does, names included.
  std::ostringstream packed;
  packed << sized::Packed<Frame>(f);
  EXPECT_EQ(packed.str(), text.str());

  const Frame back = sized::parse<Frame>(text.str());
  EXPECT_EQ(sized::pack(back), sized::pack(f));
  // Members in any order, blanks anywhere, reserved bits written or left out.
  const Header shuffled =
      sized::parse<Header>(" { payload:-1000,tag : 6'b10_0xx1 ,zero: reserved, valid: true, kind: undefined } ");
  EXPECT_EQ(sized::pack(shuffled), sized::pack(h));
}

TEST(RecordText, RejectsWhatItDidNotWrite) {
  // Each message is a part of the full one, so a row can stop before wording that comes from
  // elsewhere, as the tag row does after BitVector<6>::parse. Positions count from 0: in the
  // second row the 8 follows 20 characters and is one above 7, the largest Signed<4>.
  const struct {
    std::string text, message;
  } rows[] = {
      {"valid: true}", "parse<Header>: expected '{' to open a record: 'v' at position 0"},
      {"{valid: true, kind: 8, tag: 6'b00_0000, payload: 0}",
       "the member kind is a Signed<4>: a decimal number from -8 to 7, or undefined: '8' at position 20"},
      {"{valid: yes, kind: 1, tag: 6'b00_0000, payload: 0}",
       "the member valid is a Bool: true, false or undefined: 'y'"},
      {"{valid: true, kind: 1, tag: 6'b0000z0, payload: 0}",
       "the member tag is not a BitVector<6> (BitVector<6>::parse"},
      {"{valid: true, kind: 1, payload: 0}", "the member tag is missing: '}' at position 33"},
      {"{valid: true, kind: 1, kind: 2, tag: 6'b00_0000, payload: 0}",
       "the member kind appears twice: 'k' at position 23"},
      {"{valid: true, size: 1}", "no member of Header is named \"size\": 's' at position 14"},
      {"{valid true}", "expected ':' after the member valid: 't' at position 7"},
      {"{valid: true; kind: 1}", "the member valid is a Bool"},
      {"{valid: true, kind: 1, tag: 6'b00_0000, payload: 0} {", "unexpected text after the record: '{'"},
      {"{valid: true,", "expected a member's name: end of text at position 13"},
  };
  for (const auto& row : rows) {
    try {
      (void)sized::parse<Header>(row.text);
      // Reached when parse did not throw. ADD_FAILURE lets the loop go on, so one accepted text
      // does not hide the results of later rows.
      ADD_FAILURE() << row.text << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
  // However long the input, the message quotes a bounded excerpt of it: after a value, and in a
  // member's name.
  const std::string longTexts[] = {
      "{valid: true, kind: 1, tag: 6'b00_0000, payload: 0" + std::string(10'000, ' ') + "]",
      "{valid: true, " + std::string(1'000'000, 'n') + ": 1}",
  };
  for (const std::string& longText : longTexts) {
    try {
      (void)sized::parse<Header>(longText);
      // The text is left out of this message on purpose-built long input: one of the two is over a
      // million characters.
      ADD_FAILURE() << "parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_LT(std::string(e.what()).size(), 256u) << e.what();
    }
  }
}

// What operator<< prints, parse reads back as the same record: numbers of every width at their
// extremes, and the other kinds of member in each of their states.
TEST(RecordText, WhatItPrintsParsesBack) {
  using numbers::Numbers;
  using Layout = sized::detail::MembersOf<Numbers>;
  // 0 and -1 are the values that fit all the widths, since a Signed<1> holds just -1 and 0; a fill
  // of 1 would already overflow s1.
  enum class Fill { max, min, zero, minusOne, undefined };
  for (const Fill fill : {Fill::max, Fill::min, Fill::zero, Fill::minusOne, Fill::undefined}) {
    Numbers r{};
    std::string expected = "{";
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      (
          [&] {
            using M = typename Layout::template Member<i>;
            M& m = r.*Layout::template pointer<i>;
            // The undefined fill also ends up with -1 here, but v is then not used: both
            // statements below test for that fill first. std::int64_t is wide enough for the
            // extremes of s64.
            const std::int64_t v = fill == Fill::max    ? M::max
                                   : fill == Fill::min  ? M::min
                                   : fill == Fill::zero ? 0
                                                        : -1;
            m = fill == Fill::undefined ? M(sized::undefinedValue) : M(v);
            // The fold over the comma operator runs from left to right, so the expected text grows
            // in member order. Index 0 is s1, hence i + 1, and it alone has no comma before it.
            expected += (i == 0 ? "s" : ", s") + std::to_string(i + 1) + ": " +
                        (fill == Fill::undefined ? std::string("undefined") : std::to_string(v));
          }(),
          ...);
    }(std::make_index_sequence<Layout::count>{});
    std::ostringstream text;
    text << r;
    // The exact text is settled before it is parsed; otherwise a printer and a parser that shared
    // a mistake could still agree with each other.
    ASSERT_EQ(text.str(), expected + "}");
    EXPECT_EQ(sized::pack(sized::parse<Numbers>(text.str())), sized::pack(r)) << text.str();
  }

  // Checks the bits after one trip through text and then the text of the second printing. decay_t
  // strips the const and the reference from decltype(r), leaving the record type that parse needs.
  const auto roundTrip = [](const auto& r) {
    std::ostringstream text, again;
    text << r;
    const auto back = sized::parse<std::decay_t<decltype(r)>>(text.str());
    again << back;
    EXPECT_EQ(sized::pack(back), sized::pack(r)) << text.str();
    EXPECT_EQ(again.str(), text.str());
  };
  // Four modes by three values of enable make twelve registers. The divider is 1010'xx01, so known
  // and unknown bits share a digit, and trim sits at the lower limit of Signed<4>.
  for (const sized::Enum<net::Mode> mode :
       {sized::Enum<net::Mode>(net::Mode::off), sized::Enum<net::Mode>(net::Mode::slow),
        sized::Enum<net::Mode>(net::Mode::fast), sized::Enum<net::Mode>(sized::undefinedValue)})
    for (const Bool enable : {Bool{true}, Bool{false}, Bool{sized::undefinedValue}})
      roundTrip(net::Control{
          enable,
          mode,
          {},
          bitsOf<8>(0b1010'0001, 0b0000'1100),
          {},
          Signed<4>{-8},
      });
  // Unknown bits are made in two ways: here lane gets them through a mask, and in the next Frame
  // it is the undefined vector.
  roundTrip(Frame{bitsOf<2>(0, 0b11), someHeader(), Bool{false}});
  roundTrip(Frame{sized::undefined<2>(),
                  Header{Bool{sized::undefinedValue}, Signed<4>{7}, {}, sized::undefined<6>(), Signed<12>{2047}},
                  Bool{true}});
}

// The stream settings a record is printed under: its text reads back under each of them.
struct RadixCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing, and it
  // lets the table be constexpr.
  void (*set)(std::ostream&);
};
// The order matters. Tests pick rows 0 and 1 by index, and the expected radixes in
// VectorMembersKeepTheirRadixWhereItIsExact are listed in this same order, so a new row needs an
// entry there.
constexpr RadixCase radixCases[] = {
    {"binary", [](std::ostream&) {}},
    {"std::hex, uppercase, showbase", [](std::ostream& os) { os << std::hex << std::uppercase << std::showbase; }},
    {"std::oct", [](std::ostream& os) { os << std::oct; }},
    {"sized::decimal", [](std::ostream& os) { os << sized::decimal; }},
};

// A new stream for each call keeps the settings of one radix from leaking into the next.
template <class T>
std::string textOf(const T& r, const RadixCase& radix) {
  std::ostringstream os;
  radix.set(os);
  os << r;
  return os.str();
}

// The index wraps: k = 5 in a list of four takes element 1. The list must not be empty, as the
// remainder would divide by zero. The result is a copy because the list's array does not outlive
// the call.
template <class T>
T pick(std::size_t k, std::initializer_list<T> values) {
  return *std::next(values.begin(), static_cast<std::ptrdiff_t>(k % values.size()));
}

// Row k of a table of records: each member takes the k-th of its states, round the list.
texts::Every everyRow(std::size_t k) {
  using sized::Bit;
  using sized::Either;
  using sized::Left;
  using sized::Right;
  using sized::undefinedValue;
  using texts::Inner;
  // Joins six top bits to 64 low ones. Row 1 has top = 0x01 with 0x20 unknown, that is x0'0001,
  // above 64 unknown bits. Its leading hexadecimal digit covers just the two bits x0, one of them
  // known, so the member falls back to binary even under std::hex.
  const auto v70 = [](std::uint64_t top, std::uint64_t topUnknown, std::uint64_t low, std::uint64_t lowUnknown) {
    return sized::concat(bitsOf<6>(top, topUnknown), bitsOf<64>(low, lowUnknown));
  };
  using E4 = Either<Signed<4>, Bool>;
  // The values follow the order in which Every declares its members, with {} standing for pad. The
  // lists differ in length, so a row mixes states: in row 5 flag takes element 2, undefined, while
  // v7 takes its sixth and last.
  return texts::Every{
      pick(k, {Bool{true}, Bool{false}, Bool{undefinedValue}}),
      pick(k, {sized::Enum<texts::Op>(texts::Op::nop), sized::Enum<texts::Op>(texts::Op::load),
               sized::Enum<texts::Op>(texts::Op::store), sized::Enum<texts::Op>(undefinedValue)}),
      {},
      pick(k, {Signed<5>{-16}, Signed<5>{15}, Signed<5>{0}, Signed<5>{-1}, Signed<5>{undefinedValue}}),
      pick(k, {Signed<64>{INT64_MIN}, Signed<64>{INT64_MAX}, Signed<64>{0}, Signed<64>{undefinedValue}}),
      pick(k, {bitsOf<7>(0x5A), bitsOf<7>(0x0A, 0x70), bitsOf<7>(0x5A, 0x01), bitsOf<7>(0, 0x7F),
               sized::BitVector<7>(undefinedValue), bitsOf<7>(0x21, 0x1C)}),
      pick(k, {v70(0x2A, 0, 0xDEAD'BEEF'0123'4567, 0), v70(0x01, 0x20, 0, ~std::uint64_t{0}), v70(0, 0x3F, 0x10, 0xF0),
               v70(0x3F, 0x30, 1, 0)}),
      pick(k, {Bit{false}, Bit{true}, Bit{undefinedValue}}),
      pick(k,
           {sized::Pair<sized::BitVector<4>, Signed<3>>{bitsOf<4>(0b0101, 0b0010), Signed<3>{-4}},
            sized::Pair<sized::BitVector<4>, Signed<3>>{undefinedValue},
            sized::Pair<sized::BitVector<4>, Signed<3>>{sized::BitVector<4>(undefinedValue), Signed<3>{undefinedValue}},
            sized::Pair<sized::BitVector<4>, Signed<3>>{bitsOf<4>(0xF), Signed<3>{3}}}),
      pick(k, {Either<sized::BitVector<5>, Inner>{Left{bitsOf<5>(0b10001, 0b01000)}},
               Either<sized::BitVector<5>, Inner>{Right{Inner{undefinedValue, bitsOf<6>(0b10'0000, 0b00'0111)}}},
               Either<sized::BitVector<5>, Inner>{undefinedValue},
               Either<sized::BitVector<5>, Inner>{Right{Inner{Bit{true}, bitsOf<6>(0x2C)}}}}),
      pick(k, {std::array<E4, 2>{E4{Left{Signed<4>{-8}}}, E4{Right{Bool{undefinedValue}}}},
               std::array<E4, 2>{E4{undefinedValue}, E4{Left{Signed<4>{7}}}},
               std::array<E4, 2>{E4{Right{Bool{true}}}, E4{Left{Signed<4>{undefinedValue}}}}}),
      pick(k,
           {texts::Word{bitsOf<7>(0x45, 0x02)}, texts::Word{Inner{Bit{true}, bitsOf<6>(0x15)}},
            texts::Word{sized::BitVector<7>(undefinedValue)}, texts::Word{Inner{undefinedValue, bitsOf<6>(0, 0x3F)}}}),
      pick(k, {texts::Level{0}, texts::Level{5}, texts::Level{7}}),
      pick(k, {texts::Gain{0}, texts::Gain{3}}),
      pick(k, {Inner{Bit{false}, bitsOf<6>(0x3F, 0x01)}, Inner{undefinedValue, sized::BitVector<6>(undefinedValue)}}),
      pick(k, {bitsOf<2>(0b10), bitsOf<2>(0, 0b01)}),
      pick(k, {Bool{false}, Bool{undefinedValue}, Bool{true}}),
  };
}

// What a record prints under any radix parses back to the same bits, and prints again alike:
// every member type in each of its states, through tuples, Eithers, arrays and unions.
TEST(RecordText, EveryMemberReadsBackUnderEveryRadix) {
  // Six rows reach the end of the longest list, that of v7, and the shorter ones wrap round. A
  // member given a seventh state would need a higher limit here.
  for (std::size_t k = 0; k < 6; ++k) {  // the longest list of states has six
    const texts::Every r = everyRow(k);
    for (const RadixCase& radix : radixCases) {
      const std::string text = textOf(r, radix);
      const texts::Every back = sized::parse<texts::Every>(text);
      EXPECT_EQ(sized::pack(back), sized::pack(r)) << radix.name << ": " << text;
      EXPECT_EQ(textOf(back, radix), text) << radix.name;
      // The stream's format is as it was after the record, for what follows it.
      std::ostringstream after, fresh;
      radix.set(after);
      radix.set(fresh);
      // The number 10 shows up a changed base: it prints as 0XA in the hexadecimal case and as 12
      // in the octal one. The vector after it does the same for the radix of vectors.
      after << r << 10 << ' ' << r.v7;
      fresh << 10 << ' ' << r.v7;
      EXPECT_EQ(after.str(), text + fresh.str()) << radix.name;
    }
  }
  // The forms of the member types, in one row.
  EXPECT_EQ(textOf(everyRow(1), radixCases[1]),
            "{flag: false, op: load, s5: 15, s64: 9223372036854775807, v7: 7'hxa, v70: 70'bx0_0001_"
            "xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx_xxxx, bit: 1, pair: undefined, "
            "either: Right({b: x, v: 6'b10_0xxx}), eithers: [undefined, Left(7)], word: 7'h55, level: 3'h5, gain: g3, "
            "inner: {b: x, v: undefined}, caf\u00e9: 2'b0x, a$b: undefined}");
}

// Every state of a vector member of 1, 3, 4 and 5 bits: its text under every radix reads back, in
// the stream's radix where that keeps every bit (whole hexadecimal digits; a decimal number known
// or wholly unknown) and in binary otherwise.
TEST(RecordText, VectorMembersKeepTheirRadixWhereItIsExact) {
  // n is deduced from the member pointer, so one lambda serves the four widths and the mask and
  // digit arithmetic below follows from it.
  const auto states = [&]<std::size_t n>(sized::BitVector<n> texts::Digits::*member) {
    std::size_t count = 1;
    for (std::size_t b = 0; b < n; ++b) count *= 3;
    for (std::size_t state = 0; state < count; ++state) {
      std::uint64_t value = 0, unknown = 0;
      // The state is read as a number in base 3, one digit per bit from the lowest: 0 is a clear
      // bit, 1 a set one, 2 an unknown one. State 5 is 12 in base 3, so bit 0 is unknown and bit 1
      // is set; in three bits that is 01x.
      for (std::size_t b = 0, s = state; b < n; ++b, s /= 3) {
        value |= std::uint64_t{s % 3 == 1} << b;
        unknown |= std::uint64_t{s % 3 == 2} << b;
      }
      const sized::BitVector<n> v = bitsOf<n>(value, unknown);
      bool wholeDigits = true;
      for (std::size_t lo = 0; lo < n; lo += 4) {
        // The top digit may have fewer than four bits, and the mask covers just those inside the
        // width. For n = 5 the second digit is bit 4 alone, so an unknown bit 4 counts as a whole
        // unknown digit, whereas an unknown bit 0 by itself splits the lower digit.
        const std::uint64_t digit = sized::detail::lowMaskOf(std::min<std::size_t>(4, n - lo)) << lo;
        wholeDigits = wholeDigits && ((unknown & digit) == 0 || (unknown & digit) == digit);
      }
      const bool exactDecimal = unknown == 0 || unknown == sized::detail::lowMaskOf(n);
      // Indexed like radixCases. The std::oct entry is binary, since vectors have no octal form
      // here and are expected to print as they do by default.
      const sized::Radix expected[] = {
          sized::Radix::binary, wholeDigits ? sized::Radix::hexadecimal : sized::Radix::binary, sized::Radix::binary,
          exactDecimal ? sized::Radix::decimal : sized::Radix::binary};
      texts::Digits r{};
      r.*member = v;
      for (std::size_t c = 0; c < std::size(radixCases); ++c) {
        const std::string text = textOf(r, radixCases[c]);
        // The colon before and the comma or brace after pin down the whole value, so a longer text
        // that merely begins alike does not match. A failed ASSERT leaves the lambda, not the
        // test, and the next width is still tried.
        ASSERT_NE(text.find(": " + sized::toString(v, expected[c]) + (n == 5 ? "}" : ",")), std::string::npos)
            << radixCases[c].name << ": " << text;
        ASSERT_EQ(sized::pack(sized::parse<texts::Digits>(text)), sized::pack(r)) << radixCases[c].name << ": " << text;
      }
    }
  };
  // The four calls go through 3, 27, 81 and 243 states, three to the power of the width.
  states(&texts::Digits::w1);
  states(&texts::Digits::w3);
  states(&texts::Digits::w4);
  states(&texts::Digits::w5);
}

TEST(RecordText, RejectsBadBitsTuplesAndEithers) {
  // The texts name a single member, and the expected complaint is about its value, not about the
  // members left out. Words have to match whole: undefinedx is not undefined, Lefty is not Left,
  // and X is not x. Parts of a member are named by path, such as pair.0 and either.right.
  const struct {
    std::string text, message;
  } rows[] = {
      {"{bit: 2}", "the member bit is a Bit: 0, 1 or x: '2' at position 6"},
      {"{bit: X}", "the member bit is a Bit: 0, 1 or x"},
      {"{pair: 1, true}", "expected '(' to open the tuple member pair: '1' at position 7"},
      {"{pair: (1)}", "expected ',' before pair.1 (the tuple has 2 elements): ')' at position 9"},
      {"{pair: (1, true, 0)}", "expected ')' after the 2 elements of the member pair: ','"},
      {"{pair: (2, true)}", "the member pair.0 is a Bit: 0, 1 or x: '2' at position 8"},
      {"{pair: undefinedx}", "expected '(' to open the tuple member pair: 'u'"},
      {"{either: Middle(1)}", "the member either is an Either: Left(...), Right(...) or undefined: 'M' at position 9"},
      {"{either: Lefty(1)}", "the member either is an Either"},
      {"{either: Left 1}", "expected '(' after Left in the member either: '1'"},
      {"{either: Right(4)}", "the member either.right is a Signed<3>: a decimal number from -4 to 3, or undefined"},
      {"{either: Left(1}", "expected ')' after the value of the member either: '}'"},
      {"{level: 7}", "the member level is not a BitVector<3> (BitVector<3>::parse"},
      {"{gain: g4}", "the member gain does not parse (a gain is g0 to g3): 'g' at position 7"},
  };
  for (const auto& row : rows) {
    try {
      (void)sized::parse<texts::Mixed>(row.text);
      ADD_FAILURE() << row.text << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
  // Blanks anywhere between the parts.
  const texts::Mixed m = sized::parse<texts::Mixed>(
      "{ gain : g2 , level:3'b110, either : Right ( -4 ) , pair : ( x , undefined ) , bit : 1 }");
  // The members were given in reverse, so this also shows that printing follows the order of
  // declaration and not that of the input.
  EXPECT_EQ(textOf(m, radixCases[0]), "{bit: 1, pair: (x, undefined), either: Right(-4), level: 3'b110, gain: g2}");
}
}  // namespace
// NOLINTEND(cppcoreguidelines-macro-usage)
