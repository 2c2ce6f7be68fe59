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

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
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

// What TOLVANE_ENUM makes: the enumerators' text, `Name, a, b = 4, c`, the width, and each
// enumerator's code as the compiler gave it, in declaration order.
template <class E, std::size_t bits, std::size_t n>
struct EnumDeclaration {
  static_assert(bits >= 1 && bits <= 64, "TOLVANE_ENUM: an enumeration is packed in 1 to 64 bits");
  static constexpr std::size_t width = bits;
  static constexpr std::size_t count = n;
  std::string_view list;
  std::array<std::uint64_t, n> codes;
};

template <class E, std::size_t bits, std::size_t n>
constexpr EnumDeclaration<E, bits, n> enumDeclaration(std::string_view list, const std::uint64_t (&codes)[n]) noexcept {
  EnumDeclaration<E, bits, n> d{list, {}};
  for (std::size_t k = 0; k < n; ++k) d.codes[k] = codes[k];
  return d;
}

// `EnumCode{} << b = 4` is the code of the enumerator b: TOLVANE_ENUM writes each enumerator's
// text after `EnumCode{} <<`, which binds tighter than the `=` of an initializer, so that the
// compiler, not a reader of the text, computes the code, whatever the initializer (any literal, an
// expression, an earlier enumerator); the initializer is then assigned and ignored.
struct EnumCode {
  std::uint64_t code = 0;
  template <class S>
    requires std::is_enum_v<S>
  friend constexpr EnumCode operator<<(EnumCode /*start*/, S s) noexcept {
    return {static_cast<std::uint64_t>(s)};
  }
  // NOLINTBEGIN(misc-unconventional-assign-operator,cppcoreguidelines-c-copy-assignment-signature)
  template <class V>
  constexpr EnumCode operator=(const V& /*initializer*/) const noexcept {
    return *this;
  }
  // NOLINTEND(misc-unconventional-assign-operator,cppcoreguidelines-c-copy-assignment-signature)
};

// Item k of TOLVANE_ENUM's text, `Name, a, b = f(1, 2), c = ','`, without the blanks around it:
// split where the preprocessor splits the macro's arguments, at the commas outside parentheses
// and outside character and string literals (a quote after a letter or digit is a digit
// separator). Empty past the last item.
constexpr std::string_view enumerationItem(std::string_view list, std::size_t k) noexcept {
  const auto alnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  std::size_t depth = 0, start = 0;
  char quote = 0;
  for (std::size_t i = 0;; ++i) {
    const bool end = i >= list.size();
    const char c = end ? ',' : list[i];
    if (!end && quote != 0) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (!end && (c == '"' || (c == '\'' && !(i > 0 && alnum(list[i - 1]))))) {
      quote = c;
    } else if (!end && c == '(') {
      ++depth;
    } else if (!end && c == ')') {
      depth -= depth > 0 ? 1 : 0;
    } else if (c == ',' && (depth == 0 || end)) {
      if (k == 0) {
        std::string_view item = list.substr(start, std::min(i, list.size()) - start);
        while (!item.empty() && isBlank(item.front())) item.remove_prefix(1);
        while (!item.empty() && isBlank(item.back())) item.remove_suffix(1);
        return item;
      }
      --k;
      start = i + 1;
    }
    if (end) return {};
  }
}

template <class E>
concept HasEnumDeclaration = std::is_enum_v<E> && requires(E e) { decltype(tolvaneEnumOf(e))::declaration; };

// The enumerators of E: their names and codes, in declaration order.
template <HasEnumDeclaration E>
struct EnumInfo {
  static constexpr auto declaration = decltype(tolvaneEnumOf(E{}))::declaration;
  static constexpr std::size_t width = decltype(declaration)::width;
  static constexpr std::string_view type = enumerationItem(declaration.list, 0);
  static constexpr std::size_t count = decltype(declaration)::count;

