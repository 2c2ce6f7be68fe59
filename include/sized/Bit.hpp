// SPDX-License-Identifier: MIT
#pragma once
// Bit: one bit, 0, 1 or unknown, and its four-state equality.

#include <sized/Bool.hpp>
#include <sized/Undefined.hpp>

#include <compare>

namespace sized {

// One bit: 0, 1, or unknown. For a single bit "unknown" and "undefined" are the same state.
class Bit : public Definedness {
 public:
  constexpr Bit() noexcept = default;  // 0
  TOLVANE_INLINE constexpr explicit Bit(bool b) noexcept : value_(b) {}
  TOLVANE_INLINE constexpr Bit(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the bit `b` when `defined`, else the unknown bit. Branch-free: for a model that
  // computes a bit and whether it is known.
  [[nodiscard]] TOLVANE_INLINE static constexpr Bit definedIf(bool b, bool defined) noexcept {
    return Bit(b && defined, !defined);
  }

  // Returns the bit's value. Throws UndefinedValue for an unknown bit.
  [[nodiscard]] TOLVANE_INLINE constexpr bool value() const {
    require("the value", "Bit");
    return value_;
  }

  // Returns the bit's value, or false for an unknown bit: the reader for code that has tested
  // isUndefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool valueUnchecked() const noexcept { return value_; }

  TOLVANE_INLINE friend constexpr bool operator==(const Bit& a, const Bit& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }
  // x, then 0, then 1: the unknown bit first, as every type's undefined value.
  friend constexpr std::strong_ordering operator<=>(const Bit& a, const Bit& b) noexcept {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(b) <=> isUndefined(a);
    return a.value_ <=> b.value_;
  }

 private:
  TOLVANE_INLINE constexpr Bit(bool b, bool undefined) noexcept : Definedness(undefined, undefinedValue), value_(b) {}

  bool value_ = false;  // false when unknown
};

// The defined 1 and the defined 0.
inline constexpr Bit high{true};
inline constexpr Bit low{false};

// Returns true for two equal defined bits, false for two different ones, and an undefined Bool
// when either bit is unknown.
[[nodiscard]] TOLVANE_INLINE constexpr Bool eq(const Bit& a, const Bit& b) noexcept {
  if (isUndefined(a) || isUndefined(b)) return undefinedValue;
  return a.value() == b.value();
}
}  // namespace sized
