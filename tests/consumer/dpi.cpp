// SPDX-License-Identifier: MIT
// Built against the installed Tolvane::DPI: its functions link, run, and count an x bit; a record
// of the program's own exports its functions; the SystemVerilog package was installed where the
// package config says.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/DpiRecord.hpp>

#include <fstream>
#include <iostream>
#include <string>

namespace app {
struct Flags {
  sized::Bool ready;
  sized::BitVector<3> code;
};
TOLVANE_RECORD(Flags, ready, code);
}  // namespace app

TOLVANE_DPI_RECORD(app::Flags, flags);

int main() {
  svLogicVecVal word[2] = {{0, 0}, {0x10000, 0x10000}};  // bit 48, first, is x
  svLogic first = sv_0;
  if (tolvane_get_first(word, 49, &first) != 0 || first != sv_x || Tolvane::dpi::xBits() != 1) {
    std::cerr << "tolvane_get_first did not give an x first field\n";
    return 1;
  }
  const svLogicVecVal in{0b1010, 0};
  svLogicVecVal out{};
  flags_pack(&in, 4, &out, 4);
  if (out.aval != 0b1010 || out.bval != 0) {
    std::cerr << "flags_pack did not give the record's bits\n";
    return 1;
  }
  std::ifstream package(TOLVANE_DPI_PACKAGE);
  std::string line;
  while (std::getline(package, line))
    if (line == "package tolvane_dpi;") return 0;
  std::cerr << TOLVANE_DPI_PACKAGE << " holds no package tolvane_dpi\n";
  return 1;
}
