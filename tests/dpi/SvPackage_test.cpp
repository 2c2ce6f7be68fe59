// SPDX-License-Identifier: MIT
// A SystemVerilog package written line by line: imports on one line while they fit, their
// arguments filled on the lines after them otherwise, and the arguments of a value's ports.
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/SvPackage.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sized::SvArgument;
using sized::SvPackageText;

std::vector<SvArgument> inputs(std::size_t count) {
  std::vector<SvArgument> a;
  for (std::size_t k = 0; k < count; ++k) a.push_back({"input", "logic [7:0]", "a" + std::to_string(k)});
  return a;
}

// The lines of the package between `package` and `endpackage`.
std::string body(const SvPackageText& s) {
  const std::string text = s.finish();
  const std::size_t start = text.find(";\n") + 2;
  return text.substr(start, text.rfind("endpackage\n") - start);
}

TEST(SvPackageText, ImportsOnOneLineWhileTheyFit) {
  // "  import "DPI-C" function void f(input logic [7:0] a0, input logic [7:0] a1);" is 77 columns.
  const std::string one = "  import \"DPI-C\" function void f(input logic [7:0] a0, input logic [7:0] a1);\n";
  ASSERT_EQ(one.size() - 1, 77u);
  for (const std::size_t width : {std::size_t{0}, std::size_t{77}, std::size_t{200}}) {
    SvPackageText s("p", "", width);
    s.import("void", "f", inputs(2));
    EXPECT_EQ(body(s), one) << width;
  }
  SvPackageText s("p", "", 76);
  s.import("void", "f", inputs(2));
  EXPECT_EQ(body(s), "  import \"DPI-C\" function void f(\n    input logic [7:0] a0, input logic [7:0] a1);\n");
}

TEST(SvPackageText, WrappedArgumentsFillTheirLines) {
  SvPackageText s("p", "// above\n", 60);
  s.import("int", "g", inputs(5));
  s.import("longint", "h", {});
  EXPECT_EQ(s.finish(),
            "// above\npackage p;\n"
            "  import \"DPI-C\" function int g(\n"
            "    input logic [7:0] a0, input logic [7:0] a1,\n"
            "    input logic [7:0] a2, input logic [7:0] a3,\n"
            "    input logic [7:0] a4);\n"
            "  import \"DPI-C\" function longint h();\n"
            "endpackage\n");
}

TEST(SvPackageText, CommentsAndLines) {
  SvPackageText s("p", "");
  s.comment("one\n\ntwo");
  s.line("");
  s.line("localparam int X = 1;");
  EXPECT_EQ(body(s), "  // one\n  //\n  // two\n\n  localparam int X = 1;\n");
}

TEST(SvArguments, OnePerPortAScalarForOneBit) {
  using Ports = sized::Ports<sized::Whole<sized::Bool>, sized::Elements<sized::Pair<sized::Signed<4>, sized::Bool>>,
                             sized::CrossingOf<sized::Either<sized::Signed<32>, sized::Signed<6>>>>;
  const auto ports = Ports::list({"flag", "pair", "either"});
  std::ostringstream text;
  for (const SvArgument& a : sized::svArguments("input", ports))
    text << a.direction << ' ' << a.type << ' ' << a.name << ", ";
  EXPECT_EQ(text.str(),
            "input logic flag, input logic [3:0] pair0, input logic pair1, input logic tag, input logic [31:0] left, "
            "input logic [5:0] right, ");
}

}  // namespace
