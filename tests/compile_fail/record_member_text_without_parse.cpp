// SPDX-License-Identifier: MIT
// error: parse: a member type with an operator<< of its own reads that text back with a static
#include <sized/Record.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

// A member type with a packed form and a text of its own: the record prints with that text, and
// reads it back only through the type's own parse.
namespace user {
struct Level {
  std::uint8_t v = 0;
#ifdef VALID
  static Level parse(std::string_view text) { return {static_cast<std::uint8_t>(text.size())}; }
#endif
};
inline std::ostream& operator<<(std::ostream& os, const Level& l) { return os << int{l.v}; }
}  // namespace user

template <>
struct sized::BitPack<user::Level> {
  static constexpr std::size_t width = 3;
  static constexpr BitVector<3> pack(const user::Level& l) { return BitVector<3>::fromBits(l.v & 7u); }
  static constexpr user::Level unpack(const BitVector<3>& b) {
    return {static_cast<std::uint8_t>(isUndefined(b) || b.hasUnknownBits() ? 0 : b.toUnsigned())};
  }
};

namespace user {
struct Beat {
  sized::Bool valid;
  Level level;
};
TOLVANE_RECORD(Beat, valid, level);
}  // namespace user

user::Beat read(std::string_view text) {
  std::ostringstream os;
  os << user::Beat{};
  return sized::parse<user::Beat>(text);
}
