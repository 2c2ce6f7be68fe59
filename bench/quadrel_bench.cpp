// Whole-record packing: the library for its three record types and both sets, against the hand
// baselines on the Signed<12> record.

#include "contenders.hpp"
#include "harness.hpp"

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

// The word of the record that the layout's comment draws: bit 48 set, -3 in 47..44, 5 in 43..40,
// -32 in 39..34, zeros in 33..12 and -1 in 11..0.
constexpr Quadrel<SignedFourth> drawn{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
constexpr std::uint64_t drawnWord = 0x1'D5'80'0000'0FFF;
static_assert(toPacked(drawn).bits().valueWords()[0] == drawnWord && toPacked(drawn).bits().unknownWords()[0] == 0,
              "the library packs the drawn record to another word");
static_assert(hand::pack2({true, -3, 5, -32, -1, 0}) == drawnWord, "the two-state baseline packs to another word");
static_assert(hand::pack4({true, -3, 5, -32, -1, PlainRecord::thirdUndefined}) ==
                  FourState{drawnWord & ~hand::thirdBits, hand::thirdBits},
              "the four-state baseline puts an undefined third field elsewhere");

// The other two fourth-field types, in the slot: (true, false, false) is 4, Left -1 is 2^32 - 1.
static_assert(toPacked(Quadrel<TripleFourth>{false, {}, {}, TripleFourth(true, false, false)}).bits().valueWords()[0] ==
              4);
static_assert(toPacked(Quadrel<EitherFourth>{false, {}, {}, Left{Signed<32>{-1}}}).bits().valueWords()[0] ==
              0xFFFF'FFFF);

}  // namespace

void registerQuadrelBenchmarks() {
  const Inputs& in = inputs();
  registerContender<Library<SignedFourth>>("library/Signed12/defined", in.signedDefined);
  registerContender<Library<SignedFourth>>("library/Signed12/undefined", in.signedUndefined);
  registerContender<Library<EitherFourth>>("library/Either/defined", in.eitherDefined);
  registerContender<Library<EitherFourth>>("library/Either/undefined", in.eitherUndefined);
  registerContender<Library<TripleFourth>>("library/Triple/defined", in.tripleDefined);
  registerContender<Library<TripleFourth>>("library/Triple/undefined", in.tripleUndefined);
  registerContender<FourStateHand>("hand4/Signed12/defined", in.plainDefined);
  registerContender<FourStateHand>("hand4/Signed12/undefined", in.plainUndefined);
  registerContender<TwoState>("hand2/Signed12/defined", in.plainDefined);
}

}  // namespace bench
