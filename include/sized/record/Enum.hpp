// SPDX-License-Identifier: MIT
#pragma once
// Enumerations packed in n bits: the storage and the declaration TOLVANE_ENUM makes, the
// enumerators' names and codes, sized::Enum<E> with its packed form and its hash.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Packing.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Words.hpp>
#include <sized/record/Names.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>  // declares std::hash, all the specialisation below needs
#include <type_traits>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

template <std::size_t bits>
using EnumStorage = std::conditional_t<
    bits <= 8, std::uint8_t,
    std::conditional_t<bits <= 16, std::uint16_t, std::conditional_t<bits <= 32, std::uint32_t, std::uint64_t>>>;

// What TOLVANE_ENUM makes: the enumerators' text, `Name, a, b = 4, c`, and the width.
template <class E, std::size_t bits>
struct EnumDeclaration {
  static_assert(bits >= 1 && bits <= 64, "TOLVANE_ENUM: an enumeration is packed in 1 to 64 bits");
  static constexpr std::size_t width = bits;
  std::string_view list;
};

// The integer literal `text` (decimal, 0x hexadecimal, 0b binary, ' separators, u/l suffixes), or
// nothing when it is none.
constexpr std::optional<std::uint64_t> integerLiteral(std::string_view text) noexcept {
  std::uint64_t radix = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    radix = 16;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    radix = 2;
    text.remove_prefix(2);
  }
  while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
    text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : text) {
    if (c == '\'') continue;
    const std::uint64_t d = c >= '0' && c <= '9'   ? static_cast<std::uint64_t>(c - '0')
                            : c >= 'a' && c <= 'f' ? static_cast<std::uint64_t>(c - 'a' + 10)
                            : c >= 'A' && c <= 'F' ? static_cast<std::uint64_t>(c - 'A' + 10)
                                                   : 99;
    if (d >= radix || v > (~std::uint64_t{0} - d) / radix) return std::nullopt;
    v = v * radix + d;
  }
  return v;
}

template <class E>
concept HasEnumDeclaration = std::is_enum_v<E> && requires(E e) { tolvaneEnumOf(e); };

// The enumerators of E: their names and codes, in declaration order.
template <HasEnumDeclaration E>
struct EnumInfo {
  static constexpr auto declaration = tolvaneEnumOf(E{});
  static constexpr std::size_t width = decltype(declaration)::width;
  static constexpr std::string_view type = listItem(declaration.list, 0);
  static constexpr std::size_t count = listSize(declaration.list) - 1;

  static constexpr std::string_view nameOf(std::size_t k) noexcept {
    const std::string_view item = listItem(declaration.list, k + 1);
    std::string_view name = item.substr(0, item.find('='));
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    return name;
  }
  static constexpr std::array<std::string_view, count> names = [] {
    std::array<std::string_view, count> a{};
    for (std::size_t k = 0; k < count; ++k) a[k] = nameOf(k);
    return a;
  }();
  // Each enumerator's code, 0 for one whose value is not a literal (rejected below).
  static constexpr std::array<std::uint64_t, count> codes = [] {
    std::array<std::uint64_t, count> a{};
    std::uint64_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view item = listItem(declaration.list, k + 1);
      if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
        std::string_view literal = item.substr(eq + 1);
        while (!literal.empty() && isBlank(literal.front())) literal.remove_prefix(1);
        next = integerLiteral(literal).value_or(0);
      }
      a[k] = next++;
    }
    return a;
  }();
  static constexpr bool literalsOnly = [] {
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view item = listItem(declaration.list, k + 1);
      if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
        std::string_view literal = item.substr(eq + 1);
        while (!literal.empty() && isBlank(literal.front())) literal.remove_prefix(1);
        if (!integerLiteral(literal)) return false;
      }
    }
    return true;
  }();
  static constexpr bool distinctFitting = [] {
    for (std::size_t k = 0; k < count; ++k) {
      if (width < 64 && codes[k] >> width != 0) return false;
      for (std::size_t j = 0; j < k; ++j)
        if (codes[j] == codes[k]) return false;
    }
    return true;
  }();
  static_assert(literalsOnly, "TOLVANE_ENUM: an enumerator's value must be an integer literal");
  static_assert(distinctFitting, "TOLVANE_ENUM: every enumerator needs a code of its own that fits in the bits");

  // True when `code` is an enumerator's. Up to 8 bits by a table, wider by a search.
  static constexpr std::size_t tableBits = width <= 8 ? std::size_t{1} << width : 0;
  static constexpr std::array<bool, tableBits> table = [] {
    std::array<bool, tableBits> t{};
    for (const std::uint64_t c : codes) t[c] = true;
    return t;
  }();
  TOLVANE_INLINE static constexpr bool namesAnEnumerator(std::uint64_t code) noexcept {
    if constexpr (tableBits > 0) {
      return table[code];
    } else {
      for (const std::uint64_t c : codes)
        if (c == code) return true;
      return false;
    }
  }

  static constexpr std::string_view nameOfCode(std::uint64_t code) noexcept {
    for (std::size_t k = 0; k < count; ++k)
      if (codes[k] == code) return names[k];
    return {};
  }
};

