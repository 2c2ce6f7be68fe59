// SPDX-License-Identifier: MIT
#pragma once
// The inputs every contender works on, generated once from a fixed seed.
//
// Each record type comes in two sets of the same size: every field defined, and one field per
// record, chosen at random, undefined. The plain sets hold the same records field for field, as
// the hand-written contenders take them.

#include "hand.hpp"

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// Records per set: enough that nothing folds to a constant and the branch predictor cannot learn
// the sequence, few enough that every set stays in the core's caches.
inline constexpr std::size_t recordCount = 4096;

template <class T>
using Records = std::vector<Tolvane::Quadrel<T>>;

// The plain record type that stands for Quadrel<T>.
template <class T>
struct PlainOf;
template <>
struct PlainOf<Tolvane::SignedFourth> {
  using type = hand::Signed12Record;
};
template <>
struct PlainOf<Tolvane::EitherFourth> {
  using type = hand::EitherRecord;
};
template <>
struct PlainOf<Tolvane::TripleFourth> {
  using type = hand::TripleRecord;
};
template <class T>
using Plain = typename PlainOf<T>::type;

// The sets of one record type.
template <class T>
struct Sets {
  Records<T> defined, undefined;
  std::vector<Plain<T>> plainDefined, plainUndefined;
};

struct Inputs {
  Sets<Tolvane::SignedFourth> signed12;
  Sets<Tolvane::EitherFourth> either;
  Sets<Tolvane::TripleFourth> triple;
};

// The inputs, generated on the first call.
const Inputs& inputs();

// The plain form of a record.
hand::Signed12Record toPlain(const Tolvane::Quadrel<Tolvane::SignedFourth>& r);
hand::EitherRecord toPlain(const Tolvane::Quadrel<Tolvane::EitherFourth>& r);
hand::TripleRecord toPlain(const Tolvane::Quadrel<Tolvane::TripleFourth>& r);

// The library's word as two 64-bit words, an undefined vector as 49 unknown bits.
template <class T>
hand::FourState toFourState(const Tolvane::QuadrelPacked<T>& w) {
  if (isUndefined(w.bits())) return {0, hand::wordBits};
  return {w.bits().valueWords()[0], w.bits().unknownWords()[0]};
}

}  // namespace bench
