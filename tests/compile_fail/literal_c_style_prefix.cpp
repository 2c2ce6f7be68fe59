// SPDX-License-Identifier: MIT
// error: _bv: a C-style prefix; write the width, a tick and the radix letter
#include <sized/Literals.hpp>

using namespace sized::literals;
#ifndef VALID
[[maybe_unused]] constexpr auto misuse = "0xa5"_bv;
#else
[[maybe_unused]] constexpr auto misuse = "8'ha5"_bv;
#endif
