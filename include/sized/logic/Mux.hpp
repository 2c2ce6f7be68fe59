// SPDX-License-Identifier: MIT
// mux: the selection of one of two vectors by a bit that may be unknown.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/OperandTests.hpp>
#include <sized/detail/Unroll.hpp>

#include <cstddef>

namespace sized {

// Returns `a` when `sel` is 1 and `b` when it is 0. An unknown `sel` gives the bits on which a and
// b agree, and x where they do not. Undefined when a or b is.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> mux(const Bit& sel, const BitVector<n>& a,
                                                        const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  if (!isUndefined(sel)) return sel == high ? a : b;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &vb = BitsAccess::value(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] & vb[i];
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i] | (va[i] ^ vb[i]);
  }
  return BitsAccess::make<n>(v, u);
}

}  // namespace sized
