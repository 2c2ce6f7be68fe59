// SPDX-License-Identifier: MIT
// The value change dump writer: the text it writes, that it writes only changes, and its refusals.
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/bridges/Vcd.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sized;
using ::testing::HasSubstr;

constexpr const char* header = "$version Tolvane VcdWriter $end\n$timescale 1ns $end\n";

// The lines after `$enddefinitions`.
std::string body(const std::string& dump) {
  const std::string end = "$enddefinitions $end\n";
  const std::size_t at = dump.find(end);
  return at == std::string::npos ? std::string("(no $enddefinitions)") : dump.substr(at + end.size());
}

TEST(Vcd, WritesTheDeclarationsTheFirstStepWholeAndThenOnlyChanges) {
  std::ostringstream os;
  {
    VcdWriter vcd(os);
    vcd.scope("top");
    const auto flag = vcd.declare<1>("flag");
    const auto nibble = vcd.declare<4>("nibble");
    const auto never = vcd.declare<2>("never");
    vcd.upscope();
    vcd.at(0);
    vcd.change(flag, BitVector<1>::fromBits(1));
    vcd.change(nibble, BitVector<4>::parse("10x0"));
    vcd.at(5);
    vcd.change(nibble, BitVector<4>::parse("0011"));
    vcd.at(7);  // the same values again: no time stamp, no line
    vcd.change(flag, BitVector<1>::fromBits(1));
    vcd.change(nibble, BitVector<4>::parse("0011"));
    vcd.at(8);  // changed and changed back within the step: nothing either
    vcd.change(flag, BitVector<1>::fromBits(0));
    vcd.change(flag, BitVector<1>::fromBits(1));
    vcd.at(9);
    vcd.change(nibble, BitVector<4>(undefinedValue));
    vcd.change(flag, undefined<1>());
    vcd.at(12);
    vcd.change(never, BitVector<2>::fromBits(2));
  }
  EXPECT_EQ(os.str(), std::string(header) +
                          "$scope module top $end\n"
                          "$var wire 1 ! flag $end\n"
                          "$var wire 4 \" nibble [3:0] $end\n"
                          "$var wire 2 # never [1:0] $end\n"
                          "$upscope $end\n"
                          "$enddefinitions $end\n"
                          "#0\n$dumpvars\n1!\nb10x0 \"\nbxx #\n$end\n"
                          "#5\nb0011 \"\n"
                          "#9\nbxxxx \"\nx!\n"
                          "#12\nb10 #\n");
}

// Bits around the 64-bit words of the store: one x, then one 1, walking through every position
// of a 130-bit vector, the narrower vectors taking its low bits. Each step must list, most
// significant bit first, just the vectors whose bits moved.
TEST(Vcd, EveryBitLandsInItsPlace) {
  std::ostringstream os;
  VcdWriter vcd(os);
  const auto v63 = vcd.declare<63>("v63");
  const auto v64 = vcd.declare<64>("v64");
  const auto v65 = vcd.declare<65>("v65");
  const auto v130 = vcd.declare<130>("v130");
  const std::vector<std::pair<std::size_t, std::string>> vars = {{63, "!"}, {64, "\""}, {65, "#"}, {130, "$"}};
  std::vector<std::string> last(vars.size());
  std::string expected = "#0\n$dumpvars\n";
  std::uint64_t t = 0;
  for (const char c : {'x', '1'}) {
    for (std::size_t i = 0; i < 130; ++i, ++t) {
      std::string s(130, '0');
      s[i] = c;
      vcd.at(t);
      vcd.change(v63, BitVector<63>::parse("63'b" + s.substr(130 - 63)));
      vcd.change(v64, BitVector<64>::parse("64'b" + s.substr(130 - 64)));
      vcd.change(v65, BitVector<65>::parse("65'b" + s.substr(130 - 65)));
      vcd.change(v130, BitVector<130>::parse("130'b" + s));
      std::string lines;
      for (std::size_t k = 0; k < vars.size(); ++k) {
        const std::string bits = s.substr(130 - vars[k].first);
        if (bits != last[k]) lines += "b" + bits + " " + vars[k].second + "\n";
        last[k] = bits;
      }
      expected += t == 0 ? lines + "$end\n" : lines.empty() ? "" : "#" + std::to_string(t) + "\n" + lines;
    }
  }
  vcd.finish();
  EXPECT_EQ(body(os.str()), expected);
}

