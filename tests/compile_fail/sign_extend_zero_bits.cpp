// SPDX-License-Identifier: MIT
// error: signExtend: a zero-width vector has no sign bit
#include <sized/Logic.hpp>

#ifndef VALID
sized::BitVector<4> misuse(const sized::BitVector<0>& v) { return sized::signExtend<4>(v); }
#else
sized::BitVector<4> misuse(const sized::BitVector<1>& v) { return sized::signExtend<4>(v); }
#endif
