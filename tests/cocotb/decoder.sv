// SPDX-License-Identifier: MIT
// An instruction decoder with a registered output. The ports are of the typedefs that
// sized::svTypes writes from the C++ records dec::Instr and dec::Decoded (decoder_records.hpp),
// into the package decoder_types at build time.
module decoder
  import decoder_types::*;
(
    input  logic     clk,
    input  Instr_t   instr,
    output Decoded_t decoded
);
  logic valid, named, jump;
  assign valid = instr.valid;
  assign named = instr.op == load || instr.op == store || instr.op == add || instr.op == branch;
  assign jump  = instr.op == branch;
  logic signed [7:0] disp;
  logic signed [10:0] imm;
  assign disp = instr.arg.as_Jump.disp;  // a branch's displacement and any other immediate: one union
  assign imm  = instr.arg.as_signed;

  always_ff @(posedge clk) begin
    decoded.illegal    <= valid & !named;
    decoded.writes_reg <= valid & (instr.op == load || instr.op == add);
    decoded.reads_mem  <= valid & (instr.op == load);
    decoded.writes_mem <= valid & (instr.op == store);
    decoded.jumps      <= valid & jump;
    decoded.dest       <= instr.regs[1];
    decoded.src        <= instr.regs[0];
    decoded.offset     <= (jump ? 12'(disp) : 12'(imm)) * 12'sd2;
  end
endmodule
