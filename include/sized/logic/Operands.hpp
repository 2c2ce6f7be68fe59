// SPDX-License-Identifier: MIT
// Built-in integers as operands beside a BitVector<n> or a Signed<n>.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Traits.hpp>
#include <sized/detail/Words.hpp>
#include <sized/logic/Arithmetic.hpp>
#include <sized/logic/Bitwise.hpp>
#include <sized/logic/Compare.hpp>
#include <sized/logic/Signed.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace sized {

// `v + 1`, `v & 0x0F`, `v == 5`, `s - 3`, `eq(v, 5)`: a built-in integer beside a BitVector<n> or a
// Signed<n> is taken at its width, as the vector or number it spells, and the operation is the one
// on two of those. An integer that does not fit (below 0 or at 2^n and above for a vector, outside
// min..max for a Signed<n>) throws std::out_of_range, and does not compile in constant evaluation:
// nothing is truncated unseen.

namespace detail {

// A built-in integer that may be an operand: not bool, not a character type.
template <class I>
concept Integer = std::integral<I> && sizeof(I) <= sizeof(std::uint64_t) && !std::same_as<I, bool> && !isCharacter<I>;

template <class T>
inline constexpr bool takesIntegerOperands = isSigned<T>;
template <std::size_t n>
inline constexpr bool takesIntegerOperands<BitVector<n>> = true;

// The operators as function objects, for the concept and the calls below (what <functional> has,
// without the rest of that header).
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): one definition for the nine operators
#define TOLVANE_DETAIL_OPERATOR(Name, op)                                                        \
  struct Name {                                                                                  \
    template <class A, class B>                                                                  \
    TOLVANE_INLINE constexpr auto operator()(const A& a, const B& b) const -> decltype(a op b) { \
      return a op b;                                                                             \
    }                                                                                            \
  }
TOLVANE_DETAIL_OPERATOR(Plus, +);
TOLVANE_DETAIL_OPERATOR(Minus, -);
TOLVANE_DETAIL_OPERATOR(Multiplies, *);
TOLVANE_DETAIL_OPERATOR(Divides, /);
TOLVANE_DETAIL_OPERATOR(Modulus, %);
TOLVANE_DETAIL_OPERATOR(BitAnd, &);
TOLVANE_DETAIL_OPERATOR(BitOr, |);
TOLVANE_DETAIL_OPERATOR(BitXor, ^);
TOLVANE_DETAIL_OPERATOR(EqualTo, ==);
#undef TOLVANE_DETAIL_OPERATOR

// The operand of A and B that gives the operation its type.
template <class A, class B>
using SizedOperand = std::conditional_t<takesIntegerOperands<A>, A, B>;

// One operand a vector or a number, the other an integer.
template <class A, class B>
concept IntegerOperands = (takesIntegerOperands<A> && Integer<B>) || (Integer<A> && takesIntegerOperands<B>);

// The same, with `Op` defined on two operands of the first kind.
template <class A, class B, class Op>
concept IntegerOperandsOf =
    IntegerOperands<A, B> && std::invocable<Op, const SizedOperand<A, B>&, const SizedOperand<A, B>&>;

// Cold path of the integer operands of a vector.
template <class I>
[[noreturn, gnu::cold, gnu::noinline]] void throwIntegerOutside(std::size_t n, I v) {
  const std::string range = n < 64 ? joined({"outside 0..", std::to_string(lowMaskOf(n))}) : "negative";
  throw std::out_of_range(
      joined({"BitVector<", std::to_string(n), ">: the integer operand ", std::to_string(v), " is ", range}));
}

// Returns `x` as a V: itself, or the integer it is at V's width.
template <class V, class T>
TOLVANE_INLINE constexpr V asOperand(const T& x) {
  if constexpr (std::same_as<T, V>) {
    return x;
  } else if constexpr (isSigned<V>) {
    return V(x);  // Signed<n> checks its range
  } else {
    constexpr std::size_t n = V::width;
    // In constant evaluation the compiler stops at the call below and shows its line.
    if (std::cmp_less(x, 0) || std::cmp_greater(x, lowMask<n>)) [[unlikely]]
      throwIntegerOutside(n, x);  // the integer does not fit in the vector's n bits
    Words<n> w{};
    if constexpr (n > 0) w[0] = static_cast<Word>(x);
    return BitsAccess::make<n>(w, {});
  }
}

// Applies `op` to `a` and `b`, the integer among them taken at the other's width.
template <class A, class B, class Op>
TOLVANE_INLINE constexpr auto withIntegerOperand(const A& a, const B& b, Op op) {
  using V = SizedOperand<A, B>;
  return op(asOperand<V>(a), asOperand<V>(b));
}

}  // namespace detail

// The operators with an integer operand on either side; each is defined where the operator on two
// vectors or two numbers is (Signed<n> has + - * and ==).
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::Plus>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator+(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::Plus{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::Minus>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator-(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::Minus{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::Multiplies>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator*(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::Multiplies{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::Divides>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator/(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::Divides{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::Modulus>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator%(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::Modulus{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::BitAnd>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator&(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::BitAnd{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::BitOr>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator|(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::BitOr{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::BitXor>
[[nodiscard]] TOLVANE_INLINE constexpr auto operator^(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::BitXor{});
}
template <class A, class B>
  requires detail::IntegerOperandsOf<A, B, detail::EqualTo>
[[nodiscard]] TOLVANE_INLINE constexpr bool operator==(const A& a, const B& b) {
  return detail::withIntegerOperand(a, b, detail::EqualTo{});
}

// The compound assignments with an integer on the right.
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x += x; }
TOLVANE_INLINE constexpr V& operator+=(V& a, I b) {
  return a += detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x -= x; }
TOLVANE_INLINE constexpr V& operator-=(V& a, I b) {
  return a -= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x *= x; }
TOLVANE_INLINE constexpr V& operator*=(V& a, I b) {
  return a *= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x /= x; }
TOLVANE_INLINE constexpr V& operator/=(V& a, I b) {
  return a /= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x %= x; }
TOLVANE_INLINE constexpr V& operator%=(V& a, I b) {
  return a %= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x &= x; }
TOLVANE_INLINE constexpr V& operator&=(V& a, I b) {
  return a &= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x |= x; }
TOLVANE_INLINE constexpr V& operator|=(V& a, I b) {
  return a |= detail::asOperand<V>(b);
}
template <class V, detail::Integer I>
  requires detail::takesIntegerOperands<V> && requires(V& x) { x ^= x; }
TOLVANE_INLINE constexpr V& operator^=(V& a, I b) {
  return a ^= detail::asOperand<V>(b);
}

// The four-state comparisons with an integer on either side.
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return eq(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return ne(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return lt(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return le(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return gt(detail::asOperand<V>(a), detail::asOperand<V>(b));
}
template <class A, class B>
  requires detail::IntegerOperands<A, B>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const A& a, const B& b) {
  using V = detail::SizedOperand<A, B>;
  return ge(detail::asOperand<V>(a), detail::asOperand<V>(b));
}

}  // namespace sized
