// SPDX-License-Identifier: MIT
// error: Signed<n> holds 1 to 64 bits
#include <sized/Signed.hpp>

#ifndef VALID
sized::Signed<65> misuse() { return {}; }
#else
sized::Signed<64> misuse() { return {}; }
#endif
