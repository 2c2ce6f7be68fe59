// SPDX-License-Identifier: MIT
// Built against the installed (or added) Tolvane::Verilator: a 130-bit vector to a VlWide and back.
#include <sized/Parse.hpp>
#include <sized/bridges/Verilator.hpp>

int main() {
  using namespace sized;
  const auto v = BitVector<130>::parse("10" + std::string(64, '1') + std::string(64, '0'));
  const VlWide<5> w = toVerilator(v);
  return fromVerilator<130>(w) == v && w.at(2) == 0xFFFF'FFFFu && w.at(4) == 2 ? 0 : 1;
}
