// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

#include <iostream>

using namespace sized;

void shown() {
  // readme-begin
  const auto v = BitVector<49>::fromBits(0x1'D580'0000'0FFF);
  std::cout << v;              // 49'b1_1101_0101_1000_0000_0000_0000_0000_0000_0000_1111_1111_1111
  // The leading digit 1 holds bit 48 alone, since 49 bits are twelve full hex digits and one bit.
  std::cout << std::hex << v;  // 49'h1_d580_0000_0fff
  // Mask 0x0F marks the low four bits unknown, so the 0101 given there does not show.
  const auto w = BitVector<8>::fromBits(0xA5, Unknown{0x0F});
  toString(w);                                                                // 8'b1010_xxxx
  toString(w, Radix::hexadecimal);                                            // 8'hax
  // Only bit 0 of the low digit is unknown, hence the capital X; lowercase x means all four bits
  // are.
  toString(BitVector<8>::fromBits(0xA5, Unknown{0x01}), Radix::hexadecimal);  // 8'haX
  BitVector<8>::parse("8'hax") == w;                                          // true
  // std::hex set above stays on the stream, so the radix is chosen anew.
  std::cout << sized::decimal << BitVector<8>::fromBits(0xA5);                // 8'd165
  // readme-end
}
