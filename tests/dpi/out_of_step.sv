// SPDX-License-Identifier: MIT
// Imports of net::Header's functions written by hand, each of another shape than the functions
// that TOLVANE_DPI_RECORD defines: an open array where a vector goes, no widths, a scalar value.
// The test dpi_out_of_step expects OutOfStep.cpp, which includes Verilator's declarations of them
// before TOLVANE_DPI_RECORD, not to compile.
module out_of_step;
  import "DPI-C" function void header_pack(input logic [27:0] fields[], output logic [27:0] word);
  import "DPI-C" function int header_unpack(input logic [27:0] word, output logic [27:0] fields);
  import "DPI-C" function int header_get(input logic [27:0] word, input int word_bits, input int member,
                                         output logic value, input int value_bits);
  logic [27:0] f[2], w, u;
  logic v;
  int m;
  initial begin
    header_pack(f, w);
    m = header_unpack(w, u);
    m = header_get(w, 28, 0, v, 1);
  end
endmodule
