// SPDX-License-Identifier: MIT
#pragma once
// std::optional as a container kind for the Distributive snippets, declared only: nothing runs.

#include <Distributive/Distributive.hpp>

#include <optional>
#include <tuple>
#include <type_traits>

struct OptionalMap {
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const std::optional<A>& xs) const;
};
struct OptionalApp : OptionalMap {
  using Mappable = OptionalMap;
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> apply(const Distributive::Deferred<std::optional<Fn>>& fs,
                                                                 const std::optional<A>& xs) const;
};
using Distributive::kind;
