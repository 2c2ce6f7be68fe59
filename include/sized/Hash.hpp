// SPDX-License-Identifier: MIT
#pragma once
// std::hash for the facility's scalar types, agreeing with their ==: every undefined value has one
// hash, and a defined one hashes its content. BitVector<n> and Bit have theirs beside them.
//
//   std::unordered_set<sized::Signed<12>> seen{Signed<12>{-1}, undefinedValue};

#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

template <std::size_t n>
struct std::hash<sized::Signed<n>> {
  std::size_t operator()(const sized::Signed<n>& s) const noexcept {
    if (isUndefined(s)) return sized::detail::toHash(sized::detail::undefinedHash);
    return sized::detail::toHash(sized::detail::hashMix(n, s.bits()));
  }
};

template <>
struct std::hash<sized::Bool> {
  std::size_t operator()(const sized::Bool& b) const noexcept {
    if (isUndefined(b)) return sized::detail::toHash(sized::detail::undefinedHash);
    return sized::detail::toHash(sized::detail::hashMix(0, b.value() ? 1 : 0));
  }
};
