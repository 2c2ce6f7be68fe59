// SPDX-License-Identifier: MIT
// A design that calls every function of the package tolvane_dpi on its inputs, for the Verilator
// test (Dpi_verilator_test.cpp), which drives the inputs and checks the outputs against the
// library. Verilator is two-state: the inputs come without x, and the x bits of the outputs
// arrive under the policy `policy` (0 keep, 1 zeros, 2 ones) that each evaluation sets first.
// The unpack and get outputs are concatenated in argument order, first argument highest.
module dpi_tb
  import tolvane_dpi::*;
(
    input  logic [ 1:0] policy,
    input  logic        first,
    input  logic [ 3:0] second0,
    input  logic [ 3:0] second1,
    input  logic [ 5:0] third,
    input  logic        tag,
    input  logic [31:0] left,
    input  logic [ 5:0] right,
    input  logic [ 2:0] triple,
    input  logic [11:0] number,
    input  logic [48:0] word,
    output logic        accepted,
    output logic [48:0] packed_either,
    output logic [48:0] packed_triple,
    output logic [48:0] packed_signed12,
    output logic [53:0] unpacked_either,
    output logic [17:0] unpacked_triple,
    output logic [26:0] unpacked_signed12,
    output logic [ 0:0] got_first,
    output logic [ 7:0] got_second,
    output logic [ 5:0] got_third,
    output logic [38:0] got_fourth_either,
    output logic [ 2:0] got_fourth_triple,
    output logic [11:0] got_fourth_signed12,
    output logic [48:0] set_first,
    output logic [48:0] set_second,
    output logic [48:0] set_third,
    output logic [48:0] set_fourth_either,
    output logic [48:0] set_fourth_triple,
    output logic [48:0] set_fourth_signed12,
    output int          masks[9],
    output longint      x_bits
);
  logic f, t;
  logic [3:0] s0, s1;
  logic [5:0] th, r;
  logic [31:0] l;
  logic [2:0] tr;
  logic [11:0] n;

  always_comb begin
    accepted = tolvane_dpi_set_resolution(int'(policy), 64'd0);
    tolvane_pack_either(first, second0, second1, third, tag, left, right, packed_either);
    tolvane_pack_triple(first, second0, second1, third, triple, packed_triple);
    tolvane_pack_signed12(first, second0, second1, third, number, packed_signed12);

    masks[0] = tolvane_unpack_either(word, f, s0, s1, th, t, l, r);
    unpacked_either = {f, s0, s1, th, t, l, r};
    masks[1] = tolvane_unpack_triple(word, f, s0, s1, th, tr);
    unpacked_triple = {f, s0, s1, th, tr};
    masks[2] = tolvane_unpack_signed12(word, f, s0, s1, th, n);
    unpacked_signed12 = {f, s0, s1, th, n};

    masks[3] = tolvane_get_first(word, got_first[0]);
    masks[4] = tolvane_get_second(word, s0, s1);
    got_second = {s0, s1};
    masks[5] = tolvane_get_third(word, got_third);
    masks[6] = tolvane_get_fourth_either(word, t, l, r);
    got_fourth_either = {t, l, r};
    masks[7] = tolvane_get_fourth_triple(word, got_fourth_triple);
    masks[8] = tolvane_get_fourth_signed12(word, got_fourth_signed12);

    tolvane_set_first(word, first, set_first);
    tolvane_set_second(word, second0, second1, set_second);
    tolvane_set_third(word, third, set_third);
    tolvane_set_fourth_either(word, tag, left, right, set_fourth_either);
    tolvane_set_fourth_triple(word, triple, set_fourth_triple);
    tolvane_set_fourth_signed12(word, number, set_fourth_signed12);
    x_bits = tolvane_dpi_x_bits();
  end
endmodule
