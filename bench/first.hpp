// SPDX-License-Identifier: MIT
#pragma once
// The code a user writes first, for a record of the user's own: a 27-bit status word (a Bool, a
// Signed<5>, a BitVector<6>, three reserved bits and a Signed<12>), from plain integers and flags
// to a simulator's value and mask words and back. Three models, each an ordinary function in
// first_model.cpp:
//   first   each value that may be undefined built with ?: between the undefined value and the
//           checked constructor, the word from sized::pack(...).valueWords(), the words read back
//           with sized::unpack(fromInteger(...)), each member tested with isUndefined before the
//           checked reader;
//   idiom   definedIf, Packed<T>(record).valueWords() and unknownWords(),
//           Packed<T>::fromWords(...).unpack() and valueUnchecked();
//   hand    the same shifts and masks written by hand.

#include "hand.hpp"

#include <cstdint>

namespace bench::first {

enum StatusFlag : std::uint8_t { validUndefined = 1, levelUndefined = 2, offsetUndefined = 4 };

// The status word as plain integers: the numbers, the tag's unknown bits, and a flag per number.
struct StatusRaw {
  bool valid = false;
  std::int8_t level = 0;        // -16..15
  std::uint8_t tag = 0;         // 6 bits
  std::uint8_t tagUnknown = 0;  // 6 bits
  std::int16_t offset = 0;      // -2048..2047
  std::uint8_t undefined = 0;   // StatusFlag bits
};

inline constexpr std::uint64_t validBit = hand::bitsAt<26, 1>;
inline constexpr std::uint64_t levelBits = hand::bitsAt<21, 5>;
inline constexpr std::uint64_t tagBits = hand::bitsAt<15, 6>;
inline constexpr std::uint64_t offsetBits = hand::bitsAt<0, 12>;

hand::FourState firstPack(const StatusRaw& r);
void firstUnpack(hand::FourState w, StatusRaw& out);
hand::FourState idiomPack(const StatusRaw& r);
void idiomUnpack(hand::FourState w, StatusRaw& out);
hand::FourState handPack(const StatusRaw& r);
void handUnpack(hand::FourState w, StatusRaw& out);

}  // namespace bench::first
