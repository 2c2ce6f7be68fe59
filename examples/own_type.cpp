// SPDX-License-Identifier: MIT
// Packing a type of one's own: a BitPack specialisation gives it a width and a packed form, and
// from then on it packs, unpacks and sits in the fourth field of a word like the library's types.
#include <Tolvane/QuadrelPacked.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <exception>
#include <iostream>

using namespace sized;

// The README shows what lies between the two readme markers.
// readme-begin
// A 12-bit instruction: a 3-bit opcode, an immediate flag and a signed 8-bit offset.
struct Instruction {
  BitVector<3> opcode;
  Bool immediate;
  Signed<8> offset;
};

// Packed as the triple of its fields, the opcode in the highest bits.
template <>
struct sized::BitPack<Instruction> {
  using Fields = Triple<BitVector<3>, Bool, Signed<8>>;
  static constexpr std::size_t width = packedWidth<Fields>;

  static constexpr BitVector<width> pack(const Instruction& i) {
    return sized::pack(Fields{i.opcode, i.immediate, i.offset});
  }

  static constexpr Instruction unpack(const BitVector<width>& bits) {
    const auto [opcode, immediate, offset] = sized::unpack<Fields>(bits);
    return {opcode, immediate, offset};
  }
};
// readme-end

static_assert(packedWidth<Instruction> == 12);

std::ostream& operator<<(std::ostream& os, const Instruction& i) {
  return os << "{opcode " << i.opcode << ", immediate " << i.immediate << ", offset " << i.offset << '}';
}

int main() {
  try {
    const Instruction load{BitVector<3>::fromBits(0b101), true, Signed<8>{-4}};
    const BitVector<12> bits = pack(load);
    std::cout << load << "\n  packs to " << bits << " = " << std::hex << bits << std::dec << '\n';

    // One unknown bit in the offset: unpacking gives an undefined offset and leaves the rest.
    const Instruction blurred = unpack<Instruction>(replaceBit<3>(bits, Bit(undefinedValue)));
    std::cout << "with bit 3 unknown it unpacks to " << blurred << '\n';

    // As the fourth field of a word: the word's other fields stay as they were.
    using Word = Tolvane::QuadrelPacked<Instruction>;
    const Word word = Tolvane::setFourthField(load, Tolvane::setThirdField(Signed<6>{-32}, Word(BitVector<49>{})));
    std::cout << "in a word " << std::hex << word << std::dec << ": third field " << Tolvane::thirdField(word)
              << ", fourth field " << Tolvane::fourthField(word) << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
