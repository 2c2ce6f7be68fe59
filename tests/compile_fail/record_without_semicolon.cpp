// SPDX-License-Identifier: MIT
// error: expected .*;.* (after static_assert|before)
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
};
#ifndef VALID
TOLVANE_RECORD(Beat, valid)
#else
TOLVANE_RECORD(Beat, valid);
#endif
}  // namespace user
