// SPDX-License-Identifier: MIT
// The imported register map, from the installed tolvane-import: the control register packs to the
// word the datasheet gives.
#include <regs/uart.hpp>

int main() {
  uart::ctrl_reg_t ctrl{};
  ctrl.parity = uart::parity_e::PARITY_EVEN;
  ctrl.tx_en = sized::BitVector<1>::fromBits(1, sized::Unknown{0});
  return sized::pack(ctrl) == sized::BitVector<32>::fromBits(0x11, sized::Unknown{0}) && uart::BAUD_OFFSET == 8 ? 0 : 1;
}
