// SPDX-License-Identifier: MIT
// The types package net_types.sv under a simulator that reads no DPI-C: a design names the
// members of a nested record, of an array's element and of the union's view.
module types_tb;
  import net_types::*;
  Burst_t b;
  initial begin
    b = '0;
    b.data[1] = 8'ha5;
    b.lanes[1].op = store;
    b.either.as_Lane.id = 3'd5;
    b.delta = -6'sd1;
    if (b !== {1'b0, 24'h00a500, 5'b000_01, 5'b0, 5'b101_00, 6'h3f}) $fatal(1, "types_tb: %b", b);
  end
endmodule
