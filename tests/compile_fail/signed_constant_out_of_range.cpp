// SPDX-License-Identifier: MIT
// error: checked
#include <sized/Signed.hpp>

#ifndef VALID
[[maybe_unused]] constexpr sized::Signed<4> misuse{8};
#else
[[maybe_unused]] constexpr sized::Signed<4> misuse{7};
#endif
