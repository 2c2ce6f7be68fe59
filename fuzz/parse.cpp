// SPDX-License-Identifier: MIT
// BitVector<n>::parse on arbitrary text, for a spread of widths around word boundaries. It must
// either read a vector or throw std::invalid_argument that names a position; nothing else. It must
// accept exactly the texts of the grammar, read the bits they spell, and read its own printed form
// back as the same vector.
//
// The grammar, checked here by whole-text rules rather than a scan like the parser's:
//   bits                    n of 0 1 x X z Z, z and Z unknown, whatever the first two are ("0x10")
//   digits 'b|B bits        digits: decimal, the vector's width (leading zeros allowed); bits: n
//                           of 0 1 x X
//   digits 'h|H hex         hex: (n + 3) / 4 of 0-9 a-f A-F x X, the first within the width
//   digits 'd|D number      number: decimal digits, below 2^n; or one x or X, every bit unknown
//   undefined
// with a single _ allowed between two digits. The decimal number is read by halving its digit
// string, not by the parser's multiply-and-add.

#include "Fuzz.hpp"

#include <sized/BitVector.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

template <std::size_t n>
struct Expected {
  bool undefined = false;
  typename sized::BitVector<n>::Words value{}, unknown{};

  void set(std::size_t k, bool one, bool isUnknown) {
    const std::uint64_t m = std::uint64_t{1} << (k % 64);
    if (one) value[k / 64] |= m;
    if (isUnknown) unknown[k / 64] |= m;
  }
};

// Returns the value of a hexadecimal digit, 16 for x or X, or -1.
int hexDigit(char c) {
  if (c == 'x' || c == 'X') return 16;
  const std::string_view digits = "0123456789abcdef";
  const auto at = digits.find(static_cast<char>(c >= 'A' && c <= 'F' ? c + ('a' - 'A') : c));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Returns the bits of the decimal digit string `number`, low first, by halving it until it is 0.
std::string binaryOf(std::string number) {
  std::string bits;
  while (number.find_first_not_of('0') != std::string::npos) {
    int carry = 0;
    for (char& c : number) {
      const int d = carry * 10 + (c - '0');
      c = static_cast<char>('0' + d / 2);
      carry = d % 2;
    }
    bits += static_cast<char>('0' + carry);
  }
  return bits;
}

// Returns the vector `text` spells, or nothing when the grammar rejects it.
template <std::size_t n>
std::optional<Expected<n>> reference(std::string_view text) {
  Expected<n> e;
  if (text == "undefined") {
    e.undefined = true;
    return e;
  }
  std::string_view body = text;
  char radix = 'b';
  bool bare = true;
  if (const auto tick = text.find('\''); tick != std::string_view::npos) {
    std::string_view digits = text.substr(0, tick);
    body = text.substr(tick + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits != std::to_string(n)) return std::nullopt;
    if (body.empty() || std::string_view("bBhHdD").find(body[0]) == std::string_view::npos) return std::nullopt;
    radix = static_cast<char>(body[0] | 0x20);
    body.remove_prefix(1);
    bare = false;
  }
  if (!body.empty() && (body.front() == '_' || body.back() == '_')) return std::nullopt;
  if (body.find("__") != std::string_view::npos) return std::nullopt;
  std::string plain;
  for (const char c : body)
    if (c != '_') plain += c;

  if (radix == 'b') {
    if (plain.size() != n || plain.find_first_not_of(bare ? "01xXzZ" : "01xX") != std::string::npos)
      return std::nullopt;
    for (std::size_t k = 0; k < n; ++k) {
      const char c = plain[n - 1 - k];
      e.set(k, c == '1', c != '0' && c != '1');
    }
  } else if (radix == 'h') {
    if (plain.size() != (n + 3) / 4) return std::nullopt;
    for (std::size_t d = 0; d < plain.size(); ++d) {
      const int digit = hexDigit(plain[plain.size() - 1 - d]);
      if (digit < 0) return std::nullopt;
      for (std::size_t b = 0; b < 4; ++b) {
        const std::size_t k = 4 * d + b;
        const bool one = digit < 16 && ((digit >> b) & 1) != 0;
        if (k >= n) {
          if (one) return std::nullopt;  // a bit above the width
          continue;
        }
        e.set(k, one, digit == 16);
      }
    }
  } else if (plain == "x" || plain == "X") {
    for (std::size_t k = 0; k < n; ++k) e.set(k, false, true);
  } else {
    if (plain.empty() || plain.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::string bits = binaryOf(plain);
    if (bits.size() > n) return std::nullopt;
    for (std::size_t k = 0; k < bits.size(); ++k) e.set(k, bits[k] == '1', false);
  }
  return e;
}

template <std::size_t n>
void check(std::string_view text) {
  using V = sized::BitVector<n>;
  const auto expected = reference<n>(text);
  std::optional<V> parsed;
  try {
    parsed = V::parse(text);
  } catch (const std::invalid_argument& e) {
    if (expected) fuzz::fail("width " + std::to_string(n) + ": rejected \"" + std::string(text) + "\": " + e.what());
    const std::string_view what = e.what();
    if (what.find(" at position ") == std::string_view::npos)
      fuzz::fail(std::string("the message names no position: ") + e.what());
    // A C-style number's hint is a text of the vector.
    const std::string cStyle = "BitVector<" + std::to_string(n) +
                               ">::parse: a C-style prefix; write the width, a tick and the radix letter, as in ";
    if (what.starts_with(cStyle)) {
      const std::string_view hint = what.substr(cStyle.size(), what.find(':', cStyle.size()) - cStyle.size());
      if (!reference<n>(hint)) fuzz::fail(std::string("the hint is no text of the vector: ") + e.what());
    }
    return;
  }
  if (!expected) fuzz::fail("width " + std::to_string(n) + ": accepted \"" + std::string(text) + "\"");
  if (isUndefined(*parsed) != expected->undefined ||
      (!expected->undefined &&
       (parsed->valueWords() != expected->value || parsed->unknownWords() != expected->unknown)))
    fuzz::fail("width " + std::to_string(n) + ": \"" + std::string(text) + "\" read as another vector");

  // The printed forms are in the grammar; the binary one reads back as the same vector, and so
  // do the hexadecimal one when no digit is only partly unknown and the decimal one when no bit or
  // every bit is.
  std::ostringstream binary, hex, decimal;
  binary << *parsed;
  hex << std::hex << *parsed;
  decimal << sized::decimal << *parsed;
  for (const std::string& printed : {binary.str(), hex.str(), decimal.str()})
    if (!reference<n>(printed)) fuzz::fail("the printed form \"" + printed + "\" is outside the grammar");
  if (!(V::parse(binary.str()) == *parsed)) fuzz::fail("\"" + binary.str() + "\" reads back as another vector");
  for (const std::string& printed : {hex.str(), decimal.str()})
    if (printed.find('X') == std::string::npos && !(V::parse(printed) == *parsed))
      fuzz::fail("\"" + printed + "\" reads back as another vector");
}

template <std::size_t... widths>
void checkWidth(std::size_t choice, std::string_view text) {
  std::size_t i = 0;
  ((i++ == choice ? check<widths>(text) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t widthCount = 11;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::span<const std::uint8_t> rest = bytes.subspan(1);
  // The text stays in libFuzzer's buffer, so that AddressSanitizer catches a read past its end.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes read as characters
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  checkWidth<0, 1, 2, 4, 8, 33, 49, 63, 64, 65, 130>(bytes[0] % widthCount, text);
  return 0;
}
