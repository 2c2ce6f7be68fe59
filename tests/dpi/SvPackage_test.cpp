// SPDX-License-Identifier: MIT
// A SystemVerilog package written line by line: imports on one line while they fit, their
// arguments filled on the lines after them otherwise, and the arguments of a value's ports.
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/SvPackage.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace names {

// Names near the reserved words, which SystemVerilog takes.
struct Near {
  sized::Bool ends;
  sized::BitVector<2> Logic;
  sized::Bool type_;
  sized::Bool _x;
  sized::Reserved<0> end;  // no bits: written nowhere
};
TOLVANE_RECORD(Near, ends, Logic, type_, _x, end);

struct Keyword {
  sized::Bool valid;
  sized::BitVector<4> end;
};
TOLVANE_RECORD(Keyword, valid, end);

struct Cased {
  sized::Bool tag;
  sized::BitVector<3> Tag;
};
TOLVANE_RECORD(Cased, tag, Tag);

struct Imports {
  sized::BitVector<3> widths;
};
TOLVANE_RECORD(Imports, widths);

// For the package of types: enumerators that SystemVerilog refuses, or that collide in one package.
TOLVANE_ENUM(Wiring, 1, wire, net);
TOLVANE_ENUM(Link, 1, up, down);
TOLVANE_ENUM(State, 2, idle, up2, down);

struct Wired {
  sized::Enum<Wiring> w;
};
TOLVANE_RECORD(Wired, w);

struct Both {
  sized::Enum<Link> link;
  sized::Enum<State> state;
};
TOLVANE_RECORD(Both, link, state);

// For the DPI-C package: names that its functions, localparams and typedefs would declare twice.
struct Clash {
  std::array<sized::Bool, 2> data;
  sized::Bool data_at;
};
TOLVANE_RECORD(Clash, data, data_at);

struct Row {
  std::array<sized::Bool, 2> data;
  sized::Bool last;
};
TOLVANE_RECORD(Row, data, last);

struct Element {
  std::array<sized::Bool, 2> element;
};
TOLVANE_RECORD(Element, element);

TOLVANE_ENUM(Loud, 1, P_LINK, quiet);
struct Shout {
  sized::Enum<Loud> link;
};
TOLVANE_RECORD(Shout, link);

struct Holder {
  Keyword inner;
};
TOLVANE_RECORD(Holder, inner);

}  // namespace names

// Two records of one name in two namespaces: one typedef name for two types.
namespace first {
struct Twin {
  sized::Bool a;
};
TOLVANE_RECORD(Twin, a);
}  // namespace first
namespace second {
struct Twin {
  sized::BitVector<2> b;
};
TOLVANE_RECORD(Twin, b);
struct Pair {
  first::Twin x;
  Twin y;
};
TOLVANE_RECORD(Pair, x, y);
struct Linked {
  sized::Enum<names::Link> link;
  Twin y;
};
TOLVANE_RECORD(Linked, link, y);
}  // namespace second

