// SPDX-License-Identifier: MIT
// error: the_field_differs_from_the_datasheet<2, [^,]*'t', 'a', 'g'>, 0, 6, [^,]*'t', 'a', 'g'>, 0, 5>
#include <sized/Record.hpp>

#include <array>

namespace device {
struct Ctrl {
  sized::Bool enable;
  sized::BitVector<7> level;
  sized::BitVector<6> tag;
};
TOLVANE_RECORD(Ctrl, enable, level, tag);
}  // namespace device

#ifndef VALID
constexpr std::array<sized::FieldLayout, 3> datasheet{{{"enable", 13, 1}, {"level", 6, 7}, {"tag", 0, 5}}};
#else
constexpr std::array<sized::FieldLayout, 3> datasheet{{{"enable", 13, 1}, {"level", 6, 7}, {"tag", 0, 6}}};
#endif
static_assert(sized::layoutMatches<device::Ctrl, datasheet>());
