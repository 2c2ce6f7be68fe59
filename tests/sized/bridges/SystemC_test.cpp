// SPDX-License-Identifier: MIT
// The conversions to and from SystemC's data types. A case is a string of states ("01XZ", most
// significant first); each side builds its value from it on its own, SystemC bit by bit from
// sc_logic characters and the facility with its parser, so neither model uses the conversions.
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/bridges/SystemC.hpp>

#include "../States.hpp"
#include "../SweptWidths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sized;
using sized::testing::stateStrings;
using sized::testing::Width;
using sized::testing::WidthName;
using sized::testing::zAsX;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Returns the logic vector of the states in `s`, built bit by bit. (SystemC's string constructor
// would read "0X.." as a hexadecimal number.)
template <std::size_t n>
sc_dt::sc_lv<static_cast<int>(n)> lvOf(const std::string& s) {
  sc_dt::sc_lv<static_cast<int>(n)> lv;
  for (std::size_t i = 0; i < n; ++i) lv[static_cast<int>(i)] = sc_dt::sc_logic(s[n - 1 - i]);
  return lv;
}

// --- BitVector<n> and sc_lv<n> ------------------------------------------------------------------------

// 1 and 130 are the ends; 31..33 and 64 the edges of SystemC's 32-bit and the facility's 64-bit
// words; 49 the packed record; 96 a last facility word that SystemC fills with whole words.
template <class W>
class LogicVector : public ::testing::Test {};
using LogicVectorWidths =
    ::testing::Types<Width<1>, Width<31>, Width<32>, Width<33>, Width<49>, Width<64>, Width<96>, Width<130>>;
TYPED_TEST_SUITE(LogicVector, LogicVectorWidths, WidthName);

TYPED_TEST(LogicVector, GoesOutAsZerosOnesAndXs) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::string& s : stateStrings(n, "01X")) {
    SCOPED_TRACE(s);
    EXPECT_EQ(toSystemC(BitVector<n>::parse(s)), lvOf<n>(s));
  }
}

TYPED_TEST(LogicVector, ComesInWithXAndZAsUnknownBits) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::string& s : stateStrings(n, "01XZ")) {
    SCOPED_TRACE(s);
    EXPECT_EQ(fromSystemC(lvOf<n>(s)), BitVector<n>::parse(zAsX(s)));
  }
}

TEST(LogicVector, EveryVectorOfFourBitsBothWays) {
  constexpr std::string_view states = "01XZ";
  for (unsigned code = 0; code < 4 * 4 * 4 * 4; ++code) {
    std::string s;
    for (unsigned k = code, i = 0; i < 4; ++i, k /= 4) s += states[k % 4];
    SCOPED_TRACE(s);
    EXPECT_EQ(fromSystemC(lvOf<4>(s)), BitVector<4>::parse(zAsX(s)));
    if (s.find('Z') == std::string::npos) {
      EXPECT_EQ(toSystemC(BitVector<4>::parse(s)), lvOf<4>(s));
    }
  }
}

// The two-state types, built bit by bit like lvOf.
template <class Two, std::size_t n>
Two twoStateOf(const std::string& s) {
  Two out;
  for (std::size_t i = 0; i < n; ++i) out[static_cast<int>(i)] = s[n - 1 - i] == '1';
  return out;
}

TYPED_TEST(LogicVector, TwoStateTypesCarryTheSameBits) {
  constexpr std::size_t n = TypeParam::value;
  constexpr int w = static_cast<int>(n);
  for (const std::string& s : stateStrings(n, "01")) {
    SCOPED_TRACE(s);
    const auto v = BitVector<n>::parse(s);
    EXPECT_EQ(toSystemC<sc_dt::sc_bv<w>>(v), (twoStateOf<sc_dt::sc_bv<w>, n>(s)));
    EXPECT_EQ(fromSystemC(twoStateOf<sc_dt::sc_bv<w>, n>(s)), v);
    EXPECT_EQ(toSystemC<sc_dt::sc_biguint<w>>(v), (twoStateOf<sc_dt::sc_biguint<w>, n>(s)));
    EXPECT_EQ(fromSystemC(twoStateOf<sc_dt::sc_biguint<w>, n>(s)), v);
    if constexpr (n <= 64) {
      EXPECT_EQ(toSystemC<sc_dt::sc_uint<w>>(v).to_uint64(), v.toUnsigned());
      EXPECT_EQ(fromSystemC(twoStateOf<sc_dt::sc_uint<w>, n>(s)), v);
    }
  }
}

