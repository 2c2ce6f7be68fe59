// SPDX-License-Identifier: MIT
#pragma once
// The records that the DPI tests export with TOLVANE_DPI_RECORD: a 28-bit header with reserved
// bits and an enumeration that leaves one code unnamed, and a 73-bit record across two words.
#include <sized/sized.hpp>

namespace net {

TOLVANE_ENUM(Op, 2, load, store, branch);

struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::Enum<Op> op;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, op, tag, payload);

struct Wide {
  sized::BitVector<40> address;
  sized::Signed<32> offset;
  sized::Bool last;
};
TOLVANE_RECORD(Wide, address, offset, last);

}  // namespace net
