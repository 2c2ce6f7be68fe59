// SPDX-License-Identifier: MIT
// error: A declares a map of its own; only A::Mappable's map is used
// The map that distribute and antidistribute call is the one they can store: the Mappable base's.
#include "OptionalKind.hpp"

struct MapsItsOwnWay : OptionalApp {
#ifndef VALID
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const std::optional<A>& xs) const;
#endif
};

auto misuse() {
  return Distributive::antidistribute(kind<std::optional>, MapsItsOwnWay{},
                                      std::tuple{std::optional<int>{}, std::optional<char>{}});
}
