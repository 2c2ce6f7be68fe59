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
#include <string>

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

TEST(RecordTrace, WritesEachEnumerationsTranslateFilterOnce) {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<trace::Beat> beat(vcd, "beat");
  const std::string prefix = ::testing::TempDir() + "record_trace_test.";
  const auto paths = beat.writeTranslateFilters(prefix);
  ASSERT_EQ(paths, std::vector<std::string>{prefix + "Op.txt"});
  std::ifstream file(paths[0]);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "0 load\n1 store\n5 branch\n");
  std::remove(paths[0].c_str());
  EXPECT_THROW((void)beat.writeTranslateFilters("/nonexistent-directory/"), std::runtime_error);
}

}  // namespace
