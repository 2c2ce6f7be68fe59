// SPDX-License-Identifier: MIT
// error: sized::Union: every alternative must have the same packed width
#include <sized/Record.hpp>

#ifndef VALID
using Word = sized::Union<sized::BitVector<32>, sized::Signed<16>>;
#else
using Word = sized::Union<sized::BitVector<32>, sized::Signed<32>>;
#endif

static_assert(sized::packedWidth<Word> == 32);
