#pragma once
// Deferred values and functor products.
//
// `Deferred<T>` is a value computed on its first read and shared by its copies. `FunctorProduct<P>`
// turns a container of tuples into a tuple of containers (`distribute`) and back (`antidistribute`),
// for std::tuple of two to five elements and any container kind F that the caller supplies with a
// `map` and an `apply`:
//
//   distribute     F<tuple<T0, ..., Tn-1>>            ->  tuple<Deferred<F<T0>>, ..., Deferred<F<Tn-1>>>
//   antidistribute tuple<F<T0> or Deferred<F<T0>>, ...> ->  F<tuple<T0, ..., Tn-1>>
//
// Every container the results still need is stored once per call, in one block shared by all the
// deferred values of that call, so results never refer to the caller's objects.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Distributive {

// --- Deferred values ---------------------------------------------------------------------------

namespace detail {

// The shared cell behind a Deferred<T>: the result once computed, and until then the computation.
template <class T>
class DeferredCell {
 public:
  DeferredCell() = default;
  DeferredCell(const DeferredCell&) = delete;
  DeferredCell& operator=(const DeferredCell&) = delete;
  DeferredCell(DeferredCell&&) = delete;
  DeferredCell& operator=(DeferredCell&&) = delete;
  virtual ~DeferredCell() = default;

  // Returns the result, or nullptr while it has not been computed.
  [[nodiscard]] const T* ready() const noexcept { return ready_.load(std::memory_order_acquire); }

  // Returns the result, computing it unless another reader already has.
  const T& compute() {
    std::lock_guard lock(mutex_);
    if (const T* done = ready_.load(std::memory_order_relaxed)) return *done;
    value_.emplace(run());  // a throw leaves value_ empty, so the next read runs again
    release();
    ready_.store(&*value_, std::memory_order_release);
    return *value_;
  }

 private:
  virtual T run() = 0;
  // Drops the computation and what it captured: a computed cell no longer keeps its inputs alive.
  virtual void release() noexcept = 0;

  std::atomic<const T*> ready_{nullptr};
  std::mutex mutex_;
  std::optional<T> value_;
};

template <class T, class Fn>
class DeferredCellOf final : public DeferredCell<T> {
 public:
  explicit DeferredCellOf(Fn fn) : fn_(std::move(fn)) {}

 private:
  T run() override { return std::invoke(*fn_); }
  void release() noexcept override { fn_.reset(); }

  std::optional<Fn> fn_;
};

}  // namespace detail

// A value of type T computed by a function on its first read, then stored; every later read, through
// this object or any copy of it, returns the same object. A Deferred that is never read never runs its
// function. Reads may come from several threads at once; the function then still runs once.
// If the function throws, the exception reaches the reader unchanged, nothing is stored, and the next
// read runs the function again. Copies share the one result; there is no empty state (a move copies).
template <class T>
class Deferred {  // NOLINT(cppcoreguidelines-special-member-functions): no move, so that a move copies
  static_assert(std::is_object_v<T> && !std::is_array_v<T>,
                "a Deferred holds an object: not a reference, function, void or array");

 public:
  using value_type = T;

  // Returns a Deferred whose first read runs `fn()`. `fn` must not read this Deferred itself.
  // The constraint keeps a Deferred argument away from this constructor, so copies stay copies;
  // clang-tidy takes no account of requires-clauses here.
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <class Fn>
  requires(!std::same_as<std::remove_cvref_t<Fn>, Deferred>) &&
      std::invocable<std::decay_t<Fn>&>&& std::constructible_from<
          T, std::invoke_result_t<std::decay_t<Fn>&>> explicit Deferred(Fn&& fn)
      : cell_(std::make_shared<detail::DeferredCellOf<T, std::decay_t<Fn>>>(std::forward<Fn>(fn))) {}
  // NOLINTEND(bugprone-forwarding-reference-overload)

  Deferred(const Deferred&) = default;
  Deferred& operator=(const Deferred&) = default;
  ~Deferred() = default;

