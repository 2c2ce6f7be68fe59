// SPDX-License-Identifier: MIT
// error: FunctorProduct covers std::pair, std::tuple of 2 to 5 elements
#include "OptionalKind.hpp"

#ifndef VALID
using Distributed = std::tuple<std::optional<int>>;
#else
using Distributed = std::tuple<std::optional<int>, Distributive::Deferred<std::optional<char>>>;
#endif
auto misuse(const Distributed& d) { return Distributive::antidistribute(kind<std::optional>, OptionalApp{}, d); }
