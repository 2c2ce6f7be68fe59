// SPDX-License-Identifier: MIT
// error: (cannot convert|no viable conversion|no matching).*Unknown
// The unknown marks are named, so that fromBits(value, marks) cannot be read as fromInteger's (mask, value).
#include <sized/BitVector.hpp>

#ifndef VALID
auto misuse() { return sized::BitVector<8>::fromBits(0xA5, 0x0F); }
#else
auto misuse() { return sized::BitVector<8>::fromBits(0xA5, sized::Unknown{0x0F}); }
#endif
