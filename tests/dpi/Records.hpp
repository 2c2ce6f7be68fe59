// SPDX-License-Identifier: MIT
#pragma once
// The records that the DPI tests export with TOLVANE_DPI_RECORD: a 28-bit header with reserved
// bits and an enumeration that leaves one code unnamed, a 73-bit record across two words, a
// record with a member whose hand-written BitPack throws (alone and in an array), and a burst with an array of vectors,
// an array of nested records and a union.
#include <sized/sized.hpp>

#include <array>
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

// The same code as the elements of an array.
struct Codes {
  std::array<Code, 2> codes;
};
TOLVANE_RECORD(Codes, codes);

}  // namespace net

namespace net {

// A lane of a burst, nested in it.
struct Lane {
  sized::BitVector<3> id;
  sized::Enum<Op> op;
};
TOLVANE_RECORD(Lane, id, op);

// 46 bits: valid 45, data 44..21 (element k at 21 + 8k, element 1 across the first 32 bits'
// end), lanes 20..11 (element k at 11 + 5k), either 10..6, delta 5..0.
struct Burst {
  sized::Bool valid;
  std::array<sized::BitVector<8>, 3> data;
  std::array<Lane, 2> lanes;
  sized::Union<Lane, sized::BitVector<5>> either;
  sized::Signed<6> delta;
};
TOLVANE_RECORD(Burst, valid, data, lanes, either, delta);

}  // namespace net
