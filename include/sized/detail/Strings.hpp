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

}  // namespace sized::detail
