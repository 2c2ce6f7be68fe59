// SPDX-License-Identifier: MIT
#pragma once
// The design's root function.
//
// `topEntity` returns its input unchanged, through `func`, the identity. Both take any type and
// never look inside the value, so an undefined input comes back undefined without being read.

#include <utility>

namespace Tolvane {

// Returns `x` unchanged.
template <class T>
[[nodiscard]] constexpr T func(T x) noexcept(std::is_nothrow_move_constructible_v<T>) {
  return x;
}

// Returns `func(x)`, that is `x` unchanged.
template <class T>
[[nodiscard]] constexpr T topEntity(T x) noexcept(std::is_nothrow_move_constructible_v<T>) {
  return func(std::move(x));
}

}  // namespace Tolvane
