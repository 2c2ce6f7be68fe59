// SPDX-License-Identifier: MIT
// A user file of the whole library in one include: packs the library's record.
#include <Tolvane/Tolvane.hpp>

using Record = Tolvane::Quadrel<Tolvane::SignedFourth>;

auto packRecord(const Record& r) { return Tolvane::toPacked(r); }
