// SPDX-License-Identifier: MIT
// Text joined from pieces, for messages and generated sources.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sized::detail {

// Returns the pieces one after the other. Every message and generated line is built this way rather
// than as `"literal" + std::to_string(...)`: g++ 12 at -O3 takes a literal prefixed to a temporary
// string for an overlapping copy (-Wrestrict, a false positive), and -Werror builds stop there.
[[nodiscard]] inline std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

// Returns `text` in double quotes, printable whatever it holds: a quote, a backslash and every
// byte outside printable ASCII escaped (\x1b), and only the first `limit` bytes of a longer text,
// with its length after.
[[nodiscard]] inline std::string quotedText(std::string_view text, std::size_t limit = 64) {
  std::string q = "\"";
  for (const char c : text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (byte < ' ' || byte > '~') {
      constexpr std::string_view hex = "0123456789abcdef";
      q += "\\x";
      q += hex[byte >> 4];
      q += hex[byte & 0xFu];
    } else {
      q += c;
    }
  }
  q += text.size() <= limit ? std::string("\"") : joined({"...\" (", std::to_string(text.size()), " bytes)"});
  return q;
}

}  // namespace sized::detail
