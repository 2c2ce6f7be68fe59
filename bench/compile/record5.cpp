// SPDX-License-Identifier: MIT
// A user file that declares a record of five members and packs and unpacks it.
#include <sized/Record.hpp>

namespace probe {

struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
  sized::BitVector<3> lane;
};
TOLVANE_RECORD(Header, valid, kind, tag, payload, lane);

}  // namespace probe

auto packHeader(const probe::Header& h) { return sized::pack(h); }

probe::Header unpackHeader(const sized::BitVector<26>& bits) { return sized::unpack<probe::Header>(bits); }
