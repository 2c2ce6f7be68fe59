// SPDX-License-Identifier: MIT
// error: HasPackers
#include <Tolvane/Quadrel.hpp>

#ifndef VALID
// Naming the specialisation with int already breaks the HasPackers constraint; no call is needed.
auto misuse() { return Tolvane::purePacked<Tolvane::Quadrel<int>>; }
#else
auto misuse() { return Tolvane::purePacked<Tolvane::Quadrel<Tolvane::SignedFourth>>; }
#endif
