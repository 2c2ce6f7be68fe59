// SPDX-License-Identifier: MIT
#pragma once
// Reserved bits of a record: n bits that pack as 0 and are ignored on unpack.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>

#include <compare>
#include <cstddef>
#include <ostream>

namespace sized {

// n bits of a record that pack as 0 and are ignored on unpack. Default-constructible, so that a
// designated initializer may leave it out. Every value is equal to every other, so that a record's
// defaulted == and <=> pass over it.
template <std::size_t n>
struct Reserved {
  friend constexpr bool operator==(const Reserved&, const Reserved&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const Reserved&, const Reserved&) noexcept = default;
  friend std::ostream& operator<<(std::ostream& os, const Reserved&) { return os << "reserved"; }
};

template <std::size_t n>
struct BitPack<Reserved<n>> {
  static constexpr std::size_t width = n;
  static constexpr bool unpacksUnmasked = true;
  TOLVANE_INLINE static constexpr BitVector<n> pack(const Reserved<n>&) noexcept { return {}; }
  TOLVANE_INLINE static constexpr Reserved<n> unpack(const BitVector<n>&) noexcept { return {}; }
};

namespace detail {

template <class M>
inline constexpr bool isReserved = false;
template <std::size_t n>
inline constexpr bool isReserved<Reserved<n>> = true;

}  // namespace detail

}  // namespace sized
