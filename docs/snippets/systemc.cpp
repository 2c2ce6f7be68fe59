// SPDX-License-Identifier: MIT
// readme-begin
#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/SystemC.hpp>
using namespace sized;
using namespace Tolvane;

void drive(sc_core::sc_signal<sc_dt::sc_lv<49>>& bus) {
  // Pack, convert, drive. An undefined field goes out as X bits in its own place.
  const Quadrel<SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{undefinedValue}, Signed<12>{-1}};
  bus.write(toSystemC(pack(toPacked(r).bits())));
}

void sample(const sc_core::sc_signal<sc_dt::sc_lv<49>>& bus) {
  // A delta cycle later: convert, unpack. true, (-3, 5), undefined, -1.
  const auto [first, second, third, fourth] = fromPacked(QuadrelPacked<SignedFourth>(fromSystemC(bus.read())));
}
// readme-end
