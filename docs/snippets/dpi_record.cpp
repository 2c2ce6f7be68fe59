// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

namespace net {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero{};
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);
}  // namespace net

// The comments aligned as the README shows them.
// clang-format off
// readme-begin
#include <Tolvane/DpiRecord.hpp>      // link Tolvane::DPI
TOLVANE_DPI_RECORD(net::Header, header);  // header_pack, header_unpack, header_get, header_set, ...
// and, in a program run once: std::cout << sized::svPackage<net::Header>("header");
// readme-end
// clang-format on
