// SPDX-License-Identifier: MIT
// error: setSlice: the new bits are not as wide as the slice
#include <sized/Bits.hpp>

#ifndef VALID
auto misuse() { return sized::setSlice<7, 4>(sized::BitVector<8>{}, sized::BitVector<3>{}); }
#else
auto misuse() { return sized::setSlice<7, 4>(sized::BitVector<8>{}, sized::BitVector<4>{}); }
#endif
