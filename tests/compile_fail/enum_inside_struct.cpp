// SPDX-License-Identifier: MIT
// first error: TOLVANE_ENUM\(Op, \.\.\.\) is written at namespace scope; in a class body write TOLVANE_ENUM_CLASS
#include <sized/Record.hpp>

namespace user {
struct Instruction {
#ifdef VALID
  TOLVANE_ENUM_CLASS(Op, 2, load, store);
#else
  TOLVANE_ENUM(Op, 2, load, store);
#endif
  sized::Enum<Op> op;
  sized::BitVector<5> rd;
  TOLVANE_RECORD_CLASS(Instruction, op, rd);
};
}  // namespace user

static_assert(sized::packedWidth<user::Instruction> == 7);
