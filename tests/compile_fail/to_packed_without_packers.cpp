// SPDX-License-Identifier: MIT
// error: toPacked: Quadrel<T> has no Packers; T must be EitherFourth, TripleFourth or SignedFourth
#include <Tolvane/Quadrel.hpp>

#ifndef VALID
using namespace sized;
using namespace Tolvane;
auto misuse() { return toPacked(Quadrel<int>{true, {Signed<4>{1}, Signed<4>{2}}, Signed<6>{3}, 4}); }
#else
using namespace sized;
using namespace Tolvane;
auto misuse() {
  return toPacked(Quadrel<SignedFourth>{true, {Signed<4>{1}, Signed<4>{2}}, Signed<6>{3}, SignedFourth{4}});
}
#endif
