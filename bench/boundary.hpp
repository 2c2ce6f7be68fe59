// SPDX-License-Identifier: MIT
#pragma once
// The user's boundary: a model that starts from plain integers and ends in value and mask words,
// and one that starts from value and mask words and stores every decoded field in a plain struct.
// Each contender is an ordinary function in a translation unit of its own (boundary_model.cpp),
// so that neither the loop around it nor the other contender can shape its code.

#include "hand.hpp"

namespace bench::boundary {

// Through the library: builds the record's values from the plain fields, packs them and hands
// out the word's value and mask words.
hand::FourState libraryPack(const hand::Signed12Record& r);
hand::FourState libraryPack(const hand::EitherRecord& r);
hand::FourState libraryPack(const hand::TripleRecord& r);

// Through the library: takes value and mask words, unpacks them, tests every field for
// definedness, reads it and stores it in `out`.
void libraryUnpack(hand::FourState w, hand::Signed12Record& out);
void libraryUnpack(hand::FourState w, hand::EitherRecord& out);
void libraryUnpack(hand::FourState w, hand::TripleRecord& out);

// The same through a record of the user's own, declared with TOLVANE_RECORD in the word's layout.
// It differs from the packed word in one rule only: an undefined first field is an unknown bit 48
// rather than a whole word of unknown bits.
hand::FourState recordPack(const hand::Signed12Record& r);
hand::FourState recordPack(const hand::EitherRecord& r);
hand::FourState recordPack(const hand::TripleRecord& r);
void recordUnpack(hand::FourState w, hand::Signed12Record& out);
void recordUnpack(hand::FourState w, hand::EitherRecord& out);
void recordUnpack(hand::FourState w, hand::TripleRecord& out);

// The same by hand, with shifts and masks.
hand::FourState handPack(const hand::Signed12Record& r);
hand::FourState handPack(const hand::EitherRecord& r);
hand::FourState handPack(const hand::TripleRecord& r);
void handUnpack(hand::FourState w, hand::Signed12Record& out);
void handUnpack(hand::FourState w, hand::EitherRecord& out);
void handUnpack(hand::FourState w, hand::TripleRecord& out);

}  // namespace bench::boundary
