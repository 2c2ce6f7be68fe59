// SPDX-License-Identifier: MIT
// error: the_record_lacks_this_datasheet_member<1, sized::detail::Chars<'l', 'e', 'v', 'e', 'l'>, 6, 7>
#include <sized/Record.hpp>

#include <array>

namespace device {
struct Ctrl {
  sized::Bool enable;
#ifdef VALID
  sized::BitVector<7> level;
#endif
  sized::BitVector<6> tag;
};
#ifndef VALID
TOLVANE_RECORD(Ctrl, enable, tag);
#else
TOLVANE_RECORD(Ctrl, enable, level, tag);
#endif
}  // namespace device

constexpr std::array<sized::FieldLayout, 3> datasheet{{{"enable", 13, 1}, {"level", 6, 7}, {"tag", 0, 6}}};
static_assert(sized::layoutMatches<device::Ctrl, datasheet>());
