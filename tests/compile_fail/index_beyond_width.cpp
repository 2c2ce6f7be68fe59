// SPDX-License-Identifier: MIT
// error: index: the position is outside the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::index<8>(sized::BitVector<8>{}); }
#else
auto misuse() { return sized::index<7>(sized::BitVector<8>{}); }
#endif
