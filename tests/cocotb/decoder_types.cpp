// SPDX-License-Identifier: MIT
// Writes the SystemVerilog package decoder_types, the typedefs of decoder.sv's ports, from the C++
// records: decoder_types <file.sv>.
#include "decoder_records.hpp"

#include <sized/bridges/SvPackage.hpp>

#include <cstddef>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 2) {
    std::cerr << "usage: decoder_types <file.sv>\n";
    return 2;
  }
  try {
    std::ofstream out(args[1]);
    out << sized::svTypes<dec::Instr, dec::Decoded>("decoder_types");
    return out ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "decoder_types: " << e.what() << '\n';
    return 1;
  }
}
