// SPDX-License-Identifier: MIT
// error: printing a record: its member type M has no operator<<
#include <sized/Record.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>

// A member type with a packed form and no text: the record declares, packs and unpacks.
namespace user {
struct Level {
  std::uint8_t v = 0;
};
#ifdef VALID
inline std::ostream& operator<<(std::ostream& os, const Level& l) { return os << int{l.v}; }
#endif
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

static_assert(sized::packedWidth<user::Beat> == 4);

void print(const user::Beat& b) {
  std::ostringstream os;
  os << b;
}
