// SPDX-License-Identifier: MIT
#pragma once
// std::hash for the facility's scalar types, agreeing with their ==: every undefined value has one
// hash, and a defined one hashes its content.
//
//   std::unordered_set<sized::Signed<12>> seen{Signed<12>{-1}, undefinedValue};

#include <sized/Bit.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>
#include <sized/detail/Hashing.hpp>

#include <cstddef>
#include <cstdint>
// Declares std::hash, as <string_view> must (its synopsis does): the specialisations below need
// only that, not the rest of <functional>.
#include <string_view>

// Hashes agree with ==: the undefined vector has one hash; a defined one hashes its value and
// unknown words.
template <std::size_t n>
struct std::hash<sized::BitVector<n>> {
  std::size_t operator()(const sized::BitVector<n>& v) const noexcept {
    if (isUndefined(v)) return sized::detail::toHash(sized::detail::undefinedHash);
    std::uint64_t h = n;
    for (const std::uint64_t w : sized::detail::BitsAccess::value(v)) h = sized::detail::hashMix(h, w);
    for (const std::uint64_t w : sized::detail::BitsAccess::unknown(v)) h = sized::detail::hashMix(h, w);
    return sized::detail::toHash(h);
  }
};

template <>
struct std::hash<sized::Bit> {
  std::size_t operator()(const sized::Bit& b) const noexcept {
    if (isUndefined(b)) return sized::detail::toHash(sized::detail::undefinedHash);
    return sized::detail::toHash(sized::detail::hashMix(0, b.value() ? 1 : 0));
  }
};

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
