// SPDX-License-Identifier: MIT
// Shifts and rotations of BitVector<n>, by a number, a constant or the number a vector holds.
#pragma once

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/OperandTests.hpp>

#include <cstddef>

namespace sized {

namespace detail {

// The shift amount a vector holds, capped at n, where every shift has moved all bits out.
template <std::size_t n, std::size_t m>
constexpr std::size_t cappedAmount(const Words<m>& w) noexcept {
  if constexpr (m == 0) {
    return 0;
  } else {
    for (std::size_t i = 1; i < wordsFor(m); ++i)
      if (w[i] != 0) return n;
    return w[0] < n ? static_cast<std::size_t>(w[0]) : n;
  }
}

// The amount a vector holds, modulo n (0 for n = 0, where a rotation moves nothing).
template <std::size_t n, std::size_t m>
constexpr std::size_t amountModulo(const Words<m>& w) noexcept {
  if (n == 0) return 0;
  if (cappedAmount<n, m>(w) < n) return cappedAmount<n, m>(w);
  std::size_t r = 0;
  for (std::size_t k = m; k-- > 0;) {
    r = 2 * r + ((w[k / 64] >> (k % 64)) & 1);
    if (r >= n) r -= n;
  }
  return r;
}

// Words of width n with bits n-1..n-k set (k <= n): the places an arithmetic shift by k fills.
template <std::size_t n>
constexpr Words<n> topBits(std::size_t k) noexcept {
  return shiftUp<n, n>(ones<n>(), n - k);
}

}  // namespace detail

// Returns `a` moved s places up, unknown marks with their bits, zeros shifted in.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a, std::size_t s) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n>(detail::shiftUp<n, n>(BitsAccess::value(a), s),
                             detail::shiftUp<n, n>(BitsAccess::unknown(a), s));
}

// Returns `a` moved s places down, unknown marks with their bits, zeros shifted in.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a, std::size_t s) noexcept {
  if (isUndefined(a)) [[unlikely]]
    return undefinedValue;
  using detail::BitsAccess;
  return BitsAccess::make<n>(detail::shiftDown<n, n>(BitsAccess::value(a), s),
                             detail::shiftDown<n, n>(BitsAccess::unknown(a), s));
}

// Returns `a` moved s places down with copies of its top bit shifted in, an unknown top bit
// shifting in unknown bits.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    if (isUndefined(a)) [[unlikely]]
      return undefinedValue;
    using detail::BitsAccess;
    constexpr std::size_t top = (n - 1) / 64;
    constexpr detail::Word sign = detail::Word{1} << ((n - 1) % 64);
    const detail::Words<n> fill = detail::topBits<n>(s < n ? s : n);
    auto v = detail::shiftDown<n, n>(BitsAccess::value(a), s);
    auto u = detail::shiftDown<n, n>(BitsAccess::unknown(a), s);
    if (BitsAccess::value(a)[top] & sign) v = detail::orWords<n>(v, fill);
    if (BitsAccess::unknown(a)[top] & sign) u = detail::orWords<n>(u, fill);
    return BitsAccess::make<n>(v, u);
  }
}

// Returns `a` rotated s places up: the bits moved out at the top come back in at the bottom.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    s %= n;
    if (isUndefined(a)) [[unlikely]]
      return undefinedValue;
    using detail::BitsAccess;
    const auto rotate = [s](const detail::Words<n>& w) {
      return detail::orWords<n>(detail::shiftUp<n, n>(w, s), detail::shiftDown<n, n>(w, n - s));
    };
    return BitsAccess::make<n>(rotate(BitsAccess::value(a)), rotate(BitsAccess::unknown(a)));
  }
}

// Returns `a` rotated s places down: the bits moved out at the bottom come back in at the top.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a, std::size_t s) noexcept {
  if constexpr (n == 0) {
    return a;
  } else {
    return rotateLeft(a, n - s % n);
  }
}

// The same by a constant amount.
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a) noexcept {
  return shiftRight(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a) noexcept {
  return arithmeticShiftRight(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a) noexcept {
  return rotateLeft(a, s);
}
template <std::size_t s, std::size_t n>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a) noexcept {
  return rotateRight(a, s);
}

namespace detail {

// Applies `shift` to `a` by the amount `read` takes from the defined, known bits of `s`.
template <std::size_t n, std::size_t m, class Read, class Shift>
constexpr BitVector<n> shiftedBy(const BitVector<n>& a, const BitVector<m>& s, Read read, Shift shift) noexcept {
  if (detail::eitherUndefined(a, s)) return undefinedValue;
  if (BitsAccess::anyUnknown(s)) return undefined<n>();
  return shift(a, read(BitsAccess::value(s)));
}

}  // namespace detail

// The same by the number a vector holds, read as unsigned. An amount with an unknown bit gives n
// unknown bits; an undefined amount an undefined result.
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> shiftLeft(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return shiftLeft(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> shiftRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return shiftRight(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> arithmeticShiftRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::cappedAmount<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return arithmeticShiftRight(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> rotateLeft(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::amountModulo<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return rotateLeft(v, k); });
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> rotateRight(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return detail::shiftedBy(a, s, detail::amountModulo<n, m>,
                           [](const BitVector<n>& v, std::size_t k) { return rotateRight(v, k); });
}

// `a << s` and `a >> s` are the logical shifts, by a number or by a vector.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> operator<<(const BitVector<n>& a, std::size_t s) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> operator>>(const BitVector<n>& a, std::size_t s) noexcept {
  return shiftRight(a, s);
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> operator<<(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return shiftLeft(a, s);
}
template <std::size_t n, std::size_t m>
[[nodiscard]] constexpr BitVector<n> operator>>(const BitVector<n>& a, const BitVector<m>& s) noexcept {
  return shiftRight(a, s);
}
template <std::size_t n>
constexpr BitVector<n>& operator<<=(BitVector<n>& a, std::size_t s) noexcept {
  return a = shiftLeft(a, s);
}
template <std::size_t n>
constexpr BitVector<n>& operator>>=(BitVector<n>& a, std::size_t s) noexcept {
  return a = shiftRight(a, s);
}
template <std::size_t n, std::size_t m>
constexpr BitVector<n>& operator<<=(BitVector<n>& a, const BitVector<m>& s) noexcept {
  return a = shiftLeft(a, s);
}
template <std::size_t n, std::size_t m>
constexpr BitVector<n>& operator>>=(BitVector<n>& a, const BitVector<m>& s) noexcept {
  return a = shiftRight(a, s);
}

}  // namespace sized
