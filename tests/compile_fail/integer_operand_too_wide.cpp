// SPDX-License-Identifier: MIT
// error: the integer does not fit in the vector's n bits
#include <sized/Logic.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::BitVector<4>{} + 16;
#else
[[maybe_unused]] constexpr auto misuse = sized::BitVector<4>{} + 15;
#endif
