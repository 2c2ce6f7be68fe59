// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD: every member's type must have a packed form
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
#ifndef VALID
  int data;
#else
  sized::Signed<32> data;
#endif
};
TOLVANE_RECORD(Beat, valid, data);
}  // namespace user

static_assert(sized::packedWidth<user::Beat> == 33);
