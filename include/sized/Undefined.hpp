// SPDX-License-Identifier: MIT
#pragma once
// Undefined values: every value type of the facility has, besides its ordinary values, one more,
// the undefined value, which carries no content.
//
// Building, copying and passing an undefined value never throws; reading its content does, with
// UndefinedValue. The machinery lives here once: `Definedness` is the base of every lifted type and
// holds a flag and a 16-bit code; an undefined value's code names a static description of where it
// came from. So a lifted value is a few bytes beside its content, the defined path costs one test of
// the flag, and the description is only looked up when a failure is reported.
//
// `undefinedValue` builds the undefined value of any lifted type; `isUndefined(v)` tests for it;
// `Lifted<T>` lifts any other type.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

// Forces a small function inline. The packing and unpacking paths are chains of small functions
// whose values are meant to stay in registers; g++ at -O2 keeps some of them out of line, and then
// every value comes back through memory and every definedness flag is tested again.
#ifndef TOLVANE_INLINE
#define TOLVANE_INLINE [[gnu::always_inline]] inline
#endif

namespace sized {

// Thrown when the content of an undefined value is read. The message says what was read and, for a
// value decoded from unknown bits, which bits they were.
class UndefinedValue : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A static description of where an undefined value came from. Undefined values name one of these
// by its code; they never own it. An empty text is absent. (A null text reads as empty at run time;
// in a constant expression write "", since g++ with its null-pointer sanitizer cannot test a
// pointer there.)
struct UndefinedOrigin {
  const char* field = "";  // what was decoded, e.g. "the third field"
  const char* part = "";   // which part of it, e.g. "element 1"
  const char* where = "";  // what the bit positions count in, e.g. "the packed word"
  int hi = -1;             // the bits it was decoded from, hi..lo; -1 when not from bits
  int lo = -1;
  const char* cause = "";  // replaces "which held unknown bits" when set
};

namespace detail {

inline constexpr UndefinedOrigin unspecifiedOrigin{};

// An origin's code: 0 is a defined value, 1 an undefined one of no particular origin, and any
// other a hash of a description's content. The registry below maps codes back to descriptions.
using OriginCode = std::uint16_t;
inline constexpr OriginCode definedCode = 0;
inline constexpr OriginCode unspecifiedCode = 1;

constexpr std::uint32_t mixByte(std::uint32_t h, unsigned byte) noexcept { return (h ^ (byte & 0xFFu)) * 16777619u; }
// Null reads as "" at run time. In a constant expression the pointer is never tested: g++ with
// its null-pointer sanitizer takes no comparison of an object's address there for constant.
constexpr const char* text(const char* t) noexcept { return !std::is_constant_evaluated() && t == nullptr ? "" : t; }

constexpr std::uint32_t mixText(std::uint32_t h, const char* t) noexcept {
  for (const char c : std::string_view(text(t))) h = mixByte(h, static_cast<unsigned char>(c));
  return mixByte(h, 0);
}
constexpr std::uint32_t mixInt(std::uint32_t h, int v) noexcept {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) h = mixByte(h, u >> shift);
  return h;
}

// Returns the code of the description `o`: an FNV-1a hash of its content, folded to 16 bits and
// kept clear of the two reserved codes.
constexpr OriginCode codeOf(const UndefinedOrigin& o) noexcept {
  std::uint32_t h = 2166136261u;
  h = mixText(h, o.field);
  h = mixText(h, o.part);
  h = mixText(h, o.where);
  h = mixInt(h, o.hi);
  h = mixInt(h, o.lo);
  h = mixText(h, o.cause);
  const std::uint32_t folded = (h >> 16) ^ (h & 0xFFFFu);
  return static_cast<OriginCode>(2 + folded % 0xFFFEu);
}

constexpr bool sameText(const char* a, const char* b) noexcept {
  return std::string_view(text(a)) == std::string_view(text(b));
}
constexpr bool sameOrigin(const UndefinedOrigin& a, const UndefinedOrigin& b) noexcept {
  return sameText(a.field, b.field) && sameText(a.part, b.part) && sameText(a.where, b.where) && a.hi == b.hi &&
         a.lo == b.lo && sameText(a.cause, b.cause);
}

// The descriptions by code, filled as descriptions are first used. Two different descriptions with
// one code make that code ambiguous: its failures then say less, never something wrong.
class OriginRegistry {
 public:
  static OriginRegistry& instance() {
    static OriginRegistry registry;
    return registry;
  }

  bool add(OriginCode code, const UndefinedOrigin* origin) noexcept {
    try {
      const std::lock_guard lock(mutex_);
      const auto [it, added] = origins_.try_emplace(code, origin);
      if (!added && it->second != nullptr && it->second != origin && !sameOrigin(*it->second, *origin))
        it->second = nullptr;
    } catch (...) {
      // Out of memory or no lock: the failures of this code will say less.
    }
    return true;
  }

