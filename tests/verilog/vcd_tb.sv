// SPDX-License-Identifier: MIT
// Dumps with $dumpvars the steps that vcd_crosscheck writes to the file named by +stimulus=,
// into the file named by +vcd=, under the same names as the library's dump: three vectors, and
// three records whose four fields each sit in a scope of their own.
//
// No `timescale: the model has none, and the units are Icarus's default, 1s, in both dumps.
//
// Input: a line with the number of steps, then one step a line, values in 0/1/x text:
//   <time> <flag 1> <bus 49> <wide 130> <either word 49> <triple word 49> <signed12 word 49>

// A record's fields, taken from its word as the library's trace takes them.
module quadrel_fields #(parameter int FourthWidth = 12) (input quadrel_pkg::word_t word);
  wire first = word.first;
  wire [7:0] second = {word.second0, word.second1};
  wire [5:0] third = word.third;
  wire [FourthWidth-1:0] fourth = word.slot[FourthWidth-1:0];
endmodule

module vcd_tb;
  import quadrel_pkg::*;

  logic flag;
  logic [48:0] bus;
  logic [129:0] wide;
  word_t either_word, triple_word, signed_word;

  quadrel_fields #(33) either(either_word);
  quadrel_fields #(3) triple(triple_word);
  quadrel_fields #(12) signed12(signed_word);

  string stimulus_path, vcd_path;
  int in, count;
  longint unsigned time_of_step;

  initial begin
    if (!$value$plusargs("stimulus=%s", stimulus_path) || !$value$plusargs("vcd=%s", vcd_path))
      $fatal(1, "usage: vvp vcd_tb.vvp +stimulus=FILE +vcd=FILE");
    in = $fopen(stimulus_path, "r");
    if (in == 0) $fatal(1, "cannot open %s", stimulus_path);
    if ($fscanf(in, "%d", count) != 1) $fatal(1, "%s: no step count", stimulus_path);
    $dumpfile(vcd_path);
    $dumpvars(0, flag, bus, wide);
    $dumpvars(0, either.first, either.second, either.third, either.fourth);
    $dumpvars(0, triple.first, triple.second, triple.third, triple.fourth);
    $dumpvars(0, signed12.first, signed12.second, signed12.third, signed12.fourth);
    for (int i = 0; i < count; i++) begin
      if ($fscanf(in, "%d", time_of_step) != 1) $fatal(1, "%s: step %0d is missing", stimulus_path, i);
      if (time_of_step > $time) #(time_of_step - $time);
      if ($fscanf(in, "%b %b %b %b %b %b", flag, bus, wide, either_word, triple_word, signed_word) != 6)
        $fatal(1, "%s: step %0d is malformed", stimulus_path, i);
    end
    #1 $fclose(in);
    $display("vcd_tb: %0d steps", count);
    $finish;
  end
endmodule
