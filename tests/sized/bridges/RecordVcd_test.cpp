// SPDX-License-Identifier: MIT
// A declared record in a value change dump: its scope, a variable per member with the member's
// width, nested records nested, arrays and unions as scopes, and each member's bits at every step;
// an enumeration's translate filter and the GTKWave save file for the viewer.
#include <sized/bridges/RecordVcd.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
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

// Arrays of leaves and of records, and a union of a record, an enumeration and a vector, all 3
// bits wide, beside reserved bits and an array of reserved bits, which are left out.
struct Attr {
  sized::BitVector<2> prot;
  sized::Bool cache;
};
TOLVANE_RECORD(Attr, prot, cache);
struct Lanes {
  std::array<sized::BitVector<2>, 3> bytes;
  std::array<Attr, 2> attrs;
  std::array<sized::Reserved<1>, 2> pad{};
  sized::Union<Attr, sized::Enum<Op>, sized::BitVector<3>> word;
};
TOLVANE_RECORD(Lanes, bytes, attrs, pad, word);

// What the save file shows in each format: a nested record, a Signed, a single bit, a vector, an
// enumeration in an array, in a union and beside another enumeration.
struct Shown {
  Header header;
  std::array<sized::Enum<Op>, 2> ops;
  sized::Union<sized::Enum<other::Op>, sized::BitVector<2>> mode;
};
TOLVANE_RECORD(Shown, header, ops, mode);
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

// An array is a scope with one element per index, element 0 the lowest bits, a record element a
// scope of its own; a union is a scope with every alternative over the same bits.
TEST(RecordTrace, ArraysAndUnionsAreScopes) {
  std::ostringstream out;
  {
    sized::VcdWriter vcd(out);
    vcd.scope("top");
    sized::RecordTrace<trace::Lanes> lanes(vcd, "lanes");
    vcd.upscope();
    EXPECT_EQ(lanes.path(), "top.lanes");
    vcd.at(0);
    // bytes 01 10 11 (element 2 first), attrs {01, 1} {10, 0}, the word 101 (branch); then element
    // 1's bit 0 unknown, and the word 001.
    lanes.changeBits(BitVector<17>::fromBits(0b011011'011'100'00'101));
    vcd.at(1);
    lanes.changeBits(BitVector<17>::fromBits(0b011011'011'100'00'001, Unknown{0b000100'000'000'00'000}));
    vcd.finish();
  }
  const std::string text = out.str();
  const std::string declarations =
      text.substr(text.find("$scope module top"), text.find("$enddefinitions") - text.find("$scope module top"));
  EXPECT_EQ(declarations,
            "$scope module top $end\n"
            "$scope module lanes $end\n"
            "$scope module bytes $end\n"
            "$var wire 2 ! 0 [1:0] $end\n"
            "$var wire 2 \" 1 [1:0] $end\n"
            "$var wire 2 # 2 [1:0] $end\n"
            "$upscope $end\n"
            "$scope module attrs $end\n"
            "$scope module 0 $end\n"
            "$var wire 2 $ prot [1:0] $end\n"
            "$var wire 1 % cache $end\n"
            "$upscope $end\n"
            "$scope module 1 $end\n"
            "$var wire 2 & prot [1:0] $end\n"
            "$var wire 1 ' cache $end\n"
            "$upscope $end\n"
            "$upscope $end\n"
            "$scope module word $end\n"
            "$scope module Attr $end\n"
            "$var wire 2 ( prot [1:0] $end\n"
            "$var wire 1 ) cache $end\n"
            "$upscope $end\n"
            "$var wire 3 * Op [2:0] $end\n"
            "$var wire 3 + 2 [2:0] $end\n"
            "$upscope $end\n"
            "$upscope $end\n"
            "$upscope $end\n");
  EXPECT_EQ(text.substr(text.find("#0")),
            "#0\n$dumpvars\nb11 !\nb10 \"\nb01 #\nb10 $\n0%\nb01 &\n1'\nb10 (\n1)\nb101 *\nb101 +\n$end\n"
            "#1\nb1x \"\nb00 (\nb001 *\nb001 +\n");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The save file names the dump, lists every variable under its full name in the format that fits
// it, and attaches each enumeration's translate filter, written beside it.
TEST(GtkwSave, ListsEveryVariableUnderItsFullName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "gtkw_save_test";
  fs::create_directories(dir);
  const std::string save = (dir / "waves.gtkw").string(), dump = (dir / "waves.vcd").string();
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  vcd.scope("top");
  const sized::RecordTrace<trace::Shown> shown(vcd, "shown");
  const sized::RecordTrace<trace::Beat> beat(vcd, "beat");
  vcd.upscope();
  const auto filters = sized::writeGtkwSave(save, dump, shown, beat);
  const std::string op = (dir / "waves.trace.Op.txt").string(), otherOp = (dir / "waves.trace.other.Op.txt").string();
  EXPECT_EQ(filters, (std::vector<std::string>{op, otherOp}));
  EXPECT_EQ(contentOf(op), "0 load\n1 store\n5 branch\n");
  EXPECT_EQ(contentOf(otherOp), "0 idle\n1 busy\n");
  const std::vector<std::string> lines = linesOf(contentOf(save));
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[0], "#!/usr/bin/env -S gtkwave --rcvar \"hier_max_level 0\"");
  const std::vector<std::string> expected = {
      "[dumpfile] \"" + dump + "\"",
      "[savefile] \"" + save + "\"",
      "@28",
      "top.shown.header.valid",
      "@420",
      "top.shown.header.kind[3:0]",
      "@2022",
      "^1 " + op,
      "top.shown.ops.0[2:0]",
      "^1 " + op,
      "top.shown.ops.1[2:0]",
      "^2 " + otherOp,
      "top.shown.mode.Op[1:0]",
      "@22",
      "top.shown.mode.1[1:0]",
      "@2022",
      "^1 " + op,
      "top.beat.op[2:0]",
      "@28",
      "top.beat.header.valid",
      "@420",
      "top.beat.header.kind[3:0]",
      "@22",
      "top.beat.tag[5:0]",
  };
  // The lines that matter, in order: the view's settings between them are left out.
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if ((line.starts_with("[dumpfile]") || line.starts_with("[savefile]") || !line.starts_with("[")) &&
        !line.starts_with("#!"))
      kept.push_back(line);
  EXPECT_EQ(kept, expected);
  // Executable, so that running it opens GTKWave with the full names shown.
  EXPECT_NE(fs::status(save).permissions() & fs::perms::owner_exec, fs::perms::none);
  fs::remove_all(dir);
}

