// error: antidistribute: FunctorProduct covers std::tuple of 2 to 5
#include <Distributive.hpp>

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
  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> apply(const Distributive::Deferred<std::optional<Fn>>& fs,
                                                                 const std::optional<A>& xs) const;
};
using Distributive::kind;

#ifndef VALID
using Distributed = std::tuple<std::optional<int>>;
#else
using Distributed = std::tuple<std::optional<int>, Distributive::Deferred<std::optional<char>>>;
#endif
auto misuse(const Distributed& d) { return Distributive::antidistribute(kind<std::optional>, OptionalApp{}, d); }
