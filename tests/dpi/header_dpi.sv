// SPDX-License-Identifier: MIT
// The SystemVerilog side of the C++ record Header, 28 bits, written by sized::svPackage.
package header_dpi;
  typedef struct packed {
    logic [0:0] valid;
    logic [3:0] kind;
    logic [2:0] zero;
    logic [1:0] op;
    logic [5:0] tag;
    logic [11:0] payload;
  } header_t;

  import "DPI-C" header_pack = function void header_pack_widths(input header_t fields, input int fields_bits, output logic [27:0] word, input int word_bits);
  import "DPI-C" header_unpack = function int header_unpack_widths(input logic [27:0] word, input int word_bits, output header_t fields, input int fields_bits);
  import "DPI-C" header_get = function int header_get_widths(input logic [27:0] word, input int word_bits, input int member, output logic [11:0] value, input int value_bits);
  import "DPI-C" header_set = function void header_set_widths(input logic [27:0] word, input int word_bits, input int member, input logic [11:0] value, input int value_bits, output logic [27:0] result, input int result_bits);

  function automatic void header_pack(input header_t fields, output logic [27:0] word);
    header_pack_widths(fields, $bits(fields), word, $bits(word));
  endfunction
  function automatic int header_unpack(input logic [27:0] word, output header_t fields);
    return header_unpack_widths(word, $bits(word), fields, $bits(fields));
  endfunction
  function automatic int header_get(input logic [27:0] word, input int member, output logic [11:0] value);
    return header_get_widths(word, $bits(word), member, value, $bits(value));
  endfunction
  function automatic void header_set(input logic [27:0] word, input int member, input logic [11:0] value, output logic [27:0] result);
    header_set_widths(word, $bits(word), member, value, $bits(value), result, $bits(result));
  endfunction

  /* verilator lint_off UNUSEDSIGNAL */
  localparam int HEADER_VALID = 0;
  function automatic int header_get_valid(input logic [27:0] word, output logic [0:0] value);
    logic [11:0] v;
    header_get_valid = header_get(word, HEADER_VALID, v);
    value = v[0:0];
  endfunction
  function automatic void header_set_valid(input logic [27:0] word, input logic [0:0] value, output logic [27:0] result);
    header_set(word, HEADER_VALID, {11'b0, value}, result);
  endfunction

  localparam int HEADER_KIND = 1;
  function automatic int header_get_kind(input logic [27:0] word, output logic [3:0] value);
    logic [11:0] v;
    header_get_kind = header_get(word, HEADER_KIND, v);
    value = v[3:0];
  endfunction
  function automatic void header_set_kind(input logic [27:0] word, input logic [3:0] value, output logic [27:0] result);
    header_set(word, HEADER_KIND, {8'b0, value}, result);
  endfunction

  localparam int HEADER_ZERO = 2;
  function automatic int header_get_zero(input logic [27:0] word, output logic [2:0] value);
    logic [11:0] v;
    header_get_zero = header_get(word, HEADER_ZERO, v);
    value = v[2:0];
  endfunction
  function automatic void header_set_zero(input logic [27:0] word, input logic [2:0] value, output logic [27:0] result);
    header_set(word, HEADER_ZERO, {9'b0, value}, result);
  endfunction

  localparam int HEADER_OP = 3;
  function automatic int header_get_op(input logic [27:0] word, output logic [1:0] value);
    logic [11:0] v;
    header_get_op = header_get(word, HEADER_OP, v);
    value = v[1:0];
  endfunction
  function automatic void header_set_op(input logic [27:0] word, input logic [1:0] value, output logic [27:0] result);
    header_set(word, HEADER_OP, {10'b0, value}, result);
  endfunction

  localparam int HEADER_TAG = 4;
  function automatic int header_get_tag(input logic [27:0] word, output logic [5:0] value);
    logic [11:0] v;
    header_get_tag = header_get(word, HEADER_TAG, v);
    value = v[5:0];
  endfunction
  function automatic void header_set_tag(input logic [27:0] word, input logic [5:0] value, output logic [27:0] result);
    header_set(word, HEADER_TAG, {6'b0, value}, result);
  endfunction

  localparam int HEADER_PAYLOAD = 5;
  function automatic int header_get_payload(input logic [27:0] word, output logic [11:0] value);
    logic [11:0] v;
    header_get_payload = header_get(word, HEADER_PAYLOAD, v);
    value = v[11:0];
  endfunction
  function automatic void header_set_payload(input logic [27:0] word, input logic [11:0] value, output logic [27:0] result);
    header_set(word, HEADER_PAYLOAD, value, result);
  endfunction
  /* verilator lint_on UNUSEDSIGNAL */
endpackage
