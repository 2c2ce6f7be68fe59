// SPDX-License-Identifier: MIT
// error: BitVector<n>::parse reads with <sized/Parse.hpp>: include it
#include <sized/BitVector.hpp>
#ifdef VALID
#include <sized/Parse.hpp>
#endif

auto misuse() { return sized::BitVector<8>::parse("8'h10"); }