template <HasEnumDeclaration E>
constexpr std::string_view enumeratorName(E e) noexcept {
  return EnumInfo<E>::nameOfCode(static_cast<std::uint64_t>(e));
}

inline constexpr char badCodeCause[] = "which held a code that names no enumerator";

template <class Site, std::size_t hi>
inline constexpr UndefinedOrigin badCodeOriginAt{
    Site::field, Site::part, Site::where, static_cast<int>(Site::offset + hi), static_cast<int>(Site::offset),
    badCodeCause};

}  // namespace detail

// An enumeration declared with TOLVANE_ENUM, lifted: an enumerator, or undefined. Decoded from
// bits, it is undefined for unknown bits and for a code that names no enumerator, and says which
// when read.
template <class E>
class Enum : public Definedness {
  static_assert(detail::HasEnumDeclaration<E>, "Enum<E>: E must be an enumeration declared with TOLVANE_ENUM");
  using Info = detail::EnumInfo<E>;

 public:
  static constexpr std::size_t width = Info::width;
  using Enumeration = E;

  // The first enumerator declared.
  constexpr Enum() noexcept = default;
  TOLVANE_INLINE constexpr Enum(E e) noexcept : value_(e) {}
  TOLVANE_INLINE constexpr Enum(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the enumerator. Throws UndefinedValue when undefined, saying whether the bits were
  // unknown or their code named no enumerator.
  [[nodiscard]] TOLVANE_INLINE constexpr E value() const {
    if (isUndefined(*this)) [[unlikely]]
      throwUndefined();
    return value_;
  }
  // Returns the enumerator, or `fallback` when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr E valueOr(E fallback) const noexcept {
    return isUndefined(*this) ? fallback : value_;
  }

  // Undefined equals undefined; defined values compare their enumerators.
  TOLVANE_INLINE friend constexpr bool operator==(const Enum& a, const Enum& b) noexcept {
    return isUndefined(a) == isUndefined(b) && (isUndefined(a) || a.value_ == b.value_);
  }

  // Prints the enumerator's name, or `undefined`.
  friend std::ostream& operator<<(std::ostream& os, const Enum& e) {
    if (isUndefined(e)) return os << "undefined";
    return os << detail::enumeratorName(e.value_);
  }

 private:
  friend struct BitPack<Enum>;

  TOLVANE_INLINE constexpr Enum(E e, bool undefined, std::uint64_t code, std::uint64_t unknown,
                                UndefinedValueTag from) noexcept
      : Definedness(undefined, from), value_(e), code_(code), unknown_(unknown), decoded_(true) {}

  [[noreturn, gnu::cold, gnu::noinline]] void throwUndefined() const {
    std::string msg = detail::joined({"reading the enumerator of an undefined Enum<", Info::type,
                                      ">: ", detail::describeOrigin(undefinedOrigin(*this))});
    if (decoded_ && unknown_ != 0)
      msg += detail::joined({" (", toString(detail::BitsAccess::make<width>({code_}, {unknown_})), ")"});
    else if (decoded_)
      msg += detail::joined({" (code ", std::to_string(code_), ")"});
    throw UndefinedValue(msg);
  }

  E value_ = static_cast<E>(Info::codes[0]);
  // What the bits held when decoded, for the message.
  std::uint64_t code_ = 0;
  std::uint64_t unknown_ = 0;
  bool decoded_ = false;
};

// An enumerator packs as its code; the undefined value as unknown bits.
template <class E>
struct BitPack<Enum<E>> {
  static constexpr std::size_t width = Enum<E>::width;
  using Info = detail::EnumInfo<E>;

  TOLVANE_INLINE static constexpr BitVector<width> pack(const Enum<E>& e) noexcept {
    const detail::Word undefined = detail::Word{0} - detail::Word{isUndefined(e)};
    return detail::BitsAccess::make<width>({static_cast<detail::Word>(e.value_) & ~undefined},
                                           {undefined & detail::lowMask<width>});
  }

  template <class Site>
  TOLVANE_INLINE static constexpr Enum<E> unpackAt(const BitVector<width>& bits) noexcept {
    const detail::Word code = detail::BitsAccess::value(bits)[0];
    const detail::Word unknown = detail::BitsAccess::unknown(bits)[0] |
                                 ((detail::Word{0} - detail::Word{isUndefined(bits)}) & detail::lowMask<width>);
    const bool known = unknown == 0;
    const bool named = known && Info::namesAnEnumerator(code);
    return Enum<E>(named ? static_cast<E>(code) : static_cast<E>(Info::codes[0]), !named, code, unknown,
                   known ? undefinedFromStatic<detail::badCodeOriginAt<Site, width - 1>>
                         : undefinedFromStatic<originAt<Site, width - 1, 0>>);
  }
  TOLVANE_INLINE static constexpr Enum<E> unpack(const BitVector<width>& bits) noexcept {
    return unpackAt<NoSite>(bits);
  }
};

}  // namespace sized

template <class E>
struct std::hash<sized::Enum<E>> {
  std::size_t operator()(const sized::Enum<E>& e) const noexcept {
    if (isUndefined(e)) return static_cast<std::size_t>(sized::detail::undefinedHash);
    return static_cast<std::size_t>(
        sized::detail::hashMix(sized::Enum<E>::width, static_cast<std::uint64_t>(e.value())));
  }
};

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
