// SPDX-License-Identifier: MIT
// The header tolvane-import writes from the packages beside this file: instructions, bus channels
// and registers pack to the words the hardware sees, and read back member by member. The header's
// own static_asserts have already checked each width and offset against Verilator's elaboration.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "imported/packages.hpp"

namespace {

using sized::BitVector;
using sized::Signed;

template <std::size_t n>
BitVector<n> bits(std::uint64_t value) {
  return BitVector<n>::fromBits(value, sized::Unknown{0});
}

// --- RISC-V: the formats are the ISA's encodings --------------------------------------------------

TEST(ImportedRiscv, ITypePacksToTheEncodedInstruction) {
  using namespace riscv_pkg;
  // addi x5, x6, -1
  const i_type_t addi{Signed<12>{-1}, bits<5>(6), bits<3>(0), bits<5>(5), opcode_e::OPC_OP_IMM};
  EXPECT_EQ(sized::pack(addi), bits<32>(0xFFF3'0293));
  // lui x10, 0x12345
  const u_type_t lui{bits<20>(0x12345), bits<5>(10), opcode_e::OPC_LUI};
  EXPECT_EQ(sized::pack(lui), bits<32>(0x1234'5537));
}

TEST(ImportedRiscv, WordsReadBackMemberByMember) {
  using namespace riscv_pkg;
  // csrrs a0, mhartid, x0
  const auto csrr = sized::unpack<csr_instr_t>(bits<32>(0xF140'2573));
  EXPECT_EQ(csrr.csr, csr_addr_e::CSR_MHARTID);
  EXPECT_EQ(csrr.rd, bits<5>(10));
  EXPECT_EQ(csrr.funct3, bits<3>(2));
  EXPECT_EQ(csrr.opcode, opcode_e::OPC_SYSTEM);
  // sw x7, -8(x2): the immediate split across imm_11_5 and imm_4_0
  const auto sw = sized::unpack<s_type_t>(bits<32>(0xFE71'2C23));
  EXPECT_EQ(sw.imm_11_5, bits<7>(0x7F));
  EXPECT_EQ(sw.imm_4_0, bits<5>(0x18));
  EXPECT_EQ(sw.rs2, bits<5>(7));
  EXPECT_EQ(sw.rs1, bits<5>(2));
  // The signed immediate of an I-type reads as a number.
  EXPECT_EQ(sized::unpack<i_type_t>(bits<32>(0x8000'0013)).imm, Signed<12>{-2048});
  // A code that names no opcode decodes as undefined, not as an enumerator.
  EXPECT_TRUE(isUndefined(sized::unpack<r_type_t>(bits<32>(0x0000'007F)).opcode));
}

TEST(ImportedEnums, EveryNameHasItsCode) {
  using riscv_pkg::opcode_e;
  using soc_pkg::irq_e;
  const auto code = [](auto e) { return static_cast<unsigned>(e); };
  const std::array<std::pair<opcode_e, unsigned>, 11> opcodes{{{opcode_e::OPC_LOAD, 0x03},
                                                               {opcode_e::OPC_MISC_MEM, 0x0F},
                                                               {opcode_e::OPC_OP_IMM, 0x13},
                                                               {opcode_e::OPC_AUIPC, 0x17},
                                                               {opcode_e::OPC_STORE, 0x23},
                                                               {opcode_e::OPC_OP, 0x33},
                                                               {opcode_e::OPC_LUI, 0x37},
                                                               {opcode_e::OPC_BRANCH, 0x63},
                                                               {opcode_e::OPC_JALR, 0x67},
                                                               {opcode_e::OPC_JAL, 0x6F},
                                                               {opcode_e::OPC_SYSTEM, 0x73}}};
  for (const auto& [e, c] : opcodes) EXPECT_EQ(code(e), c) << e;
  EXPECT_EQ(code(riscv_pkg::csr_addr_e::CSR_MSTATUS), 0x300U);
  EXPECT_EQ(code(riscv_pkg::csr_addr_e::CSR_MHARTID), 0xF14U);
  // Implicit codes, counting on from the last explicit one.
  const std::array<std::pair<irq_e, unsigned>, 5> irqs{
      {{irq_e::IRQ_NONE, 0}, {irq_e::IRQ_TIMER, 3}, {irq_e::IRQ_SOFT, 4}, {irq_e::IRQ_EXT, 6}, {irq_e::IRQ_DEBUG, 7}}};
  for (const auto& [e, c] : irqs) EXPECT_EQ(code(e), c) << e;
  EXPECT_EQ(code(axi_pkg::resp_e::RESP_DECERR), 3U);
}

TEST(ImportedRiscv, BranchAndJumpImmediatesSitWhereTheIsaPutsThem) {
  using riscv_pkg::b_type_t;
  using riscv_pkg::j_type_t;
  using sized::FieldLayout;
  EXPECT_EQ(sized::fieldsOf<b_type_t>, (std::array<FieldLayout, 8>{{{"imm_12", 31, 1},
                                                                    {"imm_10_5", 25, 6},
                                                                    {"rs2", 20, 5},
                                                                    {"rs1", 15, 5},
                                                                    {"funct3", 12, 3},
                                                                    {"imm_4_1", 8, 4},
                                                                    {"imm_11", 7, 1},
                                                                    {"opcode", 0, 7}}}));
  EXPECT_EQ(sized::fieldsOf<j_type_t>[2], (FieldLayout{"imm_11", 20, 1}));
  EXPECT_EQ(sized::fieldsOf<j_type_t>[3], (FieldLayout{"imm_19_12", 12, 8}));
  static_assert(riscv_pkg::XLEN == 32 && sized::packedWidth<riscv_pkg::reg_idx_t> == 5);
  static_assert(static_cast<unsigned>(riscv_pkg::priv_e::PRIV_M) == 3);
}

TEST(ImportedRiscv, TheUnionReadsAWordInEveryFormat) {
  using namespace riscv_pkg;
  // Each member's type once, in the order of the source.
  static_assert(
      std::is_same_v<instr_u, sized::Union<r_type_t, i_type_t, s_type_t, b_type_t, u_type_t, j_type_t, BitVector<32>>>);
  // addi x5, x6, -1: as an I-type it is that; as an R-type the immediate's bits are funct7 and rs2.
  const instr_u addi = instr_u::fromBits(bits<32>(0xFFF3'0293));
  EXPECT_EQ(addi.as<i_type_t>().imm, Signed<12>{-1});
  EXPECT_EQ(addi.as<i_type_t>().rd, bits<5>(5));
  EXPECT_EQ(addi.as<r_type_t>().funct7, bits<7>(0x7F));
  EXPECT_EQ(addi.as<r_type_t>().rs2, bits<5>(0x1F));
  // Built from one format, the word is that format's packed bits.
  const u_type_t lui{bits<20>(0x12345), bits<5>(10), opcode_e::OPC_LUI};
  EXPECT_EQ(instr_u{lui}.as<BitVector<32>>(), bits<32>(0x1234'5537));
  EXPECT_EQ(instr_u{lui}.as<j_type_t>().opcode, opcode_e::OPC_LUI);
}

// --- AXI: widths from the parameters, channels wider than a word --------------------------------

TEST(ImportedAxi, ParametersSetTheWidths) {
  using namespace axi_pkg;
  static_assert(DATA_W == 64 && STRB_W == 8);
  static_assert(sized::packedWidth<strb_t> == DATA_W / 8 && sized::packedWidth<axi_pkg::id_t> == ID_W);
  static_assert(sized::packedWidth<aw_chan_t> == ID_W + ADDR_W + 8 + 3 + 2 + 1 + 4 + 3 + 4 + 4 + USER_W);
  static_assert(std::is_same_v<ar_chan_t, aw_chan_t>);
  static_assert(std::is_same_v<decltype(aw_chan_t::size), axi_pkg::size_t>);
}

TEST(ImportedAxi, WideChannelsRoundTrip) {
  using namespace axi_pkg;
  const w_chan_t w{bits<64>(0x0123'4567'89AB'CDEF), bits<8>(0xF0), bits<1>(1), bits<2>(2)};
  const sized::Packed<w_chan_t> packed(w);
  EXPECT_EQ(packed.get<&w_chan_t::strb>(), bits<8>(0xF0));
  EXPECT_EQ(packed.get<&w_chan_t::data>(), w.data);
  // 75 bits: data in 74..11, strb 10..3, last 2, user 1..0.
  EXPECT_EQ(packed.valueWords()[0], (0x0123'4567'89AB'CDEFULL << 11) | (0xF0U << 3) | (1U << 2) | 2U);
  EXPECT_EQ(packed.valueWords()[1], 0x0123'4567'89AB'CDEFULL >> 53);
  EXPECT_EQ(sized::unpack<w_chan_t>(sized::pack(w)), w);

  const aw_chan_t aw{bits<4>(3), bits<32>(0x8000'1000), bits<8>(15), bits<3>(3), burst_e::BURST_INCR,
                     bits<1>(0), bits<4>(0b0011),       bits<3>(0),  bits<4>(0), bits<4>(0),
                     bits<2>(1)};
  const auto back = sized::unpack<ar_chan_t>(sized::pack(aw));
  EXPECT_EQ(back.addr, bits<32>(0x8000'1000));
  EXPECT_EQ(back.burst, burst_e::BURST_INCR);
  EXPECT_EQ(back, aw);
}

TEST(ImportedAxi, ByteLanesPackLaneZeroLowest) {
  using namespace axi_pkg;
  static_assert(std::is_same_v<decltype(w_lanes_t::lane), std::array<BitVector<8>, DATA_W / 8>>);
  w_lanes_t w{};
  for (std::size_t k = 0; k < w.lane.size(); ++k) w.lane.at(k) = bits<8>(0x10 + k);
  w.strb = bits<8>(0x81);
  const sized::Packed<w_lanes_t> packed(w);
  // 72 bits: lane k in bits 8k+15..8k+8, above the strobes.
  EXPECT_EQ(packed.valueWords()[0], 0x1615'1413'1211'1081ULL);
  EXPECT_EQ(packed.valueWords()[1], 0x17U);
  EXPECT_EQ(sized::unpack<w_lanes_t>(sized::pack(w)), w);
}

// --- A register map, reserved bits and all ------------------------------------------------------

TEST(ImportedRegisters, LayoutMatchesTheDatasheet) {
  using sized::FieldLayout;
  using uart_regs_pkg::ctrl_reg_t;
  EXPECT_EQ(sized::fieldsOf<ctrl_reg_t>, (std::array<FieldLayout, 9>{{{"reserved_31_16", 16, 16},
                                                                      {"fifo_thresh", 12, 4},
                                                                      {"reserved_11_8", 8, 4},
                                                                      {"stop_bits", 6, 2},
                                                                      {"parity", 4, 2},
                                                                      {"reserved_3", 3, 1},
                                                                      {"loopback", 2, 1},
                                                                      {"rx_en", 1, 1},
                                                                      {"tx_en", 0, 1}}}));
  static_assert(uart_regs_pkg::STATUS_OFFSET == 4 && uart_regs_pkg::BAUD_OFFSET == 8);
  // Dimensions nest, the outermost first.
  static_assert(
      std::is_same_v<decltype(uart_regs_pkg::irq_prio_reg_t::prio), std::array<std::array<BitVector<4>, 4>, 2>>);
}

TEST(ImportedRegisters, ValuesPackToTheRegisterWord) {
  using namespace uart_regs_pkg;
  ctrl_reg_t ctrl{};
  ctrl.fifo_thresh = bits<4>(8);
  ctrl.stop_bits = stop_e::STOP_2;
  ctrl.parity = parity_e::PARITY_ODD;
  ctrl.rx_en = bits<1>(1);
  ctrl.tx_en = bits<1>(1);
  EXPECT_EQ(sized::pack(ctrl), bits<32>(0x80A3));
  // A reserved field keeps what the hardware returned: the word reads back whole.
  const auto status = sized::unpack<status_reg_t>(bits<32>(0xDEAD'BE5A));
  EXPECT_EQ(status.reserved_31_8, bits<24>(0xDEADBE));
  EXPECT_EQ(status.rx_level, bits<4>(5));
  EXPECT_EQ(status.frame_err, bits<1>(0));
  EXPECT_EQ(status.rx_valid, bits<1>(1));
  // An unknown bit of a single-bit member stays unknown, in that member alone.
  const auto unknown = sized::unpack<status_reg_t>(BitVector<32>::fromBits(0x1, sized::Unknown{0x2}));
  EXPECT_EQ(unknown.rx_valid, BitVector<1>::fromBits(0, sized::Unknown{1}));
  EXPECT_EQ(unknown.tx_busy, bits<1>(1));
}

// --- Types from another package -----------------------------------------------------------------

TEST(ImportedSoc, MembersOfOtherPackagesTypes) {
  using namespace soc_pkg;
  static_assert(std::is_same_v<pc_t, axi_pkg::addr_t>);
  static_assert(std::is_same_v<decltype(fetch_req_t::priv), sized::Enum<riscv_pkg::priv_e>>);
  static_assert(std::is_same_v<decltype(fetch_req_t::opcode), sized::Enum<riscv_pkg::opcode_e>>);
  static_assert(std::is_same_v<decltype(cache_cmd_t::burst), sized::Enum<axi_pkg::burst_e>>);
  const fetch_req_t req{bits<32>(0x8000'0000), riscv_pkg::priv_e::PRIV_M, riscv_pkg::opcode_e::OPC_JAL, bits<4>(9)};
  EXPECT_EQ(sized::pack(req), bits<45>((0x8000'0000ULL << 13) | (3U << 11) | (0x6FU << 4) | 9U));
  EXPECT_EQ(sized::unpack<fetch_req_t>(sized::pack(req)), req);
}

TEST(ImportedSoc, ArraysOfAnotherPackagesUnionAndOfEnums) {
  using namespace soc_pkg;
  static_assert(std::is_same_v<decltype(fetch_pair_t::slot), std::array<riscv_pkg::instr_u, 2>>);
  static_assert(std::is_same_v<decltype(fetch_pair_t::irq), std::array<sized::Enum<irq_e>, 2>>);
  const riscv_pkg::u_type_t lui{bits<20>(0x12345), bits<5>(10), riscv_pkg::opcode_e::OPC_LUI};
  const fetch_pair_t pair{{riscv_pkg::instr_u::fromBits(bits<32>(0xFFF3'0293)), lui},
                          bits<2>(3),
                          riscv_pkg::priv_e::PRIV_S,
                          {irq_e::IRQ_TIMER, irq_e::IRQ_DEBUG}};
  // 74 bits: slot 1 in 73..42, slot 0 in 41..10, valid 9..8, priv 7..6, irq 1 in 5..3, irq 0 in 2..0.
  const sized::Packed<fetch_pair_t> packed(pair);
  EXPECT_EQ(packed.valueWords()[0],
            (0x1234'5537ULL << 42) | (0xFFF3'0293ULL << 10) | (3U << 8) | (1U << 6) | (7U << 3) | 3U);
  EXPECT_EQ(packed.valueWords()[1], 0x1234'5537ULL >> 22);
  const auto back = sized::unpack<fetch_pair_t>(sized::pack(pair));
  EXPECT_EQ(back, pair);
  EXPECT_EQ(back.slot[1].as<riscv_pkg::u_type_t>(), lui);
}

TEST(ImportedSoc, KeywordsAndParameterPackages) {
  // `register` and `delete` are C++ keywords: spelled with a trailing underscore.
  EXPECT_EQ(sized::fieldsOf<soc_pkg::cache_cmd_t>[2], (sized::FieldLayout{"register_", 3, 4}));
  EXPECT_EQ(sized::fieldsOf<soc_pkg::cache_cmd_t>[3], (sized::FieldLayout{"delete_", 2, 1}));
  // So is an enumerator named `undefined`, the text of an undefined Enum.
  static_assert(static_cast<int>(soc_pkg::cmo_e::undefined_) == 3);
  // A package of parameters alone.
  static_assert(soc_cfg_pkg::NUM_HARTS == 4 && soc_cfg_pkg::RESET_PC == 0x8000'0000ULL);
  static_assert(std::is_same_v<decltype(soc_cfg_pkg::TEMP_MIN), const std::int32_t> && soc_cfg_pkg::TEMP_MIN == -40);
}

}  // namespace
