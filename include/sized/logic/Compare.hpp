// SPDX-License-Identifier: MIT
// The four-state comparisons of BitVector<n>: eq and ne, and the unsigned order lt, le, gt, ge.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/OperandTests.hpp>
#include <sized/detail/Unroll.hpp>
#include <sized/detail/WordArithmetic.hpp>

#include <cstddef>

namespace sized {

// Returns false when some pair of known bits differs, else undefined when some bit is unknown,
// else true. (operator== is the exact comparison, unknown marks included.)
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Word differ = 0, unknown = 0;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < detail::wordCount<n>; ++i) {
    const detail::Word u = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    differ |= (BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) & ~u;
    unknown |= u;
  }
  if (differ != 0) return false;
  if (unknown != 0) return undefinedValue;
  return true;
}

// Returns the negation of eq(a, b): true when known bits differ, else undefined or false.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ne(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  const Bool e = eq(a, b);
  if (isUndefined(e)) return e;
  return !e.value();
}

// Unsigned a < b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool lt(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b) || detail::anyUnknown(a, b)) return undefinedValue;
  return detail::lessWords<n>(detail::BitsAccess::value(a), detail::BitsAccess::value(b));
}

// Unsigned a <= b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool le(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b) || detail::anyUnknown(a, b)) return undefinedValue;
  return !detail::lessWords<n>(detail::BitsAccess::value(b), detail::BitsAccess::value(a));
}

// Unsigned a > b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool gt(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  return lt(b, a);
}

// Unsigned a >= b; undefined when some bit of either is unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bool ge(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  return le(b, a);
}

}  // namespace sized
