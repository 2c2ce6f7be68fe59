// SPDX-License-Identifier: MIT
#pragma once
// The text of what the declaring macros name: static NUL-terminated texts built in constant
// evaluation, and the items of a comma-separated list of names.

#include <cstddef>
#include <string_view>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized::detail {

// A text of static storage, NUL-terminated, built in constant evaluation.
template <std::size_t length>
struct FixedText {
  char text[length + 1]{};
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {text, length}; }
};

template <std::size_t length, class... Parts>
constexpr FixedText<length> joinTexts(const Parts&... parts) noexcept {
  FixedText<length> t{};
  std::size_t k = 0;
  for (const std::string_view part : {std::string_view(parts)...})
    for (const char c : part) t.text[k++] = c;
  return t;
}

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True for a character of a member's name as the declaring macros spell it, an identifier: ASCII
// letters, `_` and `$`, the bytes of a UTF-8 character (which a compiler spells a universal
// character name of an identifier in), and, after the first, digits.
constexpr bool isNameCharacter(char c, bool first) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80 || (!first && c >= '0' && c <= '9');
}

// Item k of a comma-separated list, without the blanks around it.
constexpr std::string_view listItem(std::string_view list, std::size_t k) noexcept {
  for (; k > 0; --k) {
    const std::size_t comma = list.find(',');
    list.remove_prefix((comma < list.size() ? comma : list.size() - 1) + 1);
  }
  list = list.substr(0, list.find(','));
  while (!list.empty() && isBlank(list.front())) list.remove_prefix(1);
  while (!list.empty() && isBlank(list.back())) list.remove_suffix(1);
  return list;
}

constexpr std::size_t listSize(std::string_view list) noexcept {
  std::size_t n = 1;
  for (const char c : list) n += c == ',' ? 1 : 0;
  return n;
}
}  // namespace sized::detail

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
