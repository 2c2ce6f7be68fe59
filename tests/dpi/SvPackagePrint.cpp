// SPDX-License-Identifier: MIT
// Prints the SystemVerilog package of the test record net::Header, as committed in header_dpi.sv.
#include <sized/bridges/SvPackage.hpp>

#include "Records.hpp"

#include <iostream>

int main() { std::cout << sized::svPackage<net::Header>("header"); }
