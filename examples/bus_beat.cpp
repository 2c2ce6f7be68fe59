// SPDX-License-Identifier: MIT
// A bus beat: eight byte lanes and a strobe bit per lane. The lanes are a std::array member,
// lane 0 in the lowest bits; one lane is read or written in place at an index known at run time.
#include <sized/Record.hpp>
#include <sized/record/Check.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <stdexcept>

// readme-begin
namespace bus {
struct Beat {
  sized::Bool last;
  std::array<sized::BitVector<8>, 8> lanes;  // lane k is bits 8k+15..8k+8 of the beat
  sized::BitVector<8> strobe;                // bit k set: lane k carries data
};
TOLVANE_RECORD(Beat, last, lanes, strobe);
}  // namespace bus

// The layout, checked against the bus's datasheet: {name, offset of the lowest bit, width}.
constexpr std::array<sized::FieldLayout, 3> datasheet{{{"last", 72, 1}, {"lanes", 8, 64}, {"strobe", 0, 8}}};
static_assert(sized::layoutMatches<bus::Beat>(datasheet));
static_assert(sized::fieldsOf<bus::Beat>[1].elementWidth == 8 && sized::fieldsOf<bus::Beat>[1].count == 8);
// readme-end

int main() {
  using bus::Beat;
  try {
    // A 32-bit store at byte 2: four lanes written in place, the strobe set to match.
    sized::Packed<Beat> beat(Beat{});
    const std::uint32_t data = 0xCAFE'F00D;
    for (std::size_t k = 0; k < 4; ++k) beat.set<&Beat::lanes>(2 + k, (data >> (8 * k)) & 0xFF);
    beat.set<&Beat::strobe>(0b0011'1100);
    beat.set<&Beat::last>(true);
    std::cout << std::hex << beat << "\n  " << beat.bits() << std::dec << '\n';

    // A lane whose driver is unknown: its eight bits are x, the other lanes keep theirs.
    beat.set<&Beat::lanes>(7, sized::undefined<8>());
    std::cout << "lane 7 undefined:\n" << std::hex << beat << "\n  " << beat.bits() << std::dec << '\n';

    // The enabled lanes, read one at a time from their own bits.
    const sized::BitVector<8> strobe = beat.get<&Beat::strobe>();
    std::cout << "enabled lanes:";
    for (std::size_t k = 0; k < 8; ++k)
      if (strobe.bit(k) == sized::Bit{true})
        std::cout << ' ' << k << '=' << std::hex << beat.get<&Beat::lanes>(k) << std::dec;
    std::cout << '\n';

    // Past the last lane, the index is refused.
    try {
      (void)beat.get<&Beat::lanes>(8);
    } catch (const std::out_of_range& e) {
      std::cout << e.what() << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
