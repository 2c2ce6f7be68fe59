// SPDX-License-Identifier: MIT
// error: slice: the low bound is above the high bound
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::slice<2, 5>(sized::BitVector<8>{}); }
#else
auto misuse() { return sized::slice<5, 2>(sized::BitVector<8>{}); }
#endif
