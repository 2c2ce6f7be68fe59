// SPDX-License-Identifier: MIT
// A declared record's text: printed member by member with names, parsed back, and what parse rejects.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "Records.hpp"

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
}  // namespace
