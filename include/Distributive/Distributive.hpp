// SPDX-License-Identifier: MIT
#pragma once
// Deferred values and functor products.
//
// `Deferred<T>` is a value computed on its first read and shared by its copies. `FunctorProduct<P>`
// turns a container of tuples into a tuple of containers (`distribute`) and back (`antidistribute`),
// for std::tuple of two to five elements and std::pair, over any container kind F that the caller
// supplies with a `map` and an `apply` (`applicable(map, apply)` builds one from two functions):
//
//   distribute     F<P> or Deferred<F<P>>                 ->  tuple<Deferred<F<T0>>, ..., Deferred<F<Tn-1>>>
//   antidistribute tuple<F<T0> or Deferred<F<T0>>, ...>   ->  F<P>,  P = tuple<T0, ..., Tn-1>
//
// (with std::pair in place of std::tuple on both sides for P = std::pair<T0, T1>).
//
// Lifetimes: everything a call stores (the container or the Deferred that yields it, the Mappable or
// Applicable, and antidistribute's inputs but the last) sits in one block, allocated once per call,
// that lives until the last deferred result of that call is gone. So a computed container may refer
// to what the call stored, as a view does. Each result's own value goes with its last copy.
// antidistribute's last input is read only by the one apply made during the call, and not stored:
// if that apply's result refers to its argument, the caller keeps that container alive while the
// result is used.

