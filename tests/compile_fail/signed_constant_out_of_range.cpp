// SPDX-License-Identifier: MIT
// error: the integer is outside min..max, the range of Signed<n>
#include <sized/Signed.hpp>

#ifndef VALID
[[maybe_unused]] constexpr sized::Signed<4> misuse{8};
#else
[[maybe_unused]] constexpr sized::Signed<4> misuse{7};
#endif
