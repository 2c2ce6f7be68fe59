// SPDX-License-Identifier: MIT
// Enumerations packed in n bits: every state of their bits, and their messages inside a record.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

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
}  // namespace