  // Returns the value, computing it on the first read of this Deferred or any of its copies.
  [[nodiscard]] const T& get() const {
    if (const T* done = cell_->ready()) [[likely]]
      return *done;
    return cell_->compute();
  }
  [[nodiscard]] const T& operator*() const { return get(); }
  [[nodiscard]] const T* operator->() const { return &get(); }

 private:
  std::shared_ptr<detail::DeferredCell<T>> cell_;
};

// Returns a Deferred whose first read runs `fn()`; its type is that of the function's result.
template <class Fn>
requires std::invocable < std::decay_t<Fn>
& > [[nodiscard]] Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>> defer(Fn&& fn) {
  return Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>>(std::forward<Fn>(fn));
}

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

}  // namespace detail

// A Mappable for F: `m.map(fn, xs)` on a const M, a function object fn : A -> B and a const F<A>&,
// returns F<B>.
template <class M, template <class...> class F>
concept Mappable = std::is_object_v<M> && requires(const M& m, const F<detail::ProbeA>& xs) {
  { m.map(detail::ProbeFn{}, xs) } -> std::same_as<F<detail::ProbeB>>;
};

// An Applicable for F: names its Mappable as the public base class `A::Mappable`, and adds
// `a.apply(fs, xs)` on a const A, which takes the functions as a const Deferred<F<Fn>>& (to read or
// leave unread) and the arguments as a const F<A>&, and returns F<B>.
template <class A, template <class...> class F>
concept Applicable = std::is_object_v<A> && requires {
  typename A::Mappable;
} && std::derived_from<A, typename A::Mappable> && Mappable<typename A::Mappable, F> &&
    requires(const A& a, const Deferred<F<detail::ProbeFn>>& fs, const F<detail::ProbeA>& xs) {
  { a.apply(fs, xs) } -> std::same_as<F<detail::ProbeB>>;
};

namespace detail {

// ElementOf<F, C>::type is T when C is F<T> (with F's defaulted parameters); absent otherwise.
template <template <class...> class F, class C>
struct ElementOf {};
template <template <class...> class F, class T, class... Rest>
requires std::same_as<F<T>, F<T, Rest...>>
struct ElementOf<F, F<T, Rest...>> {
  using type = T;
};

// Undefer<X>::type is C for X = Deferred<C>, else X.
template <class X>
struct Undefer {
  using type = X;
};
template <class C>
struct Undefer<Deferred<C>> {
  using type = C;
};

// ProductOf<F, D>::type is tuple<T0, ...> when D is a tuple whose element i is F<Ti> or Deferred<F<Ti>>.
template <template <class...> class F, class D>
struct ProductOf {};
template <template <class...> class F, class... Xs>
requires(requires { typename ElementOf<F, typename Undefer<Xs>::type>::type; } &&
         ...) struct ProductOf<F, std::tuple<Xs...>> {
  using type = std::tuple<typename ElementOf<F, typename Undefer<Xs>::type>::type...>;
};

}  // namespace detail

// True when C (ignoring cv and reference) is F<T> for some T.
template <class C, template <class...> class F>
concept ContainerOf = requires {
  typename detail::ElementOf<F, std::remove_cvref_t<C>>::type;
};

// The element type T of the container type F<T> (cv and reference ignored).
template <template <class...> class F, ContainerOf<F> C>
using ElementType = typename detail::ElementOf<F, std::remove_cvref_t<C>>::type;

// True when D (ignoring cv and reference) is a tuple whose every element is F<T> or Deferred<F<T>>.
template <class D, template <class...> class F>
concept DistributedOver = requires {
  typename detail::ProductOf<F, std::remove_cvref_t<D>>::type;
};

// The tuple type that antidistribute collects from the distributed form D.
template <template <class...> class F, DistributedOver<F> D>
using ProductType = typename detail::ProductOf<F, std::remove_cvref_t<D>>::type;

// --- The FunctorProduct interface ----------------------------------------------------------------

