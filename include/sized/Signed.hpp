// SPDX-License-Identifier: MIT
#pragma once
// Signed<n>: an n-bit two's-complement integer, 1 <= n <= 64, that may be undefined.
//
// Building one from an integer outside its range is a programming error: a compile error in
// constant evaluation, std::out_of_range at run time. `Signed<n>::wrap` truncates modulo 2^n as
// hardware does.

#include <sized/Undefined.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Traits.hpp>
#include <sized/detail/Words.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace sized {

template <class T>
struct BitPack;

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
  TOLVANE_INLINE constexpr Signed(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the number v. Throws std::out_of_range unless min <= v <= max.
  template <std::integral I>
    requires(!std::same_as<I, bool> && !detail::isCharacter<I>)
  TOLVANE_INLINE constexpr Signed(I v) : value_(static_cast<Storage>(checked(v))) {}
  // A character is not a number.
  template <std::integral C>
    requires detail::isCharacter<C>
  Signed(C) {
    static_assert(!detail::isCharacter<C>,
                  "Signed<n>: a character type is not a number; convert the character to an integer type first");
  }

  // Returns v modulo 2^n, read as two's complement.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  [[nodiscard]] TOLVANE_INLINE static constexpr Signed wrap(I v) noexcept {
    return fromBits(static_cast<std::uint64_t>(v));
  }

  // Returns the number whose two's-complement bits are the low n bits of `bits`.
  [[nodiscard]] TOLVANE_INLINE static constexpr Signed fromBits(std::uint64_t bits) noexcept {
    return Signed(signExtended(bits), false, undefinedValue);
  }

  // Returns the number whose bits are the low n bits of `bits` when `defined`, else the undefined
  // number. Branch-free: for a model that computes a number and whether it is defined.
  [[nodiscard]] TOLVANE_INLINE static constexpr Signed definedIf(std::uint64_t bits, bool defined) noexcept {
    return decoded(bits, !defined, undefinedValue);
  }

  // Returns the number whose bits are the low n bits of `bits`, or, when `undefined`, the undefined
  // number that `from` builds. For decoders: it does not branch on the flag (see value_).
  [[nodiscard]] TOLVANE_INLINE static constexpr Signed decoded(std::uint64_t bits, bool undefined,
                                                               UndefinedValueTag from) noexcept {
    return Signed(signExtended(bits), undefined, from);
  }

  // Returns the number. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::int64_t value() const {
    require("the number", "Signed", static_cast<long>(n));
    return value_;
  }

  // Returns the number, or 0 when undefined: the reader for code that has tested isUndefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::int64_t valueUnchecked() const noexcept {
    // A selection rather than a mask: both compilers read a decoded number as cheaply as its bits.
    return isUndefined(*this) ? 0 : static_cast<std::int64_t>(value_);
  }

  // Returns the number, or `fallback` when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::int64_t valueOr(std::int64_t fallback) const noexcept {
    // No branch: the unchecked number, and the fallback by a mask.
    return valueUnchecked() | (fallback & -static_cast<std::int64_t>(isUndefined(*this)));
  }

  // Returns the n two's-complement bits, in the low bits. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::uint64_t bits() const { return lowBits(value()); }

  // Returns the n two's-complement bits, in the low bits, or 0 when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::uint64_t bitsOrZero() const noexcept {
    // The bits masked by the flag rather than selected (see docs/performance.md).
    return lowBits(value_) & (std::uint64_t{isUndefined(*this)} - 1);
  }

  TOLVANE_INLINE friend constexpr bool operator==(const Signed& a, const Signed& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.valueUnchecked() == b.valueUnchecked();
  }
  // The undefined number first, then the numbers in order.
  friend constexpr std::strong_ordering operator<=>(const Signed& a, const Signed& b) noexcept {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(b) <=> isUndefined(a);
    return a.value_ <=> b.value_;
  }

  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const Signed& s) {
    if (isUndefined(s)) return os << "undefined";
    return os << std::to_string(static_cast<std::int64_t>(s.value_));  // decimal under std::hex too
  }

 private:
  // Packing inside a record or tuple takes the content as it is (see BitPack<Signed<n>>).
  friend struct BitPack<Signed>;

  TOLVANE_INLINE constexpr Signed(std::int64_t value, bool undefined, UndefinedValueTag from) noexcept
      : Definedness(undefined, from), value_(static_cast<Storage>(value)) {}

  TOLVANE_INLINE static constexpr std::uint64_t lowBits(std::int64_t v) noexcept {
    const auto u = static_cast<std::uint64_t>(v);
    return u & detail::lowMask<n>;
  }

  TOLVANE_INLINE static constexpr std::int64_t signExtended(std::uint64_t bits) noexcept {
    if constexpr (n < 64) {
      const std::uint64_t kept = bits & detail::lowMask<n>;
      const std::uint64_t sign = std::uint64_t{1} << (n - 1);
      // (kept ^ sign) - sign sign-extends without shifting a negative number.
      return static_cast<std::int64_t>(kept ^ sign) - static_cast<std::int64_t>(sign);
    } else {
      return static_cast<std::int64_t>(bits);
    }
  }

  template <class I>
  static constexpr std::int64_t checked(I v) {
    // In constant evaluation the compiler stops at the call below and shows its line.
    if (std::cmp_less(v, min) || std::cmp_greater(v, max)) [[unlikely]]
      throwOutOfRange(v);  // the integer is outside min..max, the range of Signed<n> (Signed<n>::wrap truncates)
    return static_cast<std::int64_t>(v);
  }

  template <class I>
  [[noreturn, gnu::cold, gnu::noinline]] static void throwOutOfRange(I v) {
    detail::Message m;
    m += "Signed<";
    detail::appendDecimal(m, n);
    m += ">: ";
    if constexpr (std::is_signed_v<I>)
      detail::appendSigned(m, static_cast<std::int64_t>(v));
    else
      detail::appendDecimal(m, static_cast<std::uint64_t>(v));
    m += " is outside ";
    detail::appendSigned(m, min);
    m += "..";
    detail::appendSigned(m, max);
    throw std::out_of_range(m.c_str());
  }

  // The number in the smallest integer that holds it, so that records of small fields stay small.
  using Storage = std::conditional_t<
      (n <= 8), std::int8_t,
      std::conditional_t<(n <= 16), std::int16_t, std::conditional_t<(n <= 32), std::int32_t, std::int64_t>>>;

  // The number; in an undefined one, whatever it was built or decoded from, and every reader masks
  // it. Kept rather than zeroed: a record's packing clears the value bits under the unknown marks
  // once for the whole word, where zeroing costs a mask a number.
  Storage value_ = 0;
};

}  // namespace sized
