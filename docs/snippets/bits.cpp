// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

using namespace sized;

void shown() {
  // readme-begin
  const auto v = BitVector<8>::parse("1010_x011");
  slice<7, 4>(v);                                     // 4'b1010: bits 7..4, bit 4 becoming bit 0
  setSlice<3, 0>(v, BitVector<4>::fromBits(0b1111));  // 8'b1010_1111: the other bits as they were
  index<3>(v);                                        // x, an undefined Bit: bit 3 is unknown
  v.bit(7);                                           // 1: a position known at run time
  truncateB<4>(v);                                    // 4'bx011: the low bits
  const auto [top, bottom] = split<3>(v);             // 5'b1_010x and 3'b011
  concat(bottom, top);                                // 8'b0111_010x
  unknownIf(true, v);                                 // 8'bxxxx_xxxx: still a defined vector
  BitVector<8>::fromBits(0xA5).toUnsigned();          // 165, a std::uint64_t
  // readme-end
}
