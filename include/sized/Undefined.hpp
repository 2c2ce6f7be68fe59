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

#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sized {

// Thrown when the content of an undefined value is read. The message says what was read and, for a
// value decoded from unknown bits, which bits they were.
class UndefinedValue : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A description of where an undefined value came from. Undefined values name one by its code; the
// registry keeps a static one by address and a copy of any other. An empty text is absent. (A null
// text reads as empty at run time; in a constant expression write "", since g++ with its
// null-pointer sanitizer cannot test a pointer there.)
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

// An origin's code: 0 is a defined value, 1 an undefined one of no particular origin. The codes
// below firstRuntimeCode name descriptions fixed at compile time, by a hash of their content, so
// that a constant expression computes them; those from firstRuntimeCode up name descriptions
// registered at run time, numbered in the order they first come, so that they never take a fixed
// description's code nor each other's. The registry below maps codes back to descriptions.
using OriginCode = std::uint16_t;
inline constexpr OriginCode definedCode = 0;
inline constexpr OriginCode unspecifiedCode = 1;
inline constexpr OriginCode firstRuntimeCode = 0x8000;
inline constexpr std::size_t runtimeCodes = 0x10000 - firstRuntimeCode;

constexpr std::uint32_t mixByte(std::uint32_t h, unsigned byte) noexcept { return (h ^ (byte & 0xFFu)) * 16777619u; }
// Null reads as "" at run time. In a constant expression the pointer is never tested: g++ with
// its null-pointer sanitizer takes no comparison of an object's address there for constant.
constexpr const char* text(const char* t) noexcept { return !std::is_constant_evaluated() && t == nullptr ? "" : t; }

constexpr std::uint32_t mixText(std::uint32_t h, std::string_view t) noexcept {
  for (const char c : t) h = mixByte(h, static_cast<unsigned char>(c));
  return mixByte(h, 0);
}
constexpr std::uint32_t mixInt(std::uint32_t h, int v) noexcept {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) h = mixByte(h, u >> shift);
  return h;
}

// Returns an FNV-1a hash of the description made of `texts` (field, part, where, cause) and hi..lo.
constexpr std::uint32_t hashOf(const std::array<std::string_view, 4>& texts, int hi, int lo) noexcept {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < 3; ++i) h = mixText(h, texts.at(i));
  h = mixInt(h, hi);
  h = mixInt(h, lo);
  return mixText(h, texts[3]);
}

constexpr std::array<std::string_view, 4> textsOf(const UndefinedOrigin& o) noexcept {
  return {text(o.field), text(o.part), text(o.where), text(o.cause)};
}

// Returns the code of the fixed description `o`: its hash folded to 16 bits, into the codes from 2
// up to firstRuntimeCode.
constexpr OriginCode codeOf(const UndefinedOrigin& o) noexcept {
  const std::uint32_t h = hashOf(textsOf(o), o.hi, o.lo);
  const std::uint32_t folded = (h >> 16) ^ (h & 0xFFFFu);
  return static_cast<OriginCode>(2 + folded % (firstRuntimeCode - 2u));
}

constexpr bool sameOrigin(const UndefinedOrigin& a, const UndefinedOrigin& b) noexcept {
  return textsOf(a) == textsOf(b) && a.hi == b.hi && a.lo == b.lo;
}

// The descriptions by code. A fixed description is a static object and is kept by address; one
// registered at run time may be freed after its values are made, so the registry keeps a copy of
// it, each text cut to textLimit bytes: at most runtimeCodes copies, so memory stays bounded
// whatever is registered. Two different fixed descriptions with one code (a collision) make that
// code name neither: its failures then say less, never something wrong.
//
// The registry is never destroyed, so that values made or described during static destruction and
// in atexit handlers find it. Registering takes a lock; decoding never registers.
class OriginRegistry {
 public:
  static constexpr std::size_t textLimit = 128;

