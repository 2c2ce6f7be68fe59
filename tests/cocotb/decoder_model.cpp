// SPDX-License-Identifier: MIT
// The C++ model of decoder.sv: an instruction word in, its decoded controls out, as records. The
// cocotb test drives the design and calls decode() from Python through the binding, cycle by cycle.
#include <Tolvane/Python.hpp>
#include <sized/sized.hpp>

namespace dec {

TOLVANE_ENUM(Op, 3, load, store, add, branch = 5);

// 27 bits: valid 26, op 25..23, rd 22..18, rs 17..13, reserved 12..11, imm 10..0.
struct Instr {
  sized::Bool valid;
  sized::Enum<Op> op;
  sized::BitVector<5> rd;
  sized::BitVector<5> rs;
  sized::Reserved<2> zero;
  sized::Signed<11> imm;
};
TOLVANE_RECORD(Instr, valid, op, rd, rs, zero, imm);

struct Decoded {
  sized::Bool illegal;
  sized::Bool writes_reg;
  sized::Bool reads_mem;
  sized::Bool writes_mem;
  sized::Bool jumps;
  sized::BitVector<5> dest;
  sized::BitVector<5> src;
  sized::Signed<12> offset;
};
TOLVANE_RECORD(Decoded, illegal, writes_reg, reads_mem, writes_mem, jumps, dest, src, offset);

// Each control is `valid & condition`, as the design computes it: false when the condition is,
// else the valid bit, unknown included. A code that names no operation is illegal. The registers
// pass through bit for bit; the offset is twice the immediate, undefined with it.
inline Decoded decode(const Instr& in) {
  const bool named = !isUndefined(in.op);
  const Op op = in.op.valueOr(Op::load);
  const auto when = [&](bool condition) { return condition ? in.valid : sized::Bool(false); };
  Decoded d;
  d.illegal = when(!named);
  d.writes_reg = when(named && (op == Op::load || op == Op::add));
  d.reads_mem = when(named && op == Op::load);
  d.writes_mem = when(named && op == Op::store);
  d.jumps = when(named && op == Op::branch);
  d.dest = in.rd;
  d.src = in.rs;
  d.offset = isUndefined(in.imm) ? sized::Signed<12>(sized::undefinedValue) : sized::Signed<12>(in.imm.valueOr(0) * 2);
  return d;
}

}  // namespace dec

// readme-begin
NB_MODULE(decoder_model, m) {  // #include <Tolvane/Python.hpp>, which needs nanobind
  tolvane::python::bindRecord<dec::Instr>(m, "Instr");
  tolvane::python::bindRecord<dec::Decoded>(m, "Decoded");
  m.def("decode", &dec::decode);  // any function over records
}
// readme-end
