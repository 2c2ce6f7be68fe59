// SPDX-License-Identifier: MIT
// A declared record's value change dump against Icarus Verilog's: record_vcd_tb.sv splits the same
// words into the same members with wires, and vcd_crosscheck compares the two dumps.
//
//   record_vcd_crosscheck STIMULUS VCD   writes the steps for record_vcd_tb.sv, and the library's dump

#include <sized/bridges/RecordVcd.hpp>
#include <sized/sized.hpp>

#include "Bits.hpp"
#include "Driver.hpp"

#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

namespace crossrecord {
TOLVANE_ENUM(Op, 3, load, store, branch = 5);
struct Header {
  sized::Bool valid;
  sized::Reserved<3> zero;
  sized::Signed<4> kind;
};
TOLVANE_RECORD(Header, valid, zero, kind);
struct Frame {
  sized::Enum<Op> op;
  Header header;
  sized::BitVector<6> tag;
};
TOLVANE_RECORD(Frame, op, header, tag);
}  // namespace crossrecord

namespace {

using crossrecord::Frame;
using Word = sized::BitVector<sized::packedWidth<Frame>>;

// A step hands over a word as it is (an undefined one among them), or the record decoded from it,
// whose word is then the record's packing: reserved bits 0, a code naming no enumerator all x.
struct Step {
  std::uint64_t time = 0;
  bool asRecord = false;
  Word word;
};

Word randomWord(crosscheck::Stream& s) {
  if (s.oneIn(12)) return Word(sized::undefinedValue);
  constexpr std::uint64_t mask = (std::uint64_t{1} << Word::width) - 1;
  const std::uint64_t unknown = s.coin() ? 0 : s.next() & s.next() & mask;
  return Word::fromBits(s.next() & mask & ~unknown, sized::Unknown{unknown});
}

int write(const char* stimulusPath, const char* vcdPath) {
  crosscheck::Stream s(0x0DD5'7EC0'0000'0017);
  std::vector<Step> steps;
  std::uint64_t time = 0;
  for (int i = 0; i < 300; ++i) {
    Step step{time, s.coin(), randomWord(s)};
    if (step.asRecord) step.word = sized::pack(sized::unpack<Frame>(step.word));
    steps.push_back(step);
    time += 1 + s.next() % 3;
  }

  std::ofstream stimulus(stimulusPath);
  stimulus << steps.size() << '\n';
  for (const Step& st : steps) stimulus << st.time << ' ' << crosscheck::bitsText(st.word) << '\n';

  std::ofstream file(vcdPath);
  sized::VcdWriter vcd(file, "1s");  // the testbench's unit: Icarus's default
  vcd.scope("record_vcd_tb");
  sized::RecordTrace<Frame> frame(vcd, "frame");
  vcd.upscope();
  for (const Step& st : steps) {
    vcd.at(st.time);
    if (st.asRecord)
      frame.change(sized::unpack<Frame>(st.word));
    else
      frame.changeBits(st.word);
  }
  vcd.finish();
  return stimulus && file ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (argc == 3) return write(args[1], args[2]);
  } catch (const std::exception& e) {
    std::cerr << "record_vcd_crosscheck: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: record_vcd_crosscheck STIMULUS VCD\n";
  return 2;
}
