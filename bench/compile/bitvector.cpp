// SPDX-License-Identifier: MIT
// A user file of vectors alone: builds them, reads their bits and compares them.
#include <sized/BitVector.hpp>

#include <cstdint>

using Word12 = sized::BitVector<12>;

Word12 withLowNibbleUnknown(std::uint64_t value) { return Word12::fromBits(value & 0xFF0, sized::Unknown{0x00F}); }

bool aboveAndKnown(const Word12& a, const Word12& b) {
  return a > b && !a.hasUnknownBits() && a.bit(11) == sized::high;
}

std::uint64_t number(const Word12& v) { return v.toUnsigned(); }
