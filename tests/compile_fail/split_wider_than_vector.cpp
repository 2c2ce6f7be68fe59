// SPDX-License-Identifier: MIT
// error: split: the low width is larger than the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::split<9>(sized::BitVector<8>{}); }
#else
auto misuse() { return sized::split<8>(sized::BitVector<8>{}); }
#endif
