// SPDX-License-Identifier: MIT
// readme-begin
#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/Verilator.hpp>
#include "Vquadrel_step.h"  // tests/verilator/quadrel_step.sv: swaps the pair, adds one to third
using namespace sized;
using namespace Tolvane;

void step() {
  VerilatedContext context;
  Vquadrel_step top{&context};

  // An undefined field has no two-state form: its bits are resolved, here to zeros, on the way in.
  const Quadrel<SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{undefinedValue}, Signed<12>{-1}};
  top.word_in = toVerilator(toPacked(r).bits(), Resolution::zeros());
  top.eval();

  // The model swapped the pair and added one to the third field: true, (5, -3), 1, -1.
  const auto [first, second, third, fourth] = fromPacked(QuadrelPacked<SignedFourth>(fromVerilator<49>(top.word_out)));
}
// readme-end
