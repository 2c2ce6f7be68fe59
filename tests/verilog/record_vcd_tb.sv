// SPDX-License-Identifier: MIT
// Dumps with $dumpvars the words that record_vcd_crosscheck writes to the file named by +stimulus=,
// split into the members of its record with wires, into the file named by +vcd=:
//
//   frame: op 16..14, header 13..6 (valid 13, reserved 12..10, kind 9..6), tag 5..0
//
// Input: a line with the number of steps, then one step a line: <time> <word, 17 bits of 0/1/x>.

module record_header (input logic [7:0] bits);
  wire valid = bits[7];
  wire [3:0] kind = bits[3:0];
endmodule

module record_frame (input logic [16:0] bits);
  wire [2:0] op = bits[16:14];
  record_header header(bits[13:6]);
  wire [5:0] tag = bits[5:0];
endmodule

module record_vcd_tb;
  logic [16:0] word;
  record_frame frame(word);

  string stimulus_path, vcd_path;
  int in, count;
  longint unsigned time_of_step;

  initial begin
    if (!$value$plusargs("stimulus=%s", stimulus_path) || !$value$plusargs("vcd=%s", vcd_path))
      $fatal(1, "usage: vvp record_vcd_tb.vvp +stimulus=FILE +vcd=FILE");
    in = $fopen(stimulus_path, "r");
    if (in == 0) $fatal(1, "cannot open %s", stimulus_path);
    if ($fscanf(in, "%d", count) != 1) $fatal(1, "%s: no step count", stimulus_path);
    $dumpfile(vcd_path);
    $dumpvars(0, frame.op, frame.header.valid, frame.header.kind, frame.tag);
    for (int i = 0; i < count; i++) begin
      if ($fscanf(in, "%d", time_of_step) != 1) $fatal(1, "%s: step %0d is missing", stimulus_path, i);
      if (time_of_step > $time) #(time_of_step - $time);
      if ($fscanf(in, "%b", word) != 1) $fatal(1, "%s: step %0d is malformed", stimulus_path, i);
    end
    #1 $fclose(in);
    $display("record_vcd_tb: %0d steps", count);
    $finish;
  end
endmodule