TEST(Vcd, IdentifierCodesArePrintableAndDistinct) {
  std::ostringstream os;
  VcdWriter vcd(os);
  for (int i = 0; i < 9000; ++i) {
    // Appended, not "v" + std::to_string(i): g++ 12 at -O3 takes a literal prefixed to a
    // temporary string for an overlapping copy (-Wrestrict, a false positive).
    std::string name = "v";
    name += std::to_string(i);
    (void)vcd.declare<1>(name);
  }
  vcd.finish();
  std::istringstream is(os.str());
  std::set<std::string> ids;
  for (std::string line; std::getline(is, line);) {
    if (!line.starts_with("$var")) continue;
    std::istringstream words(line);
    std::string var, type, width, id;
    words >> var >> type >> width >> id;
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return c >= '!' && c <= '~'; })) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 9000u);
  EXPECT_EQ(ids.count("!\""), 1u);  // the 95th: past one character
}

TEST(Vcd, RefusesWhatWouldMakeABrokenDump) {
  struct Case {
    const char* what;
    std::function<void(VcdWriter&)> act;
    const char* message;
  };
  const auto flagOf = [](VcdWriter& vcd) { return vcd.declare<1>("flag"); };
  const Case cases[] = {
      {"a declaration after the first step",
       [&](VcdWriter& v) {
         v.at(0);
         (void)flagOf(v);
       },
       "declarations ended"},
      {"a scope after the first step",
       [](VcdWriter& v) {
         v.at(0);
         v.scope("late");
       },
       "declarations ended"},
      {"time going back",
       [](VcdWriter& v) {
         v.at(5);
         v.at(4);
       },
       "time 4 is before the current time 5"},
      {"a change before any step", [&](VcdWriter& v) { v.change(flagOf(v), BitVector<1>{}); }, "call at() first"},
      {"a change after finish",
       [&](VcdWriter& v) {
         const auto f = flagOf(v);
         v.at(0);
         v.finish();
         v.change(f, BitVector<1>{});
       },
       "not after finish"},
      {"a step after finish",
       [](VcdWriter& v) {
         v.finish();
         v.at(1);
       },
       "the dump is finished"},
      {"an upscope with no scope", [](VcdWriter& v) { v.upscope(); }, "no scope is open"},
      {"a scope left open",
       [](VcdWriter& v) {
         v.scope("open");
         v.at(0);
       },
       "1 scope(s) still open"},
      {"a scope left open at finish",
       [](VcdWriter& v) {
         v.scope("open");
         v.finish();
       },
       "finish: 1 scope(s) still open"},
      {"a name with a blank", [](VcdWriter& v) { (void)v.declare<4>("two words"); }, "is neither an identifier"},
      {"an empty scope name", [](VcdWriter& v) { v.scope(""); }, "is neither an identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream os;
    VcdWriter vcd(os);
    try {
      c.act(vcd);
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

// A handle is good with its own writer only: another writer's, whatever its index and width, is
// refused and nothing is written.
TEST(Vcd, RefusesAnotherWritersVariableAndWritesNothing) {
  std::ostringstream mine, theirs;
  VcdWriter vcd(mine), other(theirs);
  const auto a = vcd.declare<1>("a");
  (void)vcd.declare<1>("b");
  (void)other.declare<1>("c");
  const auto wide = other.declare<640>("wide");  // the index of `b` here, and ten times as many words
  vcd.at(0);
  other.at(0);
  vcd.change(a, BitVector<1>::fromBits(1));
  try {
    vcd.change(wide, BitVector<640>::parse(std::string(640, '1')));
    ADD_FAILURE() << "another writer's variable was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("the variable is not this writer's"));
  }
  vcd.finish();
  EXPECT_EQ(body(mine.str()), "#0\n$dumpvars\n1!\nx\"\n$end\n");
}

// Names are identifiers, used once in their scope; the message quotes a refused name printably and
// at bounded length.
TEST(Vcd, TakesIdentifiersOnlyAndQuotesTheRefusedNamePrintably) {
  struct Bad {
    std::string name;
    std::string quoted;  // as the message shows it
  };
  const std::string huge = std::string(1 << 20, 'a') + ":";
  const Bad bad[] = {
      {"a:b", "\"a:b\""},
      {"$end", "\"$end\""},
      {"a[3]", "\"a[3]\""},
      {"a.b", "\"a.b\""},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"3com", "\"3com\""},
      {"a\\b", "\"a\\\\b\""},
      {"quote\"", "\"quote\\\"\""},
      {std::string("nul\0tab\tline\n\x7f\xff", 15), "\"nul\\x00tab\\x09line\\x0a\\x7f\\xff\""},
      {huge, "\"" + std::string(64, 'a') + "...\" (1048577 bytes)"},
  };
  const std::string rule =
      " is neither an identifier (a letter or _ first, then letters, digits, _ or $) nor an index (digits)";
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.quoted);
    for (const bool asScope : {false, true}) {
      std::ostringstream os;
      VcdWriter vcd(os);
      try {
        if (asScope)
          vcd.scope(b.name);
        else
          (void)vcd.declare<4>(b.name);
        ADD_FAILURE() << "accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(),
                  std::string(asScope ? "VcdWriter::scope" : "VcdWriter::declare") + ": the name " + b.quoted + rule);
      }
      vcd.finish();
      EXPECT_EQ(os.str(), std::string(header) + "$enddefinitions $end\n");
    }
  }

  std::ostringstream os;
  VcdWriter vcd(os);
  for (const char* good : {"a", "_", "A9_z", "a$b", "x"}) EXPECT_NO_THROW((void)vcd.declare<1>(good)) << good;
}

