// SPDX-License-Identifier: MIT
// The record's packing as DPI-C functions: `import tolvane_dpi::*;` and link the library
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
package tolvane_dpi;
  // The policies for x bits on outputs: kept as x, or resolved to zeros, to ones, or to
  // pseudo-random bits that are the same for the same seed. A design need not use them all.
  /* verilator lint_off UNUSEDPARAM */
  localparam int TOLVANE_X_KEEP = 0;
  localparam int TOLVANE_X_ZEROS = 1;
  localparam int TOLVANE_X_ONES = 2;
  localparam int TOLVANE_X_RANDOM = 3;
  /* verilator lint_on UNUSEDPARAM */

  import "DPI-C" function bit tolvane_dpi_set_resolution(input int kind, input longint seed);
  import "DPI-C" function longint tolvane_dpi_x_bits();
  import "DPI-C" function void tolvane_dpi_reset_x_bits();

  import "DPI-C" tolvane_pack_either = function void tolvane_pack_either_widths(
    input logic first, input logic [3:0] second0, input int second0_bits, input logic [3:0] second1,
    input int second1_bits, input logic [5:0] third, input int third_bits, input logic tag, input logic [31:0] left,
    input int left_bits, input logic [5:0] right, input int right_bits, output logic [48:0] word, input int word_bits);
  function automatic void tolvane_pack_either(
    input logic first, input logic [3:0] second0, input logic [3:0] second1, input logic [5:0] third, input logic tag,
    input logic [31:0] left, input logic [5:0] right, output logic [48:0] word);
    tolvane_pack_either_widths(
      first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), tag, left, $bits(left), right,
      $bits(right), word, $bits(word));
  endfunction
  import "DPI-C" tolvane_pack_triple = function void tolvane_pack_triple_widths(
    input logic first, input logic [3:0] second0, input int second0_bits, input logic [3:0] second1,
    input int second1_bits, input logic [5:0] third, input int third_bits, input logic [2:0] fourth,
    input int fourth_bits, output logic [48:0] word, input int word_bits);
  function automatic void tolvane_pack_triple(
    input logic first, input logic [3:0] second0, input logic [3:0] second1, input logic [5:0] third,
    input logic [2:0] fourth, output logic [48:0] word);
    tolvane_pack_triple_widths(
      first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), fourth, $bits(fourth), word,
      $bits(word));
  endfunction
  import "DPI-C" tolvane_pack_signed12 = function void tolvane_pack_signed12_widths(
    input logic first, input logic [3:0] second0, input int second0_bits, input logic [3:0] second1,
    input int second1_bits, input logic [5:0] third, input int third_bits, input logic [11:0] fourth,
    input int fourth_bits, output logic [48:0] word, input int word_bits);
  function automatic void tolvane_pack_signed12(
    input logic first, input logic [3:0] second0, input logic [3:0] second1, input logic [5:0] third,
    input logic [11:0] fourth, output logic [48:0] word);
    tolvane_pack_signed12_widths(
      first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), fourth, $bits(fourth), word,
      $bits(word));
  endfunction

  import "DPI-C" tolvane_unpack_either = function int tolvane_unpack_either_widths(
    input logic [48:0] word, input int word_bits, output logic first, output logic [3:0] second0,
    input int second0_bits, output logic [3:0] second1, input int second1_bits, output logic [5:0] third,
    input int third_bits, output logic tag, output logic [31:0] left, input int left_bits, output logic [5:0] right,
    input int right_bits);
  function automatic int tolvane_unpack_either(
    input logic [48:0] word, output logic first, output logic [3:0] second0, output logic [3:0] second1,
    output logic [5:0] third, output logic tag, output logic [31:0] left, output logic [5:0] right);
    return tolvane_unpack_either_widths(
      word, $bits(word), first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), tag, left,
      $bits(left), right, $bits(right));
  endfunction
  import "DPI-C" tolvane_unpack_triple = function int tolvane_unpack_triple_widths(
    input logic [48:0] word, input int word_bits, output logic first, output logic [3:0] second0,
    input int second0_bits, output logic [3:0] second1, input int second1_bits, output logic [5:0] third,
    input int third_bits, output logic [2:0] fourth, input int fourth_bits);
  function automatic int tolvane_unpack_triple(
    input logic [48:0] word, output logic first, output logic [3:0] second0, output logic [3:0] second1,
    output logic [5:0] third, output logic [2:0] fourth);
    return tolvane_unpack_triple_widths(
      word, $bits(word), first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), fourth,
      $bits(fourth));
  endfunction
  import "DPI-C" tolvane_unpack_signed12 = function int tolvane_unpack_signed12_widths(
    input logic [48:0] word, input int word_bits, output logic first, output logic [3:0] second0,
    input int second0_bits, output logic [3:0] second1, input int second1_bits, output logic [5:0] third,
    input int third_bits, output logic [11:0] fourth, input int fourth_bits);
  function automatic int tolvane_unpack_signed12(
    input logic [48:0] word, output logic first, output logic [3:0] second0, output logic [3:0] second1,
    output logic [5:0] third, output logic [11:0] fourth);
    return tolvane_unpack_signed12_widths(
      word, $bits(word), first, second0, $bits(second0), second1, $bits(second1), third, $bits(third), fourth,
      $bits(fourth));
  endfunction

  // One field: get reads it, set gives the word with it replaced and every other bit as it was.
  import "DPI-C" tolvane_get_first = function int tolvane_get_first_widths(
    input logic [48:0] word, input int word_bits, output logic first);
  function automatic int tolvane_get_first(input logic [48:0] word, output logic first);
    return tolvane_get_first_widths(word, $bits(word), first);
  endfunction
  import "DPI-C" tolvane_set_first = function void tolvane_set_first_widths(
    input logic [48:0] word, input int word_bits, input logic first, output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_first(input logic [48:0] word, input logic first, output logic [48:0] result);
    tolvane_set_first_widths(word, $bits(word), first, result, $bits(result));
  endfunction
  import "DPI-C" tolvane_get_second = function int tolvane_get_second_widths(
    input logic [48:0] word, input int word_bits, output logic [3:0] second0, input int second0_bits,
    output logic [3:0] second1, input int second1_bits);
  function automatic int tolvane_get_second(
    input logic [48:0] word, output logic [3:0] second0, output logic [3:0] second1);
    return tolvane_get_second_widths(word, $bits(word), second0, $bits(second0), second1, $bits(second1));
  endfunction
  import "DPI-C" tolvane_set_second = function void tolvane_set_second_widths(
    input logic [48:0] word, input int word_bits, input logic [3:0] second0, input int second0_bits,
    input logic [3:0] second1, input int second1_bits, output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_second(
    input logic [48:0] word, input logic [3:0] second0, input logic [3:0] second1, output logic [48:0] result);
    tolvane_set_second_widths(
      word, $bits(word), second0, $bits(second0), second1, $bits(second1), result, $bits(result));
  endfunction
  import "DPI-C" tolvane_get_third = function int tolvane_get_third_widths(
    input logic [48:0] word, input int word_bits, output logic [5:0] third, input int third_bits);
  function automatic int tolvane_get_third(input logic [48:0] word, output logic [5:0] third);
    return tolvane_get_third_widths(word, $bits(word), third, $bits(third));
  endfunction
  import "DPI-C" tolvane_set_third = function void tolvane_set_third_widths(
    input logic [48:0] word, input int word_bits, input logic [5:0] third, input int third_bits,
    output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_third(
    input logic [48:0] word, input logic [5:0] third, output logic [48:0] result);
    tolvane_set_third_widths(word, $bits(word), third, $bits(third), result, $bits(result));
  endfunction
  import "DPI-C" tolvane_get_fourth_either = function int tolvane_get_fourth_either_widths(
    input logic [48:0] word, input int word_bits, output logic tag, output logic [31:0] left, input int left_bits,
    output logic [5:0] right, input int right_bits);
  function automatic int tolvane_get_fourth_either(
    input logic [48:0] word, output logic tag, output logic [31:0] left, output logic [5:0] right);
    return tolvane_get_fourth_either_widths(word, $bits(word), tag, left, $bits(left), right, $bits(right));
  endfunction
  import "DPI-C" tolvane_set_fourth_either = function void tolvane_set_fourth_either_widths(
    input logic [48:0] word, input int word_bits, input logic tag, input logic [31:0] left, input int left_bits,
    input logic [5:0] right, input int right_bits, output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_fourth_either(
    input logic [48:0] word, input logic tag, input logic [31:0] left, input logic [5:0] right,
    output logic [48:0] result);
    tolvane_set_fourth_either_widths(
      word, $bits(word), tag, left, $bits(left), right, $bits(right), result, $bits(result));
  endfunction
  import "DPI-C" tolvane_get_fourth_triple = function int tolvane_get_fourth_triple_widths(
    input logic [48:0] word, input int word_bits, output logic [2:0] fourth, input int fourth_bits);
  function automatic int tolvane_get_fourth_triple(input logic [48:0] word, output logic [2:0] fourth);
    return tolvane_get_fourth_triple_widths(word, $bits(word), fourth, $bits(fourth));
  endfunction
  import "DPI-C" tolvane_set_fourth_triple = function void tolvane_set_fourth_triple_widths(
    input logic [48:0] word, input int word_bits, input logic [2:0] fourth, input int fourth_bits,
    output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_fourth_triple(
    input logic [48:0] word, input logic [2:0] fourth, output logic [48:0] result);
    tolvane_set_fourth_triple_widths(word, $bits(word), fourth, $bits(fourth), result, $bits(result));
  endfunction
  import "DPI-C" tolvane_get_fourth_signed12 = function int tolvane_get_fourth_signed12_widths(
    input logic [48:0] word, input int word_bits, output logic [11:0] fourth, input int fourth_bits);
  function automatic int tolvane_get_fourth_signed12(input logic [48:0] word, output logic [11:0] fourth);
    return tolvane_get_fourth_signed12_widths(word, $bits(word), fourth, $bits(fourth));
  endfunction
  import "DPI-C" tolvane_set_fourth_signed12 = function void tolvane_set_fourth_signed12_widths(
    input logic [48:0] word, input int word_bits, input logic [11:0] fourth, input int fourth_bits,
    output logic [48:0] result, input int result_bits);
  function automatic void tolvane_set_fourth_signed12(
    input logic [48:0] word, input logic [11:0] fourth, output logic [48:0] result);
    tolvane_set_fourth_signed12_widths(word, $bits(word), fourth, $bits(fourth), result, $bits(result));
  endfunction
endpackage
