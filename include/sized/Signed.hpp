#pragma once
// Signed<n>: an n-bit two's-complement integer, 1 <= n <= 64, that may be undefined.
//
// Building one from an integer outside its range is a programming error: a compile error in
// constant evaluation, std::out_of_range at run time. `Signed<n>::wrap` truncates modulo 2^n as
// hardware does.

#include <sized/Undefined.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace sized {

template <std::size_t n>
class Signed : public Definedness {
  static_assert(n >= 1 && n <= 64, "Signed<n> holds 1 to 64 bits");

 public:
  static constexpr std::size_t width = n;
  static constexpr std::int64_t min =
      n == 64 ? std::numeric_limits<std::int64_t>::min() : -(std::int64_t{1} << (n - 1));
  static constexpr std::int64_t max =
      n == 64 ? std::numeric_limits<std::int64_t>::max() : (std::int64_t{1} << (n - 1)) - 1;

  constexpr Signed() noexcept = default;  // 0
  constexpr Signed(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the number v. Throws std::out_of_range unless min <= v <= max.
  template <std::integral I>
  requires(!std::same_as<I, bool>) constexpr Signed(I v) : value_(checked(v)) {}

  // Returns v modulo 2^n, read as two's complement.
  template <std::integral I>
  requires(!std::same_as<I, bool>) [[nodiscard]] static constexpr Signed wrap(I v) noexcept {
    return fromBits(static_cast<std::uint64_t>(v));
  }

  // Returns the number whose two's-complement bits are the low n bits of `bits`.
  [[nodiscard]] static constexpr Signed fromBits(std::uint64_t bits) noexcept {
    Signed s;
    if constexpr (n < 64) {
      const std::uint64_t low = bits & ((std::uint64_t{1} << n) - 1);
      const std::uint64_t sign = std::uint64_t{1} << (n - 1);
      // (low ^ sign) - sign sign-extends without shifting a negative number.
      s.value_ = static_cast<std::int64_t>(low ^ sign) - static_cast<std::int64_t>(sign);
    } else {
      s.value_ = static_cast<std::int64_t>(bits);
    }
    return s;
  }

  // Returns the number. Throws UndefinedValue when undefined.
  [[nodiscard]] constexpr std::int64_t value() const {
    require("the number", "Signed", static_cast<long>(n));
    return value_;
  }

  // Returns the n two's-complement bits, in the low bits. Throws UndefinedValue when undefined.
  [[nodiscard]] constexpr std::uint64_t bits() const {
    const auto u = static_cast<std::uint64_t>(value());
    if constexpr (n < 64)
      return u & ((std::uint64_t{1} << n) - 1);
    else
      return u;
  }

  friend constexpr bool operator==(const Signed& a, const Signed& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }

  friend std::ostream& operator<<(std::ostream& os, const Signed& s) {
    if (isUndefined(s)) return os << "undefined";
    return os << s.value_;
  }

 private:
  template <class I>
  static constexpr std::int64_t checked(I v) {
    if (std::cmp_less(v, min) || std::cmp_greater(v, max))
      throw std::out_of_range("Signed<" + std::to_string(n) + ">: " + std::to_string(v) + " is outside " +
                              std::to_string(min) + ".." + std::to_string(max));
    return static_cast<std::int64_t>(v);
  }

  std::int64_t value_ = 0;  // 0 when undefined
};

}  // namespace sized
