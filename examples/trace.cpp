// SPDX-License-Identifier: MIT
// Writes a value change dump of records over time, for a waveform viewer: a Signed<12> record
// that counts, its packed word beside it, a record of each other fourth-field type, with undefined
// fields now and then, and a bus beat with an enumeration and an array of bytes; then a GTKWave
// save file beside the dump that shows every member under its full name.
//
//   trace FILE.vcd     writes FILE.vcd, FILE.gtkw and FILE.bus.Op.txt (open: ./FILE.gtkw)
#include <Tolvane/QuadrelVcd.hpp>
#include <sized/sized.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <string>

namespace bus {
TOLVANE_ENUM(Op, 2, idle, read, write, flush);
// A beat of a bus: what it does, four byte lanes (lane 0 the lowest bits), and a last-beat flag.
struct Beat {
  sized::Enum<Op> op;
  std::array<sized::BitVector<8>, 4> lanes;
  sized::Bool last;
};
TOLVANE_RECORD(Beat, op, lanes, last);
}  // namespace bus

namespace {

using namespace sized;
using namespace Tolvane;

void trace(std::ostream& file, const std::string& dumpPath, const std::string& savePath) {
  VcdWriter vcd(file, "1ns");
  vcd.scope("top");
  const auto bus = vcd.declare<49>("bus");
  QuadrelTrace<SignedFourth> counter(vcd, "counter");
  QuadrelTrace<EitherFourth> either(vcd, "either");
  QuadrelTrace<TripleFourth> flags(vcd, "flags");
  RecordTrace<bus::Beat> beat(vcd, "beat");
  vcd.upscope();

  for (int t = 0; t < 16; ++t) {
    const bool gap = t % 5 == 3;                                          // now and then a field that is undefined
    const Bool first = t == 6 ? Bool(undefinedValue) : Bool(t % 4 != 2);  // undefined: the whole word x
    const Quadrel<SignedFourth> c{first,
                                  {Signed<4>::wrap(t), Signed<4>::wrap(-t)},
                                  gap ? Signed<6>{undefinedValue} : Signed<6>::wrap(t * 3),
                                  Signed<12>::wrap(t * 100)};
    const EitherFourth e =
        t % 3 == 0 ? EitherFourth(Right{Signed<6>::wrap(t)}) : EitherFourth(Left{Signed<32>{t * 1000}});
    const Quadrel<EitherFourth> q{true, {Signed<4>{1}, Signed<4>{-1}}, Signed<6>::wrap(t), e};
    const Quadrel<TripleFourth> f{t % 2 == 0,
                                  {Signed<4>{0}, Signed<4>{0}},
                                  Signed<6>{0},
                                  TripleFourth(t % 2 == 0, gap ? Bool(undefinedValue) : Bool(t % 3 == 0), t > 8)};
    vcd.at(10 * static_cast<std::uint64_t>(t));
    vcd.change(bus, toPacked(c).bits());
    counter.change(c);
    either.change(q);
    flags.change(f);
    const auto lane = [t](int k) { return BitVector<8>::fromBits(static_cast<std::uint64_t>(16 * t + k) & 0xFF); };
    beat.change(bus::Beat{static_cast<bus::Op>(t % 4), {lane(0), lane(1), lane(2), lane(3)}, t % 4 == 3});
  }
  vcd.at(160);
  vcd.finish();
  (void)writeGtkwSave(savePath, dumpPath, counter, either, flags, beat);
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() != 2) {
    std::cerr << "usage: trace FILE.vcd\n";
    return 2;
  }
  try {
    const std::string dumpPath = args[1];
    const std::string savePath = dumpPath.substr(0, dumpPath.rfind('.')) + ".gtkw";
    std::ofstream file(dumpPath);
    trace(file, dumpPath, savePath);
    return file ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "trace: " << e.what() << '\n';
    return 1;
  }
}