// An index names an element inside its array's scope; the scope path is what a viewer puts before
// a name declared there.
TEST(Vcd, TakesIndicesAsNamesAndTellsTheScopePath) {
  std::ostringstream os;
  VcdWriter vcd(os);
  EXPECT_EQ(vcd.scopePath(), "");
  vcd.scope("top");
  vcd.scope("lanes");
  (void)vcd.declare<2>("0");
  vcd.scope("17");
  EXPECT_EQ(vcd.scopePath(), "top.lanes.17");
  vcd.upscope();
  vcd.upscope();
  EXPECT_EQ(vcd.scopePath(), "top");
  vcd.upscope();
  vcd.finish();
  EXPECT_THAT(os.str(), HasSubstr("$scope module lanes $end\n$var wire 2 ! 0 [1:0] $end\n$scope module 17 $end\n"));
}

TEST(Vcd, RefusesANameUsedTwiceInOneScope) {
  std::ostringstream os;
  VcdWriter vcd(os);
  vcd.scope("top");
  (void)vcd.declare<1>("x");
  EXPECT_THROW((void)vcd.declare<2>("x"), std::invalid_argument);
  EXPECT_THROW(vcd.scope("x"), std::invalid_argument);  // a scope and a variable share the names
  vcd.scope("inner");
  (void)vcd.declare<1>("x");  // another scope: another x
  vcd.upscope();
  try {
    vcd.scope("inner");
    ADD_FAILURE() << "a scope opened twice";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "VcdWriter::scope: the name \"inner\" is already used in this scope");
  }
  vcd.upscope();
  (void)vcd.declare<1>("x");  // the outermost scope is one more
  EXPECT_THROW((void)vcd.declare<1>("top"), std::invalid_argument);
  vcd.finish();
  EXPECT_EQ(os.str(), std::string(header) +
                          "$scope module top $end\n"
                          "$var wire 1 ! x $end\n"
                          "$scope module inner $end\n"
                          "$var wire 1 \" x $end\n"
                          "$upscope $end\n"
                          "$upscope $end\n"
                          "$var wire 1 # x $end\n"
                          "$enddefinitions $end\n");
}

// A variable starts as x in every one of its bits and no other: set to all x later, it has not
// changed. Widths around the 64-bit words of the store.
template <std::size_t n>
void expectStartsAsExactlyItsWidthOfX() {
  SCOPED_TRACE(n);
  std::ostringstream os;
  VcdWriter vcd(os);
  const auto v = vcd.declare<n>("v");
  vcd.at(0);
  vcd.at(1);
  vcd.change(v, BitVector<n>(undefinedValue));
  vcd.at(2);
  vcd.change(v, undefined<n>());
  vcd.at(3);
  vcd.change(v, BitVector<n>{});
  vcd.finish();
  const std::string prefix = n == 1 ? "" : "b", suffix = n == 1 ? "!\n" : " !\n";
  EXPECT_EQ(body(os.str()), "#0\n$dumpvars\n" + prefix + std::string(n, 'x') + suffix + "$end\n#3\n" + prefix +
                                std::string(n, '0') + suffix);
}

