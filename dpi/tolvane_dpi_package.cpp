// SPDX-License-Identifier: MIT
// Prints the package tolvane_dpi.sv below its licence line: the `import "DPI-C"` declarations of
// the functions in tolvane_dpi.cpp, with sized::SvPackageText, each argument a port of the record
// (Tolvane/QuadrelPorts.hpp) and the word as wide as its declaration. The C functions take each
// vector's width after it: the package imports them as <name>_widths and gives each a function
// <name> of the same arguments that passes them `$bits` of each vector. The test dpi_word_package
// keeps the shipped file what this writes.
#include <Tolvane/QuadrelPorts.hpp>
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/SvPackage.hpp>
#include <sized/detail/Strings.hpp>

#include <cstddef>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sized;
using namespace Tolvane;
using sized::detail::joined;

constexpr std::string_view above =
    R"(// The record's packing as DPI-C functions: `import tolvane_dpi::*;` and link the library
// Tolvane::DPI (libtolvane_dpi) into the simulation. Written by tolvane_dpi_package from the
// record's declaration (Tolvane/QuadrelPorts.hpp), so each argument is as wide as its part of the
// word: the pair crosses as its two elements, second0 the high one, an Either as its tag and both
// alternatives, and the other fourth-field types whole (the triple's first element in bit 2).
//
// An x or z bit makes its field undefined, and an undefined field packs to x bits in its own place
// (an undefined first makes the whole word x). Reading gives x for an undefined field and for the
// alternative of an either that its tag did not pick. The functions that read return a mask, bit k
// set when their k-th output came out with no x bit: under a two-state simulator, which has no x,
// the mask is what tells a defined field from a resolved one.
//
// Each function calls the C function of its name, imported as <name>_widths, with `$bits` of each
// vector after it: the C function refuses a vector of another width (a declaration out of step
// with the library), with a message on stderr and every output x. Call the functions, not the
// imports.
//
// Every x bit written to an output is counted (tolvane_dpi_x_bits). By default it is written as x;
// a two-state simulator reads only its value bit, 1, so under one pick a resolution first:
// `void'(tolvane_dpi_set_resolution(TOLVANE_X_ZEROS, 0));`.
)";

// The kinds of tolvane_dpi_set_resolution, in its order.
constexpr std::string_view resolutions[] = {"KEEP", "ZEROS", "ONES", "RANDOM"};

SvArgument word(std::string_view direction, std::string_view name) {
  return {direction, svPortType(layout::wordWidth), std::string(name)};
}

std::vector<SvArgument> joinedArguments(std::vector<SvArgument> a, const std::vector<SvArgument>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The ports of member i of the record of T.
template <class T, std::size_t i>
std::span<const Port> memberPorts() {
  using List = typename RecordPorts<T>::List;
  const std::size_t end = i + 1 < List::members ? List::firsts.at(i + 1) : List::count;
  return std::span(RecordPorts<T>::ports).subspan(List::firsts.at(i), end - List::firsts.at(i));
}

// The C function `name` and the SystemVerilog function of the same name that calls it.
void function(SvPackageText& s, std::string_view result, const std::string& name,
              const std::vector<SvArgument>& arguments) {
  s.importWithWidths(result, name, arguments);
  s.passWidths(result, name, arguments);
}

template <class T>
void addPack(SvPackageText& s) {
  function(s, "void", joined({"tolvane_pack_", fourthKind<T>}),
           joinedArguments(svArguments("input", RecordPorts<T>::ports), {word("output", "word")}));
}

template <class T>
void addUnpack(SvPackageText& s) {
  function(s, "int", joined({"tolvane_unpack_", fourthKind<T>}),
           joinedArguments({word("input", "word")}, svArguments("output", RecordPorts<T>::ports)));
}

// tolvane_get_<name> reads one member's ports, tolvane_set_<name> writes the word with them replaced.
void addField(SvPackageText& s, std::string_view name, std::span<const Port> ports) {
  function(s, "int", joined({"tolvane_get_", name}),
           joinedArguments({word("input", "word")}, svArguments("output", ports)));
  function(s, "void", joined({"tolvane_set_", name}),
           joinedArguments(joinedArguments({word("input", "word")}, svArguments("input", ports)),
                           {word("output", "result")}));
}

template <class T>
void addFourth(SvPackageText& s) {
  addField(s, joined({RecordPorts<T>::names.back(), "_", fourthKind<T>}),
           memberPorts<T, RecordPorts<T>::List::members - 1>());
}

// The first three fields read and write the same bits whatever the fourth field's type.
template <std::size_t... i>
void addHead(SvPackageText& s, std::index_sequence<i...>) {
  using Head = RecordPorts<SignedFourth>;
  (addField(s, Head::names.at(i), memberPorts<SignedFourth, i>()), ...);
}

}  // namespace

int main() {
  SvPackageText s("tolvane_dpi", above, 120);
  s.comment(
      "The policies for x bits on outputs: kept as x, or resolved to zeros, to ones, or to\n"
      "pseudo-random bits that are the same for the same seed. A design need not use them all.");
  s.line("/* verilator lint_off UNUSEDPARAM */");
  std::size_t k = 0;
  for (const std::string_view resolution : resolutions)
    s.line(joined({"localparam int TOLVANE_X_", resolution, " = ", std::to_string(k++), ";"}));
  s.line("/* verilator lint_on UNUSEDPARAM */");
  s.line("");
  s.import("bit", "tolvane_dpi_set_resolution", {{"input", "int", "kind"}, {"input", "longint", "seed"}});
  s.import("longint", "tolvane_dpi_x_bits", {});
  s.import("void", "tolvane_dpi_reset_x_bits", {});
  s.line("");
  addPack<EitherFourth>(s);
  addPack<TripleFourth>(s);
  addPack<SignedFourth>(s);
  s.line("");
  addUnpack<EitherFourth>(s);
  addUnpack<TripleFourth>(s);
  addUnpack<SignedFourth>(s);
  s.line("");
  s.comment("One field: get reads it, set gives the word with it replaced and every other bit as it was.");
  addHead(s, std::make_index_sequence<RecordPorts<SignedFourth>::List::members - 1>{});
  addFourth<EitherFourth>(s);
  addFourth<TripleFourth>(s);
  addFourth<SignedFourth>(s);
  std::cout << s.finish();
}