// FunctorProduct<P>: for a tuple type P = std::tuple<T0, ..., Tn-1>.
//   template <template <class...> class F>
//   using Distributed = ...;                             // the distributed form of P over F
//   static Distributed<F> distribute(Kind<F>, applicable, F<P>);
//   static F<P> antidistribute(Kind<F>, applicable, distributed form);
// Specialised for std::tuple of two to five elements, and for nothing else.
template <class P>
struct FunctorProduct;

namespace detail {

// A container kind and an Applicable for it, declared only, to check FunctorProduct's slots.
template <class T>
struct Probe {};
struct ProbeMappable {
  template <class Fn, class A>
  Probe<std::invoke_result_t<const Fn&, const A&>> map(Fn, const Probe<A>&) const;
};
struct ProbeApplicable : ProbeMappable {
  using Mappable = ProbeMappable;
  template <class Fn, class A>
  Probe<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Probe<Fn>>&, const Probe<A>&) const;
};
static_assert(Applicable<ProbeApplicable, Probe>);

template <class P, template <class...> class F>
using DistributedForm = typename FunctorProduct<P>::template Distributed<F>;

}  // namespace detail

// True when FunctorProduct<P> is specialised with both slots.
template <class P>
concept HasFunctorProduct = requires {
  typename detail::DistributedForm<P, detail::Probe>;
}
&&requires(const detail::ProbeApplicable& a, const detail::Probe<P>& c,
           const detail::DistributedForm<P, detail::Probe>& d) {
  {
    FunctorProduct<P>::distribute(kind<detail::Probe>, a, c)
    } -> std::same_as<detail::DistributedForm<P, detail::Probe>>;
  { FunctorProduct<P>::antidistribute(kind<detail::Probe>, a, d) } -> std::same_as<detail::Probe<P>>;
};

namespace detail {

// The projection onto position I of a P.
template <class P, std::size_t I>
struct Project {
  constexpr std::tuple_element_t<I, P> operator()(const P& p) const { return std::get<I>(p); }
};

template <class P, class Is>
struct PrefixOf;
template <class P, std::size_t... Is>
struct PrefixOf<P, std::index_sequence<Is...>> {
  using type = std::tuple<std::tuple_element_t<Is, P>...>;
};

// The tuple-making function for P, curried, with its first K elements taken: given element K it
// returns the function awaiting element K + 1, and given the last element it returns the P.
template <class P, std::size_t K>
struct TupleMaker {
  typename PrefixOf<P, std::make_index_sequence<K>>::type taken;

