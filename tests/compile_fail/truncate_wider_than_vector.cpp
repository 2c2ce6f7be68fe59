// SPDX-License-Identifier: MIT
// error: truncateB: the kept width is larger than the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::truncateB<9>(sized::BitVector<8>{}); }
#else
auto misuse() { return sized::truncateB<8>(sized::BitVector<8>{}); }
#endif
