// SPDX-License-Identifier: MIT
// error: FunctorProduct covers std::pair, std::tuple of 2 to 5 elements
#include "OptionalKind.hpp"

#ifndef VALID
auto misuse() { return Distributive::distribute(kind<std::optional>, OptionalApp{}, std::optional<std::tuple<int>>{}); }
#else
auto misuse() {
  return Distributive::distribute(kind<std::optional>, OptionalApp{}, std::optional<std::tuple<int, int>>{});
}
#endif
