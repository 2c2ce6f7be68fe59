// SPDX-License-Identifier: MIT
// error: _bv: more digits than the width holds
#include <sized/Literals.hpp>

using namespace sized::literals;
#ifndef VALID
[[maybe_unused]] constexpr auto misuse = "4'h10"_bv;
#else
[[maybe_unused]] constexpr auto misuse = "8'h10"_bv;
#endif
