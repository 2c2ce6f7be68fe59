// SPDX-License-Identifier: MIT
// The bitwise operators on BitVector<n> (~ & | ^ xnor) and on single bits, and the reductions of a
// vector to one bit.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/OperandTests.hpp>
#include <sized/detail/Unroll.hpp>

#include <bit>
#include <cstddef>

namespace sized {

// --- Bitwise ----------------------------------------------------------------------------------------

// Returns the bitwise complement; an unknown bit stays unknown.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator~(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = ~(BitsAccess::value(a)[i] | BitsAccess::unknown(a)[i]);
  detail::clip<n>(v);
  return BitsAccess::make<n>(v, BitsAccess::unknown(a));
}

// Returns the bitwise and: 0 where either bit is 0, else x where either is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator&(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &ua = BitsAccess::unknown(a);
  const auto &vb = BitsAccess::value(b), &ub = BitsAccess::unknown(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] & vb[i];
    // A bit that is 1 or x in a is set in va | ua; the same for b.
    u[i] = (ua[i] | ub[i]) & (va[i] | ua[i]) & (vb[i] | ub[i]);
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise or: 1 where either bit is 1, else x where either is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator|(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  const auto &va = BitsAccess::value(a), &ua = BitsAccess::unknown(a);
  const auto &vb = BitsAccess::value(b), &ub = BitsAccess::unknown(b);
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = va[i] | vb[i];
    u[i] = (ua[i] | ub[i]) & ~v[i];
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise exclusive or: x where either bit is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> operator^(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    v[i] = (BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) & ~u[i];
  }
  return BitsAccess::make<n>(v, u);
}

// Returns the bitwise exclusive nor: x where either bit is x.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr BitVector<n> xnor(const BitVector<n>& a, const BitVector<n>& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> v{}, u{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < v.size(); ++i) {
    u[i] = BitsAccess::unknown(a)[i] | BitsAccess::unknown(b)[i];
    v[i] = ~((BitsAccess::value(a)[i] ^ BitsAccess::value(b)[i]) | u[i]);
  }
  detail::clip<n>(v);
  return BitsAccess::make<n>(v, u);
}

template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator&=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a & b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator|=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a | b;
}
template <std::size_t n>
TOLVANE_INLINE constexpr BitVector<n>& operator^=(BitVector<n>& a, const BitVector<n>& b) noexcept {
  return a = a ^ b;
}

// The same rules for single bits.
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator~(const Bit& a) noexcept {
  if (isUndefined(a)) return a;
  return Bit(a != high);
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator&(const Bit& a, const Bit& b) noexcept {
  if (a == low || b == low) return low;
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return high;
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator|(const Bit& a, const Bit& b) noexcept {
  if (a == high || b == high) return high;
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return low;
}
[[nodiscard]] TOLVANE_INLINE constexpr Bit operator^(const Bit& a, const Bit& b) noexcept {
  if (detail::eitherUndefined(a, b)) [[unlikely]]
    return undefinedValue;
  return Bit(a != b);
}

// --- Reductions -------------------------------------------------------------------------------------

// Returns 0 when some bit is 0, else x when some bit is x, else 1 (also for n = 0). An undefined
// vector gives an unknown bit.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceAnd(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  detail::Words<n> zeros{};
  TOLVANE_UNROLL
  for (std::size_t i = 0; i < zeros.size(); ++i) zeros[i] = ~(BitsAccess::value(a)[i] | BitsAccess::unknown(a)[i]);
  detail::clip<n>(zeros);
  if (detail::anySet<n>(zeros)) return low;
  if (BitsAccess::anyUnknown(a)) return undefinedValue;
  return high;
}

// Returns 1 when some bit is 1, else x when some bit is x, else 0 (also for n = 0).
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceOr(const BitVector<n>& a) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  if (detail::anySet<n>(BitsAccess::value(a))) return high;
  if (BitsAccess::anyUnknown(a)) return undefinedValue;
  return low;
}

// Returns the parity of the bits, x when some bit is x (0 for n = 0).
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceXor(const BitVector<n>& a) noexcept {
  if (isUndefined(a) || detail::BitsAccess::anyUnknown(a)) return undefinedValue;
  detail::Word parity = 0;
  TOLVANE_UNROLL
  for (const detail::Word w : detail::BitsAccess::value(a)) parity ^= w;
  return Bit((std::popcount(parity) & 1) != 0);
}

template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceNand(const BitVector<n>& a) noexcept {
  return ~reduceAnd(a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceNor(const BitVector<n>& a) noexcept {
  return ~reduceOr(a);
}
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE constexpr Bit reduceXnor(const BitVector<n>& a) noexcept {
  return ~reduceXor(a);
}

}  // namespace sized
