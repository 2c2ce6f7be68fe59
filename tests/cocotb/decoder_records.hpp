// SPDX-License-Identifier: MIT
#pragma once
// The records of decoder.sv's ports and its C++ model: an instruction word in, its decoded controls
// out. The design's port types are the typedefs that sized::svTypes writes from these records
// (decoder_types.cpp, at build time); the cocotb test calls decode() from Python through the
// binding (decoder_model.cpp), cycle by cycle.
#include <sized/sized.hpp>

#include <array>

namespace dec {

TOLVANE_ENUM(Op, 3, load, store, add, branch = 5);

// A branch's argument, 11 bits: disp 10..3, cond 2..0.
struct Jump {
  sized::Signed<8> disp;
  sized::BitVector<3> cond;
};
TOLVANE_RECORD(Jump, disp, cond);

// The immediate of any other operation, or a branch's argument.
using Arg = sized::Union<sized::Signed<11>, Jump>;

// 27 bits: valid 26, op 25..23, regs 22..13 (regs[1], the destination, 22..18; regs[0], the
// source, 17..13), reserved 12..11, arg 10..0.
struct Instr {
  sized::Bool valid;
  sized::Enum<Op> op;
  std::array<sized::BitVector<5>, 2> regs;
  sized::Reserved<2> zero;
  Arg arg;
};
TOLVANE_RECORD(Instr, valid, op, regs, zero, arg);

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

// Twice v, undefined with it.
template <std::size_t n>
sized::Signed<12> twice(const sized::Signed<n>& v) {
  return isUndefined(v) ? sized::Signed<12>(sized::undefinedValue) : sized::Signed<12>(v.valueOr(0) * 2);
}

// Each control is `valid & condition`, as the design computes it: false when the condition is,
// else the valid bit, unknown included. A code that names no operation is illegal. The registers
// pass through bit for bit; the offset is twice the branch's displacement for a branch, else twice
// the immediate, undefined with either.
inline Decoded decode(const Instr& in) {
  const bool named = !isUndefined(in.op);
  const Op op = in.op.valueOr(Op::load);
  const auto when = [&](bool condition) { return condition ? in.valid : sized::Bool(false); };
  const bool branch = named && op == Op::branch;
  Decoded d;
  d.illegal = when(!named);
  d.writes_reg = when(named && (op == Op::load || op == Op::add));
  d.reads_mem = when(named && op == Op::load);
  d.writes_mem = when(named && op == Op::store);
  d.jumps = when(branch);
  d.dest = in.regs[1];
  d.src = in.regs[0];
  d.offset = branch ? twice(in.arg.as<Jump>().disp) : twice(in.arg.as<sized::Signed<11>>());
  return d;
}

}  // namespace dec
