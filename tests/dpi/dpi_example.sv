// SPDX-License-Identifier: MIT
// The README's DPI example, run under Verilator by Dpi_verilator_test.cpp, which checks its output.
module dpi_example;
  import tolvane_dpi::*;
  logic [48:0] word;
  logic first, tag;
  logic [3:0] second0, second1;
  logic [5:0] third, right;
  logic [31:0] left;
  int defined;

  initial begin
    void'(tolvane_dpi_set_resolution(TOLVANE_X_ZEROS, 0));  // two-state: x bits arrive as 0
    tolvane_pack_either(1'b1, 4'b1101, 4'd5, 6'd33, 1'b0, 32'd7, 6'd0, word);  // a Left 7
    $display("%h", word);
    defined = tolvane_unpack_either(word, first, second0, second1, third, tag, left, right);
    $display("%0b %0d %0d", defined, left, tolvane_dpi_x_bits());  // right: x, resolved, counted
    tolvane_set_third(word, 6'd7, word);
    $display("%h", word);
    $finish;
  end
endmodule
