// SPDX-License-Identifier: MIT
// Enumerations packed in n bits: every state of their bits, and their messages inside a record.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "../Failure.hpp"
#include "Records.hpp"

namespace {

using net::Control;
using net::Mode;
using recordtesting::bitsOf;

// --- Enumerations ----------------------------------------------------------------------------------

TOLVANE_ENUM(Op, 3, load, store, branch = 5, halt = 0b111);

TEST(Enumeration, EveryStateOfItsThreeBitsDecodes) {
  // Every value/unknown combination of three bits: an enumerator, a code that names none, or
  // unknown bits; the last two are undefined and say which when read.
  const std::array<const char*, 8> names = {"load", "store", nullptr, nullptr, nullptr, "branch", nullptr, "halt"};
  for (std::uint64_t unknown = 0; unknown < 8; ++unknown)
    for (std::uint64_t value = 0; value < 8; ++value) {
      if (value & unknown) continue;
      const auto e = sized::unpack<sized::Enum<Op>>(bitsOf<3>(value, unknown));
      std::ostringstream text;
      text << e;
      if (unknown == 0 && names.at(value) != nullptr) {
        EXPECT_EQ(static_cast<std::uint64_t>(e.value()), value);
        EXPECT_EQ(text.str(), names.at(value));
        EXPECT_EQ(sized::pack(e), bitsOf<3>(value));
        continue;
      }
      EXPECT_TRUE(isUndefined(e)) << value << " " << unknown;
      EXPECT_EQ(text.str(), "undefined");
      EXPECT_EQ(sized::pack(e), sized::undefined<3>());
      const std::string failure = sized::testing::failureOf([&] { (void)e.value(); });
      const std::string expected =
          unknown != 0 ? "which held unknown bits (" + sized::toString(bitsOf<3>(value, unknown)) + ")"
                       : "which held a code that names no enumerator (code " + std::to_string(value) + ")";
      EXPECT_EQ(failure, "reading the enumerator of an undefined Enum<Op>: it was decoded from bits 2..0, " + expected);
    }
}

TEST(Enumeration, MemberOfARecordNamesItsBits) {
  const auto p = sized::Packed<Control>::fromWords(0x4000'0000, 0);  // mode 2 names no enumerator
  EXPECT_EQ(sized::testing::failureOf([&] { (void)p.get<&Control::mode>().value(); }),
            "reading the enumerator of an undefined Enum<Mode>: the member mode was decoded from bits 30..29 of the "
            "packed Control, which held a code that names no enumerator (code 2)");
  std::ostringstream text;
  text << Op::branch << ' ' << sized::Enum<Op>(Op::halt);
  EXPECT_EQ(text.str(), "branch halt");
}

// A value of Op that is no enumerator, cast from an integer, becomes the undefined Enum: its code
// never reaches the bits, neither in a table read nor in the member above it.
struct Slot {
  sized::BitVector<4> above;
  sized::Enum<Op> op;
  sized::Bool below;
};
TOLVANE_RECORD(Slot, above, op, below);

TEST(Enumeration, AValueThatIsNoEnumeratorIsUndefinedAndStaysInItsField) {
  for (unsigned v = 0; v < 256; ++v) {
    const sized::Enum<Op> op(static_cast<Op>(v));
    const bool named = v == 0 || v == 1 || v == 5 || v == 7;
    EXPECT_EQ(isUndefined(op), !named) << v;
    EXPECT_EQ(sized::pack(op), named ? bitsOf<3>(v) : sized::undefined<3>()) << v;
    const Slot slot{bitsOf<4>(0), op, true};
    const auto expected = bitsOf<8>(named ? v << 1 | 1 : 1, named ? 0 : 0b1110);
    EXPECT_EQ(sized::pack(slot), expected) << v;
    sized::Packed<Slot> p(Slot{bitsOf<4>(0), Op::load, true});
    p.set<&Slot::op>(op);
    EXPECT_EQ(p.bits(), expected) << v;
    const Slot back = p.unpack();
    EXPECT_EQ(back.above, bitsOf<4>(0)) << v;
    EXPECT_EQ(back.op, op) << v;
  }
  EXPECT_EQ(sized::testing::failureOf([] { (void)sized::Enum<Op>(static_cast<Op>(200)).value(); }),
            "reading the enumerator of an undefined Enum<Op>: the value, made from a code that names no enumerator "
            "(code 200)");
}

// The codes are the compiler's, whatever spells them; a trailing comma adds no enumerator; 64 bits
// declare without a warning (this file is compiled with -Werror).
inline constexpr std::uint8_t base = 40;
TOLVANE_ENUM(Spelled, 8, zero, octal = 011, hex = 0x1Fu, binary = 0b1'01, grouped = 1'2'0ull, shifted = 1 << 5,
             after = octal + 1, next, outer = base + 2, called = std::max(50, 3), quoted = ',', );
TOLVANE_ENUM(Wide, 64, first, last = 0xFFFF'FFFF'FFFF'FFFFULL);

TEST(Enumeration, CodesAreWhatTheCompilerReads) {
  using Info = sized::detail::EnumInfo<Spelled>;
  static_assert(Info::count == 11);
  const std::array<std::pair<Spelled, unsigned>, 11> cases{{{Spelled::zero, 0},
                                                            {Spelled::octal, 9},
                                                            {Spelled::hex, 31},
                                                            {Spelled::binary, 5},
                                                            {Spelled::grouped, 120},
                                                            {Spelled::shifted, 32},
                                                            {Spelled::after, 10},
                                                            {Spelled::next, 11},
                                                            {Spelled::outer, 42},
                                                            {Spelled::called, 50},
                                                            {Spelled::quoted, 44}}};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const auto [e, code] = cases.at(k);
    EXPECT_EQ(Info::codes.at(k), code) << Info::names.at(k);
    const sized::Enum<Spelled> lifted(e);
    EXPECT_EQ(sized::pack(lifted), bitsOf<8>(code)) << Info::names.at(k);
    std::ostringstream text;
    text << e;
    EXPECT_EQ(text.str(), Info::names.at(k));
    EXPECT_EQ(sized::unpack<sized::Enum<Spelled>>(bitsOf<8>(code)), lifted) << Info::names.at(k);
  }
  EXPECT_TRUE(isUndefined(sized::unpack<sized::Enum<Spelled>>(bitsOf<8>(12))));

  const sized::Enum<Wide> last(Wide::last);
  EXPECT_EQ(sized::pack(last), sized::BitVector<64>::fromBits(~std::uint64_t{0}));
  EXPECT_EQ(sized::unpack<sized::Enum<Wide>>(sized::pack(last)), last);
  EXPECT_TRUE(isUndefined(sized::Enum<Wide>(static_cast<Wide>(7))));
}

// An enumeration declared in a class body is the type of that class's own members, in a class
// template too; an initializer reads the class's constants.
template <std::size_t w>
struct Queued {
  static constexpr unsigned last = 3;
  TOLVANE_ENUM_CLASS(State, 2, empty, half, full = last);
  sized::Enum<State> state;
  sized::BitVector<w> data;
  bool operator==(const Queued&) const = default;
  TOLVANE_RECORD_CLASS(Queued, state, data);
};

TEST(Enumeration, DeclaredInAClassBodyIsItsOwnMembersType) {
  using Q = Queued<4>;
  const Q q{Q::State::full, bitsOf<4>(5)};
  EXPECT_EQ(sized::pack(q), bitsOf<6>(0b11'0101));
  std::ostringstream text;
  text << q << ' ' << Q::State::half;
  EXPECT_EQ(text.str(), "{state: full, data: 4'b0101} half");
  EXPECT_EQ(sized::parse<Q>("{state: full, data: 4'b0101}"), q);
  EXPECT_EQ(sized::testing::failureOf([] { (void)sized::unpack<Q>(bitsOf<6>(0b10'0000)).state.value(); }),
            "reading the enumerator of an undefined Enum<State>: the member state was decoded from bits 5..4 of the "
            "packed Queued, which held a code that names no enumerator (code 2)");
}
}  // namespace