TEST(Vcd, AVariableStartsAsExactlyItsWidthOfX) {
  []<std::size_t... ns>(std::index_sequence<ns...>) {
    (expectStartsAsExactlyItsWidthOfX<ns>(), ...);
  }(std::index_sequence<1, 2, 63, 64, 65, 127, 128, 129, 130>{});
}

TEST(Vcd, TakesOnlyTheTimescalesOfTheFormat) {
  for (const char* good : {"1s", "10ms", "100us", "1ns", "10ps", "100fs"}) {
    std::ostringstream os;
    EXPECT_NO_THROW(VcdWriter(os, good)) << good;
  }
  for (const char* bad : {"", "ns", "2ns", "1000ns", "01ns", "1 ns", "1ks", "10"}) {
    std::ostringstream os;
    EXPECT_THROW(VcdWriter(os, bad), std::invalid_argument) << bad;
  }
  std::ostringstream os;
  try {
    const VcdWriter vcd(os, std::string(1 << 20, '\n'));
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    std::string newlines;
    for (int i = 0; i < 64; ++i) newlines += "\\x0a";
    EXPECT_EQ(e.what(), "VcdWriter: the timescale \"" + newlines +
                            "...\" (1048576 bytes) is not 1, 10 or 100 followed by s, ms, us, ns, ps or fs");
  }
}

TEST(Vcd, AFailedStreamIsReported) {
  std::ostringstream os;
  VcdWriter vcd(os);
  os.setstate(std::ios::badbit);
  EXPECT_THROW(vcd.finish(), std::runtime_error);
}

// A stream that takes a few bytes and then refuses everything, as a full disk does.
class FullAfter : public std::streambuf {
 public:
  explicit FullAfter(std::size_t room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const auto taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(room_));
    room_ -= static_cast<std::size_t>(taken);
    return taken;
  }
  int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

 private:
  std::size_t room_;
};

// The dump notices the first piece the stream refuses, at the step that hands it over, rather than
// at finish() or never (the destructor swallows what finish() throws).
TEST(Vcd, AStreamThatFailsIsReportedAtItsFirstFailedWrite) {
  FullAfter full(1000);
  std::ostream os(&full);
  VcdWriter vcd(os);
  const auto bus = vcd.declare<64>("bus");
  std::uint64_t time = 0;
  try {
    for (; time < 5000; ++time) {
      vcd.at(time);
      vcd.change(bus, BitVector<64>::fromBits(time * 0x9E37'79B9'7F4A'7C15ull));
    }
    ADD_FAILURE() << "5000 steps written to a full stream without an error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("the stream failed"));
  }
  // 64 KiB of text is about 900 steps of this variable: it fails at the first hand-over.
  EXPECT_LT(time, 1200u);
}

// The last step is written with its time even when nothing changed in it, so that the dump ends
// at the time the model reached and the last cycle has its width in a viewer.
TEST(Vcd, FinishWritesTheTimeOfTheLastStep) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> changedAt;  // the steps, each with a change unless listed in `quiet`
    std::vector<std::uint64_t> quiet;
    const char* ending;
  };
  const Case cases[] = {
      {"a last step with no change", {0, 10}, {60}, "#10\n1!\n#60\n"},
      {"a last step with a change", {0, 10, 60}, {}, "#60\n0!\n"},
      {"the first step only", {}, {0}, "#0\n$dumpvars\nx!\n$end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream os;
    {
      VcdWriter vcd(os);
      const auto flag = vcd.declare<1>("flag");
      bool value = false;
      std::vector<std::uint64_t> steps = c.changedAt;
      steps.insert(steps.end(), c.quiet.begin(), c.quiet.end());
      for (const std::uint64_t t : steps) {
        vcd.at(t);
        if (std::find(c.quiet.begin(), c.quiet.end(), t) == c.quiet.end()) {
          vcd.change(flag, BitVector<1>::fromBits(value ? 1 : 0));
          value = !value;
        }
      }
      vcd.finish();
    }
    EXPECT_THAT(os.str(), testing::EndsWith(c.ending));
  }
}

}  // namespace
