// SPDX-License-Identifier: MIT
// error: the text does not spell a BitVector<n>
#include <sized/Parse.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::BitVector<8>::parse("0x10");
#else
[[maybe_unused]] constexpr auto misuse = sized::BitVector<8>::parse("8'h10");
#endif