namespace {

using sized::SvArgument;
using sized::SvPackageText;

// The message of the std::invalid_argument that `generate()` throws, or "no refusal".
template <class F>
std::string refusal(F generate) {
  try {
    (void)generate();
  } catch (const std::invalid_argument& e) {
    return std::string(e.what());
  }
  return std::string("no refusal");
}

std::vector<SvArgument> inputs(std::size_t count) {
  std::vector<SvArgument> a;
  for (std::size_t k = 0; k < count; ++k)
    a.push_back({"input", "logic [7:0]", sized::detail::joined({"a", std::to_string(k)})});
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

// A C function that takes each vector's width after it: a scalar logic and C's own types cross by
// value with no width, a vector or a struct with its `$bits`.
TEST(SvPackageText, PassesTheWidthOfEachVector) {
  const std::vector<SvArgument> arguments{
      {"input", "logic", "a"}, {"input", "logic [3:0]", "v"}, {"input", "int", "n"}, {"output", "pair_t", "s"}};
  SvPackageText s("p", "");
  s.importWithWidths("int", "f", arguments);
  s.passWidths("int", "f", arguments);
  s.passWidths("void", "g", {{"input", "longint", "k"}});
  EXPECT_EQ(body(s),
            "  import \"DPI-C\" f = function int f_widths(input logic a, input logic [3:0] v, input int v_bits, "
            "input int n, output pair_t s, input int s_bits);\n"
            "  function automatic int f(input logic a, input logic [3:0] v, input int n, output pair_t s);\n"
            "    return f_widths(a, v, $bits(v), n, s, $bits(s));\n"
            "  endfunction\n"
            "  function automatic void g(input longint k);\n"
            "    g_widths(k);\n"
            "  endfunction\n");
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

TEST(SvReserved, EveryReservedWordAndNoNearMiss) {
  using sized::detail::svReserved;
  for (const std::string_view w : sized::detail::svReservedWords) EXPECT_TRUE(svReserved(w)) << w;
  for (const std::string_view w : {"", "End", "ends", "logic_", "a", "zzz", "accept_o", "xorx", "s_until_wit"})
    EXPECT_FALSE(svReserved(w)) << w;
}

// What the caller gives: the prefix, which starts the DPI-C functions' C names.
TEST(SvPackageNames, RefusesAPrefixThatIsNoCIdentifier) {
  for (const std::string_view prefix : {"", "1hdr", "my-hdr", "hdr t", "net::hdr", "$hdr", "hdr$", "h\xc3\xa9"}) {
    try {
      (void)sized::svPackage<names::Near>(prefix);
      ADD_FAILURE() << prefix;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "svPackage<Near>: the prefix " + sized::detail::quotedStart(prefix) +
                                           " is no C identifier (letters, digits and _, not first a digit), as the "
                                           "names of the DPI-C functions made from it must be");
    }
  }
  // A reserved word as the prefix is written nowhere alone: end_dpi, end_t, end_get, END_ENDS...
  for (const std::string_view prefix : {"end", "_h", "H2", "logic"})
    EXPECT_NE(sized::svPackage<names::Near>(prefix).find("package " + std::string(prefix) + "_dpi;"),
              std::string::npos);
}

// What the declaration gives: the members' names.
TEST(SvPackageNames, RefusesMembersThatMakeInvalidSystemVerilog) {
  EXPECT_EQ(refusal([] { return sized::svPackage<names::Keyword>("k"); }),
            "svPackage<Keyword>: the member end has a SystemVerilog reserved word for its name; rename it");
  EXPECT_EQ(refusal([] { return sized::svPackage<names::Cased>("c"); }),
            "svPackage<Cased>: the members tag and Tag both give the localparam C_TAG; rename one of them");
  EXPECT_EQ(refusal([] { return sized::svPackage<names::Imports>("i"); }),
            "svPackage<Imports>: the member widths would give the functions i_get_widths and i_set_widths, which "
            "are already the DPI-C imports behind i_get and i_set; rename it");
  const std::string near = sized::svPackage<names::Near>("n");
  for (const std::string_view line :
       {"logic ends;", "logic [1:0] Logic;", "logic _x;", "localparam int N_TYPE_ = 2;", "localparam int N__X = 3;"})
    EXPECT_NE(near.find(line), std::string::npos) << line;
  EXPECT_EQ(near.find(" end;"), std::string::npos);
}

// The DPI-C package refuses what svTypes refuses in its types, nested records included, and a name
// that it would declare twice, whatever declares it.
TEST(SvPackageNames, RefusesTypesAndNamesDeclaredTwice) {
  const struct {
    std::string got;
    std::string_view expected;
  } cases[] = {
      {refusal([] { return sized::svPackage<names::Clash>("c"); }),
       "svPackage<Clash>: the package would declare c_get_data_at twice, as the element getter of the member data "
       "and as the getter of the member data_at; rename one"},
      {refusal([] { return sized::svPackage<names::Element>("e"); }),
       "svPackage<Element>: the package would declare e_get_element twice, as one of the package's functions and as "
       "the getter of the member element; rename one"},
      {refusal([] { return sized::svPackage<names::Shout>("p"); }),
       "svPackage<Shout>: the package would declare P_LINK twice, as an enumerator and as the index of the member "
       "link; rename one"},
      {refusal([] { return sized::svPackage<second::Linked>("Link"); }),
       "svPackage<Linked>: the package would declare Link_t twice, as a typedef and as the struct's name from the "
       "prefix; rename one"},
      {refusal([] { return sized::svPackage<names::Holder>("h"); }),
       "svPackage<Holder>: the member of Keyword end has a SystemVerilog reserved word for its name; rename it"},
      {refusal([] { return sized::svPackage<second::Pair>("p"); }),
       "svPackage<Pair>: two types give the typedef Twin_t (or names that differ only in case); rename one"},
      {refusal([] { return sized::svPackage<names::Near>("n", "module"); }),
       "svPackage<Near>: the package's name \"module\" is no SystemVerilog identifier, or is a reserved word"},
      {refusal([] { return sized::svPackage<names::Near>("n", "n_dpi"); }),
       "svPackage<Near>: the types package n_dpi cannot be the DPI-C package itself, which imports it"},
      // An array member without a clash, and the struct under its own name: no alias.
      {refusal([] { return sized::svPackage<names::Row>("Row"); }), "no refusal"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// What the package holds besides what every record's has: element functions for a record with an
// array member alone, the prefix's name for the struct unless it is the struct's own, and the
// types written in it or imported.
TEST(SvPackage, ElementFunctionsAliasAndTypesWrittenOrImported) {
  const std::string near = sized::svPackage<names::Near>("n");
  EXPECT_EQ(near.find("element"), std::string::npos);
  EXPECT_NE(near.find("  typedef struct packed {\n    logic ends;"), std::string::npos) << near;
  EXPECT_NE(near.find("  } Near_t;\n  typedef Near_t n_t;\n"), std::string::npos) << near;

  const std::string own = sized::svPackage<names::Row>("Row");
  EXPECT_EQ(own.find("typedef Row_t Row_t;"), std::string::npos);
  for (const std::string_view line :
       {"function automatic int Row_get_element(input Row_t word, input int member, input int index, output "
        "logic [1:0] value);",
        "function automatic int Row_get_data_at(input Row_t word, input int index, output logic value);",
        "  Row_set_element(word, ROW_DATA, index, {1'b0, value}, result);"})
    EXPECT_NE(own.find(line), std::string::npos) << line;

  const std::string imported = sized::svPackage<names::Near>("n", "near_types");
  EXPECT_NE(imported.find("package n_dpi;\n  import near_types::*;\n  typedef Near_t n_t;\n\n"), std::string::npos)
      << imported;
  EXPECT_EQ(imported.find("typedef struct"), std::string::npos);
}

// The package of types refuses what svPackage refuses, and the names that collide across its
// typedefs and enumerators; `widths`, which names no function here, is taken.
TEST(SvTypesNames, RefusesNamesThatMakeInvalidSystemVerilog) {
  const struct {
    std::string got;
    std::string_view expected;
  } cases[] = {
      {refusal([] { return sized::svTypes<names::Near>("module"); }),
       "svTypes(module): the package's name \"module\" is no SystemVerilog identifier, or is a reserved word"},
      {refusal([] { return sized::svTypes<names::Near>("1p"); }),
       "svTypes(1p): the package's name \"1p\" is no SystemVerilog identifier, or is a reserved word"},
      {refusal([] { return sized::svTypes<names::Keyword>("p"); }),
       "svTypes(p): the member of Keyword end has a SystemVerilog reserved word for its name; rename it"},
      {refusal([] { return sized::svTypes<names::Cased>("p"); }),
       "svTypes(p): the members tag and Tag of Cased differ only in case; rename one of them"},
      {refusal([] { return sized::svTypes<names::Wired>("p"); }),
       "svTypes(p): the enumerator of Wiring wire has a SystemVerilog reserved word for its name; rename it"},
      {refusal([] { return sized::svTypes<names::Both>("p"); }),
       "svTypes(p): the enumerator down is named twice in the package; rename one"},
      {refusal([] { return sized::svTypes<second::Pair>("p"); }),
       "svTypes(p): two types give the typedef Twin_t (or names that differ only in case); rename one"},
      {refusal([] { return sized::svTypes<names::Imports>("p"); }), "no refusal"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// A type named again, alone or inside another, is written once, before the first that holds it.
TEST(SvTypes, EachTypedefOnceInDependencyOrder) {
  const std::string text = sized::svTypes<second::Twin, second::Linked, second::Twin>("p");
  const std::size_t twin = text.find("} Twin_t;"), link = text.find("} Link_t;"), linked = text.find("} Linked_t;");
  EXPECT_NE(text.find("typedef enum logic {\n    up = 1'd0,\n    down = 1'd1\n  } Link_t;"), std::string::npos);
  EXPECT_LT(twin, link);
  EXPECT_LT(link, linked);
  EXPECT_NE(linked, std::string::npos);
  EXPECT_EQ(text.find("} Twin_t;", twin + 1), std::string::npos);
  EXPECT_EQ(text.find("import"), std::string::npos);
}

}  // namespace
