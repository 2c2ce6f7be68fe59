// SPDX-License-Identifier: MIT
// error: no match for|invalid operands
#include <sized/Logic.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::Signed<8>{6} / 2;
#else
[[maybe_unused]] constexpr auto misuse = sized::Signed<8>{6} * 2;
#endif
