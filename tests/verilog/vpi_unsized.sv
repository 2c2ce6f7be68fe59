// SPDX-License-Identifier: MIT
// Pack calls compiled without the VPI module loaded, so sized as an unknown function's 32 bits,
// which the module must refuse when the simulation loads rather than hand back 32 of the 49 bits
// (ExpectRefusal.cmake, as for vpi_misuse.sv).

module vpi_unsized;
  logic [48:0] word;

  initial begin
    // expect: $tolvane_pack_signed12 returns 49 bits, but this call was compiled for 32 bits: compile with the module loaded too (iverilog -L <its folder> -m tolvane)
    word = $tolvane_pack_signed12(1'b1, 4'd1, 4'd2, 6'd3, 12'd4);
    // expect: $tolvane_pack_either returns 49 bits, but this call was compiled for 32 bits: compile with the module loaded too (iverilog -L <its folder> -m tolvane)
    word = $tolvane_pack_either(1'b1, 4'd1, 4'd2, 6'd3, 1'b0, 32'd4, 6'd0);
    $display("vpi_unsized: the bad calls ran");
  end
endmodule
