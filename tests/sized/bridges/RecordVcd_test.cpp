// SPDX-License-Identifier: MIT
// A declared record in a value change dump: its scope, a variable per member with the member's
// width, nested records nested, and each member's bits at every step; an enumeration's translate
// filter for the viewer.
#include <sized/bridges/RecordVcd.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trace {
TOLVANE_ENUM(Op, 3, load, store, branch = 5);
struct Header {
  sized::Bool valid;
  sized::Reserved<3> zero;
  sized::Signed<4> kind;
};
TOLVANE_RECORD(Header, valid, zero, kind);
struct Beat {
  sized::Enum<Op> op;
  Header header;
  sized::BitVector<6> tag;
};
TOLVANE_RECORD(Beat, op, header, tag);

// One enumeration used by two members and by a nested record, beside another of the same name.
namespace other {
TOLVANE_ENUM(Op, 2, idle, busy);
}  // namespace other
struct Pair {
  sized::Enum<Op> first;
  Beat beat;
  sized::Enum<Op> second;
  sized::Enum<other::Op> mode;
};
TOLVANE_RECORD(Pair, first, beat, second, mode);

// A member whose name the dump refuses: C++ takes a letter outside ASCII, the dump's identifiers
// do not.
struct Refused {
  sized::Bool ok;
  sized::Bool café;
};
TOLVANE_RECORD(Refused, ok, café);

// A slot that holds a narrower value in its low bits, between two members.
struct Framed {
  sized::Bool start;
  sized::BitVector<8> slot;
  sized::Signed<2> check;
};
TOLVANE_RECORD(Framed, start, slot, check);
inline constexpr std::string_view payload = "payload";
}  // namespace trace

namespace {

using sized::BitVector;
using sized::Unknown;

TEST(RecordTrace, ScopesAndVariablesFollowTheRecord) {
  std::ostringstream out;
  {
    sized::VcdWriter vcd(out, "1ns");
    vcd.scope("top");
    sized::RecordTrace<trace::Beat> beat(vcd, "beat");
    vcd.upscope();
    vcd.at(0);
    beat.change(trace::Beat{
        trace::Op::branch, {true, {}, sized::undefinedValue}, BitVector<6>::fromBits(0b10'0001, Unknown{0b00'0100})});
    vcd.at(5);
    beat.change(sized::Packed<trace::Beat>(trace::Beat{trace::Op::store, {false, {}, -2}, {}}));
    vcd.at(7);
    beat.changeBits(BitVector<17>(sized::undefinedValue));
    vcd.finish();
  }
  const std::string text = out.str();
  // The declarations: the reserved bits are left out, the nested record is a scope of its own.
  const std::string declarations =
      text.substr(text.find("$scope module top"), text.find("$enddefinitions") - text.find("$scope module top"));
  EXPECT_EQ(declarations,
            "$scope module top $end\n"
            "$scope module beat $end\n"
            "$var wire 3 ! op [2:0] $end\n"
            "$scope module header $end\n"
            "$var wire 1 \" valid $end\n"
            "$var wire 4 # kind [3:0] $end\n"
            "$upscope $end\n"
            "$var wire 6 $ tag [5:0] $end\n"
            "$upscope $end\n"
            "$upscope $end\n");
  const std::string steps = text.substr(text.find("#0"));
  EXPECT_EQ(steps,
            "#0\n$dumpvars\nb101 !\n1\"\nbxxxx #\nb100x01 $\n$end\n"
            "#5\nb001 !\n0\"\nb1110 #\nb000000 $\n"
            "#7\nbxxx !\nx\"\nbxxxx #\nbxxxxxx $\n");
}

TEST(RecordTrace, ShowsASlotAsTheValueItHolds) {
  std::ostringstream out;
  {
    sized::VcdWriter vcd(out);
    sized::RecordTrace<trace::Framed, sized::HeldIn<&trace::Framed::slot, sized::Signed<4>, trace::payload>> framed(
        vcd, "framed");
    vcd.at(0);
    // The slot's bits 9..2 of the word hold 1010'0110; the value is its low four, 0110.
    framed.change(trace::Framed{true, BitVector<8>::fromBits(0b1010'0110), -1});
    vcd.finish();
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("$var wire 1 ! start $end\n$var wire 4 \" payload [3:0] $end\n$var wire 2 # check [1:0] $end\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("$dumpvars\n1!\nb0110 \"\nb11 #\n"), std::string::npos) << text;
}

TEST(RecordTrace, WritesEachEnumerationsTranslateFilterOnce) {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<trace::Beat> beat(vcd, "beat");
  const std::string prefix = ::testing::TempDir() + "record_trace_test.";
  const auto paths = beat.writeTranslateFilters(prefix);
  ASSERT_EQ(paths, std::vector<std::string>{prefix + "trace.Op.txt"});
  std::ifstream file(paths[0]);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "0 load\n1 store\n5 branch\n");
  std::remove(paths[0].c_str());
  EXPECT_THROW((void)beat.writeTranslateFilters("/nonexistent-directory/"), std::runtime_error);
}

std::string contentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// An enumeration met three times (two members and a nested record) is one file, returned once; an
// enumeration of the same name in another namespace has a file of its own.
TEST(RecordTrace, NamesEachEnumerationsFilterForItsQualifiedName) {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<trace::Pair> pair(vcd, "pair");
  const std::string prefix = ::testing::TempDir() + "record_trace_names.";
  const auto paths = pair.writeTranslateFilters(prefix);
  ASSERT_EQ(paths, (std::vector<std::string>{prefix + "trace.Op.txt", prefix + "trace.other.Op.txt"}));
  EXPECT_EQ(contentOf(paths[0]), "0 load\n1 store\n5 branch\n");
  EXPECT_EQ(contentOf(paths[1]), "0 idle\n1 busy\n");
  for (const std::string& p : paths) std::remove(p.c_str());
}

TEST(RecordTrace, RefusesAPrefixItCannotWriteAndQuotesItPrintably) {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<trace::Beat> beat(vcd, "beat");
  using namespace std::string_literals;
  try {
    (void)beat.writeTranslateFilters("/tmp/a\0b."s);
    ADD_FAILURE() << "a NUL in the prefix was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()),
              "RecordTrace::writeTranslateFilters: the prefix \"/tmp/a\\x00b.\" holds a NUL character");
  }
  try {
    (void)beat.writeTranslateFilters("/nonexistent-directory/\x1b\n");
    ADD_FAILURE() << "a file in a missing directory was written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "RecordTrace::writeTranslateFilters: cannot write \"/nonexistent-directory/\\x1b\\x0atrace.Op.txt\"");
  }
}

// A trace whose declaration fails leaves no scope open: the next declaration lands in the scope
// that was current before it.
TEST(RecordTrace, AFailedDeclarationClosesItsScope) {
  std::ostringstream out;
  {
    sized::VcdWriter vcd(out);
    vcd.scope("top");
    EXPECT_THROW(sized::RecordTrace<trace::Refused>(vcd, "refused"), std::invalid_argument);
    (void)vcd.declare<1>("after");
    vcd.upscope();
    vcd.at(0);
    vcd.finish();
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("$upscope $end\n$var wire 1 \" after $end\n$upscope $end\n$enddefinitions"), std::string::npos)
      << text;
}

}  // namespace
