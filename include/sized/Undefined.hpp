// SPDX-License-Identifier: MIT
#pragma once
// Undefined values: every value type of the facility has, besides its ordinary values, one more,
// the undefined value, which carries no content.
//
// Building, copying and passing an undefined value never throws; reading its content does, with
// UndefinedValue. The machinery lives here once: `Definedness` is the base of every lifted type and
// holds a flag and a 16-bit code; an undefined value's code names a description of where it came
// from, kept by a registry that lives as long as the process. So a lifted value is a few bytes
// beside its content, the defined path costs one test of the flag, and the description is only
// looked up when a failure is reported.
//
// `undefinedValue` builds the undefined value of any lifted type; `isUndefined(v)` tests for it;
// `Lifted<T>` lifts any other type.

#include <sized/detail/Inline.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Origins.hpp>

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace sized {

// Thrown when the content of an undefined value is read. The message says what was read and, for a
// value decoded from unknown bits, which bits they were.
class UndefinedValue : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

// The code of the static description `origin`, registered once at start-up: naming `registered`
// instantiates it, and its initialiser runs before main, so the hot paths that use the code pay
// nothing for the registration.
template <const UndefinedOrigin& origin>
struct RegisteredOrigin {
  static constexpr OriginCode code = codeOf(origin);
  static inline const bool registered = OriginRegistry::instance().addFixed(code, origin);
};
template <const UndefinedOrigin& origin>
TOLVANE_INLINE constexpr OriginCode originCode() noexcept {
  [[maybe_unused]] constexpr const bool* registration = &RegisteredOrigin<origin>::registered;
  return RegisteredOrigin<origin>::code;
}

// Appends to `out` (a Message or a std::string) what the description `o` says.
template <class Out>
void appendOrigin(Out& out, const UndefinedOrigin& o) {
  const std::string_view field = text(o.field), part = text(o.part), where = text(o.where), cause = text(o.cause);
  if (o.hi < 0 && cause.empty()) {
    out += "the value is undefined";
    return;
  }
  out += !field.empty() ? field : !part.empty() ? part : "it";
  if (!field.empty() && !part.empty()) {
    out += ", ";
    out += part;
    out += ',';
  }
  if (o.hi >= 0) {
    out += o.hi == o.lo ? " was decoded from bit " : " was decoded from bits ";
    appendSigned(out, o.hi);
    if (o.hi != o.lo) {
      out += "..";
      appendSigned(out, o.lo);
    }
    if (!where.empty()) {
      out += " of ";
      out += where;
    }
  }
  if (cause.empty()) {
    out += ", which held unknown bits";
  } else {
    out += ", ";
    out += cause;
  }
}

// Returns what the description `o` says.
inline std::string describeOrigin(const UndefinedOrigin& o) {
  std::string s;
  appendOrigin(s, o);
  return s;
}

// Cold path: builds the message and throws. `width` < 0 leaves the type's width out; `advice`
// follows the origin. Out of line, so that every check of a value stays a test and a branch where
// it is inlined.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwUndefined(const char* what, const char* type, long width,
                                                                  OriginCode code, const char* advice = "") {
  Message m;
  m += "reading ";
  m += what;
  m += " of an undefined ";
  m += type;
  if (width >= 0) {
    m += '<';
    appendSigned(m, width);
    m += '>';
  }
  m += ": ";
  appendOrigin(m, OriginRegistry::instance().find(code));
  m += text(advice);
  throw UndefinedValue(m.c_str());
}

// A flag as a lifted value stores it: a byte under g++, a bool under clang (docs/performance.md
// says why). The byte only ever holds a bool's own representation, put there by storedFlag, so
// flagOf reads it back as that bool, with no test.
#if defined(__clang__)
using StoredFlag = bool;
#else
using StoredFlag = std::uint8_t;
#endif

TOLVANE_INLINE constexpr bool flagOf(StoredFlag stored) noexcept { return std::bit_cast<bool>(stored); }
TOLVANE_INLINE constexpr StoredFlag storedFlag(bool b) noexcept { return std::bit_cast<StoredFlag>(b); }

}  // namespace detail

// Two descriptions are equal when they say the same, wherever they are kept.
constexpr bool operator==(const UndefinedOrigin& a, const UndefinedOrigin& b) noexcept {
  return detail::sameOrigin(a, b);
}

// The tag that builds an undefined value: `Signed<6> x = sized::undefinedValue;`.
struct UndefinedValueTag {
  detail::OriginCode code = detail::unspecifiedCode;
};
inline constexpr UndefinedValueTag undefinedValue{};

// Returns the tag for an undefined value that came from `origin`. At run time the registry keeps a
// copy of the description (its texts cut to 128 bytes), so `origin` may go before the values built
// from the tag. In a constant expression nothing is registered: use undefinedFromStatic there.
[[nodiscard]] constexpr UndefinedValueTag undefinedFrom(const UndefinedOrigin& origin) noexcept {
  if (std::is_constant_evaluated()) return {detail::codeOf(origin)};
  return {detail::OriginRegistry::instance().addCopy(origin)};
}

