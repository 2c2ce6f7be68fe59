// SPDX-License-Identifier: MIT
// The records the record tests share: a header with every kind of member, a frame nesting it, and
// a register with an enumeration and reserved bits.
#pragma once

#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>

namespace net {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);

// A record inside a record.
struct Frame {
  sized::BitVector<2> lane;
  Header header;
  sized::Bool last;
};
TOLVANE_RECORD(Frame, lane, header, last);

// A 32-bit control register: an enumeration and reserved bits among its members.
TOLVANE_ENUM(Mode, 2, off, slow, fast = 3);

struct Control {
  sized::Bool enable;
  sized::Enum<Mode> mode;
  sized::Reserved<5> reserved1;
  sized::BitVector<8> divider;
  sized::Reserved<12> reserved2;
  sized::Signed<4> trim;
};
TOLVANE_RECORD(Control, enable, mode, reserved1, divider, reserved2, trim);
}  // namespace net

namespace recordtesting {

template <std::size_t n>
sized::BitVector<n> bitsOf(std::uint64_t value, std::uint64_t unknown = 0) {
  return sized::BitVector<n>::fromBits(value & ~unknown, sized::Unknown{unknown});
}

inline net::Header someHeader() {
  return net::Header{true, sized::Signed<4>{-3}, {}, bitsOf<6>(0b10'1101), sized::Signed<12>{-1000}};
}

}  // namespace recordtesting
