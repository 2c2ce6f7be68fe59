// SPDX-License-Identifier: MIT
// Where undefined values come from: UndefinedOrigin, the description, the codes that name
// descriptions, and the registry that maps codes back to them, a store of fixed size that lives as
// long as the process.
#pragma once

#include <sized/detail/Hashing.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

// The registry is one fixed store for the process, its slots indexed by codes checked against its size, its copies
// owned by their slots.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-avoid-non-const-global-variables,cppcoreguidelines-owning-memory)

namespace sized {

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

// Null reads as "" at run time. In a constant expression the pointer is never tested: g++ with
// its null-pointer sanitizer takes no comparison of an object's address there for constant.
constexpr const char* text(const char* t) noexcept { return !std::is_constant_evaluated() && t == nullptr ? "" : t; }

// Returns a hash of the description made of `texts` (field, part, where, cause) and hi..lo.
constexpr std::uint64_t hashOf(const std::array<std::string_view, 4>& texts, int hi, int lo) noexcept {
  std::uint64_t h = 0;
  for (const std::string_view t : texts) h = hashMixText(h, t);
  return hashMix(h, (std::uint64_t{static_cast<std::uint32_t>(hi)} << 32) | static_cast<std::uint32_t>(lo));
}

constexpr std::array<std::string_view, 4> textsOf(const UndefinedOrigin& o) noexcept {
  return {text(o.field), text(o.part), text(o.where), text(o.cause)};
}

// Returns the code of the fixed description `o`: its hash folded into the codes from 2 up to
// firstRuntimeCode.
constexpr OriginCode codeOf(const UndefinedOrigin& o) noexcept {
  return static_cast<OriginCode>(2 + hashOf(textsOf(o), o.hi, o.lo) % (firstRuntimeCode - 2u));
}

constexpr bool sameOrigin(const UndefinedOrigin& a, const UndefinedOrigin& b) noexcept {
  return textsOf(a) == textsOf(b) && a.hi == b.hi && a.lo == b.lo;
}

// A lock that spins: registering is rare and short. On the compiler's atomic operations rather than
// std::atomic_flag, whose header declares POSIX read and write in every includer's global scope.
class SpinLock {
 public:
  void lock() noexcept {
    while (__atomic_test_and_set(&held_, __ATOMIC_ACQUIRE))
      while (__atomic_load_n(&held_, __ATOMIC_RELAXED)) {
      }
  }
  void unlock() noexcept { __atomic_clear(&held_, __ATOMIC_RELEASE); }

 private:
  bool held_ = false;
};

class Locked {
 public:
  explicit Locked(SpinLock& lock) noexcept : lock_(lock) { lock_.lock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  Locked(Locked&&) = delete;
  Locked& operator=(Locked&&) = delete;
  ~Locked() { lock_.unlock(); }

 private:
  SpinLock& lock_;
};

// The descriptions by code. A fixed description is a static object and is kept by address; one
// registered at run time may be freed after its values are made, so the registry keeps a copy of
// it, each text cut to textLimit bytes: at most runtimeCodes copies, so memory stays bounded
// whatever is registered. Two different fixed descriptions with one code (a collision) make that
// code name neither: its failures then say less, never something wrong.
//
// The registry is a constant-initialised object with no destructor to run, so that values made or
// described during static destruction and in atexit handlers find it. Registering takes a lock;
// decoding never registers.
class OriginRegistry {
 public:
  static constexpr std::size_t textLimit = 128;

  constexpr OriginRegistry() noexcept = default;

  static OriginRegistry& instance() noexcept;

  // Records the static description `origin` under its code. Returns true, for the initialiser that
  // calls it.
  bool addFixed(OriginCode code, const UndefinedOrigin& origin) noexcept {
    const Locked locked(lock_);
    const UndefinedOrigin*& kept = fixed_[code];
    if (kept == nullptr)
      kept = &origin;
    else if (kept != &origin && !sameOrigin(*kept, origin))
      kept = &unspecifiedOrigin;  // a collision
    return true;
  }

