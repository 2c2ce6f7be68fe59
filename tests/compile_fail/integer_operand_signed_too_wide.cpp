// SPDX-License-Identifier: MIT
// error: the integer is outside min..max, the range of Signed<n>
#include <sized/Logic.hpp>

#ifndef VALID
[[maybe_unused]] constexpr auto misuse = sized::Signed<4>{3} - 9;
#else
[[maybe_unused]] constexpr auto misuse = sized::Signed<4>{3} - 7;
#endif