TEST(GtkwSave, RefusesPathsItCannotWrite) {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<trace::Beat> beat(vcd, "beat");
  const sized::RecordTrace<trace::Framed> framed(vcd, "framed");  // no enumeration: the save file first
  struct Case {
    std::string save, dump, message;
    bool beat = true;
  };
  const Case cases[] = {
      {"/nonexistent-directory/w.gtkw", "w.vcd",
       "writeGtkwSave: cannot write \"/nonexistent-directory/w.trace.Op.txt\""},
      {"/nonexistent-directory/w.gtkw", "w.vcd", "writeGtkwSave: cannot write \"/nonexistent-directory/w.gtkw\"",
       false},
      {"", "w.vcd", "writeGtkwSave: the save file's path is empty"},
      {"w.gtkw", "", "writeGtkwSave: the dump's path is empty"},
      {"w.gtkw", "a\"b.vcd",
       "writeGtkwSave: the dump's path \"a\\\"b.vcd\" holds a quote, a line break or a NUL, which a save file "
       "cannot hold"},
      {"w\n.gtkw", "w.vcd",
       "writeGtkwSave: the save file's path \"w\\x0a.gtkw\" holds a quote, a line break or a NUL, which a save "
       "file cannot hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      if (c.beat)
        (void)sized::writeGtkwSave(c.save, c.dump, beat);
      else
        (void)sized::writeGtkwSave(c.save, c.dump, framed);
      ADD_FAILURE() << "written";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
