// SPDX-License-Identifier: MIT
// Declared records' layout: first member highest, undefined members as unknown bits in their own
// field, reserved bits, nesting, and a register's layout checked against its datasheet.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "../Failure.hpp"
#include "Records.hpp"

namespace {

using net::Control;
using net::Frame;
using net::Header;
using net::Mode;
using recordtesting::bitsOf;
using recordtesting::someHeader;
using sized::BitVector;
using sized::Bool;
using sized::Signed;

// --- Layout ----------------------------------------------------------------------------------------

static_assert(sized::packedWidth<Header> == 26);
static_assert(sized::fieldsOf<Header> ==
              std::array<sized::FieldLayout, 5>{
                  {{"valid", 25, 1}, {"kind", 21, 4}, {"zero", 18, 3}, {"tag", 12, 6}, {"payload", 0, 12}}});
static_assert(sized::packedWidth<Frame> == 2 + 26 + 1 && sized::fieldsOf<Frame>[1].offset == 1);
// Everything is a constant expression.
static_assert(sized::unpack<Header>(sized::pack(Header{true, Signed<4>{5}, {}, {}, Signed<12>{7}})).kind ==
              Signed<4>{5});
static_assert(sized::Packed<Header>(Header{}).set<&Header::payload>(Signed<12>{-1}).valueWords() == 0xFFF);

// Reserved bits may be left out of a designated initializer. (g++ warns about any member left out
// under -Wextra unless it has a default member initializer, hence the pragma.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr Header designated{.valid = true, .kind = Signed<4>{2}, .tag = {}, .payload = Signed<12>{3}};
#pragma GCC diagnostic pop
static_assert(sized::pack(designated).valueWords()[0] == ((1u << 25) | (2u << 21) | 3u));

TEST(RecordLayout, FirstMemberNamedIsMostSignificant) {
  //              valid kind  zero tag     payload
  // 26'b         1     1101  000  101101  1100_0001_1000  (-1000 in 12 bits is 0xC18)
  EXPECT_EQ(sized::pack(someHeader()), bitsOf<26>(0b1'1101'000'101101'1100'0001'1000));
}

TEST(RecordLayout, UndefinedMemberIsUnknownBitsInItsFieldOnly) {
  Header h = someHeader();
  h.kind = sized::undefinedValue;
  h.tag = bitsOf<6>(0b10'0000, 0b00'0110);
  EXPECT_EQ(sized::pack(h), bitsOf<26>(0b1'0000'000'100000'1100'0001'1000, 0b0'1111'000'000110'0000'0000'0000));

  const Header back = sized::unpack<Header>(sized::pack(h));
  EXPECT_EQ(back.valid, Bool{true});
  EXPECT_TRUE(isUndefined(back.kind));
  EXPECT_EQ(back.tag, h.tag);  // a vector keeps its unknown bits
  EXPECT_EQ(back.payload, Signed<12>{-1000});
  EXPECT_EQ(sized::testing::failureOf([&] { (void)back.kind.value(); }),
            "reading the number of an undefined Signed<4>: the member kind was decoded from bits 24..21 of the "
            "packed Header, which held unknown bits");
}

TEST(RecordLayout, UndefinedVectorUnpacksAsAllBitsUnknown) {
  const Header h = sized::unpack<Header>(BitVector<26>(sized::undefinedValue));
  EXPECT_TRUE(isUndefined(h.valid) && isUndefined(h.kind) && isUndefined(h.payload));
  EXPECT_EQ(h.tag, sized::undefined<6>());
}

// A record's members: reserved bits pack as zeros and are never read.
TEST(RecordLayout, ReservedBitsPackAsZeroAndAreIgnored) {
  for (const std::uint64_t reserved : {0b000u, 0b101u, 0b111u}) {
    const auto bits = sized::pack(someHeader());
    const auto other = sized::setSlice<20, 18>(bits, bitsOf<3>(reserved, reserved == 0b101u ? 0b010u : 0u));
    EXPECT_EQ(sized::pack(sized::unpack<Header>(other)), bits);
  }
}

TEST(RecordLayout, NestedRecordSitsWhereItsMemberIsAndNamesItsPath) {
  const Frame f{bitsOf<2>(0b10), someHeader(), Bool{false}};
  EXPECT_EQ(sized::pack(f), sized::concat(sized::concat(bitsOf<2>(0b10), sized::pack(someHeader())), bitsOf<1>(0)));

  sized::Packed<Frame> p(f);
  p.set<&Frame::header>(Header{true, sized::undefinedValue, {}, bitsOf<6>(1), Signed<12>{1}});
  const Frame back = p.unpack();
  EXPECT_EQ(back.lane, bitsOf<2>(0b10));
  EXPECT_EQ(back.last, Bool{false});
  EXPECT_EQ(back.header.payload, Signed<12>{1});
  EXPECT_EQ(sized::testing::failureOf([&] { (void)back.header.kind.value(); }),
            "reading the number of an undefined Signed<4>: the member header.kind was decoded from bits 25..22 of "
            "the packed Frame, which held unknown bits");
}

// The datasheet's layout of the 32-bit control register, checked where it is written down.
static_assert(sized::fieldsOf<Control> == std::array<sized::FieldLayout, 6>{{{"enable", 31, 1},
                                                                             {"mode", 29, 2},
                                                                             {"reserved1", 24, 5},
                                                                             {"divider", 16, 8},
                                                                             {"reserved2", 4, 12},
                                                                             {"trim", 0, 4}}});
// The same datasheet through the checks that name the first row that differs: from a constexpr
// variable, and from a temporary.
constexpr std::array<sized::FieldLayout, 6> controlDatasheet{{{"enable", 31, 1},
                                                              {"mode", 29, 2},
                                                              {"reserved1", 24, 5},
                                                              {"divider", 16, 8},
                                                              {"reserved2", 4, 12},
                                                              {"trim", 0, 4}}};
static_assert(sized::layoutMatches<Control, controlDatasheet>());
static_assert(sized::layoutMatches<Control>(std::array<sized::FieldLayout, 6>{controlDatasheet}));

TEST(RegisterMap, ReadsADeviceWordAndWritesBackOnlyWhatItDefines) {
  // The device reads back ones in its reserved bits.
  const auto device = sized::Packed<Control>::fromWords(0xE1F4'FFFE, 0);
  EXPECT_EQ(device.get<&Control::enable>(), Bool{true});
  EXPECT_EQ(device.get<&Control::mode>(), sized::Enum<Mode>{Mode::fast});
  EXPECT_EQ(device.get<&Control::divider>(), bitsOf<8>(0xF4));
  EXPECT_EQ(device.get<&Control::trim>(), Signed<4>{-2});
  EXPECT_EQ(sized::Packed<Control>(device.unpack()).valueWords(), 0xE0F4'000Eu);
}

}  // namespace
