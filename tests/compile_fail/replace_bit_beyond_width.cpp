// SPDX-License-Identifier: MIT
// error: replaceBit: the position is outside the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::replaceBit<8>(sized::BitVector<8>{}, sized::high); }
#else
auto misuse() { return sized::replaceBit<7>(sized::BitVector<8>{}, sized::high); }
#endif