  constexpr auto operator()(const std::tuple_element_t<K, P>& x) const {
    auto more = std::tuple_cat(taken, std::tuple<std::tuple_element_t<K, P>>(x));
    if constexpr (K + 1 == std::tuple_size_v<P>)
      return more;
    else
      return TupleMaker<P, K + 1>{std::move(more)};
  }
};

// Returns the container an input element stands for, reading it if it is deferred.
template <class C>
constexpr const C& read(const C& c) noexcept {
  return c;
}
template <class C>
const C& read(const Deferred<C>& c) {
  return c.get();
}

// Returns the base of `a` that its type names as its Mappable, for moving out of an rvalue.
template <class A>
constexpr decltype(auto) mappableOf(A&& a) noexcept {
  using M = typename std::remove_cvref_t<A>::Mappable;
  if constexpr (std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)
    return static_cast<const M&>(a);
  else
    return M(static_cast<M&&>(a));
}

// What one distribute call keeps: the Mappable and the container, shared by the n results.
template <class M, class C>
struct DistributeState {
  template <class MA, class CA>
  DistributeState(MA&& m, CA&& c) : mappable(std::forward<MA>(m)), container(std::forward<CA>(c)) {}
  M mappable;
  C container;
};

template <class P, template <class...> class F, class A, class C, std::size_t... Is>
std::tuple<Deferred<F<std::tuple_element_t<Is, P>>>...> distribute(A&& applicable, C&& c, std::index_sequence<Is...>) {
  using State = DistributeState<typename std::remove_cvref_t<A>::Mappable, F<P>>;
  const std::shared_ptr<const State> state =
      std::make_shared<const State>(detail::mappableOf(std::forward<A>(applicable)), std::forward<C>(c));
  return {Deferred<F<std::tuple_element_t<Is, P>>>(
      [state] { return state->mappable.map(Project<P, Is>{}, state->container); })...};
}

// What one antidistribute call keeps: the Applicable and the inputs c0 .. c(n-2) that the deferred
// steps read. The last input is only read by the direct apply, during the call.
template <class App, class Inputs>
struct CollectState {
  template <class AA, class... Cs>
  explicit CollectState(AA&& a, Cs&&... cs) : applicable(std::forward<AA>(a)), inputs(std::forward<Cs>(cs)...) {}
  App applicable;
  Inputs inputs;
};

// Returns L(K): the deferred container of functions awaiting element K. L(1) maps the tuple maker
// over c0; each later L(K) is apply with L(K - 1) over c(K - 1).
template <class P, template <class...> class F, std::size_t K, class State>
Deferred<F<TupleMaker<P, K>>> functionsAwaiting(const std::shared_ptr<const State>& state) {
  if constexpr (K == 1) {
    return Deferred<F<TupleMaker<P, 1>>>([state] {
      using M = typename decltype(state->applicable)::Mappable;
      const M& mappable = state->applicable;
      return mappable.map(TupleMaker<P, 0>{}, detail::read(std::get<0>(state->inputs)));
    });
  } else {
    Deferred<F<TupleMaker<P, K - 1>>> previous = detail::functionsAwaiting<P, F, K - 1>(state);
    return Deferred<F<TupleMaker<P, K>>>(
        [state, previous] { return state->applicable.apply(previous, detail::read(std::get<K - 1>(state->inputs))); });
  }
}

template <class P, template <class...> class F, class A, class D, std::size_t... Is>
F<P> antidistribute(A&& applicable, D&& d, std::index_sequence<Is...>) {
  constexpr std::size_t last = sizeof...(Is);
  using Inputs = std::tuple<std::remove_cvref_t<std::tuple_element_t<Is, std::remove_cvref_t<D>>>...>;
  using State = CollectState<std::remove_cvref_t<A>, Inputs>;
  const std::shared_ptr<const State> state =
      std::make_shared<const State>(std::forward<A>(applicable), std::get<Is>(std::forward<D>(d))...);
  return state->applicable.apply(detail::functionsAwaiting<P, F, last>(state),
                                 detail::read(std::get<last>(std::as_const(d))));
}

// True when the Mappable of A can be taken out of an A of that value category and stored.
template <class A>
concept MappableStorable = std::constructible_from < typename std::remove_cvref_t<A>::Mappable,
decltype(mappableOf(std::declval<A>())) > ;

}  // namespace detail

template <class... Ts>
requires(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 5) struct FunctorProduct<std::tuple<Ts...>> {
  using Product = std::tuple<Ts...>;

  // The distributed form of Product over F: element i is the deferred F<Ti>.
  template <template <class...> class F>
  using Distributed = std::tuple<Deferred<F<Ts>>...>;

  // Returns the distributed form of `c`, at once: element i maps the projection onto position i over
  // c on its first read. Takes the Mappable out of `applicable` now and stores it and `c` once, moved
  // from rvalues. Calls nothing before a read.
  template <template <class...> class F, class A, class C>
  requires Applicable<std::remove_cvref_t<A>, F> && detail::MappableStorable<A> &&
      std::same_as<std::remove_cvref_t<C>, F<Product>> && std::constructible_from<F<Product>, C>
  [[nodiscard]] static Distributed<F> distribute(Kind<F>, A&& applicable, C&& c) {
    return detail::distribute<Product, F>(std::forward<A>(applicable), std::forward<C>(c),
                                          std::index_sequence_for<Ts...>{});
  }

  // Returns `apply` of L(n-1) over c(n-1), called directly: the left-nested steps L(1) = map of the
  // tuple maker over c0 and L(k+1) = apply of L(k) over c(k) are deferred until an apply reads them.
  // Each input may be F<Ti> or Deferred<F<Ti>>; a deferred input is read when its step runs.
  // Stores `applicable` and c0 .. c(n-2) once, moved from rvalues.
  template <template <class...> class F, class A, class D>
  requires Applicable<std::remove_cvref_t<A>, F> && std::constructible_from<std::remove_cvref_t<A>, A> &&
      DistributedOver<D, F> && std::same_as<ProductType<F, D>, Product>
  [[nodiscard]] static F<Product> antidistribute(Kind<F>, A&& applicable, D&& d) {
    return detail::antidistribute<Product, F>(std::forward<A>(applicable), std::forward<D>(d),
                                              std::make_index_sequence<sizeof...(Ts) - 1>{});
  }
};

