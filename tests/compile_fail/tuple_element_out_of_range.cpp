// SPDX-License-Identifier: MIT
// error: Tuple::get: element index is out of range
#include <sized/Tuple.hpp>

#ifndef VALID
auto misuse() { return sized::get<2>(sized::Pair<int, int>{1, 2}); }
#else
auto misuse() { return sized::get<1>(sized::Pair<int, int>{1, 2}); }
#endif
