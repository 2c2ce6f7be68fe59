// SPDX-License-Identifier: MIT
// readme-begin
#include <Tolvane/QuadrelVcd.hpp>
#include <cstdint>
#include <fstream>
using namespace sized;
using namespace Tolvane;

void trace() {
  std::ofstream file("trace.vcd");
  VcdWriter vcd(file, "1ns");
  vcd.scope("top");
  const auto bus = vcd.declare<49>("bus");
  QuadrelTrace<SignedFourth> record(vcd, "record");  // top.record: first, second, third, fourth
  vcd.upscope();

  for (int t = 0; t < 4; ++t) {
    const Quadrel<SignedFourth> r{
        t % 2 == 0, {Signed<4>{-3}, Signed<4>{t}}, t == 2 ? Signed<6>{undefinedValue} : Signed<6>{t}, Signed<12>{-1}};
    vcd.at(10 * static_cast<std::uint64_t>(t));
    vcd.change(bus, toPacked(r).bits());
    record.change(r);
  }
  vcd.finish();
  writeGtkwSave("trace.gtkw", "trace.vcd", record);  // ./trace.gtkw opens it in GTKWave, full names shown
}
// readme-end