  static OriginRegistry& instance() noexcept {
    // Built into static storage and never destroyed, on purpose: nothing owns it.
    alignas(OriginRegistry) static std::array<std::byte, sizeof(OriginRegistry)> storage;
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory,cppcoreguidelines-avoid-non-const-global-variables)
    static OriginRegistry* const registry = ::new (static_cast<void*>(storage.data())) OriginRegistry;
    return *registry;
  }

  // Records the static description `origin` under its code. Returns true, for the initialiser that
  // calls it.
  bool addFixed(OriginCode code, const UndefinedOrigin& origin) noexcept {
    try {
      const std::lock_guard lock(mutex_);
      const auto [it, added] = fixed_.try_emplace(code, &origin);
      if (!added && it->second != nullptr && it->second != &origin && !sameOrigin(*it->second, origin))
        it->second = nullptr;
    } catch (...) {
      // Out of memory or no lock: the failures of this code will say less.
    }
    return true;
  }

  // Returns the code of the description `origin`, copied: the code of an equal copy made before,
  // else the next free one; the unspecified code once every code is taken.
  OriginCode addCopy(const UndefinedOrigin& origin) noexcept {
    try {
      const Bounded bounded(origin);
      const std::uint32_t h = hashOf(bounded.texts, origin.hi, origin.lo);
      const std::lock_guard lock(mutex_);
      const auto [first, last] = byHash_.equal_range(h);
      for (auto it = first; it != last; ++it)
        if (byCode_[it->second]->matches(bounded, origin)) return code(it->second);
      if (byCode_.size() == runtimeCodes) return unspecifiedCode;
      const Copy& copy = copies_.emplace_back(bounded, origin);
      try {
        byCode_.push_back(&copy);
      } catch (...) {
        copies_.pop_back();
        throw;
      }
      // Should this throw, the copy is found by its code only: an equal description gets another.
      byHash_.emplace(h, byCode_.size() - 1);
      return code(byCode_.size() - 1);
    } catch (...) {
      return unspecifiedCode;  // out of memory or no lock: the value is of no particular origin
    }
  }

  // The description of `code`, or the unspecified one when there is none or a collision.
  const UndefinedOrigin& find(OriginCode code) noexcept {
    try {
      const std::lock_guard lock(mutex_);
      if (code >= firstRuntimeCode) {
        if (const std::size_t i = code - firstRuntimeCode; i < byCode_.size()) return byCode_[i]->origin;
      } else if (const auto it = fixed_.find(code); it != fixed_.end() && it->second != nullptr) {
        return *it->second;
      }
    } catch (...) {
    }
    return unspecifiedOrigin;
  }

 private:
  // A description's texts cut to textLimit bytes, and which of them were cut.
  struct Bounded {
    explicit Bounded(const UndefinedOrigin& o) noexcept : texts(textsOf(o)) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        cut.at(i) = texts.at(i).size() > textLimit;
        texts.at(i) = texts.at(i).substr(0, textLimit);
      }
    }
    std::array<std::string_view, 4> texts;
    std::array<bool, 4> cut{};
  };

  // The registry's own copy of a description, each cut text ending in "...".
  struct Copy {
    Copy(const Bounded& b, const UndefinedOrigin& o) : cut(b.cut) {
      for (std::size_t i = 0; i < texts.size(); ++i)
        texts.at(i) = std::string(b.texts.at(i)) + (cut.at(i) ? "..." : "");
      origin = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), o.hi, o.lo, texts[3].c_str()};
    }
    Copy(const Copy&) = delete;  // `origin` points into `texts`
    Copy& operator=(const Copy&) = delete;
    Copy(Copy&&) = delete;
    Copy& operator=(Copy&&) = delete;
    ~Copy() = default;

    // True when this is the copy of `b` with bits o.hi..o.lo.
    [[nodiscard]] bool matches(const Bounded& b, const UndefinedOrigin& o) const noexcept {
      if (cut != b.cut || origin.hi != o.hi || origin.lo != o.lo) return false;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view kept(texts.at(i));
        if (kept.substr(0, kept.size() - (cut.at(i) ? 3 : 0)) != b.texts.at(i)) return false;
      }
      return true;
    }

    std::array<std::string, 4> texts;
    std::array<bool, 4> cut;
    UndefinedOrigin origin;
  };

  static OriginCode code(std::size_t copy) noexcept { return static_cast<OriginCode>(firstRuntimeCode + copy); }

  OriginRegistry() noexcept = default;

  std::mutex mutex_;
  std::unordered_map<OriginCode, const UndefinedOrigin*> fixed_;  // null after a collision
  // The copies, in a list since their addresses are handed out; copy i has code firstRuntimeCode + i.
  // (No unique_ptr: <memory> would declare POSIX read and write in every includer's global scope.)
  std::list<Copy> copies_;
  std::vector<const Copy*> byCode_;
  std::unordered_multimap<std::uint32_t, std::size_t> byHash_;  // a copy's hash: its index
};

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

// Cold path: builds the message and throws. `width` < 0 leaves the type's width out; `advice`
// follows the origin. Out of line, so that every check of a value stays a test and a branch where
// it is inlined.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwUndefined(const char* what, const char* type, long width,
                                                                  OriginCode code, const char* advice = "") {
  std::string msg = std::string("reading ") + what + " of an undefined " + type;
  if (width >= 0) msg += "<" + std::to_string(width) + ">";
  msg += ": " + describeOrigin(OriginRegistry::instance().find(code)) + advice;
  throw UndefinedValue(msg);
}

// A flag as a lifted value stores it. g++ copies a bool member of a copied aggregate as a whole
// byte (a bool may hold only 0 or 1, but the copy keeps whatever the byte holds), and a later read
// of that member as a bool is then not matched to the store: the flags of a decoded record stayed
// in memory, stored and loaded again. A byte is copied and read as one type. It only ever holds a
// bool's own representation, put there by storedFlag, so flagOf reads it back as that bool, with
// no test. clang copies and reads a bool member as it is, and is given the bool.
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
    return detail::OriginRegistry::instance().find(v.code_);
  }

 protected:
  constexpr Definedness() noexcept = default;
  TOLVANE_INLINE constexpr explicit Definedness(UndefinedValueTag tag) noexcept
      : code_(tag.code), undefined_(detail::storedFlag(true)) {}
  // Undefined, from `tag`, when `undefined`; else defined. For decoders that compute the flag from
  // the bits rather than branch on it.
  TOLVANE_INLINE constexpr Definedness(bool undefined, UndefinedValueTag tag) noexcept
      : code_(static_cast<detail::OriginCode>(tag.code & (0u - static_cast<unsigned>(undefined)))),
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
  // a reader that only tests it then needs nothing of the code, which the compiler drops.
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
  d.code_ = detail::flagOf(d.undefined_) ? tag.code : detail::definedCode;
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
