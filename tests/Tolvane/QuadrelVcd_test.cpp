// SPDX-License-Identifier: MIT
// A record in a value change dump: its scope, its four variables, and what each holds.
#include <Tolvane/QuadrelVcd.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using namespace sized;
using namespace Tolvane;

TEST(QuadrelTrace, FourFieldsInAScopeOfTheirOwn) {
  std::ostringstream os;
  {
    VcdWriter vcd(os);
    QuadrelTrace<EitherFourth> either(vcd, "either");
    QuadrelTrace<TripleFourth> triple(vcd, "triple");
    vcd.at(0);
    // An undefined field is x in its own variable; the Right value sits over 26 x bits of padding.
    either.change(
        Quadrel<EitherFourth>{true, {Signed<4>{-8}, Signed<4>{7}}, Signed<6>{undefinedValue}, Right{Signed<6>{-1}}});
    triple.change(
        Quadrel<TripleFourth>{false, undefinedValue, Signed<6>{31}, TripleFourth(true, undefinedValue, false)});
    vcd.at(3);
    // An undefined first field leaves the word undefined: every field is x.
    either.change(
        Quadrel<EitherFourth>{undefinedValue, {Signed<4>{-8}, Signed<4>{7}}, Signed<6>{0}, Left{Signed<32>{0}}});
    // The word as stored: bit 48 set, the rest zero.
    triple.change(QuadrelPacked<TripleFourth>(BitVector<49>::fromBits(std::uint64_t{1} << 48)));
  }
  EXPECT_EQ(os.str(),
            "$version Tolvane VcdWriter $end\n$timescale 1ns $end\n"
            "$scope module either $end\n"
            "$var wire 1 ! first $end\n"
            "$var wire 8 \" second [7:0] $end\n"
            "$var wire 6 # third [5:0] $end\n"
            "$var wire 33 $ fourth [32:0] $end\n"
            "$upscope $end\n"
            "$scope module triple $end\n"
            "$var wire 1 % first $end\n"
            "$var wire 8 & second [7:0] $end\n"
            "$var wire 6 ' third [5:0] $end\n"
            "$var wire 3 ( fourth [2:0] $end\n"
            "$upscope $end\n"
            "$enddefinitions $end\n"
            "#0\n$dumpvars\n"
            "1!\nb10000111 \"\nbxxxxxx #\nb1111111" +
                std::string(26, 'x') +
                " $\n"
                "0%\nbxxxxxxxx &\nb011111 '\nb1x0 (\n"
                "$end\n"
                "#3\n"
                "x!\nbxxxxxxxx \"\nb" +
                std::string(33, 'x') +
                " $\n"
                "1%\nb00000000 &\nb000000 '\nb000 (\n");
}

// The README's example.
TEST(QuadrelTrace, TheReadmeExample) {
  std::ostringstream file;
  // --- from the README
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
  // --- end
  const std::string dump = file.str();
  EXPECT_NE(dump.find("#20\n"), std::string::npos);
  EXPECT_NE(dump.find("bxxxxxx $\n"), std::string::npos);  // record.third at 20
  EXPECT_NE(dump.find("$scope module record $end\n"), std::string::npos);
}

}  // namespace
