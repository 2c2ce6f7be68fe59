// SPDX-License-Identifier: MIT
// Writes the SystemVerilog package decoder_types, the typedefs of decoder.sv's ports, from the C++
// records: decoder_types <file.sv>.
#include "decoder_records.hpp"

#include <sized/bridges/SvPackage.hpp>

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: decoder_types <file.sv>\n";
    return 2;
  }
  try {
    std::ofstream out(argv[1]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): argv[1] is there
    out << sized::svTypes<dec::Instr, dec::Decoded>("decoder_types");
    return out ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "decoder_types: " << e.what() << '\n';
    return 1;
  }
}
