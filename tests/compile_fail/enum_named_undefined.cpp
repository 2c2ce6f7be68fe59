// SPDX-License-Identifier: MIT
// error: TOLVANE_ENUM: no enumerator may be named undefined
#include <sized/Record.hpp>

// An undefined Enum's text is `undefined`: an enumerator of that name would read back as it.
namespace user {
#ifndef VALID
TOLVANE_ENUM(State, 2, idle, busy, undefined);
#else
TOLVANE_ENUM(State, 2, idle, busy, unknown);
#endif
}  // namespace user

static_assert(sized::Enum<user::State>::width == 2);
