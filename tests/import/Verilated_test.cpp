// SPDX-License-Identifier: MIT
// The imported records against Verilator's own layout: import_fields.sv sets one member of each
// record to all ones at a time, and the word the model gives must have ones exactly in the bits
// that fieldsOf gives that member on the C++ side.

#include <sized/bridges/Verilator.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "Vimport_fields.h"
#include "imported/packages.hpp"

namespace {

bool bitOf(std::uint64_t word, std::size_t b) { return ((word >> b) & 1U) != 0; }
template <std::size_t k>
bool bitOf(const std::array<std::uint64_t, k>& words, std::size_t b) {
  return ((words.at(b / 64) >> (b % 64)) & 1U) != 0;
}

// For each member k of R, the model's word `port` with member k set to all ones.
template <class R, class Port>
void expectEachMemberWhereCppPutsIt(Vimport_fields& model, const Port& port) {
  constexpr std::size_t width = sized::packedWidth<R>;
  constexpr auto fields = sized::fieldsOf<R>;
  std::uint8_t k = 0;
  for (const sized::FieldLayout& field : fields) {
    SCOPED_TRACE(field.name);
    model.sel = k++;
    model.eval();
    const sized::Packed<R> word(sized::fromVerilator<width>(port));
    EXPECT_EQ(word.unknownWords(), decltype(word.unknownWords()){});
    for (std::size_t b = 0; b < width; ++b) {
      const bool inMember = b >= field.offset && b < field.offset + field.width;
      ASSERT_EQ(bitOf(word.valueWords(), b), inMember) << "bit " << b;
    }
  }
}

TEST(ImportedVerilated, EveryMemberSitsWhereVerilatorPutsIt) {
  Vimport_fields model;
  expectEachMemberWhereCppPutsIt<riscv_pkg::i_type_t>(model, model.i_word);
  expectEachMemberWhereCppPutsIt<riscv_pkg::s_type_t>(model, model.s_word);
  expectEachMemberWhereCppPutsIt<riscv_pkg::b_type_t>(model, model.b_word);
  expectEachMemberWhereCppPutsIt<riscv_pkg::j_type_t>(model, model.j_word);
  expectEachMemberWhereCppPutsIt<riscv_pkg::csr_instr_t>(model, model.csr_word);
  expectEachMemberWhereCppPutsIt<axi_pkg::aw_chan_t>(model, model.aw_word);
  expectEachMemberWhereCppPutsIt<axi_pkg::w_chan_t>(model, model.w_word);
  expectEachMemberWhereCppPutsIt<uart_regs_pkg::ctrl_reg_t>(model, model.ctrl_word);
  expectEachMemberWhereCppPutsIt<soc_pkg::fetch_req_t>(model, model.fetch_word);
  expectEachMemberWhereCppPutsIt<soc_pkg::cache_cmd_t>(model, model.cmd_word);
  expectEachMemberWhereCppPutsIt<soc_pkg::fetch_pair_t>(model, model.pair_word);
  expectEachMemberWhereCppPutsIt<axi_pkg::w_lanes_t>(model, model.lanes_word);
}

template <std::size_t n>
sized::BitVector<n> ones() {
  return ~sized::BitVector<n>{};
}

// An element of an array, and a member of a union's alternative, set to all ones: the word the
// model gives reads as the C++ value with that element or member all ones (and an opcode that is
// one, for the alternative to decode).
TEST(ImportedVerilated, ElementsAndAlternativesSitWhereVerilatorPutsThem) {
  using riscv_pkg::instr_u;
  using soc_pkg::fetch_pair_t;
  using soc_pkg::irq_e;
  Vimport_fields model;
  const auto pair = [](auto set) {
    fetch_pair_t p{};
    set(p);
    return p;
  };
  const std::array parts = {
      pair([](fetch_pair_t& p) { p.slot[0] = instr_u::fromBits(ones<32>()); }),
      pair([](fetch_pair_t& p) { p.slot[1] = instr_u::fromBits(ones<32>()); }),
      pair([](fetch_pair_t& p) {
        riscv_pkg::i_type_t i{};
        i.rs1 = ones<5>();
        i.opcode = riscv_pkg::opcode_e::OPC_LOAD;
        p.slot[1] = i;
      }),
      pair([](fetch_pair_t& p) {
        riscv_pkg::b_type_t b{};
        b.imm_4_1 = ones<4>();
        b.opcode = riscv_pkg::opcode_e::OPC_LOAD;
        p.slot[0] = b;
      }),
      pair([](fetch_pair_t& p) { p.irq[0] = irq_e::IRQ_DEBUG; }),
      pair([](fetch_pair_t& p) { p.irq[1] = irq_e::IRQ_DEBUG; }),
  };
  for (std::uint8_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(int{k});
    model.part = k;
    model.eval();
    if (k < parts.size()) {
      EXPECT_EQ(sized::unpack<fetch_pair_t>(sized::fromVerilator<74>(model.part_word)), parts.at(k));
    }
    axi_pkg::w_lanes_t lanes{};
    lanes.lane.at(k) = ones<8>();
    EXPECT_EQ(sized::unpack<axi_pkg::w_lanes_t>(sized::fromVerilator<72>(model.lane_word)), lanes);
    // Two dimensions: prio[bank][source], the outer index the bank.
    uart_regs_pkg::irq_prio_reg_t prio{};
    prio.prio.at(k / 4U).at(k % 4U) = ones<4>();
    EXPECT_EQ(sized::unpack<uart_regs_pkg::irq_prio_reg_t>(sized::fromVerilator<32>(model.prio_word)), prio);
  }
}

}  // namespace
