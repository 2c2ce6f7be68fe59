// SPDX-License-Identifier: MIT
// error: a bit at or above the vector's width
#include <sized/BitVector.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::BitVector<8>::fromBits(0x1FF);
#else
[[maybe_unused]] constexpr auto misuse = sized::BitVector<9>::fromBits(0x1FF);
#endif
