// SPDX-License-Identifier: MIT
// A small design for the Verilator test, working on the packed record word: it swaps the pair's
// elements (bits 47..44 and 43..40) and adds one to the third field (bits 39..34, wrapping),
// leaving the first field and the slot as they are. Beside it, one inverter per storage type
// that Verilator gives a signal: 5 bits (CData), 12 (SData), 32 (IData), 33 and 64 (QData),
// 65 and 130 (VlWide).
module quadrel_step (
    input  logic [ 48:0] word_in,
    output logic [ 48:0] word_out,
    input  logic [  4:0] in5,
    output logic [  4:0] out5,
    input  logic [ 11:0] in12,
    output logic [ 11:0] out12,
    input  logic [ 31:0] in32,
    output logic [ 31:0] out32,
    input  logic [ 32:0] in33,
    output logic [ 32:0] out33,
    input  logic [ 63:0] in64,
    output logic [ 63:0] out64,
    input  logic [ 64:0] in65,
    output logic [ 64:0] out65,
    input  logic [129:0] in130,
    output logic [129:0] out130
);
  assign word_out = {word_in[48], word_in[43:40], word_in[47:44], word_in[39:34] + 6'd1, word_in[33:0]};
  assign out5 = ~in5;
  assign out12 = ~in12;
  assign out32 = ~in32;
  assign out33 = ~in33;
  assign out64 = ~in64;
  assign out65 = ~in65;
  assign out130 = ~in130;
endmodule
