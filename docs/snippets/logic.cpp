// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

using namespace sized;

void shown() {
  // clang-format would take `a & b;` for a declaration.
  // clang-format off
  // readme-begin
  const auto a = BitVector<4>::parse("10x1"), b = BitVector<4>::parse("0x11");
  a & b;                           // 4'b00x1: 0 dominates
  a + b;                           // 4'bxxxx: an unknown bit reaches every sum bit
  eq(a, b);                        // false: bit 3 differs, whatever the x bits are
  a == b;                          // false: exact equality, unknown marks compared literally
  mux(Bit(undefinedValue), a, b);  // 4'bxxx1: only bit 0 agrees
  // readme-end
  // clang-format on
}
