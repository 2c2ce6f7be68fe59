// SPDX-License-Identifier: MIT
// error: a tuple of references cannot be split; give a tuple of values
#include "OptionalKind.hpp"

#ifndef VALID
using Row = std::tuple<int&, char&>;
#else
using Row = std::tuple<int, char>;
#endif
auto misuse() { return Distributive::distribute(kind<std::optional>, OptionalApp{}, std::optional<Row>{}); }
