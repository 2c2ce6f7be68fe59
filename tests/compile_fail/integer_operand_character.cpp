// SPDX-License-Identifier: MIT
// error: no match for|invalid operands
#include <sized/Logic.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::BitVector<8>{} + 'a';
#else
[[maybe_unused]] constexpr auto misuse = sized::BitVector<8>{} + 97;
#endif
