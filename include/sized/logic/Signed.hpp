// SPDX-License-Identifier: MIT
// Signed<n>: its conversions to and from BitVector<n>, its wrapping arithmetic and its comparisons.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/OperandTests.hpp>

#include <cstddef>
#include <cstdint>

namespace sized {

// Two's-complement arithmetic modulo 2^n: the result keeps the operands' width n, as a sum kept
// in an n-bit register does. An undefined operand gives an undefined result.

// Returns the n bits of `s`, bit n-1 the sign; undefined for an undefined number.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> toBitVector(const Signed<n>& s) noexcept {
  if (isUndefined(s)) return undefinedValue;
  return detail::BitsAccess::make<n>({s.bits()}, {});
}

// Returns the number whose two's-complement bits `v` holds; undefined when `v` is undefined or
// has an unknown bit.
template <std::size_t n>
[[nodiscard]] constexpr Signed<n> toSigned(const BitVector<n>& v) noexcept {
  if (isUndefined(v) || detail::BitsAccess::anyUnknown(v)) return undefinedValue;
  return Signed<n>::fromBits(detail::BitsAccess::value(v)[0]);
}

namespace detail {

// Applies `f` to the two's-complement bits of defined operands; undefined when either is not.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr Signed<n> wrapping(const Signed<n>& a, const Signed<n>& b, F f) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return Signed<n>::fromBits(f(static_cast<std::uint64_t>(a.value()), static_cast<std::uint64_t>(b.value())));
}

}  // namespace detail

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator+(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x + y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator-(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x - y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator*(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::wrapping(a, b, [](std::uint64_t x, std::uint64_t y) { return x * y; });
}
// Returns -a modulo 2^n: the most negative number is its own negation.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Signed<n> operator-(const Signed<n>& a) noexcept {
  return Signed<n>() - a;
}

template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator+=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a + b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator-=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a - b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr Signed<n>& operator*=(Signed<n>& a, const Signed<n>& b) noexcept {
  return a = a * b;
}

namespace detail {

// Applies the comparison `f` to defined operands' numbers; undefined when either is undefined.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr Bool comparing(const Signed<n>& a, const Signed<n>& b, F f) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return f(a.value(), b.value());
}

}  // namespace detail

// Comparisons of the numbers; undefined when either is undefined.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x == y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x != y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x < y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const Signed<n>& a, const Signed<n>& b) noexcept {
  return detail::comparing(a, b, [](std::int64_t x, std::int64_t y) { return x <= y; });
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const Signed<n>& a, const Signed<n>& b) noexcept {
  return lt(b, a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const Signed<n>& a, const Signed<n>& b) noexcept {
  return le(b, a);
}

}  // namespace sized
