// SPDX-License-Identifier: MIT
#pragma once
// The `_bv` literals, in sized::literals: `"8'b1010_xxxx"_bv` spells a vector whose width comes
// from the text, and a text that spells no vector does not compile.

#include <sized/BitVector.hpp>
#include <sized/Parse.hpp>

#include <array>
#include <cstddef>
#include <string_view>

// The literal's compile-time checks are one macro over the table of text errors; its characters are read by index.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

// The characters of a string literal, as a template argument.
template <std::size_t size>
struct LiteralText {
  std::array<char, size> chars{};
  // Implicit: the literal operator builds one from the literal.
  consteval LiteralText(const char (&text)[size]) {
    for (std::size_t i = 0; i < size; ++i) chars[i] = text[i];
  }
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {chars.data(), size - 1}; }
};

// Stops the build at a literal that is not a vector, with the reason; the position of the
// offending character is the template's second argument.
template <TextError error, std::size_t position>
constexpr bool literalSpellsAVector() {
#define TOLVANE_DETAIL_LITERAL_CHECK(name, sentence, detail) static_assert(error != TextError::name, "_bv: " sentence);
  TOLVANE_DETAIL_TEXT_ERRORS(TOLVANE_DETAIL_LITERAL_CHECK)
#undef TOLVANE_DETAIL_LITERAL_CHECK
  return error == TextError::none;
}

// Returns the number of digits in `text`: its characters but the separators.
constexpr std::size_t digitCount(std::string_view text) noexcept {
  std::size_t count = 0;
  for (const char c : text) count += c == '_' ? 0 : 1;
  return count;
}

// The widest vector a literal may spell.
inline constexpr std::size_t literalWidthLimit = std::size_t{1} << 16;

}  // namespace detail

namespace literals {

// Returns the vector the text spells, of the width its prefix gives, or, without one, of one bit
// per digit: "8'b1010_xxxx"_bv, "49'h1_d580_0000_0fff"_bv, "8'd165"_bv, "10x1"_bv (4 bits). A text
// that spells no vector does not compile.
template <detail::LiteralText text>
consteval auto operator""_bv() {
  constexpr std::string_view spelling = text.view();
  static_assert(spelling != "undefined",
                "_bv: a literal spells bits; the undefined vector is BitVector<n>(undefinedValue)");
  constexpr detail::TextPrefix prefix = detail::readPrefix(spelling);
  constexpr std::size_t width = prefix.hasWidth ? prefix.width : detail::digitCount(spelling);
  static_assert(width <= detail::literalWidthLimit, "_bv: a literal is at most 65536 bits wide");
  constexpr std::size_t n = width <= detail::literalWidthLimit ? width : 0;
  constexpr detail::TextScan<n> scan = detail::scanText<n>(spelling);
  [[maybe_unused]] constexpr bool spelled = detail::literalSpellsAVector<scan.fault.error, scan.fault.position>();
  return detail::BitsAccess::make<n>(scan.value, scan.unknown);
}

}  // namespace literals

}  // namespace sized
// NOLINTEND(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-constant-array-index)