#include <Distributive/Deferred.hpp>
#include <Distributive/Kinds.hpp>

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Distributive {

// --- The FunctorProduct interface ----------------------------------------------------------------

// FunctorProduct<P>: for a tuple type P = std::tuple<T0, ..., Tn-1> or std::pair<T0, T1>.
//   template <template <class...> class F>
//   using Distributed = ...;                             // the distributed form of P over F
//   static Distributed<F> distribute(Kind<F>, applicable, F<P> or Deferred<F<P>>);
//   static F<P> antidistribute(Kind<F>, applicable, distributed form);
// Specialised for std::tuple of two to five elements and std::pair, whose element types are all
// copyable objects, and for nothing else.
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

namespace detail {

// True when FunctorProduct<P> has both slots, and distribute makes the distributed form D.
template <class P, class D>
concept ProductSlots = requires(const ProbeApplicable& a, const Probe<P>& c, const D& d) {
  { FunctorProduct<P>::distribute(kind<Probe>, a, c) } -> std::same_as<D>;
  { FunctorProduct<P>::antidistribute(kind<Probe>, a, d) } -> std::same_as<Probe<P>>;
};

}  // namespace detail

// True when FunctorProduct<P> is specialised with both slots.
template <class P>
concept HasFunctorProduct = requires { typename detail::DistributedForm<P, detail::Probe>; } &&
                            detail::ProductSlots<P, detail::DistributedForm<P, detail::Probe>>;

namespace detail {

// The tuple forms that FunctorProduct covers, whatever their element types.
template <class P>
struct IsTupleForm : std::false_type {};
template <class... Ts>
struct IsTupleForm<std::tuple<Ts...>> : std::bool_constant<sizeof...(Ts) >= 2 && sizeof...(Ts) <= 5> {};
template <class T0, class T1>
struct IsTupleForm<std::pair<T0, T1>> : std::true_type {};
template <class P>
concept TupleForm = IsTupleForm<P>::value;

// What a product element must be: an object, since it is held in containers, and copyable, since
// distribute copies it out of the one container that every projection reads, and antidistribute out
// of the containers it collects from.
template <class T>
concept ProductElement = std::is_object_v<T> && std::copy_constructible<T>;

// FirstUnfit<P>: the first element type of P that is no ProductElement; void when there is none.
template <class... Ts>
struct FirstUnfitOf {
  using type = void;
};
template <class T, class... Ts>
struct FirstUnfitOf<T, Ts...> {
  using type = std::conditional_t<ProductElement<T>, typename FirstUnfitOf<Ts...>::type, T>;
};
template <class P>
struct FirstUnfitIn;
template <template <class...> class Tuple, class... Ts>
struct FirstUnfitIn<Tuple<Ts...>> : FirstUnfitOf<Ts...> {};
template <class P>
using FirstUnfit = typename FirstUnfitIn<P>::type;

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

// The P-making function, curried, with its first K elements taken: given element K it returns the
// function awaiting element K + 1, and given the last element it returns the P. Each element is
// copied in once; a maker called as an rvalue moves what it holds on, while one called as an lvalue
// copies it, since a container of functions may apply each of them to many arguments.
template <class P, std::size_t K>
struct TupleMaker {
  using Element = std::tuple_element_t<K, P>;
  using Taken = typename PrefixOf<P, std::make_index_sequence<K>>::type;

  Taken taken;

  constexpr auto operator()(const Element& x) const& { return TupleMaker::next(taken, x); }
  constexpr auto operator()(const Element& x) && { return TupleMaker::next(std::move(taken), x); }

 private:
  template <class T>
  static constexpr auto next(T&& taken, const Element& x) {
    return std::apply(
        [&x](auto&&... e) {
          if constexpr (K + 1 == std::tuple_size_v<P>)
            return P(std::forward<decltype(e)>(e)..., x);
          else
            return TupleMaker<P, K + 1>{typename TupleMaker<P, K + 1>::Taken(std::forward<decltype(e)>(e)..., x)};
        },
        std::forward<T>(taken));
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

// True when the Mappable of A can be taken out of an A of that value category and stored.
template <class A>
concept MappableStorable =
    std::constructible_from<typename std::remove_cvref_t<A>::Mappable, decltype(mappableOf(std::declval<A>()))>;

// What one call stores, with the cells of its deferred results, in one allocation: freed when the
// last handle on its last cell goes. Block derives from it and has the cells call run<I>() and, on
// their last handle, gone<I>().
template <class Block>
class CallBlock {
 public:
  CallBlock(const CallBlock&) = delete;
  CallBlock& operator=(const CallBlock&) = delete;
  CallBlock(CallBlock&&) = delete;
  CallBlock& operator=(CallBlock&&) = delete;

  // Returns a new block made from `args`; its cells' first handles are the caller's to adopt.
  template <class... Args>
  static Block& make(Args&&... args) {
    return *std::make_unique<Block>(std::forward<Args>(args)...).release();
  }

 protected:
  explicit CallBlock(std::size_t cells) noexcept : live_(cells) {}
  ~CallBlock() = default;

  void cellGone() noexcept {
    if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      const std::unique_ptr<Block> self(static_cast<Block*>(this));
    }
  }

 private:
  std::atomic<std::size_t> live_;  // the cells that still have a handle
};

// Cell I of a Block, with value type T.
template <class Block, std::size_t I, class T>
class CallCell final : public DeferredCell<T> {
 public:
  explicit CallCell(Block& block) noexcept : block_(&block) {}

 private:
  T run() override { return block_->template run<I>(); }
  void lastHandleGone() noexcept override {
    this->clear();
    block_->template gone<I>();
  }

  Block* block_;
};

// One distribute call: the Mappable, the input (the container, or the Deferred that yields it), and
// the cell of element I of the result, for every I.
template <class P, template <class...> class F, class M, class Input, class Is>
class DistributeBlock;
template <class P, template <class...> class F, class M, class Input, std::size_t... Is>
class DistributeBlock<P, F, M, Input, std::index_sequence<Is...>>
    : public CallBlock<DistributeBlock<P, F, M, Input, std::index_sequence<Is...>>> {
 public:
  template <class MA, class CA>
  DistributeBlock(MA&& m, CA&& c)
      : DistributeBlock::CallBlock(sizeof...(Is)),
        mappable_(std::forward<MA>(m)),
        input_(std::forward<CA>(c)),
        cells_(((void)Is, *this)...) {}

  template <class Distributed>
  Distributed results() noexcept {
    return Distributed(Adopted<F<std::tuple_element_t<Is, P>>>{&std::get<Is>(cells_)}...);
  }

  template <std::size_t I>
  F<std::tuple_element_t<I, P>> run() const {
    return mappable_.map(Project<P, I>{}, detail::read(input_));
  }
  template <std::size_t I>
  void gone() noexcept {
    this->cellGone();
  }

 private:
  M mappable_;
  Input input_;
  std::tuple<CallCell<DistributeBlock, Is, F<std::tuple_element_t<Is, P>>>...> cells_;
};

// One antidistribute call: the Applicable, the inputs c0 .. c(n-2), and the cells of the steps
// L(1) .. L(n-1), where L(K) is the container of functions awaiting element K. Cell J holds L(J + 1):
// the map of the P maker over c0 for J = 0, else the apply of L(J) over cJ. Each cell holds a handle
// on the one below until it goes, since its value may refer to it.
template <class P, template <class...> class F, class App, class Inputs, class Js>
class CollectBlock;
template <class P, template <class...> class F, class App, class Inputs, std::size_t... Js>
class CollectBlock<P, F, App, Inputs, std::index_sequence<Js...>>
    : public CallBlock<CollectBlock<P, F, App, Inputs, std::index_sequence<Js...>>> {
  static constexpr std::size_t top = sizeof...(Js) - 1;

 public:
  template <class AA, class... Cs>
  explicit CollectBlock(AA&& a, Cs&&... cs)
      : CollectBlock::CallBlock(sizeof...(Js)),
        applicable_(std::forward<AA>(a)),
        inputs_(std::forward<Cs>(cs)...),
        cells_(((void)Js, *this)...) {}

  [[nodiscard]] const App& applicable() const noexcept { return applicable_; }

  // Takes the first handle on L(n-1); the first handle on each other step is the step above's.
  Deferred<F<TupleMaker<P, top + 1>>> functions() noexcept {
    return Deferred<F<TupleMaker<P, top + 1>>>(Adopted<F<TupleMaker<P, top + 1>>>{&std::get<top>(cells_)});
  }

  template <std::size_t J>
  F<TupleMaker<P, J + 1>> run() {
    if constexpr (J == 0) {
      const typename App::Mappable& mappable = applicable_;
      return mappable.map(TupleMaker<P, 0>{}, detail::read(std::get<0>(inputs_)));
    } else {
      auto& below = std::get<J - 1>(cells_);
      below.share();
      const Deferred<F<TupleMaker<P, J>>> functions(Adopted<F<TupleMaker<P, J>>>{&below});
      return applicable_.apply(functions, detail::read(std::get<J>(inputs_)));
    }
  }
  template <std::size_t J>
  void gone() noexcept {
    if constexpr (J > 0) std::get<J - 1>(cells_).drop();
    this->cellGone();
  }

 private:
  App applicable_;
  Inputs inputs_;
  std::tuple<CallCell<CollectBlock, Js, F<TupleMaker<P, Js + 1>>>...> cells_;
};

// distribute and antidistribute for the product P = Tuple<Ts...>.
template <class P, template <class...> class Tuple, class... Ts>
struct ProductOperations {
  using Product = P;

  // The distributed form of Product over F: element i is the deferred F<Ti>.
  template <template <class...> class F>
  using Distributed = Tuple<Deferred<F<Ts>>...>;

  // Returns the distributed form of `c`, at once: element i maps the projection onto position i over
  // c (read first, if deferred) on its first read. Takes the Mappable out of `applicable` now and
  // stores it and `c` once, moved from rvalues, in a block that the results share. Calls nothing
  // before a read.
  template <template <class...> class F, class A, class C>
    requires Applicable<std::remove_cvref_t<A>, F> && MappableStorable<A> && std::same_as<Undeferred<C>, F<Product>> &&
             std::constructible_from<std::remove_cvref_t<C>, C>
  [[nodiscard]] static Distributed<F> distribute(Kind<F>, A&& applicable, C&& c) {
    using Block = DistributeBlock<Product, F, typename std::remove_cvref_t<A>::Mappable, std::remove_cvref_t<C>,
                                  std::index_sequence_for<Ts...>>;
    return Block::make(detail::mappableOf(std::forward<A>(applicable)), std::forward<C>(c))
        .template results<Distributed<F>>();
  }

  // Returns `apply` of L(n-1) over c(n-1), called directly: the left-nested steps L(1) = map of the
  // tuple maker over c0 and L(k+1) = apply of L(k) over c(k) are deferred until an apply reads them.
  // Each input may be F<Ti> or Deferred<F<Ti>>, or a reference to one; a deferred input is read when
  // its step runs. Stores `applicable` and c0 .. c(n-2) once, moved from rvalues, in a block that the
  // steps share; c(n-1) is only read, by the direct apply.
  template <template <class...> class F, class A, class D>
    requires Applicable<std::remove_cvref_t<A>, F> && std::constructible_from<std::remove_cvref_t<A>, A> &&
             DistributedOver<D, F> && std::same_as<ProductType<F, D>, Product>
  [[nodiscard]] static F<Product> antidistribute(Kind<F>, A&& applicable, D&& d) {
    return collect<F>(std::forward<A>(applicable), std::forward<D>(d), std::make_index_sequence<sizeof...(Ts) - 1>{});
  }

 private:
  template <template <class...> class F, class A, class D, std::size_t... Js>
  static F<Product> collect(A&& applicable, D&& d, std::index_sequence<Js...>) {
    constexpr std::size_t last = sizeof...(Js);
    using Inputs = std::tuple<std::remove_cvref_t<std::tuple_element_t<Js, std::remove_cvref_t<D>>>...>;
    using Block = CollectBlock<Product, F, std::remove_cvref_t<A>, Inputs, std::index_sequence<Js...>>;
    Block& block = Block::make(std::forward<A>(applicable), std::get<Js>(std::forward<D>(d))...);
    const auto functions = block.functions();
    return block.applicable().apply(functions, detail::read(std::get<last>(std::as_const(d))));
  }
};

}  // namespace detail

template <class... Ts>
  requires(detail::TupleForm<std::tuple<Ts...>> && (detail::ProductElement<Ts> && ...))
struct FunctorProduct<std::tuple<Ts...>> : detail::ProductOperations<std::tuple<Ts...>, std::tuple, Ts...> {};

template <class T0, class T1>
  requires(detail::ProductElement<T0> && detail::ProductElement<T1>)
struct FunctorProduct<std::pair<T0, T1>> : detail::ProductOperations<std::pair<T0, T1>, std::pair, T0, T1> {};

// --- Everyday accessors: the implementation is picked from the value's type. --------------------

namespace detail {

// The argument kinds of the deleted overloads below, which each take one misuse: a container (or a
// Deferred one) whose element type has FunctorProduct, is no tuple form, is a tuple form with an
// element that cannot be one, a distributed form with the same three cases, and a would-be
// Applicable that is none, or that hides its Mappable's map.
template <class C, template <class...> class F>
concept ContainerOfAny = ContainerOf<Undeferred<C>, F>;
template <class C, template <class...> class F>
concept ContainerOfProduct = ContainerOfAny<C, F> && HasFunctorProduct<ElementType<F, Undeferred<C>>>;
template <class C, template <class...> class F>
concept ContainerOfNonProduct = ContainerOfAny<C, F> && !HasFunctorProduct<ElementType<F, Undeferred<C>>> &&
                                !TupleForm<ElementType<F, Undeferred<C>>>;
template <class P>
struct HasReferenceIn : std::false_type {};
template <template <class...> class Tuple, class... Ts>
struct HasReferenceIn<Tuple<Ts...>> : std::bool_constant<(std::is_reference_v<Ts> || ...)> {};
template <class P>
concept HasReference = TupleForm<P> && HasReferenceIn<P>::value;
template <class C, template <class...> class F>
concept ContainerOfReferences = ContainerOfAny<C, F> && HasReference<ElementType<F, Undeferred<C>>>;
template <class C, template <class...> class F>
concept ContainerOfUnfit =
    ContainerOfAny<C, F> && TupleForm<ElementType<F, Undeferred<C>>> && !HasReference<ElementType<F, Undeferred<C>>> &&
    !HasFunctorProduct<ElementType<F, Undeferred<C>>>;
template <class D, template <class...> class F>
concept DistributedProduct = DistributedOver<D, F> && HasFunctorProduct<ProductType<F, D>>;
template <class D, template <class...> class F>
concept DistributedNonProduct =
    DistributedOver<D, F> && !HasFunctorProduct<ProductType<F, D>> && !TupleForm<ProductType<F, D>>;
template <class D, template <class...> class F>
concept DistributedUnfit =
    DistributedOver<D, F> && TupleForm<ProductType<F, D>> && !HasFunctorProduct<ProductType<F, D>>;
template <class A, template <class...> class F>
concept NotApplicable = !Applicable<std::remove_cvref_t<A>, F> && !HidesMappableMap<std::remove_cvref_t<A>, F>;
template <class A, template <class...> class F>
concept HidingApplicable = HidesMappableMap<std::remove_cvref_t<A>, F>;

// The misuses are deleted overloads rather than left out: the compiler then quotes the line of the
// one that matches, sentence and all, instead of listing why each candidate failed, and a
// requires-expression still finds no call.
struct Distribute {
  // Returns FunctorProduct<T>::distribute of `c`, where `c` is an F<T> or a Deferred<F<T>>.
  template <template <class...> class F, class A, ContainerOfProduct<F> C>
    requires Applicable<std::remove_cvref_t<A>, F>
  [[nodiscard]] auto operator()(Kind<F> k, A&& applicable, C&& c) const {
    return FunctorProduct<ElementType<F, Undeferred<C>>>::distribute(k, std::forward<A>(applicable),
                                                                     std::forward<C>(c));
  }

  template <template <class...> class F, class A, ContainerOfNonProduct<F> C>
  void operator()(Kind<F>, A&&, C&&) const = delete;  // FunctorProduct covers std::pair, std::tuple of 2 to 5 elements
  template <template <class...> class F, class A, ContainerOfReferences<F> C>
  void operator()(Kind<F>, A&&, C&&) const = delete;  // a tuple of references cannot be split; give a tuple of values
  template <template <class...> class F, class A, ContainerOfUnfit<F> C,
            class Element = FirstUnfit<ElementType<F, Undeferred<C>>>>
  void operator()(Kind<F>, A&&, C&&) const = delete;  // each element type must be copyable; `Element` is not
  template <template <class...> class F, NotApplicable<F> A, ContainerOfProduct<F> C>
  void operator()(Kind<F>, A&&, C&&) const = delete;  // A needs `using Mappable`, map(fn, xs) and apply(fs, xs)
  template <template <class...> class F, HidingApplicable<F> A, ContainerOfProduct<F> C>
  void operator()(Kind<F>, A&&, C&&) const = delete;  // A declares a map of its own; only A::Mappable's map is used
};

struct Antidistribute {
  // Returns FunctorProduct<P>::antidistribute of `d`, where `d` is a distributed form of P over F.
  template <template <class...> class F, class A, DistributedProduct<F> D>
    requires Applicable<std::remove_cvref_t<A>, F>
  [[nodiscard]] auto operator()(Kind<F> k, A&& applicable, D&& d) const {
    return FunctorProduct<ProductType<F, D>>::antidistribute(k, std::forward<A>(applicable), std::forward<D>(d));
  }

  template <template <class...> class F, class A, DistributedNonProduct<F> D>
  void operator()(Kind<F>, A&&, D&&) const = delete;  // FunctorProduct covers std::pair, std::tuple of 2 to 5 elements
  template <template <class...> class F, class A, DistributedUnfit<F> D, class Element = FirstUnfit<ProductType<F, D>>>
  void operator()(Kind<F>, A&&, D&&) const = delete;  // each element type must be copyable; `Element` is not
  template <template <class...> class F, NotApplicable<F> A, DistributedProduct<F> D>
  void operator()(Kind<F>, A&&, D&&) const = delete;  // A needs `using Mappable`, map(fn, xs) and apply(fs, xs)
  template <template <class...> class F, HidingApplicable<F> A, DistributedProduct<F> D>
  void operator()(Kind<F>, A&&, D&&) const = delete;  // A declares a map of its own; only A::Mappable's map is used
};

}  // namespace detail

// distribute(kind<F>, applicable, c): FunctorProduct<T>::distribute of `c`, an F<T> or a Deferred<F<T>>.
// antidistribute(kind<F>, applicable, d): FunctorProduct<P>::antidistribute of `d`, a distributed form
// of P over F. Both are function objects, so that they can be handed to algorithms.
inline constexpr detail::Distribute distribute{};
inline constexpr detail::Antidistribute antidistribute{};

}  // namespace Distributive
