// SPDX-License-Identifier: MIT
// Traits of the facility's types shared by the record mechanism and the operators.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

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

// The character types, which are integral types that hold text rather than numbers.
template <class T>
inline constexpr bool isCharacter =
    std::same_as<std::remove_cv_t<T>, char> || std::same_as<std::remove_cv_t<T>, wchar_t> ||
    std::same_as<std::remove_cv_t<T>, char8_t> || std::same_as<std::remove_cv_t<T>, char16_t> ||
    std::same_as<std::remove_cv_t<T>, char32_t>;

}  // namespace sized::detail
