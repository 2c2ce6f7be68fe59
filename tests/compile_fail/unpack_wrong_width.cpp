// SPDX-License-Identifier: MIT
// error: unpack: the bits are not as wide as the type's packed form
#include <sized/Packing.hpp>

#ifndef VALID
auto misuse() { return sized::unpack<sized::Signed<4>>(sized::BitVector<5>{}); }
#else
auto misuse() { return sized::unpack<sized::Signed<4>>(sized::BitVector<4>{}); }
#endif
