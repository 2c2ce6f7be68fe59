// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD needs at least one member after the type
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
};
#ifndef VALID
TOLVANE_RECORD(Beat);
#else
TOLVANE_RECORD(Beat, valid);
#endif
}  // namespace user
