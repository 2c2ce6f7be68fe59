// SPDX-License-Identifier: MIT
#pragma once
// The operations that move a vector's bits: a single bit read and replaced, slices read and
// replaced, concatenation, truncation and splitting. Widths, positions and bounds are template
// arguments, so a slice outside the vector does not compile. C++ has no `++` for vectors:
// `concat(left, right)` puts `left` above `right`.

#include <sized/Bit.hpp>
#include <sized/BitVector.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Words.hpp>

#include <cstddef>

namespace sized {

// Returns the bit at position `pos`; an unknown bit for an undefined vector.
template <std::size_t pos, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit index(const BitVector<n>& v) noexcept {
  static_assert(pos < n, "index: the position is outside the vector");
  if (isUndefined(v)) return undefinedValue;
  const detail::Word m = detail::Word{1} << (pos % 64);
  if (detail::BitsAccess::unknown(v)[pos / 64] & m) return undefinedValue;
  return Bit{(detail::BitsAccess::value(v)[pos / 64] & m) != 0};
}

// Returns `v` with the bit at `pos` replaced by `b`; undefined for an undefined vector.
template <std::size_t pos, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> replaceBit(const BitVector<n>& v, const Bit& b) noexcept {
  static_assert(pos < n, "replaceBit: the position is outside the vector");
  if (isUndefined(v)) return v;
  auto value = detail::BitsAccess::value(v);
  auto unknown = detail::BitsAccess::unknown(v);
  const detail::Word m = detail::Word{1} << (pos % 64);
  // Masks rather than branches: the bit written is data, and a mispredicted branch per call
  // costs more than the whole replacement.
  const bool isUnknown = isUndefined(b);
  const bool isOne = !isUnknown && b == high;
  value[pos / 64] = (value[pos / 64] & ~m) | (detail::Word{isOne} << (pos % 64));
  unknown[pos / 64] = (unknown[pos / 64] & ~m) | (detail::Word{isUnknown} << (pos % 64));
  return detail::BitsAccess::make<n>(value, unknown);
}

// Returns bits hi..lo of `v`, bit lo becoming bit 0; undefined for an undefined vector.
template <std::size_t hi, std::size_t lo, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<hi - lo + 1> slice(const BitVector<n>& v) noexcept {
  static_assert(lo <= hi, "slice: the low bound is above the high bound");
  static_assert(hi < n, "slice: the high bound is outside the vector");
  constexpr std::size_t m = hi - lo + 1;
  // No branch: the undefined vector's words are 0, and so are their bits hi..lo.
  return detail::BitsAccess::make<m>(detail::shiftDown<m, n>(detail::BitsAccess::value(v), lo),
                                     detail::shiftDown<m, n>(detail::BitsAccess::unknown(v), lo), isUndefined(v));
}

// Returns `v` with bits hi..lo replaced by `bits`, all others unchanged; undefined for an undefined
// vector. An undefined `bits` puts unknown bits into hi..lo.
template <std::size_t hi, std::size_t lo, std::size_t n, std::size_t m>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> setSlice(const BitVector<n>& v, const BitVector<m>& bits) noexcept {
  static_assert(lo <= hi, "setSlice: the low bound is above the high bound");
  static_assert(hi < n, "setSlice: the high bound is outside the vector");
  static_assert(m == hi - lo + 1, "setSlice: the new bits are not as wide as the slice");
  if (isUndefined(v)) return v;
  const auto field = detail::shiftUp<n, m>(detail::ones<m>(), lo);
  const auto newValue = isUndefined(bits) ? detail::Words<m>{} : detail::BitsAccess::value(bits);
  const auto newUnknown = isUndefined(bits) ? detail::ones<m>() : detail::BitsAccess::unknown(bits);
  return detail::BitsAccess::make<n>(detail::orWords<n>(detail::andNotWords<n>(detail::BitsAccess::value(v), field),
                                                        detail::shiftUp<n, m>(newValue, lo)),
                                     detail::orWords<n>(detail::andNotWords<n>(detail::BitsAccess::unknown(v), field),
                                                        detail::shiftUp<n, m>(newUnknown, lo)));
}

// Returns `left` above `right`: `right` fills bits m-1..0. Undefined when either is undefined.
template <std::size_t n, std::size_t m>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n + m> concat(const BitVector<n>& left,
                                                               const BitVector<m>& right) noexcept {
  if (isUndefined(left) || isUndefined(right)) return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n + m>(detail::orWords<n + m>(detail::shiftUp<n + m, n>(BitsAccess::value(left), m),
                                                        detail::shiftUp<n + m, m>(BitsAccess::value(right), 0)),
                                 detail::orWords<n + m>(detail::shiftUp<n + m, n>(BitsAccess::unknown(left), m),
                                                        detail::shiftUp<n + m, m>(BitsAccess::unknown(right), 0)));
}

// Returns the low m bits of `v`; undefined for an undefined vector.
template <std::size_t m, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<m> truncateB(const BitVector<n>& v) noexcept {
  static_assert(m <= n, "truncateB: the kept width is larger than the vector");
  if constexpr (m == 0) {
    return detail::BitsAccess::make<0>({}, {}, isUndefined(v));
  } else {
    return slice<m - 1, 0>(v);
  }
}

// Returns the pair (high n-m bits, low m bits) of `v`; both undefined for an undefined vector.
template <std::size_t m, std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Pair<BitVector<n - m>, BitVector<m>> split(const BitVector<n>& v) noexcept {
  static_assert(m <= n, "split: the low width is larger than the vector");
  if (isUndefined(v)) return {BitVector<n - m>(undefinedValue), BitVector<m>(undefinedValue)};
  using detail::BitsAccess;
  return {BitsAccess::make<n - m>(detail::shiftDown<n - m, n>(BitsAccess::value(v), m),
                                  detail::shiftDown<n - m, n>(BitsAccess::unknown(v), m)),
          truncateB<m>(v)};
}

}  // namespace sized
