// SPDX-License-Identifier: MIT
// error: TOLVANE_ENUM: every enumerator needs a code of its own that fits in the bits
#include <sized/Record.hpp>

// 011 is octal, 9, which needs four bits; 07 is 7.
namespace user {
#ifndef VALID
TOLVANE_ENUM(Op, 3, load, store = 011);
#else
TOLVANE_ENUM(Op, 3, load, store = 07);
#endif
}  // namespace user

static_assert(sized::Enum<user::Op>::width == 3);
