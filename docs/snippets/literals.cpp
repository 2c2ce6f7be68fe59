// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

void shown() {
  // The comments aligned as the README shows them.
  // clang-format off
  // readme-begin
  using namespace sized::literals;
  constexpr auto a = "8'b1010_xxxx"_bv;           // BitVector<8>
  constexpr auto b = "49'h1_d580_0000_0fff"_bv;   // BitVector<49>
  constexpr auto c = "8'd165"_bv;                  // BitVector<8>, 8'b1010_0101
  constexpr auto d = "10x1"_bv;                    // BitVector<4>: one bit per digit without a prefix
  // "8'b1010_xxyx"_bv does not compile: "_bv: unexpected character", at position 10
  // readme-end
  // clang-format on
  static_assert(a.width == 8 && b.width == 49 && c == sized::BitVector<8>::fromBits(165) && d.width == 4);
}
