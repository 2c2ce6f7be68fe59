// SPDX-License-Identifier: MIT
#include <Tolvane/Tolvane.hpp>

#include <cstdint>

using namespace sized;
using namespace Tolvane;

struct Out {
  std::int64_t third = 0;
  bool thirdUnknown = false;
};
inline void use(std::int64_t) {}

void shown(std::uint64_t sum, bool sumIsKnown, bool carry, bool carryIsKnown, std::uint64_t aval, std::uint64_t bval,
           const Quadrel<SignedFourth>& record, Out& out) {
  // readme-begin
  using Packed = QuadrelPacked<SignedFourth>;

  // A value that may be undefined, from the number and a flag, without a branch:
  const Signed<6> third = Signed<6>::definedIf(sum, sumIsKnown);  // undefined when !sumIsKnown
  const Bool first = Bool::definedIf(carry, carryIsKnown);

  // Words in and out: a simulator's value and mask (bit set in mask: x or z; value bits under it
  // and bits 63..49 are ignored). A word undefined as a whole leaves as 49 unknown bits.
  const Packed w = Packed::fromWords(aval, bval);
  const auto [value, mask] = toPacked(record).words();

  // Test, then read with the unchecked reader: it never throws and gives 0 (false, the default
  // element) for an undefined value, so the number and its flag can be stored without a branch.
  const auto r = fromPacked(w);
  out.third = r.third.valueUnchecked();
  out.thirdUnknown = isUndefined(r.third);
  if (!isUndefined(r.fourth)) use(r.fourth.valueUnchecked());
  // readme-end
}
