// SPDX-License-Identifier: MIT
// The README's VPI example: pack a record with an x in its third field, then unpack the word.
module vpi_example;
  logic [48:0] word;
  logic first;
  logic [3:0] second0, second1;
  logic [5:0] third;
  logic [11:0] fourth;

  initial begin
    // --- from the README
    // true, (-3, 5), a third field with an x bit, -1: the whole third field packs to x.
    word = $tolvane_pack_signed12(1'b1, 4'b1101, 4'd5, 6'b00x001, 12'hfff);
    $display("%b", word);  // 111010101xxxxxx0000000000000000000000111111111111
    $tolvane_unpack_signed12(word, first, second0, second1, third, fourth);
    // first 1, second0 1101, second1 0101, third xxxxxx, fourth 111111111111
    // --- end
    if (word !== 49'b1_1101_0101_xxxxxx_0000000000000000000000_111111111111 || first !== 1'b1 ||
        second0 !== 4'b1101 || second1 !== 4'd5 || third !== 6'bx || fourth !== 12'hfff)
      $fatal(1, "vpi_example: unexpected results");
    $display("vpi_example: ok");
  end
endmodule
