// SPDX-License-Identifier: MIT
// error: <= 64.*evaluated to
#include <sized/BitVector.hpp>

#ifndef VALID
auto misuse() { return sized::BitVector<65>::fromBits(1); }
#else
auto misuse() { return sized::BitVector<64>::fromBits(1); }
#endif
