// SPDX-License-Identifier: MIT
// A hardware-language model of the 49-bit packed record word and of its three fourth-field
// encodings, written independently of the C++ headers so that the two can be checked against
// each other bit for bit.
//
// Unknown inputs are `x`. A field value with any x bit is an undefined value: packing turns it
// into x bits confined to its own field (an undefined `first` makes the whole word x), and
// unpacking turns any x among a field's bits into an all-x field, element by element where the
// record's elements decode separately.

package quadrel_pkg;

  // The word, bit 48 the most significant: the first member of a packed struct is its top.
  typedef struct packed {
    logic       first;    // 48
    logic [3:0] second0;  // 47..44, the pair's first element
    logic [3:0] second1;  // 43..40, the pair's second element
    logic [5:0] third;    // 39..34
    logic [33:0] slot;    // 33..0, the fourth field's encoding in the low bits
  } word_t;

  // The first three fields of a record; they pack the same whatever the fourth field's type.
  typedef struct packed {
    logic       first;
    logic [3:0] second0;
    logic [3:0] second1;
    logic [5:0] third;
  } head_t;

  // --- The fourth-field values ---------------------------------------------------------------

  // Either<Signed<32>, Signed<6>>: tag 0 holds `left`, tag 1 holds `right`; an x tag is the
  // undefined value. The alternative not held is zero.
  typedef struct packed {
    logic        tag;
    logic [31:0] left;
    logic [5:0]  right;
  } either_t;

  // Triple<Bool, Bool, Bool>, elements in order.
  typedef struct packed {
    logic e1;
    logic e2;
    logic e3;
  } triple_t;

  typedef logic [11:0] signed12_t;

  // --- The slot layouts, 34 bits each --------------------------------------------------------

  typedef struct packed {
    logic        above;    // 33, always 0
    logic        tag;      // 32
    logic [31:0] payload;  // 31..0
  } either_slot_t;

  // A Right value sits at the top of the payload area, over 26 bits of x padding.
  typedef struct packed {
    logic [5:0]  value;    // 31..26
    logic [25:0] padding;  // 25..0
  } right_payload_t;

  typedef struct packed {
    logic [30:0] above;  // 33..3, always 0
    logic        e1;     // 2
    logic        e2;     // 1
    logic        e3;     // 0
  } triple_slot_t;

  typedef struct packed {
    logic [21:0] above;  // 33..12, always 0: zero-extended, never sign-extended
    logic [11:0] value;  // 11..0
  } signed_slot_t;

  // --- Undefined values ----------------------------------------------------------------------

  function automatic logic [3:0] defined4(logic [3:0] v);
    return $isunknown(v) ? 4'bx : v;
  endfunction
  function automatic logic [5:0] defined6(logic [5:0] v);
    return $isunknown(v) ? 6'bx : v;
  endfunction
  function automatic logic [11:0] defined12(logic [11:0] v);
    return $isunknown(v) ? 12'bx : v;
  endfunction
  function automatic logic [31:0] defined32(logic [31:0] v);
    return $isunknown(v) ? 32'bx : v;
  endfunction

  // --- The first three fields ----------------------------------------------------------------

  // Returns the word holding `h` above `slot`. An undefined first field makes every bit x: it is
  // written last, over a word that already holds the other three fields.
  function automatic word_t pack_word(head_t h, logic [33:0] slot);
    word_t w;
    if ($isunknown(h.first)) return 49'bx;
    w.first   = h.first;
    w.second0 = defined4(h.second0);
    w.second1 = defined4(h.second1);
    w.third   = defined6(h.third);
    w.slot    = slot;
    return w;
  endfunction

  function automatic head_t unpack_head(word_t w);
    head_t h;
    h.first   = w.first;
    h.second0 = defined4(w.second0);
    h.second1 = defined4(w.second1);
    h.third   = defined6(w.third);
    return h;
  endfunction

  // --- Either<Signed<32>, Signed<6>> ---------------------------------------------------------

  function automatic logic [33:0] either_to_slot(either_t e);
    either_slot_t s;
    right_payload_t r;
    s.above = 1'b0;
    if ($isunknown(e.tag)) begin
      s.tag     = 1'bx;
      s.payload = 32'bx;
    end else if (e.tag == 1'b0) begin
      s.tag     = 1'b0;
      s.payload = defined32(e.left);
    end else begin
      r.value   = defined6(e.right);
      r.padding = 26'bx;
      s.tag     = 1'b1;
      s.payload = r;
    end
    return s;
  endfunction

  // The alternative is decided from the tag bit alone; the held value from its own payload bits.
  // Bit 33, and bits 25..0 under a Right tag, are never read. The alternative that the tag did
  // not pick is all x.
  function automatic either_t either_from_slot(logic [33:0] slot);
    either_slot_t s;
    right_payload_t r;
    either_t e;
    s = slot;
    r = s.payload;
    e = '0;
    if ($isunknown(s.tag)) begin
      e.tag   = 1'bx;
      e.left  = 32'bx;
      e.right = 6'bx;
    end else if (s.tag == 1'b0) begin
      e.tag   = 1'b0;
      e.left  = defined32(s.payload);
      e.right = 6'bx;
    end else begin
      e.tag   = 1'b1;
      e.left  = 32'bx;
      e.right = defined6(r.value);
    end
    return e;
  endfunction

  // --- Triple<Bool, Bool, Bool> --------------------------------------------------------------

  function automatic logic [33:0] triple_to_slot(triple_t t);
    triple_slot_t s;
    s.above = '0;
    s.e1    = t.e1;
    s.e2    = t.e2;
    s.e3    = t.e3;
    return s;
  endfunction

  // Each element from its own bit; bits 33..3 are never read.
  function automatic triple_t triple_from_slot(logic [33:0] slot);
    triple_slot_t s;
    triple_t t;
    s    = slot;
    t.e1 = s.e1;
    t.e2 = s.e2;
    t.e3 = s.e3;
    return t;
  endfunction

  // --- Signed<12> ----------------------------------------------------------------------------

  function automatic logic [33:0] signed12_to_slot(signed12_t v);
    signed_slot_t s;
    s.above = '0;
    s.value = defined12(v);
    return s;
  endfunction

  // Bits 33..12 are never read.
  function automatic signed12_t signed12_from_slot(logic [33:0] slot);
    signed_slot_t s;
    s = slot;
    return defined12(s.value);
  endfunction

endpackage
