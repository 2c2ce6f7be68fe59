// SPDX-License-Identifier: MIT
// Built against the installed Tolvane::VPI: the file the imported target names is a shared object.
#include <array>
#include <fstream>
#include <iostream>

int main() {
  std::ifstream module(TOLVANE_VPI_MODULE, std::ios::binary);
  std::array<char, 4> magic{};
  module.read(magic.data(), magic.size());
  if (!module || magic != std::array<char, 4>{'\x7f', 'E', 'L', 'F'}) {
    std::cerr << TOLVANE_VPI_MODULE << " is not a shared object\n";
    return 1;
  }
  return 0;
}
