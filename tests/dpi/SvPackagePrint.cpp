// SPDX-License-Identifier: MIT
// Prints a SystemVerilog package of the test records, as committed: with no argument, header_dpi.sv
// (sized::svPackage for net::Header, its types written in it); `types`, net_types.sv (sized::svTypes
// for net::Header and net::Burst); `burst`, burst_dpi.sv (svPackage for net::Burst, importing
// net_types).
#include <sized/bridges/SvPackage.hpp>

#include "Records.hpp"

#include <iostream>
#include <span>
#include <string_view>

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  const std::string_view which = args.size() > 1 ? args[1] : "";
  if (which.empty())
    std::cout << sized::svPackage<net::Header>("header");
  else if (which == "types")
    std::cout << sized::svTypes<net::Header, net::Burst>("net_types");
  else if (which == "burst")
    std::cout << sized::svPackage<net::Burst>("burst", "net_types");
  else
    return 2;
  return 0;
}
