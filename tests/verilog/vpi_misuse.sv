// SPDX-License-Identifier: MIT
// Calls of the VPI module's functions that it must refuse when the simulation loads, one fault
// each. ExpectRefusal.cmake runs it and wants, for each call, the message in the `expect:`
// comment above it, at that call's line; then a run that ends with status 1 before anything ran.

module vpi_misuse;
  logic first;
  logic [3:0] second0, second1;
  logic [5:0] third;
  logic [11:0] number;
  logic [2:0] triple;
  logic [48:0] word;
  logic [47:0] short_word;
  logic [4:0] wide_second;
  real r;
  event ev;
  wire [5:0] net_third;

  initial begin
    // expect: $tolvane_pack_signed12 takes 5 arguments (first, second0, second1, third, fourth), not 4
    word = $tolvane_pack_signed12(first, second0, second1, third);
    // expect: $tolvane_pack_signed12 takes 5 arguments (first, second0, second1, third, fourth), not 6
    word = $tolvane_pack_signed12(first, second0, second1, third, number, number);
    // expect: $tolvane_unpack_triple takes 6 arguments (word, first, second0, second1, third, fourth), not 5
    $tolvane_unpack_triple(word, first, second0, second1, third);
    // expect: argument 2 (second0) of $tolvane_pack_signed12 must be 4 bits wide, not 5
    word = $tolvane_pack_signed12(first, wide_second, second1, third, number);
    // expect: argument 1 (first) of $tolvane_pack_signed12 must be 1 bit wide, not 4
    word = $tolvane_pack_signed12(second0, second0, second1, third, number);
    // expect: argument 5 (fourth) of $tolvane_pack_triple must be 3 bits wide, not 32
    word = $tolvane_pack_triple(first, second0, second1, third, 5);
    // expect: argument 1 (word) of $tolvane_unpack_signed12 must be 49 bits wide, not 48
    $tolvane_unpack_signed12(short_word, first, second0, second1, third, number);
    // expect: argument 6 (fourth) of $tolvane_unpack_triple must be 3 bits wide, not 12
    $tolvane_unpack_triple(word, first, second0, second1, third, number);
    // expect: argument 4 (third) of $tolvane_pack_signed12 must be a 6-bit vector, not a real variable
    word = $tolvane_pack_signed12(first, second0, second1, r, number);
    // expect: argument 7 (right) of $tolvane_pack_either must be a 6-bit vector, not a real constant
    word = $tolvane_pack_either(first, second0, second1, third, 1'b0, 32'd1, 1.5);
    // expect: argument 5 (fourth) of $tolvane_pack_triple must be a 3-bit vector, not a string
    word = $tolvane_pack_triple(first, second0, second1, third, "ab");
    // expect: argument 1 (first) of $tolvane_pack_triple must be a 1-bit vector, not an event
    word = $tolvane_pack_triple(ev, second0, second1, third, triple);
    // expect: argument 5 (third) of $tolvane_unpack_signed12 must be a 6-bit variable, not a net
    $tolvane_unpack_signed12(word, first, second0, second1, net_third, number);
    // expect: argument 6 (fourth) of $tolvane_unpack_signed12 must be a 12-bit variable, not a constant
    $tolvane_unpack_signed12(word, first, second0, second1, third, 12'd0);
    $display("vpi_misuse: the bad calls ran");
  end
endmodule