// --- Everyday accessors: the implementation is picked from the value's type. --------------------

namespace detail {

// The argument kinds of the deleted overloads below, which each take one misuse: an F<T> whose T has
// FunctorProduct or not, a distributed form whose product type has one or not, and a would-be
// Applicable that is none.
template <class C, template <class...> class F>
concept ContainerOfProduct = ContainerOf<C, F> && HasFunctorProduct<ElementType<F, C>>;
template <class C, template <class...> class F>
concept ContainerOfNonProduct = ContainerOf<C, F> && !HasFunctorProduct<ElementType<F, C>>;
template <class D, template <class...> class F>
concept DistributedProduct = DistributedOver<D, F> && HasFunctorProduct<ProductType<F, D>>;
template <class D, template <class...> class F>
concept DistributedNonProduct = DistributedOver<D, F> && !HasFunctorProduct<ProductType<F, D>>;
template <class A, template <class...> class F>
concept NotApplicable = !Applicable<std::remove_cvref_t<A>, F>;

}  // namespace detail

// Returns FunctorProduct<T>::distribute of `c`, where `c` is an F<T>.
template <template <class...> class F, class A, ContainerOf<F> C>
requires HasFunctorProduct<ElementType<F, C>> && Applicable<std::remove_cvref_t<A>, F>
[[nodiscard]] auto distribute(Kind<F> k, A&& applicable, C&& c) {
  return FunctorProduct<ElementType<F, C>>::distribute(k, std::forward<A>(applicable), std::forward<C>(c));
}

// The two misuses of distribute, deleted rather than left out: the compiler then quotes the line of
// the one that matches, sentence and all, instead of listing why each candidate failed, and a
// requires-expression still finds no distribute. A container of anything but a tuple of two to five
// elements, then an Applicable that is none:
template <template <class...> class F, class A, detail::ContainerOfNonProduct<F> C>
void distribute(Kind<F>, A&&, C&&) = delete;  // distribute: FunctorProduct covers std::tuple of 2 to 5 elements
template <template <class...> class F, detail::NotApplicable<F> A, detail::ContainerOfProduct<F> C>
void distribute(Kind<F>, A&&, C&&) = delete;  // distribute: A needs `using Mappable`, map(fn, xs) and apply(fs, xs)

// Returns FunctorProduct<P>::antidistribute of `d`, where `d` is a distributed form of P over F.
template <template <class...> class F, class A, DistributedOver<F> D>
requires HasFunctorProduct<ProductType<F, D>> && Applicable<std::remove_cvref_t<A>, F>
[[nodiscard]] auto antidistribute(Kind<F> k, A&& applicable, D&& d) {
  return FunctorProduct<ProductType<F, D>>::antidistribute(k, std::forward<A>(applicable), std::forward<D>(d));
}

// The two misuses of antidistribute, deleted as distribute's are.
template <template <class...> class F, class A, detail::DistributedNonProduct<F> D>
void antidistribute(Kind<F>, A&&, D&&) = delete;  // antidistribute: FunctorProduct covers std::tuple of 2 to 5
template <template <class...> class F, detail::NotApplicable<F> A, detail::DistributedProduct<F> D>
void antidistribute(Kind<F>, A&&, D&&) = delete;  // antidistribute: A needs `using Mappable`, map and apply(fs, xs)

}  // namespace Distributive
