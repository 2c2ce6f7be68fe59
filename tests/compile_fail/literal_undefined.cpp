// SPDX-License-Identifier: MIT
// error: _bv: a literal spells bits
#include <sized/Literals.hpp>

using namespace sized::literals;
#ifndef VALID
[[maybe_unused]] constexpr auto misuse = "undefined"_bv;
#else
[[maybe_unused]] constexpr auto misuse = "4'bxxxx"_bv;
#endif
