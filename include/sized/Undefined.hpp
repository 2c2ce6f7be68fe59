#pragma once
// Undefined values: every value type of the facility has, besides its ordinary values, one more,
// the undefined value, which carries no content.
//
// Building, copying and passing an undefined value never throws; reading its content does, with
// UndefinedValue. The machinery lives here once: `Definedness` is the base of every lifted type and
// holds a flag and, for an undefined value, a pointer to a static description of where the value
// came from, so the defined path costs one test of the flag and no allocation.
//
// `undefinedValue` builds the undefined value of any lifted type; `isUndefined(v)` tests for it;
// `Lifted<T>` lifts any other type.

#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace sized {

// Thrown when the content of an undefined value is read. The message says what was read and, for a
// value decoded from unknown bits, which bits they were.
class UndefinedValue : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A static description of where an undefined value came from. Undefined values point at one of
// these; they never own it.
struct UndefinedOrigin {
  const char* field = nullptr;  // what was decoded, e.g. "the third field"
  const char* part = nullptr;   // which part of it, e.g. "element 1", or null
  const char* where = nullptr;  // what the bit positions count in, e.g. "the packed word", or null
  int hi = -1;                  // the bits it was decoded from, hi..lo; -1 when not from bits
  int lo = -1;
  const char* cause = nullptr;  // replaces "which held unknown bits" when set
};

namespace detail {

inline constexpr UndefinedOrigin unspecifiedOrigin{};

inline std::string describeOrigin(const UndefinedOrigin& o) {
  if (o.hi < 0 && !o.cause) return "the value is undefined";
  std::string s = o.field ? o.field : o.part ? o.part : "it";
  if (o.field && o.part) s += std::string(", ") + o.part + ",";
  if (o.hi >= 0) {
    s += " was decoded from ";
    s += o.hi == o.lo ? "bit " + std::to_string(o.hi) : "bits " + std::to_string(o.hi) + ".." + std::to_string(o.lo);
    if (o.where) s += std::string(" of ") + o.where;
  }
  s += o.cause ? std::string(", ") + o.cause : std::string(", which held unknown bits");
  return s;
}

// Cold path: builds the message and throws. `width` < 0 leaves the type's width out.
[[noreturn]] inline void throwUndefined(const char* what, const char* type, long width, const UndefinedOrigin* origin) {
  std::string msg = std::string("reading ") + what + " of an undefined " + type;
  if (width >= 0) msg += "<" + std::to_string(width) + ">";
  msg += ": " + describeOrigin(*origin);
  throw UndefinedValue(msg);
}

}  // namespace detail

// The tag that builds an undefined value: `Signed<6> x = sized::undefinedValue;`.
struct UndefinedValueTag {
  const UndefinedOrigin* origin = &detail::unspecifiedOrigin;
};
inline constexpr UndefinedValueTag undefinedValue{};

// Returns the tag for an undefined value that came from `origin` (a static object).
[[nodiscard]] constexpr UndefinedValueTag undefinedFrom(const UndefinedOrigin& origin) noexcept { return {&origin}; }

// The base of every lifted type: defined, or undefined with a pointer to its origin.
class Definedness {
 public:
  // Returns true when `v` is the undefined value.
  friend constexpr bool isUndefined(const Definedness& v) noexcept { return v.undefined_; }

  // Returns where an undefined value came from. Requires isUndefined(v).
  friend constexpr const UndefinedOrigin& undefinedOrigin(const Definedness& v) noexcept { return *v.origin_; }

 protected:
  constexpr Definedness() noexcept = default;
  constexpr explicit Definedness(UndefinedValueTag tag) noexcept : origin_(tag.origin), undefined_(true) {}

  // Throws UndefinedValue, saying that `what` of a `type<width>` was read, when this is undefined.
  constexpr void require(const char* what, const char* type, long width = -1) const {
    if (undefined_) [[unlikely]]
      detail::throwUndefined(what, type, width, origin_);
  }

  constexpr void setOrigin(const UndefinedOrigin* origin) noexcept { origin_ = origin; }

  template <class T>
  friend constexpr T relabeled(T v, const UndefinedOrigin& origin) noexcept;

 private:
  // The flag, not the pointer, tells an undefined value: g++ with its null-pointer sanitizers takes
  // any object's address for possibly null, so comparing one with null is no constant expression.
  const UndefinedOrigin* origin_ = nullptr;
  bool undefined_ = false;
};

// A type built on the undefined-value machinery.
template <class T>
concept Liftable = std::derived_from<T, Definedness>;

// Returns `v`, and when it is undefined, with `origin` as where it came from.
template <class T>
[[nodiscard]] constexpr T relabeled(T v, const UndefinedOrigin& origin) noexcept {
  static_assert(Liftable<T>, "relabeled: the type has no undefined value");
  if (isUndefined(v)) static_cast<Definedness&>(v).setOrigin(&origin);
  return v;
}

// Any type T, lifted: a T, or the undefined value.
template <class T>
class Lifted : public Definedness {
 public:
  constexpr Lifted(T value) noexcept(std::is_nothrow_move_constructible_v<T>) : value_(std::move(value)) {}
  constexpr Lifted(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the value. Throws UndefinedValue when undefined.
  [[nodiscard]] constexpr const T& value() const& {
    require("the value", "Lifted value");
    return *value_;
  }
  [[nodiscard]] constexpr T&& value() && {
    require("the value", "Lifted value");
    return std::move(*value_);
  }

  // Undefined equals undefined; a defined value compares its content.
  friend constexpr bool operator==(const Lifted& a, const Lifted& b) requires std::equality_comparable<T> {
    return a.value_ == b.value_;
  }

  friend std::ostream& operator<<(std::ostream& os, const Lifted& v) {
    if (isUndefined(v)) return os << "undefined";
    if constexpr (requires { os << *v.value_; })
      return os << *v.value_;
    else
      return os << "defined";
  }

 private:
  std::optional<T> value_;  // engaged exactly when defined
};

}  // namespace sized
