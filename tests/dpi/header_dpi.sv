// SPDX-License-Identifier: MIT
// The SystemVerilog side of the C++ record Header, 28 bits, written by sized::svPackage.
package header_dpi;
  typedef enum logic [1:0] {
    load = 2'd0,
    store = 2'd1,
    branch = 2'd2
  } Op_t;

  typedef struct packed {
    logic valid;
    logic signed [3:0] kind;
    logic [2:0] zero;
    Op_t op;
    logic [5:0] tag;
    logic signed [11:0] payload;
  } Header_t;
  typedef Header_t header_t;

  import "DPI-C" header_pack = function void header_pack_widths(input Header_t fields, input int fields_bits, output Header_t word, input int word_bits);
  import "DPI-C" header_unpack = function int header_unpack_widths(input Header_t word, input int word_bits, output Header_t fields, input int fields_bits);
  import "DPI-C" header_get = function int header_get_widths(input Header_t word, input int word_bits, input int member, output logic [11:0] value, input int value_bits);
  import "DPI-C" header_set = function void header_set_widths(input Header_t word, input int word_bits, input int member, input logic [11:0] value, input int value_bits, output Header_t result, input int result_bits);

  function automatic void header_pack(input Header_t fields, output Header_t word);
    header_pack_widths(fields, $bits(fields), word, $bits(word));
  endfunction
  function automatic int header_unpack(input Header_t word, output Header_t fields);
    return header_unpack_widths(word, $bits(word), fields, $bits(fields));
  endfunction
  function automatic int header_get(input Header_t word, input int member, output logic [11:0] value);
    return header_get_widths(word, $bits(word), member, value, $bits(value));
  endfunction
  function automatic void header_set(input Header_t word, input int member, input logic [11:0] value, output Header_t result);
    header_set_widths(word, $bits(word), member, value, $bits(value), result, $bits(result));
  endfunction

  /* verilator lint_off UNUSEDSIGNAL */
  localparam int HEADER_VALID = 0;
  function automatic int header_get_valid(input Header_t word, output logic value);
    logic [11:0] v;
    header_get_valid = header_get(word, HEADER_VALID, v);
    value = v[0:0];
  endfunction
  function automatic void header_set_valid(input Header_t word, input logic value, output Header_t result);
    header_set(word, HEADER_VALID, {11'b0, value}, result);
  endfunction

  localparam int HEADER_KIND = 1;
  function automatic int header_get_kind(input Header_t word, output logic signed [3:0] value);
    logic [11:0] v;
    header_get_kind = header_get(word, HEADER_KIND, v);
    value = v[3:0];
  endfunction
  function automatic void header_set_kind(input Header_t word, input logic signed [3:0] value, output Header_t result);
    header_set(word, HEADER_KIND, {8'b0, value}, result);
  endfunction

  localparam int HEADER_ZERO = 2;
  function automatic int header_get_zero(input Header_t word, output logic [2:0] value);
    logic [11:0] v;
    header_get_zero = header_get(word, HEADER_ZERO, v);
    value = v[2:0];
  endfunction
  function automatic void header_set_zero(input Header_t word, input logic [2:0] value, output Header_t result);
    header_set(word, HEADER_ZERO, {9'b0, value}, result);
  endfunction

  localparam int HEADER_OP = 3;
  function automatic int header_get_op(input Header_t word, output Op_t value);
    logic [11:0] v;
    struct packed { logic [9:0] high; Op_t low; } view;
    header_get_op = header_get(word, HEADER_OP, v);
    view = v;
    value = view.low;
  endfunction
  function automatic void header_set_op(input Header_t word, input Op_t value, output Header_t result);
    header_set(word, HEADER_OP, {10'b0, value}, result);
  endfunction

  localparam int HEADER_TAG = 4;
  function automatic int header_get_tag(input Header_t word, output logic [5:0] value);
    logic [11:0] v;
    header_get_tag = header_get(word, HEADER_TAG, v);
    value = v[5:0];
  endfunction
  function automatic void header_set_tag(input Header_t word, input logic [5:0] value, output Header_t result);
    header_set(word, HEADER_TAG, {6'b0, value}, result);
  endfunction

  localparam int HEADER_PAYLOAD = 5;
  function automatic int header_get_payload(input Header_t word, output logic signed [11:0] value);
    logic [11:0] v;
    header_get_payload = header_get(word, HEADER_PAYLOAD, v);
    value = v[11:0];
  endfunction
  function automatic void header_set_payload(input Header_t word, input logic signed [11:0] value, output Header_t result);
    header_set(word, HEADER_PAYLOAD, value, result);
  endfunction
  /* verilator lint_on UNUSEDSIGNAL */
endpackage
