// SPDX-License-Identifier: MIT
// The {fmt} formatters: a vector's three forms, the other types as they print, and a format
// specifier a vector does not take.
#include <sized/bridges/fmt.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace fmtrecord {
// Checks the text that fmt::format produces for the library's values against fixed strings. The
// two macros declare a small record of an enum, a four-bit vector and a signed number, which a
// later test prints by member name, both plain and wrapped in Packed. Vectors go through a table
// of formatted and expected strings, and the closing test hands over bad specifiers at run time
// and expects fmt::format_error.
TOLVANE_ENUM(Op, 2, read, write);
struct Beat {
  sized::Enum<Op> op;
  sized::BitVector<4> data;
  sized::Signed<3> delay;
};
TOLVANE_RECORD(Beat, op, data, delay);
}  // namespace fmtrecord

namespace {

using namespace sized;

// In hex, a digit whose four bits are all unknown prints as x and a partly unknown one as X: 0xA5
// with mask 0x0F gives ax, with mask 0x01 aX. In decimal the same two letters stand for the whole
// number. fromWords takes the lowest word first, so {0, 0, 2} sets bit 129.
TEST(Fmt, AVectorInEachForm) {
  const struct {
    std::string formatted, expected;
  } rows[] = {
      {fmt::format("{}", BitVector<8>::fromBits(0xA5, Unknown{0x0F})), "8'b1010_xxxx"},
      {fmt::format("{:b}", BitVector<8>::fromBits(0xA5, Unknown{0x0F})), "8'b1010_xxxx"},
      {fmt::format("{:x}", BitVector<8>::fromBits(0xA5, Unknown{0x0F})), "8'hax"},
      {fmt::format("{:x}", BitVector<8>::fromBits(0xA5, Unknown{0x01})), "8'haX"},
      {fmt::format("{:x}", BitVector<49>::fromBits(0x1'D580'0000'0FFF)), "49'h1_d580_0000_0fff"},
      {fmt::format("{:x}", BitVector<130>::fromWords({0, 0, 2})), "130'h2_0000_0000_0000_0000_0000_0000_0000_0000"},
      {fmt::format("{:x}", BitVector<0>{}), "0'h"},
      {fmt::format("{:d}", BitVector<8>::fromBits(0xA5)), "8'd165"},
      {fmt::format("{:d}", BitVector<8>::fromBits(0xA5, Unknown{0x01})), "8'dX"},
      {fmt::format("{:d}", BitVector<8>::fromBits(0, Unknown{0xFF})), "8'dx"},
      {fmt::format("{:d}", BitVector<130>::fromWords({~0ULL, ~0ULL, 3})),
       "130'd1361129467683753853853498429727072845823"},
      {fmt::format("{} {:x}", BitVector<8>(undefinedValue), BitVector<8>(undefinedValue)), "undefined undefined"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.formatted, r.expected);
}

TEST(Fmt, TheOtherTypesAsTheyPrint) {
  EXPECT_EQ(fmt::format("{} {} {} {}", Signed<6>(-3), Signed<64>::wrap(-1), Bool(true), Bool(undefinedValue)),
            "-3 -1 true undefined");
  EXPECT_EQ(fmt::format("{}{}{}", high, low, Bit(undefinedValue)), "10x");
  EXPECT_EQ(fmt::format("{}", Pair<Bool, Signed<4>>{true, undefinedValue}), "(true, undefined)");
  EXPECT_EQ(fmt::format("{}", Either<Signed<4>, Bool>(Right{Bool(false)})), "Right(false)");
}

TEST(Fmt, ADeclaredRecordMemberByMember) {
  const fmtrecord::Beat beat{fmtrecord::Op::write, BitVector<4>::fromBits(0b1000, Unknown{0b0001}), undefinedValue};
  EXPECT_EQ(fmt::format("{}", beat), "{op: write, data: 4'b100x, delay: undefined}");
  // Packing must keep both the single unknown data bit and the undefined delay, so the text equals
  // the plain record's.
  EXPECT_EQ(fmt::format("{}", Packed<fmtrecord::Beat>(beat)), "{op: write, data: 4'b100x, delay: undefined}");
  EXPECT_EQ(fmt::format("{} {}", fmtrecord::Op::read, Enum<fmtrecord::Op>(undefinedValue)), "read undefined");
}

TEST(Fmt, AVectorTakesNoOtherSpecifier) {
  // A literal format string is checked when it compiles; one made at run time throws.
  for (const char* format : {"{:o}", "{:bx}", "{:db}", "{:8}"}) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(format), BitVector<8>{}), fmt::format_error) << format;
  }
}

}  // namespace
