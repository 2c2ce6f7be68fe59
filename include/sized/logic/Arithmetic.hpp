// SPDX-License-Identifier: MIT
// Arithmetic on BitVector<n>: + - * / % and negation, unsigned and modulo 2^n.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/OperandTests.hpp>
#include <sized/detail/WordArithmetic.hpp>

#include <cstddef>

namespace sized {

// Unsigned, modulo 2^n. A single unknown bit makes the whole result unknown: a carry or a
// partial product could reach any bit above it, and a simulator makes no finer distinction.

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator+(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::addWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator-(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::subtractWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

// Returns 2^n - a modulo 2^n.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator-(const BitVector<n>& a) noexcept {
  return BitVector<n>() - a;
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator*(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return detail::unlessUnknown<n>(detail::anyUnknown(a, b),
                                  [&] { return detail::multiplyWords<n>(BitsAccess::value(a), BitsAccess::value(b)); });
}

// Returns the unsigned quotient, rounded down; n unknown bits when b is 0.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator/(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anyUnknown(a, b) || !detail::anySet<n>(BitsAccess::value(b))) return undefined<n>();
  return BitsAccess::make<n>(detail::divideWords<n>(BitsAccess::value(a), BitsAccess::value(b)).quotient, {});
}

// Returns the unsigned remainder; n unknown bits when b is 0.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator%(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anyUnknown(a, b) || !detail::anySet<n>(BitsAccess::value(b))) return undefined<n>();
  return BitsAccess::make<n>(detail::divideWords<n>(BitsAccess::value(a), BitsAccess::value(b)).remainder, {});
}

template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator+=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a + b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator-=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a - b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator*=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a * b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator/=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a / b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator%=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a % b;
}

}  // namespace sized