// The tag for an undefined value that came from the static description `origin`, without the
// hashing and registering of undefinedFrom at run time.
template <const UndefinedOrigin& origin>
inline constexpr UndefinedValueTag undefinedFromStatic{detail::originCode<origin>()};

// The base of every lifted type: defined, or undefined with the code of its origin.
class Definedness {
 public:
  // Returns true when `v` is the undefined value.
  TOLVANE_INLINE friend constexpr bool isUndefined(const Definedness& v) noexcept {
    return detail::flagOf(v.undefined_);
  }

  // Returns where an undefined value came from: the unspecified origin when it was built from
  // `undefinedValue`, when its code is a collision, and for a defined value. The description lives
  // as long as the process.
  friend const UndefinedOrigin& undefinedOrigin(const Definedness& v) noexcept {
    return detail::OriginRegistry::instance().find(detail::flagOf(v.undefined_) ? v.code_ : detail::definedCode);
  }

 protected:
  constexpr Definedness() noexcept = default;
  TOLVANE_INLINE constexpr explicit Definedness(UndefinedValueTag tag) noexcept
      : code_(tag.code), undefined_(detail::storedFlag(true)) {}
  // Undefined, from `tag`, when `undefined`; else defined. For decoders that compute the flag from
  // the bits rather than branch on it. A decoder's own origin is kept either way (see code_), so
  // that a decoded value stores a constant; a tag of no particular origin, the builders' (definedIf),
  // gives a defined value the code 0, so that the code is the flag itself.
  TOLVANE_INLINE constexpr Definedness(bool undefined, UndefinedValueTag tag) noexcept
      : code_(tag.code == detail::unspecifiedCode
                  ? static_cast<detail::OriginCode>(tag.code & (0u - static_cast<unsigned>(undefined)))
                  : tag.code),
        undefined_(detail::storedFlag(undefined)) {}

  // Makes this undefined, of no particular origin, when `undefined` is set; else leaves it as it
  // is. By masks, for the builders that take a flag.
  TOLVANE_INLINE constexpr void undefineIf(bool undefined) noexcept {
    const auto all = static_cast<detail::OriginCode>(0u - static_cast<unsigned>(undefined));
    code_ = static_cast<detail::OriginCode>((code_ & ~all) | (detail::unspecifiedCode & all));
    undefined_ = detail::storedFlag(detail::flagOf(undefined_) || undefined);
  }

  // Throws UndefinedValue, saying that `what` of a `type<width>` was read, and then `advice`, when
  // this is undefined.
  TOLVANE_INLINE constexpr void require(const char* what, const char* type, long width = -1,
                                        const char* advice = "") const {
    if (detail::flagOf(undefined_)) [[unlikely]]
      detail::throwUndefined(what, type, width, code_, advice);
  }

  template <class T>
  friend constexpr T relabeledWith(T v, UndefinedValueTag tag) noexcept;

 private:
  // The flag beside the code rather than `code_ != 0`: decoders compute the flag from the bits, and
  // a reader that only tests it then needs nothing of the code, which the compiler drops. The code
  // means something only while the flag is set; a defined value may hold any code.
  detail::OriginCode code_ = detail::definedCode;
  detail::StoredFlag undefined_ = detail::storedFlag(false);
};

// A type built on the undefined-value machinery.
template <class T>
concept Liftable = std::derived_from<T, Definedness>;

// Returns `v`, and when it is undefined, with the origin of `tag`.
template <class T>
[[nodiscard]] TOLVANE_INLINE constexpr T relabeledWith(T v, UndefinedValueTag tag) noexcept {
  static_assert(Liftable<T>, "relabeled: the type has no undefined value");
  Definedness& d = v;
  d.code_ = tag.code;  // read only while undefined
  return v;
}

// Returns `v`, and when it is undefined, with `origin` (a static object) as where it came from.
template <class T>
[[nodiscard]] constexpr T relabeled(T v, const UndefinedOrigin& origin) noexcept {
  if (!isUndefined(v)) return v;
  return relabeledWith(std::move(v), undefinedFrom(origin));
}

// Any type T, lifted: a T, or the undefined value.
template <class T>
class Lifted : public Definedness {
 public:
  constexpr Lifted(T value) noexcept(std::is_nothrow_move_constructible_v<T>) : value_(std::move(value)) {}
  constexpr Lifted(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns `value` lifted when `defined`, else the undefined value. It selects by the flag, which
  // costs a branch unless T's move compiles to a select; the facility's own types build without.
  [[nodiscard]] static constexpr Lifted definedIf(T value,
                                                  bool defined) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (!defined) return Lifted(undefinedValue);
    return Lifted(std::move(value));
  }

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
  friend constexpr bool operator==(const Lifted& a, const Lifted& b)
    requires std::equality_comparable<T>
  {
    return a.value_ == b.value_;
  }
  // The undefined value first, then the contents in their order.
  friend constexpr auto operator<=>(const Lifted& a, const Lifted& b)
    requires std::three_way_comparable<T>
  {
    return a.value_ <=> b.value_;
  }

  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const Lifted& v) {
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
