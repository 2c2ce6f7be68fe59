// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD\(Beat, \.\.\.\) is written in the namespace that declares Beat
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
  sized::BitVector<8> data;
};
#ifdef VALID
TOLVANE_RECORD(Beat, valid, data);
#endif
}  // namespace user

#ifndef VALID
using user::Beat;
TOLVANE_RECORD(Beat, valid, data);
#endif

static_assert(sized::packedWidth<user::Beat> == 9);
