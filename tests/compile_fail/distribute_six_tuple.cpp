// SPDX-License-Identifier: MIT
// error: FunctorProduct covers std::pair, std::tuple of 2 to 5 elements
#include "OptionalKind.hpp"

#ifndef VALID
using Six = std::tuple<int, int, int, int, int, int>;
#else
using Six = std::tuple<int, int, int, int, int>;
#endif
auto misuse() { return Distributive::distribute(kind<std::optional>, OptionalApp{}, std::optional<Six>{}); }
