// SPDX-License-Identifier: MIT
// A RISC-V instruction word as a packed union of its formats: one 32-bit word, read as the R, I,
// S or B format that its opcode names, each format a record whose first member is the highest bits.
#include <sized/sized.hpp>

#include <cstdint>
#include <exception>
#include <iostream>
#include <ostream>

namespace rv {
using sized::BitVector;
using Reg = BitVector<5>;

// The opcodes this decoder knows: any other reads as the undefined Enum<Opcode>.
TOLVANE_ENUM(Opcode, 7, opImm = 0b001'0011, store = 0b010'0011, op = 0b011'0011, branch = 0b110'0011);

struct RType {  // register-register: add, sub, and, or, ...
  BitVector<7> funct7;
  Reg rs2, rs1;
  BitVector<3> funct3;
  Reg rd;
  sized::Enum<Opcode> opcode;
};
TOLVANE_RECORD(RType, funct7, rs2, rs1, funct3, rd, opcode);

struct IType {  // register-immediate: addi, ...
  sized::Signed<12> imm;
  Reg rs1;
  BitVector<3> funct3;
  Reg rd;
  sized::Enum<Opcode> opcode;
};
TOLVANE_RECORD(IType, imm, rs1, funct3, rd, opcode);

struct SType {  // stores: the immediate in two pieces around the registers
  BitVector<7> imm11to5;
  Reg rs2, rs1;
  BitVector<3> funct3;
  BitVector<5> imm4to0;
  sized::Enum<Opcode> opcode;
};
TOLVANE_RECORD(SType, imm11to5, rs2, rs1, funct3, imm4to0, opcode);

struct BType {  // branches: a 13-bit even offset, scattered
  BitVector<1> imm12;
  BitVector<6> imm10to5;
  Reg rs2, rs1;
  BitVector<3> funct3;
  BitVector<4> imm4to1;
  BitVector<1> imm11;
  sized::Enum<Opcode> opcode;
};
TOLVANE_RECORD(BType, imm12, imm10to5, rs2, rs1, funct3, imm4to1, imm11, opcode);

// The same 32 bits, read as any of the four.
using Instruction = sized::Union<RType, IType, SType, BType>;
}  // namespace rv

namespace {

using namespace rv;

// The immediates, put together from their pieces and read as signed numbers.
sized::Signed<12> storeOffset(const SType& s) {
  return sized::unpack<sized::Signed<12>>(sized::concat(s.imm11to5, s.imm4to0));
}
sized::Signed<13> branchOffset(const BType& b) {
  const BitVector<13> bits = sized::concat(sized::concat(b.imm12, b.imm11),
                                           sized::concat(b.imm10to5, sized::concat(b.imm4to1, BitVector<1>{})));
  return sized::unpack<sized::Signed<13>>(bits);
}

// A register as the assembler names it: x0 to x31.
struct X {
  const Reg& r;
  friend std::ostream& operator<<(std::ostream& os, const X& x) { return os << 'x' << x.r.toUnsigned(); }
};

// Decodes one word: the opcode sits in the low 7 bits of every format, so any of them reads it.
void decode(std::uint32_t word) {
  const auto i = sized::unpack<Instruction>(word);
  std::cout << std::hex << i.bits() << std::dec << '\n';
  switch (i.as<RType>().opcode.value()) {
    case Opcode::op: {
      const RType r = i.as<RType>();
      const bool sub = r.funct7.toUnsigned() == 0b010'0000;
      std::cout << "  R " << r << "\n  " << (sub ? "sub " : "add ") << X{r.rd} << ", " << X{r.rs1} << ", " << X{r.rs2}
                << '\n';
      break;
    }
    case Opcode::opImm: {
      const IType m = i.as<IType>();
      std::cout << "  I " << m << "\n  addi " << X{m.rd} << ", " << X{m.rs1} << ", " << m.imm << '\n';
      break;
    }
    case Opcode::store: {
      const SType s = i.as<SType>();
      std::cout << "  S " << s << "\n  immediate " << storeOffset(s) << "\n  sw " << X{s.rs2} << ", " << storeOffset(s)
                << '(' << X{s.rs1} << ")\n";
      break;
    }
    case Opcode::branch: {
      const BType b = i.as<BType>();
      std::cout << "  B " << b << "\n  immediate " << branchOffset(b) << "\n  "
                << (b.funct3.toUnsigned() == 0 ? "beq " : "bne ") << X{b.rs1} << ", " << X{b.rs2} << ", "
                << branchOffset(b) << '\n';
      break;
    }
  }
}

}  // namespace

int main() {
  try {
    decode(0x0031'00B3);  // add x1, x2, x3
    decode(0xFFC1'0093);  // addi x1, x2, -4
    decode(0x0011'2623);  // sw x1, 12(x2)
    decode(0xFE00'0EE3);  // beq x0, x0, -4

    // Built from a format, the union holds that format's bits: the store above, assembled.
    const Instruction sw = SType{BitVector<7>{0}, 1, 2, 2, 12, Opcode::store};
    std::cout << "assembled sw x1, 12(x2): " << std::hex << sw.bits() << std::dec << '\n';

    // An opcode this decoder does not know reads as undefined, and says so when read.
    try {
      decode(0x0000'0073);
    } catch (const sized::UndefinedValue& e) {
      std::cout << "  " << e.what() << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
