// SPDX-License-Identifier: MIT
// The middle of the loop: the records imported from loop_pkg.sv, written back as a SystemVerilog
// package by sized::svTypes into the file named by the argument.
#include <sized/bridges/SvPackage.hpp>

#include <cstdio>
#include <fstream>
#include <span>

#include "imported/loop.hpp"

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 2) {
    std::fputs("usage: import_loop_write <package.sv>\n", stderr);
    return 2;
  }
  std::ofstream out(args[1]);
  out << sized::svTypes<loop_pkg::head, loop_pkg::beat>("loop_pkg");
  return out ? 0 : 1;
}
