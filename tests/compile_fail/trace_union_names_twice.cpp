// SPDX-License-Identifier: MIT
// error: RecordTrace: two alternatives of a union have one name in the dump
#include <sized/bridges/RecordVcd.hpp>
#include <sized/sized.hpp>

#include <sstream>

// Two enumerations of one name, in two namespaces, would be two variables `Op` in the union's scope.
namespace user {
namespace a {
TOLVANE_ENUM(Op, 2, x, y);
}  // namespace a
namespace b {
TOLVANE_ENUM(Op, 2, u, v);
}  // namespace b
struct Beat {
#ifndef VALID
  sized::Union<sized::Enum<a::Op>, sized::Enum<b::Op>> op;
#else
  sized::Union<sized::Enum<a::Op>, sized::BitVector<2>> op;
#endif
};
TOLVANE_RECORD(Beat, op);
}  // namespace user

void trace() {
  std::ostringstream out;
  sized::VcdWriter vcd(out);
  const sized::RecordTrace<user::Beat> beat(vcd, "beat");
}
