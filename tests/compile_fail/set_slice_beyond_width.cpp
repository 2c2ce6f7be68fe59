// SPDX-License-Identifier: MIT
// error: setSlice: the high bound is outside the vector
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::setSlice<8, 5>(sized::BitVector<8>{}, sized::BitVector<4>{}); }
#else
auto misuse() { return sized::setSlice<7, 4>(sized::BitVector<8>{}, sized::BitVector<4>{}); }
#endif
