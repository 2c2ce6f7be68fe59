// SPDX-License-Identifier: MIT
#pragma once
// Container kinds and their abstractions: `Kind<F>` names a container kind (std::vector,
// std::optional, ...), the concepts `Mappable` and `Applicable` say what a caller's `map` and
// `apply` must do, and `applicable(map, apply)` builds an Applicable from two functions.

#include <Distributive/Deferred.hpp>

#include <concepts>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Distributive {

// --- Container kinds and their abstractions ------------------------------------------------------

// A container kind F is a class template whose first parameter is the element type, such as
// std::vector or std::optional. `Kind<F>` names it where F cannot be deduced; `kind<F>` is its value.
template <template <class...> class F>
struct Kind {};

template <template <class...> class F>
inline constexpr Kind<F> kind{};

namespace detail {

// Stand-ins used to check the abstractions on types that nothing else knows about.
struct ProbeA {};
struct ProbeB {};
struct ProbeFn {
  constexpr ProbeB operator()(const ProbeA&) const { return {}; }
};

// Declared only: takes its argument as a Target, to see whether it converts.
template <class Target>
void bindTo(Target) noexcept;

// True when the map that C's users find is M's own: `&C::map` is then a pointer to a member of M,
// which a map declared in a class derived from M is not.
template <class C, class M, template <class...> class F>
concept FindsMapOf = requires { detail::bindTo<F<ProbeB> (M::*)(const ProbeFn&, const F<ProbeA>&) const>(&C::map); };

}  // namespace detail

// A Mappable for F: `m.map(fn, xs)` on a const M, a function object fn : A -> B and a const F<A>&,
// returns F<B>.
template <class M, template <class...> class F>
concept Mappable = std::is_object_v<M> && requires(const M& m, const F<detail::ProbeA>& xs) {
  { m.map(detail::ProbeFn{}, xs) } -> std::same_as<F<detail::ProbeB>>;
};

namespace detail {

// True when A has a Mappable base for F and declares a map of its own beside it, which hides the
// base's from A's users while distribute and antidistribute call the base's.
template <class A, template <class...> class F>
concept HidesMappableMap =
    requires { typename A::Mappable; } && std::derived_from<A, typename A::Mappable> &&
    Mappable<typename A::Mappable, F> && FindsMapOf<typename A::Mappable, typename A::Mappable, F> &&
    !FindsMapOf<A, typename A::Mappable, F>;

}  // namespace detail

// An Applicable for F: names its Mappable as the public base class `A::Mappable`, whose map is the
// one used (A declares no map of its own), and adds `a.apply(fs, xs)` on a const A, which takes the
// functions as a const Deferred<F<Fn>>& (to read or leave unread) and the arguments as a const F<A>&,
// and returns F<B>.
template <class A, template <class...> class F>
concept Applicable =
    std::is_object_v<A> && requires { typename A::Mappable; } && std::derived_from<A, typename A::Mappable> &&
    Mappable<typename A::Mappable, F> && !detail::HidesMappableMap<A, F> &&
    requires(const A& a, const Deferred<F<detail::ProbeFn>>& fs, const F<detail::ProbeA>& xs) {
      { a.apply(fs, xs) } -> std::same_as<F<detail::ProbeB>>;
    };

// The Mappable that applicable(map, apply) makes: `m.map(fn, xs)` is `map(fn, xs)`.
template <class MapFn>
struct MappableOf {
  MapFn mapFn;

  template <class Fn, class Xs>
  constexpr auto map(Fn&& fn, const Xs& xs) const -> decltype(std::invoke(mapFn, std::forward<Fn>(fn), xs)) {
    return std::invoke(mapFn, std::forward<Fn>(fn), xs);
  }
};

// The Applicable that applicable(map, apply) makes: `a.apply(fs, xs)` is `apply(fs, xs)`.
template <class MapFn, class ApplyFn>
struct ApplicableOf : MappableOf<MapFn> {
  using Mappable = MappableOf<MapFn>;
  ApplyFn applyFn;

  template <class Fs, class Xs>
  constexpr auto apply(const Fs& fs, const Xs& xs) const -> decltype(std::invoke(applyFn, fs, xs)) {
    return std::invoke(applyFn, fs, xs);
  }
};

// Returns an Applicable made of two functions: `map(fn, xs)`, which returns F<B> for a function fn :
// A -> B and a const F<A>&, and `apply(fs, xs)`, which does the same for a const Deferred<F<Fn>>& of
// functions. Generic lambdas serve; F is the kind that they accept.
template <class MapFn, class ApplyFn>
[[nodiscard]] constexpr ApplicableOf<std::decay_t<MapFn>, std::decay_t<ApplyFn>> applicable(MapFn&& map,
                                                                                            ApplyFn&& apply) {
  return {{std::forward<MapFn>(map)}, std::forward<ApplyFn>(apply)};
}

namespace detail {

// ElementOf<F, C>::type is T when C is F<T> (with F's defaulted parameters); absent otherwise.
template <template <class...> class F, class C>
struct ElementOf {};
template <template <class...> class F, class T, class... Rest>
  requires std::same_as<F<T>, F<T, Rest...>>
struct ElementOf<F, F<T, Rest...>> {
  using type = T;
};

// Undeferred<X> is C for X = Deferred<C>, else X, cv and reference ignored.
template <class X>
struct Undefer {
  using type = X;
};
template <class C>
struct Undefer<Deferred<C>> {
  using type = C;
};
template <class X>
using Undeferred = typename Undefer<std::remove_cvref_t<X>>::type;

// ProductOf<F, D>::type is tuple<T0, ...> when D is a tuple whose element i is F<Ti> or Deferred<F<Ti>>
// (or a reference to one), and pair<T0, T1> for such a pair.
template <template <class...> class F, class D>
struct ProductOf {};
template <template <class...> class F, class... Xs>
  requires(requires { typename ElementOf<F, Undeferred<Xs>>::type; } && ...)
struct ProductOf<F, std::tuple<Xs...>> {
  using type = std::tuple<typename ElementOf<F, Undeferred<Xs>>::type...>;
};
template <template <class...> class F, class X0, class X1>
  requires requires {
    typename ElementOf<F, Undeferred<X0>>::type;
    typename ElementOf<F, Undeferred<X1>>::type;
  }
struct ProductOf<F, std::pair<X0, X1>> {
  using type = std::pair<typename ElementOf<F, Undeferred<X0>>::type, typename ElementOf<F, Undeferred<X1>>::type>;
};

}  // namespace detail

// True when C (ignoring cv and reference) is F<T> for some T.
template <class C, template <class...> class F>
concept ContainerOf = requires { typename detail::ElementOf<F, std::remove_cvref_t<C>>::type; };

// The element type T of the container type F<T> (cv and reference ignored).
template <template <class...> class F, ContainerOf<F> C>
using ElementType = typename detail::ElementOf<F, std::remove_cvref_t<C>>::type;

// True when D (ignoring cv and reference) is a tuple or pair whose every element is F<T> or
// Deferred<F<T>>, or a reference to one (as std::tie and std::forward_as_tuple make).
template <class D, template <class...> class F>
concept DistributedOver = requires { typename detail::ProductOf<F, std::remove_cvref_t<D>>::type; };

// The tuple type that antidistribute collects from the distributed form D.
template <template <class...> class F, DistributedOver<F> D>
using ProductType = typename detail::ProductOf<F, std::remove_cvref_t<D>>::type;

}  // namespace Distributive
