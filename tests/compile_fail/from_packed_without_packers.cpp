// SPDX-License-Identifier: MIT
// error: fromPacked: Quadrel<T> has no Packers; T must be EitherFourth, TripleFourth or SignedFourth
#include <Tolvane/Quadrel.hpp>

#ifndef VALID
using namespace sized;
using namespace Tolvane;
auto misuse() { return fromPacked(QuadrelPacked<int>{BitVector<49>{}}); }
#else
using namespace sized;
using namespace Tolvane;
auto misuse() { return fromPacked(QuadrelPacked<SignedFourth>{BitVector<49>{}}); }
#endif