// A failed conversion names itself before saying what was wrong with the value.
TEST(Conversion, AFailureNamesTheConversion) {
  const auto blurred = BitVector<8>::fromBits(0xA5, Unknown{0x0F});
  const BitVector<8> none = undefinedValue;
  const struct {
    std::function<void()> convert;
    std::string says;
  } rows[] = {
      {[&] { (void)toSystemC<sc_dt::sc_bv<8>>(blurred); },
       "toSystemC, BitVector<8> to sc_bv<8>: sc_bv holds no unknown bits, and bits 3..0 are unknown in 8'b1010_xxxx"},
      {[&] { (void)toSystemC<sc_dt::sc_biguint<8>>(blurred); },
       "toSystemC, BitVector<8> to sc_biguint<8>: sc_biguint holds no unknown bits, and bits 3..0 are unknown"},
      {[&] { (void)toSystemC<sc_dt::sc_uint<8>>(blurred); },
       "toSystemC, BitVector<8> to sc_uint<8>: reading the number of a BitVector<8> with unknown bits: bits 3..0"},
      {[&] { (void)toSystemC(none); }, "toSystemC, BitVector<8> to sc_lv<8>: reading the bits of an undefined"},
      {[&] { (void)toSystemC<sc_dt::sc_bv<8>>(none); },
       "toSystemC, BitVector<8> to sc_bv<8>: reading the bits of an undefined"},
      {[&] { (void)toSystemC(Signed<12>(undefinedValue)); },
       "toSystemC, Signed<12> to sc_int<12>: reading the number of an undefined Signed<12>"},
      {[&] { (void)toSystemC<sc_dt::sc_bigint<12>>(Signed<12>(undefinedValue)); },
       "toSystemC, Signed<12> to sc_bigint<12>: reading the number of an undefined Signed<12>"},
  };
  for (const auto& r : rows) {
    try {
      r.convert();
      ADD_FAILURE() << "converted, where it should fail with " << r.says;
    } catch (const UndefinedValue& e) {
      EXPECT_THAT(e.what(), StartsWith(r.says));
    }
  }
}

TEST(LogicVector, AnUndefinedVectorHasNoBitsToSend) {
  EXPECT_THROW((void)toSystemC(BitVector<49>(undefinedValue)), UndefinedValue);
  EXPECT_THROW((void)toSystemC(BitVector<130>(undefinedValue)), UndefinedValue);
  // Unknown bits are bits: they go out as X.
  EXPECT_EQ(toSystemC(undefined<130>()), sc_dt::sc_lv<130>(sc_dt::SC_LOGIC_X));
}

// --- Bit and sc_logic -----------------------------------------------------------------------------

TEST(Logic, AllFourValuesComeIn) {
  struct Case {
    sc_dt::sc_logic_value_t in{};
    Bit out;
  };
  const Case cases[] = {
      {sc_dt::Log_0, low},
      {sc_dt::Log_1, high},
      {sc_dt::Log_X, undefinedValue},
      {sc_dt::Log_Z, undefinedValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sc_dt::sc_logic(c.in).to_char());
    EXPECT_EQ(fromSystemC(sc_dt::sc_logic(c.in)), c.out);
  }
}

TEST(Logic, EveryBitGoesOut) {
  EXPECT_EQ(toSystemC(low), sc_dt::SC_LOGIC_0);
  EXPECT_EQ(toSystemC(high), sc_dt::SC_LOGIC_1);
  EXPECT_EQ(toSystemC(Bit(undefinedValue)), sc_dt::SC_LOGIC_X);
}

TEST(Logic, ReadingABitThatCameInUnknownSaysWhere) {
  for (const sc_dt::sc_logic& l : {sc_dt::SC_LOGIC_X, sc_dt::SC_LOGIC_Z}) {
    try {
      (void)fromSystemC(l).value();
      ADD_FAILURE() << "no exception for " << l;
    } catch (const UndefinedValue& e) {
      EXPECT_THAT(e.what(), HasSubstr("from SystemC as X or Z"));
    }
  }
}

// --- Signed<n> and sc_int<n> --------------------------------------------------------------------------

// Every number up to 8 bits; the extremes and their neighbours above.
template <std::size_t n>
std::vector<std::int64_t> numbers() {
  using S = Signed<n>;
  std::vector<std::int64_t> out;
  if constexpr (n <= 8) {
    for (std::int64_t v = S::min; v <= S::max; ++v) out.push_back(v);
  } else {
    out = {S::min, S::min + 1, -1, 0, 1, S::max - 1, S::max};
  }
  return out;
}

template <class W>
class Integer : public ::testing::Test {};
using IntegerWidths = ::testing::Types<Width<1>, Width<2>, Width<4>, Width<8>, Width<12>, Width<32>, Width<33>,
                                       Width<49>, Width<63>, Width<64>>;
TYPED_TEST_SUITE(Integer, IntegerWidths, WidthName);

TYPED_TEST(Integer, TheSameNumberBothWays) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::int64_t v : numbers<n>()) {
    SCOPED_TRACE(v);
    EXPECT_EQ(toSystemC(Signed<n>{v}).to_int64(), v);
    EXPECT_EQ(fromSystemC(sc_dt::sc_int<static_cast<int>(n)>(v)), Signed<n>{v});
    EXPECT_EQ(toSystemC<sc_dt::sc_bigint<static_cast<int>(n)>>(Signed<n>{v}).to_int64(), v);
    EXPECT_EQ(fromSystemC(sc_dt::sc_bigint<static_cast<int>(n)>(v)), Signed<n>{v});
  }
}

TEST(Integer, AnUndefinedNumberHasNothingToSend) {
  EXPECT_THROW((void)toSystemC(Signed<12>(undefinedValue)), UndefinedValue);
  EXPECT_THROW((void)toSystemC(Signed<64>(undefinedValue)), UndefinedValue);
}

}  // namespace

// libsystemc's own main() calls sc_main(); these tests have GoogleTest's main() and never call it,
// but the library needs the symbol to link.
int sc_main(int, char*[]) { return 0; }
