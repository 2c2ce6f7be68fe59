// SPDX-License-Identifier: MIT
// An instruction decoder with a registered output. The ports are the packed words of the C++
// records dec::Instr (27 bits) and dec::Decoded (27 bits), first member most significant.
module decoder (
    input  logic        clk,
    input  logic [26:0] instr,
    output logic [26:0] decoded
);
  localparam logic [2:0] LOAD = 3'd0, STORE = 3'd1, ADD = 3'd2, BRANCH = 3'd5;

  logic valid;
  logic [2:0] op;
  logic [4:0] rd, rs;
  logic [1:0] zero;
  logic signed [10:0] imm;
  assign {valid, op, rd, rs, zero, imm} = instr;

  logic named;
  assign named = op == LOAD || op == STORE || op == ADD || op == BRANCH;

  always_ff @(posedge clk)
    decoded <= {
      valid & !named,
      valid & (op == LOAD || op == ADD),
      valid & (op == LOAD),
      valid & (op == STORE),
      valid & (op == BRANCH),
      rd,
      rs,
      12'(imm) * 12'sd2
    };
endmodule
