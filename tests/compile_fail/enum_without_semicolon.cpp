// SPDX-License-Identifier: MIT
// error: expected .*;.* (after static_assert|before)
#include <sized/Record.hpp>

namespace user {
#ifndef VALID
TOLVANE_ENUM(Op, 2, load, store)
#else
TOLVANE_ENUM(Op, 2, load, store);
#endif
}  // namespace user
