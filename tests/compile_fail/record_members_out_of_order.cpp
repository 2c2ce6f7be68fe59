// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD: the members must be named in the order the struct declares them
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
  sized::BitVector<8> data;
  sized::Bool last;
};
#ifndef VALID
TOLVANE_RECORD(Beat, valid, last, data);
#else
TOLVANE_RECORD(Beat, valid, data, last);
#endif
}  // namespace user

static_assert(sized::packedWidth<user::Beat> > 0);
