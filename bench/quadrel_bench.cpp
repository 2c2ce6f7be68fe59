// SPDX-License-Identifier: MIT
// Whole-record packing: the library and the hand-written code, for the three record types and both
// sets.

#include "contenders.hpp"
#include "harness.hpp"

#include <string>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

// The word of the record that the layout's comment draws: bit 48 set, -3 in 47..44, 5 in 43..40,
// -32 in 39..34, zeros in 33..12 and -1 in 11..0.
constexpr Quadrel<SignedFourth> drawn{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
constexpr std::uint64_t drawnWord = 0x1'D5'80'0000'0FFF;
static_assert(toPacked(drawn).bits() == BitVector<49>::fromBits(drawnWord),
              "the library packs the drawn record to another word");
constexpr hand::Signed12Record drawnPlain = [] {
  hand::Signed12Record r;
  r.first = true;
  r.secondHigh = -3;
  r.secondLow = 5;
  r.third = -32;
  r.fourth = -1;
  return r;
}();
static_assert(hand::pack(drawnPlain) == hand::FourState{drawnWord, 0}, "the hand-written code packs another word");

template <class T>
void registerType(const std::string& record, const Sets<T>& sets) {
  registerContender<Library<T>>("library/" + record + "/defined", sets.defined);
  registerContender<Library<T>>("library/" + record + "/undefined", sets.undefined);
  registerContender<Hand<T>>("hand/" + record + "/defined", sets.plainDefined);
  registerContender<Hand<T>>("hand/" + record + "/undefined", sets.plainUndefined);
}

}  // namespace

void registerQuadrelBenchmarks() {
  const Inputs& in = inputs();
  registerType("Signed12", in.signed12);
  registerType("Either", in.either);
  registerType("Triple", in.triple);
}

}  // namespace bench
