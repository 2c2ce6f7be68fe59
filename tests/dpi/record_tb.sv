// SPDX-License-Identifier: MIT
// The test record net::Header from SystemVerilog, through the package that sized::svPackage wrote
// for it (header_dpi.sv, checked by the test dpi_sv_package): the struct filled member by member, which must
// hold the bits of the C++ pack of the same record, and every function of the package on the
// inputs, for Dpi_verilator_test.cpp to check against the library.
module record_tb
  import header_dpi::*;
(
    input  logic        valid,
    input  logic [ 3:0] kind,
    input  logic [ 1:0] op,
    input  logic [ 5:0] tag,
    input  logic [11:0] payload,
    input  logic [ 2:0] zero,
    input  logic [27:0] word,
    output logic [27:0] filled,
    output logic [27:0] packed_word,
    output logic [27:0] unpacked,
    output logic [11:0] got[6],
    output logic [27:0] replaced[6],
    output int          masks[7]
);
  header_t h, u, loose;  // Header_t under the prefix's name
  logic [0:0] g0;
  logic [3:0] g1;
  logic [2:0] g2;
  Op_t g3;
  logic [5:0] g4;

  always_comb begin
    h = '0;
    h.valid = valid;
    h.kind = kind;
    h.op = Op_t'(op);  // an enumeration takes a vector through a cast
    h.tag = tag;
    h.payload = payload;
    filled = h;

    // The reserved bits as given: pack clears them.
    loose = h;
    loose.zero = zero;
    header_pack(loose, packed_word);
    masks[6] = header_unpack(word, u);
    unpacked = u;

    masks[0] = header_get_valid(word, g0);
    masks[1] = header_get_kind(word, g1);
    masks[2] = header_get_zero(word, g2);
    masks[3] = header_get_op(word, g3);
    masks[4] = header_get_tag(word, g4);
    masks[5] = header_get_payload(word, got[5]);
    got[0] = {11'b0, g0};
    got[1] = {8'b0, g1};
    got[2] = {9'b0, g2};
    got[3] = {10'b0, g3};
    got[4] = {6'b0, g4};

    header_set_valid(word, valid, replaced[0]);
    header_set_kind(word, kind, replaced[1]);
    header_set_zero(word, zero, replaced[2]);
    header_set_op(word, Op_t'(op), replaced[3]);
    header_set_tag(word, tag, replaced[4]);
    header_set_payload(word, payload, replaced[5]);
  end
endmodule
