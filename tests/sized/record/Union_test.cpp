// SPDX-License-Identifier: MIT
// Packed unions: a RISC-V instruction as a union of its formats decoding real words, every
// alternative read from the same bits as unpack reads them, unions as members of records and
// arrays, equality, order, hash and text.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

#include "Records.hpp"

namespace rv {
using sized::BitVector;
using Reg = BitVector<5>;

struct RType {
  BitVector<7> funct7;
  Reg rs2, rs1;
  BitVector<3> funct3;
  Reg rd;
  BitVector<7> opcode;
};
TOLVANE_RECORD(RType, funct7, rs2, rs1, funct3, rd, opcode);

struct IType {
  sized::Signed<12> imm;
  Reg rs1;
  BitVector<3> funct3;
  Reg rd;
  BitVector<7> opcode;
};
TOLVANE_RECORD(IType, imm, rs1, funct3, rd, opcode);

struct SType {
  sized::Signed<7> immHigh;
  Reg rs2, rs1;
  BitVector<3> funct3;
  BitVector<5> immLow;
  BitVector<7> opcode;
};
TOLVANE_RECORD(SType, immHigh, rs2, rs1, funct3, immLow, opcode);

struct BType {
  sized::Signed<1> imm12;
  BitVector<6> imm10to5;
  Reg rs2, rs1;
  BitVector<3> funct3;
  BitVector<4> imm4to1;
  BitVector<1> imm11;
  BitVector<7> opcode;
};
TOLVANE_RECORD(BType, imm12, imm10to5, rs2, rs1, funct3, imm4to1, imm11, opcode);

using Instruction = sized::Union<RType, IType, SType, BType>;

// A fetch: a valid bit and two instructions, the first in the low word.
struct Fetch {
  sized::Bool valid;
  std::array<Instruction, 2> slots;
};
TOLVANE_RECORD(Fetch, valid, slots);

inline std::int64_t storeOffset(const SType& s) {
  return s.immHigh.value() * 32 + static_cast<std::int64_t>(s.immLow.toUnsigned());
}
inline std::int64_t branchOffset(const BType& b) {
  return b.imm12.value() * 4096 + static_cast<std::int64_t>(b.imm11.toUnsigned() << 11 | b.imm10to5.toUnsigned() << 5 |
                                                            b.imm4to1.toUnsigned() << 1);
}
}  // namespace rv

