// SPDX-License-Identifier: MIT
// zeroExtend and signExtend: a vector widened.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>

#include <cstddef>

namespace sized {

// Returns `a` widened to m bits with zeros above.
template <std::size_t m, std::size_t n>
[[nodiscard]] constexpr BitVector<m> zeroExtend(const BitVector<n>& a) noexcept {
  static_assert(m >= n, "zeroExtend: the new width is narrower than the vector; truncateB narrows");
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<m>(detail::shiftUp<m, n>(BitsAccess::value(a), 0),
                             detail::shiftUp<m, n>(BitsAccess::unknown(a), 0));
}

// Returns `a` widened to m bits with copies of its top bit above, unknown when the top bit is.
template <std::size_t m, std::size_t n>
[[nodiscard]] constexpr BitVector<m> signExtend(const BitVector<n>& a) noexcept {
  static_assert(m >= n, "signExtend: the new width is narrower than the vector; truncateB narrows");
  static_assert(n >= 1, "signExtend: a zero-width vector has no sign bit; zeroExtend widens it");
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  constexpr std::size_t top = (n - 1) / 64;
  constexpr detail::Word sign = detail::Word{1} << ((n - 1) % 64);
  constexpr detail::Words<m> fill = detail::shiftUp<m, m>(detail::ones<m>(), n);
  auto v = detail::shiftUp<m, n>(BitsAccess::value(a), 0);
  auto u = detail::shiftUp<m, n>(BitsAccess::unknown(a), 0);
  if (BitsAccess::value(a)[top] & sign) v = detail::orWords<m>(v, fill);
  if (BitsAccess::unknown(a)[top] & sign) u = detail::orWords<m>(u, fill);
  return BitsAccess::make<m>(v, u);
}

}  // namespace sized
