// SPDX-License-Identifier: MIT
// The tests an operator makes of its operands before it computes (either undefined, any bit
// unknown, any bit set) and unlessUnknown, a computed result or all unknown bits.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Unroll.hpp>

#include <bit>
#include <cstddef>

namespace sized::detail {

// True when either operand is undefined: both flags in one test, one branch on the common path.
template <class A, class B>
TOLVANE_INLINE constexpr bool eitherUndefined(const A& a, const B& b) noexcept {
  return (std::bit_cast<unsigned char>(isUndefined(a)) | std::bit_cast<unsigned char>(isUndefined(b))) != 0;
}

// True when some bit of a or b is unknown.
template <std::size_t n>
TOLVANE_INLINE constexpr bool anyUnknown(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  Word any = 0;
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < wordCount<n>; ++i) any |= BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
  return any != 0;
}

// True when some bit of w is set.
template <std::size_t n>
TOLVANE_INLINE constexpr bool anySet(const Words<n>& w) noexcept {
  Word any = 0;
  TOLVANE_UNROLL
  for (const Word x : w) any |= x;
  return any != 0;
}

// The known bits `compute()` gives, or n unknown bits when `unknown`. In one word by a select,
// without a branch on the data; in several by a branch, and the words are computed only when they
// are wanted.
template <std::size_t n, class F>
TOLVANE_INLINE constexpr BitVector<n> unlessUnknown(bool unknown, F compute) noexcept {
  if constexpr (wordCount<n> <= 1) {
    const Words<n> value = compute();
    // Known operands are the common case.
    const bool all = __builtin_expect(unknown, false);
    Words<n> v{}, u{};
    TOLVANE_UNROLL
    for (std::size_t i = 0; i < wordCount<n>; ++i) {
      v[i] = all ? 0 : value[i];
      u[i] = all ? ones<n>()[i] : 0;
    }
    return BitsAccess::make<n>(v, u);
  } else {
    if (unknown) return undefinedBits<n>;
    return BitsAccess::make<n>(compute(), {});
  }
}

}  // namespace sized::detail
