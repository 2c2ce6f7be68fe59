// SPDX-License-Identifier: MIT
// Applies the four-state operators of `logic` vectors to the operand pairs in the file named by
// +vectors= and writes one line of results per pair to the file named by +results=.
//
// Input: a line with the number of cases, then one case a line, in 0/1/x text, most significant
// bit first:
//   <width> <a> <b> <c>      a and b of the width, c an 8-bit shift amount
// Output, one token per result, in this order:
//   ~a  a&b  a|b  a^b  a~^b
//   &a  ~&a  |a  ~|a  ^a  ~^a
//   a==b  a!=b  a<b  a<=b  a>b  a>=b
//   a+b  a-b  -a  a*b  a/b  a%b
//   (0?a:b)  (1?a:b)  (x?a:b)
//   a zero-extended by 1 and by 67 bits, then sign-extended by 1 and by 67 bits
//   for k in 0, 1, width-1, width, width+1:  a<<k  a>>k  a>>>k  a rotated left by k, right by k
//   a<<c  a>>c  a>>>c  a rotated left by c, right by c
//   and for widths up to 64, a and b read as signed:  a+b  a-b  -a  a*b  ==  !=  <  <=  >  >=
// The arithmetic shift reads a as signed. Rotation is not an operator of the language: it is
// modelled bit by bit, all x when the amount has an x bit, as for the shifts.

module logic_ops #(parameter int N = 1);
  localparam int Wide = N + 67;

  typedef logic [N-1:0] vec_t;

  function automatic vec_t rotate_left(vec_t a, int k);
    vec_t r;
    for (int i = 0; i < N; i++) r[i] = a[(i + N - k % N) % N];
    return r;
  endfunction

  function automatic vec_t rotate_left_by(vec_t a, logic [7:0] c);
    if ($isunknown(c)) return 'x;
    return rotate_left(a, c % N);
  endfunction

  function automatic vec_t rotate_right_by(vec_t a, logic [7:0] c);
    if ($isunknown(c)) return 'x;
    return rotate_left(a, N - c % N);
  endfunction

  task automatic shifts(int out, vec_t a, int k);
    vec_t l, r, s;
    l = a << k;
    r = a >> k;
    s = $signed(a) >>> k;
    $fwrite(out, " %b %b %b %b %b", l, r, s, rotate_left(a, k % N), rotate_left(a, N - k % N));
  endtask

  task automatic apply(int in, int out, int line);
    vec_t a, b, r1, r2, r3, r4, r5, r6;
    logic [7:0] c;
    logic [N:0] zext1, sext1;
    logic [Wide-1:0] zext67, sext67;
    logic signed [N-1:0] sa, sb, s1, s2, s3, s4;
    logic sel;

    if ($fscanf(in, "%b %b %b", a, b, c) != 3) $fatal(1, "case %0d: malformed operands", line);

    r1 = ~a;
    r2 = a & b;
    r3 = a | b;
    r4 = a ^ b;
    r5 = a ~^ b;
    $fwrite(out, "%b %b %b %b %b", r1, r2, r3, r4, r5);
    $fwrite(out, " %b %b %b %b %b %b", &a, ~&a, |a, ~|a, ^a, ~^a);
    $fwrite(out, " %b %b %b %b %b %b", a == b, a != b, a < b, a <= b, a > b, a >= b);

    r1 = a + b;
    r2 = a - b;
    r3 = -a;
    r4 = a * b;
    r5 = a / b;
    r6 = a % b;
    $fwrite(out, " %b %b %b %b %b %b", r1, r2, r3, r4, r5, r6);

    sel = 1'b0;
    r1 = sel ? a : b;
    sel = 1'b1;
    r2 = sel ? a : b;
    sel = 1'bx;
    r3 = sel ? a : b;
    $fwrite(out, " %b %b %b", r1, r2, r3);

    zext1 = a;
    zext67 = a;
    sext1 = $signed(a);
    sext67 = $signed(a);
    $fwrite(out, " %b %b %b %b", zext1, zext67, sext1, sext67);

    shifts(out, a, 0);
    shifts(out, a, 1);
    shifts(out, a, N - 1);
    shifts(out, a, N);
    shifts(out, a, N + 1);

    r1 = a << c;
    r2 = a >> c;
    r3 = $signed(a) >>> c;
    $fwrite(out, " %b %b %b %b %b", r1, r2, r3, rotate_left_by(a, c), rotate_right_by(a, c));

    if (N <= 64) begin
      sa = a;
      sb = b;
      s1 = sa + sb;
      s2 = sa - sb;
      s3 = -sa;
      s4 = sa * sb;
      $fwrite(out, " %b %b %b %b", s1, s2, s3, s4);
      $fwrite(out, " %b %b %b %b %b %b", sa == sb, sa != sb, sa < sb, sa <= sb, sa > sb, sa >= sb);
    end
    $fwrite(out, "\n");
  endtask
endmodule

module logic_tb;
  logic_ops #(1) w1 ();
  logic_ops #(2) w2 ();
  logic_ops #(3) w3 ();
  logic_ops #(31) w31 ();
  logic_ops #(49) w49 ();
  logic_ops #(64) w64 ();
  logic_ops #(65) w65 ();
  logic_ops #(130) w130 ();

  string vectors_path, results_path;
  int in, out, count, width;

  initial begin
    if (!$value$plusargs("vectors=%s", vectors_path) || !$value$plusargs("results=%s", results_path))
      $fatal(1, "usage: vvp logic_tb.vvp +vectors=FILE +results=FILE");
    in = $fopen(vectors_path, "r");
    if (in == 0) $fatal(1, "cannot open %s", vectors_path);
    out = $fopen(results_path, "w");
    if (out == 0) $fatal(1, "cannot open %s", results_path);
    if ($fscanf(in, "%d", count) != 1) $fatal(1, "%s: no case count", vectors_path);

    for (int i = 0; i < count; i++) begin
      if ($fscanf(in, "%d", width) != 1) $fatal(1, "%s: case %0d is missing", vectors_path, i);
      case (width)
        1: w1.apply(in, out, i);
        2: w2.apply(in, out, i);
        3: w3.apply(in, out, i);
        31: w31.apply(in, out, i);
        49: w49.apply(in, out, i);
        64: w64.apply(in, out, i);
        65: w65.apply(in, out, i);
        130: w130.apply(in, out, i);
        default: $fatal(1, "%s: case %0d has width %0d, which the testbench lacks", vectors_path, i, width);
      endcase
    end
    $fclose(out);
    $fclose(in);
    $display("logic_tb: %0d cases", count);
    $finish;
  end
endmodule
