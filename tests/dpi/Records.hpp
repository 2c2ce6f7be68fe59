// SPDX-License-Identifier: MIT
#pragma once
// The records that the DPI tests export with TOLVANE_DPI_RECORD: a 28-bit header with reserved
// bits and an enumeration that leaves one code unnamed, a 73-bit record across two words, and a
// record with a member whose hand-written BitPack throws.
#include <sized/sized.hpp>

#include <cstdint>
#include <ostream>
#include <stdexcept>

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

// A code of three bits whose BitPack, written by hand, throws: std::domain_error when it unpacks
// 7 or an unknown bit, and an int, which is no std::exception, when it packs 6.
struct Code {
  std::uint8_t value = 0;
  friend bool operator==(const Code&, const Code&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Code& c) { return os << int{c.value}; }
};

}  // namespace net

template <>
struct sized::BitPack<net::Code> {
  static constexpr std::size_t width = 3;
  static BitVector<3> pack(const net::Code& c) {
    if (c.value == 6) throw 6;  // NOLINT(hicpp-exception-baseclass): the case of a foreign exception
    return BitVector<3>::fromBits(c.value);
  }
  static net::Code unpack(const BitVector<3>& b) {
    if (b.hasUnknownBits() || b.toUnsigned() == 7) throw std::domain_error("net::Code: no code in these bits");
    return {static_cast<std::uint8_t>(b.toUnsigned())};
  }
};

namespace net {

struct Fragile {
  sized::Bool flag;
  Code code;
};
TOLVANE_RECORD(Fragile, flag, code);

}  // namespace net
