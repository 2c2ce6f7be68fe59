// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD: a member is a C array; declare it as std::array<T, n> instead
#include <sized/Record.hpp>

#include <array>

namespace user {
struct Beat {
  sized::Bool valid;
#ifndef VALID
  sized::BitVector<8> lanes[4];
#else
  std::array<sized::BitVector<8>, 4> lanes;
#endif
  sized::Bool last;
};
TOLVANE_RECORD(Beat, valid, lanes, last);
}  // namespace user

static_assert(sized::packedWidth<user::Beat> == 34);
