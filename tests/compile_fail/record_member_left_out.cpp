// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD: the declaration must name every member of the struct
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
  sized::BitVector<8> data;
  sized::Bool last;
};
#ifndef VALID
TOLVANE_RECORD(Beat, valid, data);
#else
TOLVANE_RECORD(Beat, valid, data, last);
#endif
}  // namespace user

static_assert(sized::packedWidth<user::Beat> > 0);
