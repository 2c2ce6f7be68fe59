// SPDX-License-Identifier: MIT
// error: _bv: unexpected character
#include <sized/Literals.hpp>

using namespace sized::literals;
#ifndef VALID
[[maybe_unused]] constexpr auto misuse = "8'b1010_xxyx"_bv;
#else
[[maybe_unused]] constexpr auto misuse = "8'b1010_xxxx"_bv;
#endif
