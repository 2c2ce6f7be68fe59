// SPDX-License-Identifier: MIT
// readme-begin
#include <Tolvane/Tolvane.hpp>
using namespace sized;
using namespace Tolvane;

constexpr Quadrel<SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
constexpr QuadrelPacked<SignedFourth> w = toPacked(r);
static_assert(w.bits() == BitVector<49>::fromBits(0x1'D580'0000'0FFF));

const auto [first, second, third, fourth] = fromPacked(w);  // true, (-3, 5), -32, -1
const auto w2 = setThirdField(Signed<6>{7}, w);             // a new word, one field changed
// readme-end
