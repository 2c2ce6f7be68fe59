// SPDX-License-Identifier: MIT
// error: v does not fit in n bits
#include <sized/BitVector.hpp>

#ifndef VALID
[[maybe_unused]] constexpr sized::BitVector<4> misuse = 16;
#else
[[maybe_unused]] constexpr sized::BitVector<4> misuse = 15;
#endif
