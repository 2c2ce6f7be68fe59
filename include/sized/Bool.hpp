#pragma once
// Bool: a truth value that may be undefined.

#include <sized/Undefined.hpp>

#include <concepts>
#include <ostream>

namespace sized {

class Bool : public Definedness {
 public:
  constexpr Bool() noexcept = default;  // false
  constexpr Bool(bool b) noexcept : value_(b) {}
  constexpr Bool(UndefinedValueTag tag) noexcept : Definedness(tag) {}
  // An integer is not a truth value; say `n != 0`.
  template <std::integral I>
  requires(!std::same_as<I, bool>) Bool(I)
  = delete;

  // Returns the truth value. Throws UndefinedValue when undefined.
  [[nodiscard]] constexpr bool value() const {
    require("the truth value", "Bool");
    return value_;
  }
  constexpr explicit operator bool() const { return value(); }

  // Undefined equals undefined, like the case equality of a hardware language.
  friend constexpr bool operator==(const Bool& a, const Bool& b) noexcept {
    return isUndefined(a) == isUndefined(b) && a.value_ == b.value_;
  }

  friend std::ostream& operator<<(std::ostream& os, const Bool& b) {
    return os << (isUndefined(b) ? "undefined" : b.value_ ? "true" : "false");
  }

 private:
  bool value_ = false;  // false when undefined, so that equality compares the storage
};

}  // namespace sized
