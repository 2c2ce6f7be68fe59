// SPDX-License-Identifier: MIT
// Reads records and words from the file named by +vectors=, packs each record and unpacks each
// word with the model in quadrel.sv, and writes one line per case to the file named by +results=.
//
// Input: a line with the number of cases, then one case a line, fields in 0/1/x text, most
// significant bit first:
//   0 <kind> <first> <second0> <second1> <third> <fourth>   a record to pack
//   1 <kind> <49 bits>                                      a word to unpack
// <kind> is 0 for Either<Signed<32>, Signed<6>>, 1 for the triple of Bool, 2 for Signed<12>;
// <fourth> is `<tag> <left 32> <right 6>`, `<e1> <e2> <e3>` or `<12 bits>` in turn.
// Output: the 49-bit word for a record, the fields in the record's input form for a word.

module quadrel_tb;
  import quadrel_pkg::*;

  localparam int KindEither = 0;
  localparam int KindTriple = 1;
  localparam int KindSigned = 2;

  string vectors_path, results_path;
  int in, out, count, op, kind;

  head_t head;
  either_t either;
  triple_t triple;
  signed12_t number;
  word_t word;

  // Reads a record's fields for `kind`, or stops the run with a message.
  task automatic read_record(int kind);
    int got;
    got = $fscanf(in, "%b %b %b %b", head.first, head.second0, head.second1, head.third);
    if (got != 4) $fatal(1, "%s: a record's first three fields are malformed", vectors_path);
    case (kind)
      KindEither: got = $fscanf(in, "%b %b %b", either.tag, either.left, either.right) - 2;
      KindTriple: got = $fscanf(in, "%b %b %b", triple.e1, triple.e2, triple.e3) - 2;
      KindSigned: got = $fscanf(in, "%b", number);
      default: $fatal(1, "%s: unknown kind %0d", vectors_path, kind);
    endcase
    if (got != 1) $fatal(1, "%s: a record's fourth field is malformed", vectors_path);
  endtask

  task automatic write_fields(head_t h);
    $fwrite(out, "%b %b %b %b", h.first, h.second0, h.second1, h.third);
  endtask

  initial begin
    if (!$value$plusargs("vectors=%s", vectors_path) || !$value$plusargs("results=%s", results_path))
      $fatal(1, "usage: vvp quadrel_tb.vvp +vectors=FILE +results=FILE");
    in = $fopen(vectors_path, "r");
    if (in == 0) $fatal(1, "cannot open %s", vectors_path);
    out = $fopen(results_path, "w");
    if (out == 0) $fatal(1, "cannot open %s", results_path);
    if ($fscanf(in, "%d", count) != 1) $fatal(1, "%s: no case count", vectors_path);

    for (int i = 0; i < count; i++) begin
      if ($fscanf(in, "%d %d", op, kind) != 2) $fatal(1, "%s: case %0d is missing", vectors_path, i);
      if (op == 0) begin
        read_record(kind);
        case (kind)
          KindEither: word = pack_word(head, either_to_slot(either));
          KindTriple: word = pack_word(head, triple_to_slot(triple));
          default:    word = pack_word(head, signed12_to_slot(number));
        endcase
        $fwrite(out, "%b\n", word);
      end else if (op == 1) begin
        if ($fscanf(in, "%b", word) != 1) $fatal(1, "%s: case %0d has no word", vectors_path, i);
        write_fields(unpack_head(word));
        case (kind)
          KindEither: begin
            either = either_from_slot(word.slot);
            $fwrite(out, " %b %b %b\n", either.tag, either.left, either.right);
          end
          KindTriple: begin
            triple = triple_from_slot(word.slot);
            $fwrite(out, " %b %b %b\n", triple.e1, triple.e2, triple.e3);
          end
          KindSigned: $fwrite(out, " %b\n", signed12_from_slot(word.slot));
          default: $fatal(1, "%s: unknown kind %0d", vectors_path, kind);
        endcase
      end else begin
        $fatal(1, "%s: case %0d has unknown operation %0d", vectors_path, i, op);
      end
    end
    $fclose(out);
    $fclose(in);
    $display("quadrel_tb: %0d cases", count);
    $finish;
  end
endmodule
