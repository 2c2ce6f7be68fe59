// SPDX-License-Identifier: MIT
// A declared record's text: printed member by member with names, parsed back, and what parse rejects.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "Records.hpp"

// The table of every Signed width is spelled by macros.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)

// Every width of a number member, 1 to 64 bits, in one record.
#define NUMBER(k) sized::Signed<k> s##k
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
TOLVANE_RECORD(Numbers, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18, s19, s20, s21,
               s22, s23, s24, s25, s26, s27, s28, s29, s30, s31, s32, s33, s34, s35, s36, s37, s38, s39, s40, s41, s42,
               s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55, s56, s57, s58, s59, s60, s61, s62, s63,
               s64);
}  // namespace numbers
#undef EIGHT
#undef NUMBER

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
  h.tag = bitsOf<6>(0b10'0001, 0b00'0110);
  const Frame f{bitsOf<2>(0b01), h, Bool{true}};
  std::ostringstream text;
  text << f;
  EXPECT_EQ(text.str(),
            "{lane: 2'b01, header: {valid: true, kind: undefined, tag: 6'b10_0xx1, payload: -1000}, last: true}");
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
  enum class Fill { max, min, zero, minusOne, undefined };
  for (const Fill fill : {Fill::max, Fill::min, Fill::zero, Fill::minusOne, Fill::undefined}) {
    Numbers r{};
    std::string expected = "{";
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      (
          [&] {
            using M = typename Layout::template Member<i>;
            M& m = r.*Layout::template pointer<i>;
            const std::int64_t v = fill == Fill::max    ? M::max
                                   : fill == Fill::min  ? M::min
                                   : fill == Fill::zero ? 0
                                                        : -1;
            m = fill == Fill::undefined ? M(sized::undefinedValue) : M(v);
            expected += (i == 0 ? "s" : ", s") + std::to_string(i + 1) + ": " +
                        (fill == Fill::undefined ? std::string("undefined") : std::to_string(v));
          }(),
          ...);
    }(std::make_index_sequence<Layout::count>{});
    std::ostringstream text;
    text << r;
    ASSERT_EQ(text.str(), expected + "}");
    EXPECT_EQ(sized::pack(sized::parse<Numbers>(text.str())), sized::pack(r)) << text.str();
  }

  const auto roundTrip = [](const auto& r) {
    std::ostringstream text, again;
    text << r;
    const auto back = sized::parse<std::decay_t<decltype(r)>>(text.str());
    again << back;
    EXPECT_EQ(sized::pack(back), sized::pack(r)) << text.str();
    EXPECT_EQ(again.str(), text.str());
  };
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
  roundTrip(Frame{bitsOf<2>(0, 0b11), someHeader(), Bool{false}});
  roundTrip(Frame{sized::undefined<2>(),
                  Header{Bool{sized::undefinedValue}, Signed<4>{7}, {}, sized::undefined<6>(), Signed<12>{2047}},
                  Bool{true}});
}
}  // namespace
// NOLINTEND(cppcoreguidelines-macro-usage)
