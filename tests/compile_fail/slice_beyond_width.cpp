// SPDX-License-Identifier: MIT
// error: slice: the high bound is outside the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::slice<8, 0>(sized::BitVector<8>{}); }
#else
auto misuse() { return sized::slice<7, 0>(sized::BitVector<8>{}); }
#endif
