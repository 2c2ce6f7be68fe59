// SPDX-License-Identifier: MIT
// error: Element = std::unique_ptr<int.*each element type must be copyable; `Element` is not
// Every element is copied out of the one container that all the projections read.
#include "OptionalKind.hpp"

#include <memory>

#ifndef VALID
using Row = std::tuple<std::unique_ptr<int>, int>;
#else
using Row = std::tuple<std::shared_ptr<int>, int>;
#endif
auto misuse() { return Distributive::distribute(kind<std::optional>, OptionalApp{}, std::optional<Row>{}); }