  // Returns the code of the description `origin`, copied: the code of an equal copy made before,
  // else the next free one; the unspecified code once every code is taken or when there is no memory
  // for the copy.
  OriginCode addCopy(const UndefinedOrigin& origin) noexcept {
    const Bounded bounded(origin);
    const std::uint64_t h = hashOf(bounded.texts, origin.hi, origin.lo);
    const Locked locked(lock_);
    std::uint16_t& head = heads_[h % heads_.size()];
    for (std::uint16_t i = head; i != 0; i = copies_[i - 1]->next)
      if (copies_[i - 1]->matches(bounded, origin)) return code(i - 1);
    if (count_ == runtimeCodes) return unspecifiedCode;
    Copy* const copy = new (std::nothrow) Copy(bounded, origin, head);
    if (copy == nullptr) return unspecifiedCode;
    copies_[count_] = copy;
    head = static_cast<std::uint16_t>(++count_);
    return code(count_ - 1);
  }

  // The description of `code`, or the unspecified one when there is none or a collision.
  const UndefinedOrigin& find(OriginCode code) noexcept {
    const Locked locked(lock_);
    if (code >= firstRuntimeCode) {
      if (const std::size_t i = code - firstRuntimeCode; i < count_) return copies_[i]->origin;
    } else if (fixed_[code] != nullptr) {
      return *fixed_[code];
    }
    return unspecifiedOrigin;
  }

 private:
  // A description's texts cut to textLimit bytes, and which of them were cut.
  struct Bounded {
    explicit Bounded(const UndefinedOrigin& o) noexcept : texts(textsOf(o)) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        cut[i] = texts[i].size() > textLimit;
        texts[i] = texts[i].substr(0, textLimit);
      }
    }
    std::array<std::string_view, 4> texts;
    std::array<bool, 4> cut{};
  };

  // The registry's own copy of a description, each cut text ending in "...", and the index + 1 of
  // the copy made before it whose hash falls in the same list (0 for none).
  struct Copy {
    Copy(const Bounded& b, const UndefinedOrigin& o, std::uint16_t next_) noexcept : cut(b.cut), next(next_) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        std::size_t size = 0;
        for (const char c : b.texts[i]) texts[i][size++] = c;
        if (cut[i])
          for (const char c : std::string_view("...")) texts[i][size++] = c;
        sizes[i] = size;
      }
      origin = {texts[0].data(), texts[1].data(), texts[2].data(), o.hi, o.lo, texts[3].data()};
    }

    // True when this is the copy of `b` with bits o.hi..o.lo.
    [[nodiscard]] bool matches(const Bounded& b, const UndefinedOrigin& o) const noexcept {
      if (cut != b.cut || origin.hi != o.hi || origin.lo != o.lo) return false;
      for (std::size_t i = 0; i < texts.size(); ++i)
        if (std::string_view(texts[i].data(), sizes[i] - (cut[i] ? 3 : 0)) != b.texts[i]) return false;
      return true;
    }

    std::array<std::array<char, textLimit + 4>, 4> texts{};  // NUL-terminated
    std::array<std::size_t, 4> sizes{};
    std::array<bool, 4> cut;
    std::uint16_t next;
    UndefinedOrigin origin;
  };

  static OriginCode code(std::size_t copy) noexcept { return static_cast<OriginCode>(firstRuntimeCode + copy); }

  SpinLock lock_;
  std::array<const UndefinedOrigin*, firstRuntimeCode> fixed_{};  // unspecifiedOrigin after a collision
  // The copies, copy i with code firstRuntimeCode + i; never freed, as the registry.
  std::array<Copy*, runtimeCodes> copies_{};
  std::size_t count_ = 0;
  // Index + 1 of the last copy made in each list of copies by hash, 0 for an empty list.
  std::array<std::uint16_t, 4096> heads_{};
};

// Constant-initialised: zeros in static storage, in use before any initialiser runs.
inline constinit OriginRegistry originRegistry{};

inline OriginRegistry& OriginRegistry::instance() noexcept { return originRegistry; }

}  // namespace detail

}  // namespace sized
// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-avoid-non-const-global-variables,cppcoreguidelines-owning-memory)