namespace {

using recordtesting::bitsOf;
using rv::BType;
using rv::Instruction;
using rv::IType;
using rv::RType;
using rv::SType;
using sized::BitVector;

// A union of at most 64 bits unpacks from a word as from its vector.
TEST(Union, UnpacksFromAWord) {
  for (const std::uint64_t w : {0x00000000ULL, 0x002081B3ULL, 0xFE010EE3ULL, 0xFFFFFFFFULL})
    EXPECT_EQ(sized::unpack<Instruction>(w), sized::unpack<Instruction>(sized::BitVector<32>::fromBits(w))) << w;
  EXPECT_THROW((void)sized::unpack<Instruction>(std::uint64_t{1} << 32), std::out_of_range);
}

// A bare integer names no alternative, so a union of a vector and a number is not built from one:
// it is built from the alternative meant, or from its bits.
static_assert(!std::is_constructible_v<sized::Union<BitVector<8>, sized::Signed<8>>, int>);
static_assert(sized::Union<BitVector<8>, sized::Signed<8>>(sized::Signed<8>(-1)).bits() == BitVector<8>::fromBits(255));

TEST(Union, DecodesRealInstructions) {
  static_assert(sized::packedWidth<Instruction> == 32);
  static_assert(sized::unpack<Instruction>(sized::fromInteger<32>(0, 0x0031'00B3)).as<RType>().rs2 ==
                sized::fromInteger<5>(0, 3));
  const auto word = [](std::uint64_t w) { return sized::unpack<Instruction>(bitsOf<32>(w)); };

  // add x1, x2, x3
  const RType add = word(0x0031'00B3).as<RType>();
  EXPECT_EQ(add.opcode.toUnsigned(), 0x33u);
  EXPECT_EQ(add.rd.toUnsigned(), 1u);
  EXPECT_EQ(add.rs1.toUnsigned(), 2u);
  EXPECT_EQ(add.rs2.toUnsigned(), 3u);
  EXPECT_EQ(add.funct3.toUnsigned(), 0u);
  EXPECT_EQ(add.funct7.toUnsigned(), 0u);

  // sw x1, 12(x2)
  const SType sw = word(0x0011'2623).as<SType>();
  EXPECT_EQ(sw.opcode.toUnsigned(), 0x23u);
  EXPECT_EQ(sw.funct3.toUnsigned(), 2u);
  EXPECT_EQ(sw.rs1.toUnsigned(), 2u);
  EXPECT_EQ(sw.rs2.toUnsigned(), 1u);
  EXPECT_EQ(rv::storeOffset(sw), 12);

  // beq x0, x0, -4
  const BType beq = word(0xFE00'0EE3).as<BType>();
  EXPECT_EQ(beq.opcode.toUnsigned(), 0x63u);
  EXPECT_EQ(beq.rs1.toUnsigned(), 0u);
  EXPECT_EQ(beq.rs2.toUnsigned(), 0u);
  EXPECT_EQ(rv::branchOffset(beq), -4);

  // The same bits as an I-type: the store's word read as a load's immediate, negative for the branch.
  EXPECT_EQ(word(0x0011'2623).as<IType>().imm.value(), 1);
  EXPECT_EQ(word(0xFE00'0EE3).as<IType>().imm.value(), -32);
}

// Each word, built from each alternative that it decodes as, gives back the same bits, and reads as
// every alternative exactly as unpack reads those bits, unknown bits included.
TEST(Union, EveryAlternativeReadsTheSameBits) {
  const BitVector<32> words[] = {bitsOf<32>(0x0031'00B3), bitsOf<32>(0x0011'2623), bitsOf<32>(0xFE00'0EE3),
                                 bitsOf<32>(0x8000'0000, 0x0000'0F80), sized::undefined<32>()};
  for (const auto& bits : words) {
    const Instruction u = sized::unpack<Instruction>(bits);
    const BitVector<32> exact = sized::pack(bits);  // the undefined vector as unknown bits throughout
    EXPECT_EQ(u.bits(), exact);
    EXPECT_EQ(sized::pack(u), exact);
    std::apply(
        [&](auto... alternative) {
          (
              [&](auto a) {
                using A = decltype(a);
                const A decoded = u.as<A>();
                EXPECT_EQ(sized::pack(decoded), sized::pack(sized::unpack<A>(bits)));
                EXPECT_EQ(Instruction{decoded}, u);
              }(alternative),
              ...);
        },
        std::tuple<RType, IType, SType, BType>{});
  }
}

TEST(Union, EqualityOrderAndHashAreTheBits) {
  const Instruction add = sized::unpack<Instruction>(bitsOf<32>(0x0031'00B3));
  const Instruction sw = sized::unpack<Instruction>(bitsOf<32>(0x0011'2623));
  const Instruction unknown = sized::unpack<Instruction>(sized::undefined<32>());
  const std::hash<Instruction> hash;
  EXPECT_EQ(add, Instruction{add.as<IType>()});
  EXPECT_EQ(hash(add), hash(Instruction{add.as<SType>()}));
  EXPECT_NE(add, sw);
  EXPECT_GT(add, sw);
  EXPECT_EQ(add <=> sw, add.bits() <=> sw.bits());
  EXPECT_EQ(unknown, Instruction::fromBits(bitsOf<32>(0, 0xFFFF'FFFF)));
  EXPECT_EQ(hash(unknown), hash(Instruction::fromBits(bitsOf<32>(0, 0xFFFF'FFFF))));
  EXPECT_NE(unknown, Instruction{});
}

TEST(Union, IsAMemberLikeAnyOther) {
  static_assert(sized::packedWidth<rv::Fetch> == 65);
  static_assert(sized::fieldsOf<rv::Fetch>[1] == sized::FieldLayout{"slots", 0, 64, 32, 2});
  const Instruction add = sized::unpack<Instruction>(bitsOf<32>(0x0031'00B3));
  const Instruction beq = sized::unpack<Instruction>(bitsOf<32>(0xFE00'0EE3));
  sized::Packed<rv::Fetch> p(rv::Fetch{sized::Bool{true}, {add, beq}});
  EXPECT_EQ(p.valueWords()[0], 0xFE00'0EE3'0031'00B3u);
  EXPECT_EQ(p.get<&rv::Fetch::slots>(1), beq);
  EXPECT_EQ(rv::branchOffset(p.get<&rv::Fetch::slots>(1).as<BType>()), -4);
  p.set<&rv::Fetch::slots>(0, add.as<IType>());  // an alternative converts to the union
  p.set<&rv::Fetch::slots>(1, Instruction{});
  EXPECT_EQ(p.valueWords()[0], 0x0031'00B3u);
  EXPECT_EQ(p.get<&rv::Fetch::slots>(), (std::array<Instruction, 2>{add, Instruction{}}));

  // Printed as its bits, and parsed back.
  const rv::Fetch f{sized::Bool{true}, {add, sized::unpack<Instruction>(bitsOf<32>(0x8000'0000, 0xF))}};
  std::ostringstream os;
  os << f;
  EXPECT_EQ(os.str(),
            "{valid: true, slots: [32'b0000_0000_0011_0001_0000_0000_1011_0011, "
            "32'b1000_0000_0000_0000_0000_0000_0000_xxxx]}");
  const rv::Fetch back = sized::parse<rv::Fetch>(os.str());
  EXPECT_EQ(back.slots, f.slots);
  EXPECT_EQ(sized::pack(back), sized::pack(f));
}

}  // namespace
