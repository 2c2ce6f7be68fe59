// SPDX-License-Identifier: MIT
// Pieces of error messages: text made printable and quoted, cut around a position when long, and
// numbers in hexadecimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sized::detail {

// Returns `text` fit for an error message: a control or non-ASCII byte as \xHH, since a NUL would
// end what() early.
inline std::string printable(std::string_view text) {
  std::string s;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      s += c;
    } else {
      constexpr std::string_view hex = "0123456789abcdef";
      s += {'\\', 'x', hex[u >> 4], hex[u & 15]};
    }
  }
  return s;
}

// Returns `text` in double quotes, made printable, with a `"` or `\` in it escaped by a `\`; of a
// long text only the characters within `reach` of position `around`, `...` standing inside the
// quotes for what is left out on either side. Every character by default; the first 64 with
// `quoted(text, 63)`.
inline std::string quoted(std::string_view text, std::size_t reach = std::string_view::npos, std::size_t around = 0) {
  if (around > text.size()) around = text.size();
  const std::size_t from = around > reach ? around - reach : 0;
  const std::size_t to = text.size() - around > reach ? around + reach + 1 : text.size();
  std::string s = from > 0 ? "\"..." : "\"";
  for (std::size_t i = from; i < to; ++i) {
    if (text[i] == '"' || text[i] == '\\') s += '\\';
    s += printable(text.substr(i, 1));
  }
  s += to < text.size() ? "...\"" : "\"";
  return s;
}

// Returns `text` described for an error message about position `pos`: its length and the text,
// quoted and made printable; beyond 64 characters only the 24 on either side of `pos`, with `...`
// for what is left out. So a message stays short whatever the input.
inline std::string excerpt(std::string_view text, std::size_t pos) {
  std::string s = "the " + std::to_string(text.size()) + "-character text ";
  s += quoted(text, text.size() > 64 ? 24 : std::string_view::npos, pos);
  return s;
}

// Returns `w` in hexadecimal with a 0x prefix, for messages.
inline std::string hexOf(std::uint64_t w) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), hex[w % 16]);
    w /= 16;
  } while (w != 0);
  return "0x" + digits;
}

}  // namespace sized::detail
