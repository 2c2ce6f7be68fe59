// SPDX-License-Identifier: MIT
#pragma once
// Bool: a truth value that may be undefined.

#include <sized/Undefined.hpp>

#include <compare>
#include <concepts>
#include <iosfwd>

namespace sized {

template <class T>
struct BitPack;

class Bool : public Definedness {
 public:
  constexpr Bool() noexcept = default;  // false
  TOLVANE_INLINE constexpr Bool(bool b) noexcept : value_(detail::storedFlag(b)) {}
  TOLVANE_INLINE constexpr Bool(UndefinedValueTag tag) noexcept : Definedness(tag) {}
  // An integer is not a truth value; say `n != 0`.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Bool(I) = delete;

  // Returns `b` when `defined`, else the undefined value. Branch-free: for a model that computes a
  // truth value and whether it is defined.
  [[nodiscard]] TOLVANE_INLINE static constexpr Bool definedIf(bool b, bool defined) noexcept {
    return decoded(b, !defined, undefinedValue);
  }

  // Returns `b`, or, when `undefined`, the undefined value that `from` builds. For decoders: it
  // does not branch on the flag.
  [[nodiscard]] TOLVANE_INLINE static constexpr Bool decoded(bool b, bool undefined, UndefinedValueTag from) noexcept {
    return Bool(b && !undefined, undefined, from);
  }

  // Returns the truth value. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool value() const {
    require("the truth value", "Bool");
    return detail::flagOf(value_);
  }
  // The same for a test. A four-state comparison's Bool is undefined when an unknown bit could
  // decide it, so `if (eq(a, b))` throws for one; the message says what to write instead.
  TOLVANE_INLINE constexpr explicit operator bool() const {
    require("the truth value", "Bool", -1,
            " (a four-state comparison with an unknown bit gives one: write eq(a, b).valueOr(false) to take it as "
            "false, or a == b to compare exactly)");
    return detail::flagOf(value_);
  }

  // Returns the truth value, or false when undefined: the reader for code that has tested
  // isUndefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool valueUnchecked() const noexcept { return detail::flagOf(value_); }

  // Returns the truth value, or `fallback` when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr bool valueOr(bool fallback) const noexcept {
    return detail::flagOf(value_) || (fallback && isUndefined(*this));  // value_ is false when undefined
  }

  // Undefined equals undefined, like the case equality of a hardware language.
  TOLVANE_INLINE friend constexpr bool operator==(const Bool& a, const Bool& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }
  // Undefined, then false, then true.
  friend constexpr std::strong_ordering operator<=>(const Bool& a, const Bool& b) noexcept {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(b) <=> isUndefined(a);
    return a.value_ <=> b.value_;
  }

  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const Bool& b) {
    return os << (isUndefined(b) ? "undefined" : detail::flagOf(b.value_) ? "true" : "false");
  }

 private:
  // Unpacking builds from a vector's bit, which is 0 under an unknown mark: no masking needed.
  friend struct BitPack<Bool>;

  TOLVANE_INLINE constexpr Bool(bool b, bool undefined, UndefinedValueTag from) noexcept
      : Definedness(undefined, from), value_(detail::storedFlag(b)) {}

  detail::StoredFlag value_ = detail::storedFlag(false);  // false when undefined, so that equality compares the storage
};

}  // namespace sized
