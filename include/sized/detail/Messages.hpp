// SPDX-License-Identifier: MIT
// Pieces of error messages: text made printable and quoted, cut around a position when long, and
// numbers in hexadecimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A message is written into a fixed buffer at an index checked against its capacity.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-pro-bounds-pointer-arithmetic)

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

// Returns the first `limit` characters of `text` quoted as `quoted` does, and the text's length
// after them when it is longer: `"abc..." (1048576 bytes)`.
inline std::string quotedStart(std::string_view text, std::size_t limit = 64) {
  std::string s = quoted(text, limit == 0 ? 0 : limit - 1);
  if (text.size() > limit) {
    s += " (";
    s += std::to_string(text.size());
    s += " bytes)";
  }
  return s;
}

// Returns the character at `pos` of `text` for a message, quoted ('x', made printable), or "end
// of text" past its end.
inline std::string characterAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return "end of text";
  std::string s = "'";
  s += printable(text.substr(pos, 1));
  s += '\'';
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

// A message built in a buffer of fixed size, cut at its capacity: for the cold paths that the base
// headers' inlined checks call, so that every includer compiles no std::string code for them.
class Message {
 public:
  static constexpr std::size_t capacity = 2047;

  Message& operator+=(std::string_view text) noexcept {
    for (const char c : text) *this += c;
    return *this;
  }
  Message& operator+=(char c) noexcept {
    if (size_ < capacity) chars_[size_++] = c;
    return *this;
  }
  // The text, NUL-terminated.
  [[nodiscard]] const char* c_str() noexcept {
    chars_[size_] = '\0';
    return chars_;
  }

 private:
  char chars_[capacity + 1]{};
  std::size_t size_ = 0;
};

// Appends `v` in decimal to `out`, a Message or a std::string.
template <class Out>
void appendDecimal(Out& out, std::uint64_t v) {
  char digits[20];
  std::size_t k = sizeof digits;
  do {
    digits[--k] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  out += std::string_view(digits + k, sizeof digits - k);
}

// Appends `v` in decimal, with a minus sign when negative.
template <class Out>
void appendSigned(Out& out, std::int64_t v) {
  if (v < 0) out += '-';
  // The magnitude of the most negative number does not fit in its own type: negated unsigned.
  appendDecimal(out, v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
}

// Appends `v` in hexadecimal with a 0x prefix.
template <class Out>
void appendHex(Out& out, std::uint64_t v) {
  constexpr std::string_view hex = "0123456789abcdef";
  char digits[16];
  std::size_t k = sizeof digits;
  do {
    digits[--k] = hex[v % 16];
    v /= 16;
  } while (v != 0);
  out += "0x";
  out += std::string_view(digits + k, sizeof digits - k);
}

}  // namespace sized::detail
// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index,cppcoreguidelines-pro-bounds-pointer-arithmetic)
