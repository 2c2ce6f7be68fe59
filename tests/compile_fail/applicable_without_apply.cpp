// SPDX-License-Identifier: MIT
// error: A needs `using Mappable`, map\(fn, xs\) and apply\(fs, xs\)
#include <Distributive/Distributive.hpp>

#include <optional>
#include <tuple>
#include <type_traits>

// std::optional as a container kind, declared only: nothing here runs.
struct OptionalMap {
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const std::optional<A>& xs) const;
};
struct OptionalApp : OptionalMap {
  using Mappable = OptionalMap;
#ifdef VALID
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> apply(const Distributive::Deferred<std::optional<Fn>>& fs,
                                                                 const std::optional<A>& xs) const;
#endif
};

auto misuse() {
  return Distributive::distribute(Distributive::kind<std::optional>, OptionalApp{},
                                  std::optional<std::tuple<int, int>>{});
}
