// SPDX-License-Identifier: MIT
#pragma once
// Tuple<Ts...>: a product whose elements are lifted on their own, and which may also be undefined
// as a whole. `Pair<A, B>` and `Triple<A, B, C>` are its two- and three-element forms.
//
// A defined tuple may hold undefined elements; reading an element of an undefined tuple throws
// UndefinedValue. Structured bindings work: `auto [a, b] = pair;`.

#include <sized/Undefined.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <tuple>
#include <utility>

namespace sized {

template <class T>
struct BitPack;

template <class... Ts>
class Tuple : public Definedness {
 public:
  static constexpr std::size_t size = sizeof...(Ts);

  constexpr Tuple()
    requires(std::default_initializable<Ts> && ...)
  = default;
  TOLVANE_INLINE constexpr Tuple(Ts... elements) : elements_(std::move(elements)...) {}
  TOLVANE_INLINE constexpr Tuple(UndefinedValueTag tag)
    requires(std::default_initializable<Ts> && ...)
      : Definedness(tag) {}

  // Returns `t` when `defined`, else the undefined tuple. Branch-free for elements that select
  // without one: for a model that computes a tuple and whether it is defined.
  [[nodiscard]] TOLVANE_INLINE static constexpr Tuple definedIf(Tuple t, bool defined)
    requires(std::default_initializable<Ts> && ...)
  {
    // An undefined tuple holds default elements, so that equality compares the storage.
    std::apply([defined](auto&... e) { ((e = defined ? e : std::remove_cvref_t<decltype(e)>{}), ...); }, t.elements_);
    t.undefineIf(!defined);
    return t;
  }

  // Returns element i. Throws UndefinedValue when the tuple is undefined.
  template <std::size_t i>
  [[nodiscard]] TOLVANE_INLINE constexpr const auto& get() const& {
    static_assert(i < size, "Tuple::get: element index is out of range");
    require("an element", "Tuple", static_cast<long>(size));
    return std::get<i>(elements_);
  }

  // Returns element i, or its default value when the tuple is undefined: the reader for code that
  // has tested isUndefined.
  template <std::size_t i>
  [[nodiscard]] TOLVANE_INLINE constexpr const auto& getUnchecked() const& noexcept {
    static_assert(i < size, "Tuple::getUnchecked: element index is out of range");
    return std::get<i>(elements_);
  }

  // Undefined equals undefined; a defined tuple compares element by element.
  friend constexpr bool operator==(const Tuple& a, const Tuple& b)
    requires(std::equality_comparable<Ts> && ...)
  {
    return isUndefined(a) == isUndefined(b) && a.elements_ == b.elements_;
  }
  // The undefined tuple first; defined ones element by element, the first element deciding first.
  friend constexpr auto operator<=>(const Tuple& a, const Tuple& b)
    requires(std::three_way_comparable<Ts> && ...)
  {
    using Order = std::common_comparison_category_t<std::compare_three_way_result_t<Ts>...>;
    if (isUndefined(a) || isUndefined(b)) return Order(isUndefined(b) <=> isUndefined(a));
    return std::apply(
        [&b](const auto&... x) {
          return std::apply(
              [&x...](const auto&... y) {
                Order r = std::strong_ordering::equal;
                (void)((r = x <=> y, r == 0) && ...);
                return r;
              },
              b.elements_);
        },
        a.elements_);
  }

  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const Tuple& t) {
    if (isUndefined(t)) return os << "undefined";
    os << '(';
    std::apply(
        [&os](const auto&... e) {
          const char* sep = "";
          ((os << sep << e, sep = ", "), ...);
        },
        t.elements_);
    return os << ')';
  }

 private:
  // Packing reads the elements of an undefined tuple too (default values) and then marks every bit
  // unknown, so that it need not branch on the flag.
  friend struct BitPack<Tuple>;

  std::tuple<Ts...> elements_{};  // default values when undefined
};

template <class... Ts>
Tuple(Ts...) -> Tuple<Ts...>;

template <class A, class B>
using Pair = Tuple<A, B>;
template <class A, class B, class C>
using Triple = Tuple<A, B, C>;

// Returns element i of `t`. Throws UndefinedValue when `t` is undefined.
template <std::size_t i, class... Ts>
[[nodiscard]] TOLVANE_INLINE constexpr const auto& get(const Tuple<Ts...>& t) {
  return t.template get<i>();
}

// Returns element i of `t`, or its default value when `t` is undefined. Never throws.
template <std::size_t i, class... Ts>
[[nodiscard]] TOLVANE_INLINE constexpr const auto& getUnchecked(const Tuple<Ts...>& t) noexcept {
  return t.template getUnchecked<i>();
}

}  // namespace sized

template <class... Ts>
struct std::tuple_size<sized::Tuple<Ts...>> : std::integral_constant<std::size_t, sizeof...(Ts)> {};
// Elements are read-only, through get and through a binding alike: `auto [a, b] = pair;` names const
// elements of the copy.
template <std::size_t i, class... Ts>
struct std::tuple_element<i, sized::Tuple<Ts...>> {
  using type = const std::tuple_element_t<i, std::tuple<Ts...>>;
};
