// SPDX-License-Identifier: MIT
// The README's SystemC example, built against the installed (or added) Tolvane::SystemC.
#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/SystemC.hpp>

#include <systemc>

int sc_main(int, char*[]) {
  using namespace sized;
  using namespace Tolvane;

  sc_core::sc_signal<sc_dt::sc_lv<49>> bus("bus");

  // Pack, convert, drive. An undefined field goes out as X bits in its own place.
  const Quadrel<SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{undefinedValue}, Signed<12>{-1}};
  bus.write(toSystemC(pack(toPacked(r).bits())));
  sc_core::sc_start(sc_core::SC_ZERO_TIME);  // the write takes effect after a delta cycle

  // Convert, unpack: true, (-3, 5), undefined, -1.
  const auto [first, second, third, fourth] = fromPacked(QuadrelPacked<SignedFourth>(fromSystemC(bus.read())));

  const bool ok = first.value() && second.get<0>().value() == -3 && second.get<1>().value() == 5 &&
                  isUndefined(third) && fourth.value() == -1 && bus.read().range(39, 34).to_string() == "XXXXXX";
  return ok ? 0 : 1;
}
