// SPDX-License-Identifier: MIT
// The SystemVerilog side of the C++ record Burst, 46 bits, written by sized::svPackage.
package burst_dpi;
  import net_types::*;
  typedef Burst_t burst_t;

  import "DPI-C" burst_pack = function void burst_pack_widths(input Burst_t fields, input int fields_bits, output Burst_t word, input int word_bits);
  import "DPI-C" burst_unpack = function int burst_unpack_widths(input Burst_t word, input int word_bits, output Burst_t fields, input int fields_bits);
  import "DPI-C" burst_get = function int burst_get_widths(input Burst_t word, input int word_bits, input int member, output logic [23:0] value, input int value_bits);
  import "DPI-C" burst_set = function void burst_set_widths(input Burst_t word, input int word_bits, input int member, input logic [23:0] value, input int value_bits, output Burst_t result, input int result_bits);
  import "DPI-C" burst_get_element = function int burst_get_element_widths(input Burst_t word, input int word_bits, input int member, input int index, output logic [23:0] value, input int value_bits);
  import "DPI-C" burst_set_element = function void burst_set_element_widths(input Burst_t word, input int word_bits, input int member, input int index, input logic [23:0] value, input int value_bits, output Burst_t result, input int result_bits);

  function automatic void burst_pack(input Burst_t fields, output Burst_t word);
    burst_pack_widths(fields, $bits(fields), word, $bits(word));
  endfunction
  function automatic int burst_unpack(input Burst_t word, output Burst_t fields);
    return burst_unpack_widths(word, $bits(word), fields, $bits(fields));
  endfunction
  function automatic int burst_get(input Burst_t word, input int member, output logic [23:0] value);
    return burst_get_widths(word, $bits(word), member, value, $bits(value));
  endfunction
  function automatic void burst_set(input Burst_t word, input int member, input logic [23:0] value, output Burst_t result);
    burst_set_widths(word, $bits(word), member, value, $bits(value), result, $bits(result));
  endfunction
  function automatic int burst_get_element(input Burst_t word, input int member, input int index, output logic [23:0] value);
    return burst_get_element_widths(word, $bits(word), member, index, value, $bits(value));
  endfunction
  function automatic void burst_set_element(input Burst_t word, input int member, input int index, input logic [23:0] value, output Burst_t result);
    burst_set_element_widths(word, $bits(word), member, index, value, $bits(value), result, $bits(result));
  endfunction

  /* verilator lint_off UNUSEDSIGNAL */
  localparam int BURST_VALID = 0;
  function automatic int burst_get_valid(input Burst_t word, output logic value);
    logic [23:0] v;
    burst_get_valid = burst_get(word, BURST_VALID, v);
    value = v[0:0];
  endfunction
  function automatic void burst_set_valid(input Burst_t word, input logic value, output Burst_t result);
    burst_set(word, BURST_VALID, {23'b0, value}, result);
  endfunction

  localparam int BURST_DATA = 1;
  function automatic int burst_get_data(input Burst_t word, output logic [2:0][7:0] value);
    logic [23:0] v;
    burst_get_data = burst_get(word, BURST_DATA, v);
    value = v[23:0];
  endfunction
  function automatic void burst_set_data(input Burst_t word, input logic [2:0][7:0] value, output Burst_t result);
    burst_set(word, BURST_DATA, value, result);
  endfunction
  function automatic int burst_get_data_at(input Burst_t word, input int index, output logic [7:0] value);
    logic [23:0] v;
    burst_get_data_at = burst_get_element(word, BURST_DATA, index, v);
    value = v[7:0];
  endfunction
  function automatic void burst_set_data_at(input Burst_t word, input int index, input logic [7:0] value, output Burst_t result);
    burst_set_element(word, BURST_DATA, index, {16'b0, value}, result);
  endfunction

  localparam int BURST_LANES = 2;
  function automatic int burst_get_lanes(input Burst_t word, output Lane_t [1:0] value);
    logic [23:0] v;
    struct packed { logic [13:0] high; Lane_t [1:0] low; } view;
    burst_get_lanes = burst_get(word, BURST_LANES, v);
    view = v;
    value = view.low;
  endfunction
  function automatic void burst_set_lanes(input Burst_t word, input Lane_t [1:0] value, output Burst_t result);
    burst_set(word, BURST_LANES, {14'b0, value}, result);
  endfunction
  function automatic int burst_get_lanes_at(input Burst_t word, input int index, output Lane_t value);
    logic [23:0] v;
    struct packed { logic [18:0] high; Lane_t low; } view;
    burst_get_lanes_at = burst_get_element(word, BURST_LANES, index, v);
    view = v;
    value = view.low;
  endfunction
  function automatic void burst_set_lanes_at(input Burst_t word, input int index, input Lane_t value, output Burst_t result);
    burst_set_element(word, BURST_LANES, index, {19'b0, value}, result);
  endfunction

  localparam int BURST_EITHER = 3;
  function automatic int burst_get_either(input Burst_t word, output logic [4:0] value);
    logic [23:0] v;
    burst_get_either = burst_get(word, BURST_EITHER, v);
    value = v[4:0];
  endfunction
  function automatic void burst_set_either(input Burst_t word, input logic [4:0] value, output Burst_t result);
    burst_set(word, BURST_EITHER, {19'b0, value}, result);
  endfunction

  localparam int BURST_DELTA = 4;
  function automatic int burst_get_delta(input Burst_t word, output logic signed [5:0] value);
    logic [23:0] v;
    burst_get_delta = burst_get(word, BURST_DELTA, v);
    value = v[5:0];
  endfunction
  function automatic void burst_set_delta(input Burst_t word, input logic signed [5:0] value, output Burst_t result);
    burst_set(word, BURST_DELTA, {18'b0, value}, result);
  endfunction
  /* verilator lint_on UNUSEDSIGNAL */
endpackage
