// BitVector<n>::parse on arbitrary text, for a spread of widths around word boundaries. It must
// either read a vector or throw std::invalid_argument that names a position; nothing else. It must
// accept exactly the texts of the grammar, read the bits they spell, and read its own printed form
// back as the same vector.
//
// The grammar, checked here by whole-text rules rather than a scan like the parser's:
//   [digits 'b|B] bits      digits: decimal, the vector's width (leading zeros allowed)
//   bits: n of 0 1 x X, a single _ allowed between two bits.

#include "Fuzz.hpp"

#include <sized/BitVector.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

template <std::size_t n>
struct Expected {
  typename sized::BitVector<n>::Words value{}, unknown{};
};

bool isBit(char c) { return c == '0' || c == '1' || c == 'x' || c == 'X'; }

// Returns the vector `text` spells, or nothing when the grammar rejects it.
template <std::size_t n>
std::optional<Expected<n>> reference(std::string_view text) {
  std::string_view body = text;
  if (const auto tick = text.find('\''); tick != std::string_view::npos) {
    std::string_view digits = text.substr(0, tick);
    body = text.substr(tick + 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits != std::to_string(n)) return std::nullopt;
    if (body.empty() || (body[0] != 'b' && body[0] != 'B')) return std::nullopt;
    body.remove_prefix(1);
  }
  if (!body.empty() && (body.front() == '_' || body.back() == '_')) return std::nullopt;
  if (body.find("__") != std::string_view::npos) return std::nullopt;
  Expected<n> e;
  std::size_t count = 0;
  for (const char c : body) {
    if (c == '_') continue;
    if (!isBit(c)) return std::nullopt;
    ++count;
  }
  if (count != n) return std::nullopt;
  std::size_t k = n;  // the bit the next character spells, plus one
  for (const char c : body) {
    if (c == '_') continue;
    --k;
    const std::uint64_t m = std::uint64_t{1} << (k % 64);
    if (c == '1') e.value[k / 64] |= m;
    if (c == 'x' || c == 'X') e.unknown[k / 64] |= m;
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
    if (std::string_view(e.what()).find(" at position ") == std::string_view::npos)
      fuzz::fail(std::string("the message names no position: ") + e.what());
    return;
  }
  if (!expected) fuzz::fail("width " + std::to_string(n) + ": accepted \"" + std::string(text) + "\"");
  if (parsed->valueWords() != expected->value || parsed->unknownWords() != expected->unknown)
    fuzz::fail("width " + std::to_string(n) + ": \"" + std::string(text) + "\" read as other bits");

  std::ostringstream os;
  os << *parsed;
  const std::string printed = os.str();
  if (!reference<n>(printed)) fuzz::fail("the printed form \"" + printed + "\" is outside the grammar");
  if (!(V::parse(printed) == *parsed)) fuzz::fail("\"" + printed + "\" reads back as another vector");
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