  // The description of `code`, or the unspecified one when there is none or several.
  const UndefinedOrigin& find(OriginCode code) noexcept {
    try {
      const std::lock_guard lock(mutex_);
      if (const auto it = origins_.find(code); it != origins_.end() && it->second != nullptr) return *it->second;
    } catch (...) {
    }
    return unspecifiedOrigin;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<OriginCode, const UndefinedOrigin*> origins_;
};

// The code of the static description `origin`, registered once at start-up: naming `registered`
// instantiates it, and its initialiser runs before main, so the hot paths that use the code pay
// nothing for the registration.
template <const UndefinedOrigin& origin>
struct RegisteredOrigin {
  static constexpr OriginCode code = codeOf(origin);
  static inline const bool registered = OriginRegistry::instance().add(code, &origin);
};
template <const UndefinedOrigin& origin>
TOLVANE_INLINE constexpr OriginCode originCode() noexcept {
  [[maybe_unused]] constexpr const bool* registration = &RegisteredOrigin<origin>::registered;
  return RegisteredOrigin<origin>::code;
}

inline std::string describeOrigin(const UndefinedOrigin& o) {
  const std::string field = text(o.field), part = text(o.part), where = text(o.where), cause = text(o.cause);
  if (o.hi < 0 && cause.empty()) return "the value is undefined";
  std::string s = !field.empty() ? field : !part.empty() ? part : "it";
  if (!field.empty() && !part.empty()) s += ", " + part + ",";
  if (o.hi >= 0) {
    s += " was decoded from ";
    s += o.hi == o.lo ? "bit " + std::to_string(o.hi) : "bits " + std::to_string(o.hi) + ".." + std::to_string(o.lo);
    if (!where.empty()) s += " of " + where;
  }
  s += !cause.empty() ? ", " + cause : std::string(", which held unknown bits");
  return s;
}

// Cold path: builds the message and throws. `width` < 0 leaves the type's width out. Out of line,
// so that every check of a value stays a test and a branch where it is inlined.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwUndefined(const char* what, const char* type, long width,
                                                                  OriginCode code) {
  std::string msg = std::string("reading ") + what + " of an undefined " + type;
  if (width >= 0) msg += "<" + std::to_string(width) + ">";
  msg += ": " + describeOrigin(OriginRegistry::instance().find(code));
  throw UndefinedValue(msg);
}

}  // namespace detail

// The tag that builds an undefined value: `Signed<6> x = sized::undefinedValue;`.
struct UndefinedValueTag {
  detail::OriginCode code = detail::unspecifiedCode;
};
inline constexpr UndefinedValueTag undefinedValue{};

// Returns the tag for an undefined value that came from `origin`, a static object that outlives
// every value built from the tag.
[[nodiscard]] constexpr UndefinedValueTag undefinedFrom(const UndefinedOrigin& origin) noexcept {
  const detail::OriginCode code = detail::codeOf(origin);
  if (!std::is_constant_evaluated()) detail::OriginRegistry::instance().add(code, &origin);
  return {code};
}

// The tag for an undefined value that came from the static description `origin`, without the
// hashing and registering of undefinedFrom at run time.
template <const UndefinedOrigin& origin>
inline constexpr UndefinedValueTag undefinedFromStatic{detail::originCode<origin>()};

// The base of every lifted type: defined, or undefined with the code of its origin.
class Definedness {
 public:
  // Returns true when `v` is the undefined value.
  TOLVANE_INLINE friend constexpr bool isUndefined(const Definedness& v) noexcept { return v.undefined_; }

  // Returns where an undefined value came from: the unspecified origin when it was built from
  // `undefinedValue`, or when its code stands for more than one description.
  friend const UndefinedOrigin& undefinedOrigin(const Definedness& v) noexcept {
    return detail::OriginRegistry::instance().find(v.code_);
  }

 protected:
  constexpr Definedness() noexcept = default;
  TOLVANE_INLINE constexpr explicit Definedness(UndefinedValueTag tag) noexcept : code_(tag.code), undefined_(true) {}
  // Undefined, from `tag`, when `undefined`; else defined. For decoders that compute the flag from
  // the bits rather than branch on it.
  TOLVANE_INLINE constexpr Definedness(bool undefined, UndefinedValueTag tag) noexcept
      : code_(static_cast<detail::OriginCode>(tag.code & (0u - static_cast<unsigned>(undefined)))),
        undefined_(undefined) {}

  // Makes this undefined, of no particular origin, when `undefined` is set; else leaves it as it
  // is. By masks, for the builders that take a flag.
  TOLVANE_INLINE constexpr void undefineIf(bool undefined) noexcept {
    const auto all = static_cast<detail::OriginCode>(0u - static_cast<unsigned>(undefined));
    code_ = static_cast<detail::OriginCode>((code_ & ~all) | (detail::unspecifiedCode & all));
    undefined_ = undefined_ || undefined;
  }

  // Throws UndefinedValue, saying that `what` of a `type<width>` was read, when this is undefined.
  TOLVANE_INLINE constexpr void require(const char* what, const char* type, long width = -1) const {
    if (undefined_) [[unlikely]]
      detail::throwUndefined(what, type, width, code_);
  }

  template <class T>
  friend constexpr T relabeledWith(T v, UndefinedValueTag tag) noexcept;

 private:
  // The flag beside the code rather than `code_ != 0`: decoders compute the flag from the bits, and
  // a reader that only tests it then needs nothing of the code, which the compiler drops.
  detail::OriginCode code_ = detail::definedCode;
  bool undefined_ = false;
};

// A type built on the undefined-value machinery.
template <class T>
concept Liftable = std::derived_from<T, Definedness>;

// Returns `v`, and when it is undefined, with the origin of `tag`.
template <class T>
[[nodiscard]] TOLVANE_INLINE constexpr T relabeledWith(T v, UndefinedValueTag tag) noexcept {
  static_assert(Liftable<T>, "relabeled: the type has no undefined value");
  Definedness& d = v;
  d.code_ = d.undefined_ ? tag.code : detail::definedCode;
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
