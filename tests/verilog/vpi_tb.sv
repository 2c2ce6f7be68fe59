// SPDX-License-Identifier: MIT
// Drives records and words through the VPI module's functions and through the model in
// quadrel.sv side by side, with x and z on the inputs, and compares every result bit for bit.
// The library has no high impedance, so a z that the model passes through is expected as x.
// Prints one line per disagreement and ends with `vpi_tb: N cases, M mismatches`.

module vpi_tb;
  import quadrel_pkg::*;

  int cases = 0, mismatches = 0;

  // `v` with every z bit made x.
  function automatic logic [63:0] zx(logic [63:0] v);
    for (int i = 0; i < 64; i++) if (v[i] === 1'bz) v[i] = 1'bx;
    return v;
  endfunction

  // 64 random bits; in three draws out of four some of them are x or z, few or many.
  function automatic logic [63:0] any4();
    logic [63:0] v;
    int mode, r;
    v = {$urandom, $urandom};
    mode = $urandom_range(0, 3);
    if (mode == 0) return v;
    for (int i = 0; i < 64; i++) begin
      r = $urandom_range(0, mode == 1 ? 63 : 3);
      if (r == 0) v[i] = 1'bx;
      else if (r == 1 && mode != 1) v[i] = 1'bz;
    end
    return v;
  endfunction

  task automatic expect_same(string what, logic [63:0] got, logic [63:0] want, string inputs);
    cases++;
    if (got !== want) begin
      mismatches++;
      $display("MISMATCH %s for %s: module %b, model %b", what, inputs, got, want);
    end
  endtask

  // --- Packing ---------------------------------------------------------------------------------

  task automatic pack_either(head_t h, either_t e);
    logic [48:0] got;
    got = $tolvane_pack_either(h.first, h.second0, h.second1, h.third, e.tag, e.left, e.right);
    expect_same("pack_either", got, zx(pack_word(h, either_to_slot(e))), $sformatf("%b %b", h, e));
  endtask

  task automatic pack_triple(head_t h, triple_t t);
    logic [48:0] got;
    got = $tolvane_pack_triple(h.first, h.second0, h.second1, h.third, t);
    expect_same("pack_triple", got, zx(pack_word(h, triple_to_slot(t))), $sformatf("%b %b", h, t));
  endtask

  task automatic pack_signed12(head_t h, signed12_t x);
    logic [48:0] got;
    got = $tolvane_pack_signed12(h.first, h.second0, h.second1, h.third, x);
    expect_same("pack_signed12", got, zx(pack_word(h, signed12_to_slot(x))), $sformatf("%b %b", h, x));
  endtask

  // --- Unpacking -------------------------------------------------------------------------------

  logic first, tag;
  logic [3:0] second0, second1;
  logic [5:0] third, right;
  logic [31:0] left;
  logic [2:0] triple;
  logic [11:0] number;

  task automatic expect_head(string what, word_t w);
    head_t want;
    want = unpack_head(w);
    expect_same({what, ".first"}, first, zx(want.first), $sformatf("%b", w));
    expect_same({what, ".second0"}, second0, zx(want.second0), $sformatf("%b", w));
    expect_same({what, ".second1"}, second1, zx(want.second1), $sformatf("%b", w));
    expect_same({what, ".third"}, third, zx(want.third), $sformatf("%b", w));
  endtask

  task automatic unpack_either(word_t w);
    either_t want;
    $tolvane_unpack_either(w, first, second0, second1, third, tag, left, right);
    expect_head("unpack_either", w);
    want = either_from_slot(w.slot);
    expect_same("unpack_either.tag", tag, zx(want.tag), $sformatf("%b", w));
    expect_same("unpack_either.left", left, zx(want.left), $sformatf("%b", w));
    expect_same("unpack_either.right", right, zx(want.right), $sformatf("%b", w));
  endtask

  task automatic unpack_triple(word_t w);
    $tolvane_unpack_triple(w, first, second0, second1, third, triple);
    expect_head("unpack_triple", w);
    expect_same("unpack_triple.fourth", triple, zx(triple_from_slot(w.slot)), $sformatf("%b", w));
  endtask

  task automatic unpack_signed12(word_t w);
    $tolvane_unpack_signed12(w, first, second0, second1, third, number);
    expect_head("unpack_signed12", w);
    expect_same("unpack_signed12.fourth", number, zx(signed12_from_slot(w.slot)), $sformatf("%b", w));
  endtask

  // --- The cases -------------------------------------------------------------------------------

  task automatic all_kinds(head_t h, either_t e, triple_t t, signed12_t x, word_t w);
    pack_either(h, e);
    pack_triple(h, t);
    pack_signed12(h, x);
    unpack_either(w);
    unpack_triple(w);
    unpack_signed12(w);
  endtask

  head_t h;
  either_t e;
  triple_t t;
  signed12_t x;
  word_t w;
  logic [48:0] defined_word;
  logic u;
  head_t hu;
  either_t eu;

  initial begin
    // Each field of a defined record x, then z, alone, in whole and in one bit; the same for
    // every field of a defined word.
    h = {1'b1, 4'b1000, 4'b0111, 6'b100001};
    e = {1'b0, 32'h8000_0001, 6'b011111};
    t = 3'b101;
    x = 12'h801;
    defined_word = 49'h1_8765_4321_0FED;
    for (int s = 0; s < 2; s++) begin
      u = s == 0 ? 1'bx : 1'bz;
      for (int i = 0; i < $bits(head_t); i++) begin
        hu = h;
        hu[i] = u;
        all_kinds(hu, e, t, x, defined_word);
      end
      hu = h;
      hu.second0 = {4{u}};
      hu.third = {6{u}};
      all_kinds(hu, e, t, x, defined_word);
      for (int i = 0; i < $bits(either_t); i++) begin
        eu = e;
        eu[i] = u;
        pack_either(h, eu);
        eu.tag = 1'b1;
        pack_either(h, eu);
      end
      for (int i = 0; i < 3; i++) begin
        t = 3'b101;
        t[i] = u;
        pack_triple(h, t);
      end
      for (int i = 0; i < 12; i++) begin
        x = 12'h801;
        x[i] = u;
        pack_signed12(h, x);
      end
      for (int i = 0; i < 49; i++) begin
        for (int tag_bit = 0; tag_bit < 2; tag_bit++) begin
          w = defined_word;
          w[32] = tag_bit[0];
          w[i] = u;
          unpack_either(w);
          unpack_triple(w);
          unpack_signed12(w);
        end
      end
    end

    // Random records and words, x and z among their bits now and then.
    for (int i = 0; i < 1000; i++) begin
      h = any4();
      e = {any4(), any4()};
      t = any4();
      x = any4();
      w = {any4(), any4()};
      all_kinds(h, e, t, x, w);
    end

    $display("vpi_tb: %0d cases, %0d mismatches", cases, mismatches);
    $finish;
  end
endmodule
