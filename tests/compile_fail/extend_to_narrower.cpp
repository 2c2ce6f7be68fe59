// SPDX-License-Identifier: MIT
// error: zeroExtend: the new width is narrower than the vector
#include <sized/Logic.hpp>

#ifndef VALID
sized::BitVector<4> misuse(const sized::BitVector<8>& v) { return sized::zeroExtend<4>(v); }
#else
sized::BitVector<8> misuse(const sized::BitVector<8>& v) { return sized::zeroExtend<8>(v); }
#endif
