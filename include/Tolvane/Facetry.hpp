// SPDX-License-Identifier: MIT
#pragma once
// The packing interfaces: how a record becomes its packed word and back. The header's name is
// fixed: the interfaces are included as <Tolvane/Facetry.hpp>.
//
// Each interface is a class template with no primary definition, specialised once per type (like
// std::hash): the implementation is chosen by the type at compile time, and may be built from the
// implementations of other types. Its operations are static member functions, declared in slot order;
// nothing has a default. A concept per interface checks that a specialisation supplies every slot,
// and free functions named after the operations pick the implementation from their argument.
//
//   Packers<R>         record R <-> packed word     purePacked, toPacked, fromPacked
//   FieldAccessors<P>  one field inside word P      firstField, setFirstField, ... setFourthField
//   Container<C>       the contents of C            contents, cmap
//
// Setters take the new value first and the word second, and return a new word.

#include <sized/detail/Inline.hpp>

#include <concepts>
#include <type_traits>

namespace Tolvane {

// Packers<R>: for a record type R.
//   using Packed = ...;                                  // the packed type of R
//   static constexpr Packed purePacked;                  // the word packing starts from
//   static constexpr Packed toPacked(const R&);
//   static constexpr R fromPacked(const Packed&);
template <class R>
struct Packers;

// FieldAccessors<P>: for a packed type P with four fields.
//   using First = ...; using Second = ...; using Third = ...; using Fourth = ...;
//   static constexpr First firstField(const P&);
//   static constexpr P setFirstField(const First&, const P&);
//   ... and likewise for the second, third and fourth fields, in that order.
template <class P>
struct FieldAccessors;

// Container<C>: for a type C holding contents.
//   using Contents = ...;
//   static constexpr Contents contents(const C&);
//   template <class F> static constexpr C cmap(F&& f, const C&);   // f : Contents -> Contents
template <class C>
struct Container;

// True when Packers<R> is specialised with every slot.
template <class R>
concept HasPackers =
    requires { typename Packers<R>::Packed; } && requires(const R& r, const typename Packers<R>::Packed& p) {
      { Packers<R>::purePacked } -> std::convertible_to<typename Packers<R>::Packed>;
      { Packers<R>::toPacked(r) } -> std::same_as<typename Packers<R>::Packed>;
      { Packers<R>::fromPacked(p) } -> std::same_as<R>;
    };

// True when FieldAccessors<P> is specialised with all eight slots.
template <class P>
concept HasFieldAccessors =
    requires {
      typename FieldAccessors<P>::First;
      typename FieldAccessors<P>::Second;
      typename FieldAccessors<P>::Third;
      typename FieldAccessors<P>::Fourth;
    } && requires(const P& p, const typename FieldAccessors<P>::First& a, const typename FieldAccessors<P>::Second& b,
                  const typename FieldAccessors<P>::Third& c, const typename FieldAccessors<P>::Fourth& d) {
      { FieldAccessors<P>::firstField(p) } -> std::same_as<typename FieldAccessors<P>::First>;
      { FieldAccessors<P>::setFirstField(a, p) } -> std::same_as<P>;
      { FieldAccessors<P>::secondField(p) } -> std::same_as<typename FieldAccessors<P>::Second>;
      { FieldAccessors<P>::setSecondField(b, p) } -> std::same_as<P>;
      { FieldAccessors<P>::thirdField(p) } -> std::same_as<typename FieldAccessors<P>::Third>;
      { FieldAccessors<P>::setThirdField(c, p) } -> std::same_as<P>;
      { FieldAccessors<P>::fourthField(p) } -> std::same_as<typename FieldAccessors<P>::Fourth>;
      { FieldAccessors<P>::setFourthField(d, p) } -> std::same_as<P>;
    };

// True when Container<C> is specialised with both slots.
template <class C>
concept HasContainer = requires { typename Container<C>::Contents; } &&
                       requires(const C& c, typename Container<C>::Contents (*f)(typename Container<C>::Contents)) {
                         { Container<C>::contents(c) } -> std::same_as<typename Container<C>::Contents>;
                         { Container<C>::cmap(f, c) } -> std::same_as<C>;
                       };

// --- Everyday accessors: the implementation is picked from the argument's type. -------------------

// Returns the word that packing a record of type R starts from.
template <HasPackers R>
inline constexpr typename Packers<R>::Packed purePacked = Packers<R>::purePacked;

// Returns the packed word of `r`.
template <HasPackers R>
[[nodiscard]] TOLVANE_INLINE constexpr typename Packers<R>::Packed toPacked(const R& r) {
  return Packers<R>::toPacked(r);
}

// Returns the record packed in `p`; R is named explicitly: fromPacked<R>(p).
template <HasPackers R>
[[nodiscard]] TOLVANE_INLINE constexpr R fromPacked(const typename Packers<R>::Packed& p) {
  return Packers<R>::fromPacked(p);
}

template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr typename FieldAccessors<P>::First firstField(const P& p) {
  return FieldAccessors<P>::firstField(p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr P setFirstField(const typename FieldAccessors<P>::First& v, const P& p) {
  return FieldAccessors<P>::setFirstField(v, p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr typename FieldAccessors<P>::Second secondField(const P& p) {
  return FieldAccessors<P>::secondField(p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr P setSecondField(const typename FieldAccessors<P>::Second& v, const P& p) {
  return FieldAccessors<P>::setSecondField(v, p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr typename FieldAccessors<P>::Third thirdField(const P& p) {
  return FieldAccessors<P>::thirdField(p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr P setThirdField(const typename FieldAccessors<P>::Third& v, const P& p) {
  return FieldAccessors<P>::setThirdField(v, p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr typename FieldAccessors<P>::Fourth fourthField(const P& p) {
  return FieldAccessors<P>::fourthField(p);
}
template <HasFieldAccessors P>
[[nodiscard]] TOLVANE_INLINE constexpr P setFourthField(const typename FieldAccessors<P>::Fourth& v, const P& p) {
  return FieldAccessors<P>::setFourthField(v, p);
}

// Returns the contents of `c`.
template <HasContainer C>
[[nodiscard]] TOLVANE_INLINE constexpr typename Container<C>::Contents contents(const C& c) {
  return Container<C>::contents(c);
}

// Returns a new C holding `f` applied to the contents of `c`.
template <HasContainer C, class F>
[[nodiscard]] TOLVANE_INLINE constexpr C cmap(F&& f, const C& c) {
  return Container<C>::cmap(static_cast<F&&>(f), c);
}

}  // namespace Tolvane
