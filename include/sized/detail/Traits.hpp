// SPDX-License-Identifier: MIT
// Traits of the facility's types shared by the record mechanism and the operators.
#pragma once

#include <cstddef>

namespace sized {
template <std::size_t n>
class Signed;
}  // namespace sized

namespace sized::detail {

// True for Signed<n>: a number read as two's complement.
template <class T>
inline constexpr bool isSigned = false;
template <std::size_t n>
inline constexpr bool isSigned<Signed<n>> = true;

}  // namespace sized::detail
