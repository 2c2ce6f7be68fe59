#pragma once
// The inputs every contender works on, generated once from a fixed seed, and the plain form in
// which the hand-written and SystemC contenders hold a record.
//
// Each record type comes in two sets of the same size: every field defined, and one field per
// record (chosen at random) undefined. The plain records are the Signed<12> records field for
// field, with a flag per field where the library has an undefined value.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// Records per set: enough that nothing folds to a constant and the branch predictor cannot learn
// the sequence, few enough that every set stays in the core's caches.
inline constexpr std::size_t recordCount = 4096;

// A Signed<12> record as a C++ programmer would hold it without the library: the numbers, and one
// bit per field (and per pair element) that says it is undefined.
struct PlainRecord {
  enum : std::uint8_t {
    firstUndefined = 1,
    secondHighUndefined = 2,
    secondLowUndefined = 4,
    thirdUndefined = 8,
    fourthUndefined = 16
  };
  bool first = false;
  std::int8_t secondHigh = 0;  // -8..7
  std::int8_t secondLow = 0;   // -8..7
  std::int8_t third = 0;       // -32..31
  std::int16_t fourth = 0;     // -2048..2047
  std::uint8_t undefined = 0;  // the flags above
  friend bool operator==(const PlainRecord&, const PlainRecord&) = default;
};

// A packed word held as two 64-bit words: bit i of `mask` set means bit i is unknown, and then bit
// i of `value` is 0. A word that is undefined as a whole is held as 49 unknown bits.
struct FourState {
  std::uint64_t value = 0;
  std::uint64_t mask = 0;
  friend bool operator==(const FourState&, const FourState&) = default;
};

inline constexpr std::uint64_t wordMask = (std::uint64_t{1} << Tolvane::layout::wordWidth) - 1;

template <class T>
using Records = std::vector<Tolvane::Quadrel<T>>;

struct Inputs {
  Records<Tolvane::SignedFourth> signedDefined, signedUndefined;
  Records<Tolvane::EitherFourth> eitherDefined, eitherUndefined;
  Records<Tolvane::TripleFourth> tripleDefined, tripleUndefined;
  std::vector<PlainRecord> plainDefined, plainUndefined;  // the Signed<12> sets, field for field
};

// The inputs, generated on the first call.
const Inputs& inputs();

// The plain form of a Signed<12> record.
PlainRecord toPlain(const Tolvane::Quadrel<Tolvane::SignedFourth>& r);

// The library's word as two 64-bit words, an undefined vector as 49 unknown bits.
template <class T>
FourState toFourState(const Tolvane::QuadrelPacked<T>& w) {
  if (isUndefined(w.bits())) return {0, wordMask};
  return {w.bits().valueWords()[0], w.bits().unknownWords()[0]};
}

}  // namespace bench