  static constexpr std::string_view nameOf(std::size_t k) noexcept {
    const std::string_view item = enumerationItem(declaration.list, k + 1);
    std::string_view name = item.substr(0, item.find('='));
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    return name;
  }
  static constexpr std::array<std::string_view, count> names = [] {
    std::array<std::string_view, count> a{};
    for (std::size_t k = 0; k < count; ++k) a[k] = nameOf(k);
    return a;
  }();
  static constexpr std::array<std::uint64_t, count> codes = declaration.codes;
  static constexpr bool oneNameEach = [] {
    for (const std::string_view name : names)
      if (name.empty()) return false;
    return enumerationItem(declaration.list, count + 1).empty();
  }();
  static_assert(oneNameEach, "TOLVANE_ENUM: the enumerators' text does not read as one name per enumerator");
  static constexpr bool distinctFitting = [] {
    for (std::size_t k = 0; k < count; ++k) {
      if (codes[k] > lowMask<width>) return false;
      for (std::size_t j = 0; j < k; ++j)
        if (codes[j] == codes[k]) return false;
    }
    return true;
  }();
  static_assert(distinctFitting, "TOLVANE_ENUM: every enumerator needs a code of its own that fits in the bits");
  static constexpr bool noneNamedUndefined = [] {
    for (const std::string_view name : names)
      if (name == "undefined") return false;
    return true;
  }();
  static_assert(noneNamedUndefined,
                "TOLVANE_ENUM: no enumerator may be named undefined, which is the text of an undefined Enum");

  // True when `code`, any 64-bit number, is an enumerator's. Up to 8 bits by a table, wider by a
  // search.
  static constexpr std::size_t tableBits = width <= 8 ? std::size_t{1} << width : 0;
  static constexpr std::array<bool, tableBits> table = [] {
    std::array<bool, tableBits> t{};
    for (const std::uint64_t c : codes) t[c] = true;
    return t;
  }();
  TOLVANE_INLINE static constexpr bool namesAnEnumerator(std::uint64_t code) noexcept {
    if constexpr (tableBits > 0) {
      return code < tableBits && table[code];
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

// An Enum made from a value of E that is no enumerator: `static_cast<E>(200)`.
inline constexpr UndefinedOrigin unnamedValueOrigin{"the value", "", "",
                                                    -1,          -1, "made from a code that names no enumerator"};

template <class Site, std::size_t hi>
inline constexpr UndefinedOrigin badCodeOriginAt{
    Site::field, Site::part, Site::where, static_cast<int>(Site::offset + hi), static_cast<int>(Site::offset),
    badCodeCause};

}  // namespace detail

// An enumeration declared with TOLVANE_ENUM, lifted: an enumerator, or undefined. Decoded from
// bits, it is undefined for unknown bits and for a code that names no enumerator; made from a value
// of E that is no enumerator (a cast integer), it is undefined too. Read, it says which.
template <class E>
class Enum : public Definedness {
  static_assert(detail::HasEnumDeclaration<E>, "Enum<E>: E must be an enumeration declared with TOLVANE_ENUM");
  using Info = detail::EnumInfo<E>;

 public:
  static constexpr std::size_t width = Info::width;
  using Enumeration = E;

  // The first enumerator declared.
  constexpr Enum() noexcept = default;
  // The enumerator `e`; undefined when `e` is none, so that its code never reaches the bits.
  TOLVANE_INLINE constexpr Enum(E e) noexcept : Enum(e, !Info::namesAnEnumerator(static_cast<std::uint64_t>(e))) {}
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
  // The undefined value first, then the enumerators by their codes.
  friend constexpr std::strong_ordering operator<=>(const Enum& a, const Enum& b) noexcept {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(b) <=> isUndefined(a);
    return a.value_ <=> b.value_;
  }

  // Prints the enumerator's name, or `undefined`.
  friend std::ostream& operator<<(std::ostream& os, const Enum& e) {
    if (isUndefined(e)) return os << "undefined";
    return os << detail::enumeratorName(e.value_);
  }

 private:
  friend struct BitPack<Enum>;

  TOLVANE_INLINE constexpr Enum(E e, bool unnamed) noexcept
      : Enum(unnamed ? static_cast<E>(Info::codes[0]) : e, unnamed, static_cast<std::uint64_t>(e), 0,
             undefinedFromStatic<detail::unnamedValueOrigin>) {}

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
