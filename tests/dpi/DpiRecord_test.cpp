// SPDX-License-Identifier: MIT
// The DPI-C functions that TOLVANE_DPI_RECORD defines for a user's records, called with x and z
// bits, against the records' own Packed<T>: pack and unpack member by member, get and set of one
// member by its index, and an index that names no member.
#include <Tolvane/Dpi.hpp>
#include <Tolvane/DpiRecord.hpp>
#include <sized/sized.hpp>

#include "DpiRecords.h"
#include "Records.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace sized;
using net::Header;
using net::Wide;

template <std::size_t n>
using Chunks = std::array<svLogicVecVal, vecvalChunks<n>>;

template <std::size_t n>
Chunks<n> chunksOf(const BitVector<n>& v) {
  return toVecval<svLogicVecVal>(v);
}

// A word as a simulator sees it: an undefined vector as all x.
template <std::size_t n>
BitVector<n> seen(const BitVector<n>& v) {
  return isUndefined(v) ? undefined<n>() : v;
}

// Pseudo-random words, about half of them with x bits, some of those z.
template <std::size_t n>
Chunks<n> randomChunks(std::mt19937_64& random) {
  Chunks<n> c{};
  const auto shape = random() % 4;
  for (svLogicVecVal& chunk : c) {
    chunk.aval = static_cast<std::uint32_t>(random());
    chunk.bval = shape < 2 ? static_cast<std::uint32_t>(random() & random() & random()) : 0U;
    if (shape == 1) chunk.aval &= ~chunk.bval;
  }
  return c;
}

// Each row: the fields as a testbench fills the struct, and the word that pack gives and unpack
// hands back as the fields, with the mask of defined members (bit 0 valid ... bit 5 payload);
// `z` passes the fields' x bits as z (aval 0, bval 1), which the text form has no letter for.
struct PackCase {
  const char* fields = "";
  const char* word = "";
  int mask = 0;
  bool z = false;
};

TEST(DpiRecord, PacksAndUnpacksEachMemberFromItsOwnBits) {
  const PackCase cases[] = {
      {"1_0101_000_10_110010_000000000001", "1_0101_000_10_110010_000000000001", 0b111111},
      // Reserved bits pack as zeros; the code 3 names no operation, so it is undefined, all x.
      {"0_1000_111_11_000000_111111111111", "0_1000_000_xx_000000_111111111111", 0b110111},
      // A vector member keeps its own x bit; a number with one x bit is an undefined number.
      {"1_0111_000_01_10x010_0000000x0001", "1_0111_000_01_10x010_xxxxxxxxxxxx", 0b001111},
      {"x_0000_000_00_000000_000000000000", "x_0000_000_00_000000_000000000000", 0b111110},
      {"x_xxxx_xxx_xx_xxxxxx_xxxxxxxxxxxx", "x_xxxx_000_xx_xxxxxx_xxxxxxxxxxxx", 0b000100, true},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.fields);
    Chunks<28> in = chunksOf(BitVector<28>::parse(c.fields));
    if (c.z)
      for (svLogicVecVal& chunk : in) chunk.aval &= ~chunk.bval;
    Chunks<28> word{}, back{};
    header_pack(in.data(), word.data());
    EXPECT_EQ(fromVecval<28>(word), BitVector<28>::parse(c.word));
    EXPECT_EQ(header_unpack(in.data(), back.data()), c.mask);
    EXPECT_EQ(fromVecval<28>(back), BitVector<28>::parse(c.word));
  }
}

TEST(DpiRecord, AgreesWithTheRecordsOwnPacking) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    const Chunks<28> h = randomChunks<28>(random);
    Chunks<28> hw{};
    header_pack(h.data(), hw.data());
    EXPECT_EQ(fromVecval<28>(hw), seen(pack(unpack<Header>(fromVecval<28>(h)))));
    const Chunks<73> w = randomChunks<73>(random);
    Chunks<73> ww{}, wb{};
    wide_pack(w.data(), ww.data());
    const Packed<Wide> expected(unpack<Wide>(fromVecval<73>(w)));
    EXPECT_EQ(fromVecval<73>(ww), seen(expected.bits()));
    const int mask = wide_unpack(w.data(), wb.data());
    EXPECT_EQ(fromVecval<73>(wb), seen(expected.bits()));
    EXPECT_EQ(mask, (expected.get<&Wide::address>().hasUnknownBits() ? 0 : 1) |
                        (isUndefined(expected.get<&Wide::offset>()) ? 0 : 2) |
                        (isUndefined(expected.get<&Wide::last>()) ? 0 : 4));
  }
}

// get and set of every member of the 73-bit record, by index, against Packed<Wide>'s.
TEST(DpiRecord, ReadsAndReplacesOneMemberByItsIndex) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    const Chunks<73> word = randomChunks<73>(random);
    const Chunks<40> value = randomChunks<40>(random);
    const Packed<Wide> p(fromVecval<73>(word));
    const BitVector<40> v = fromVecval<40>(value);
    Chunks<40> got{};
    Chunks<73> result{};

    EXPECT_EQ(wide_get(word.data(), 0, got.data()), p.get<&Wide::address>().hasUnknownBits() ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), p.get<&Wide::address>());
    wide_set(word.data(), 0, value.data(), result.data());
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::address>(v).bits());

    const Signed<32> offset = p.get<&Wide::offset>();
    EXPECT_EQ(wide_get(word.data(), 1, got.data()), isUndefined(offset) ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), concat(BitVector<8>{}, isUndefined(offset) ? undefined<32>() : pack(offset)));
    wide_set(word.data(), 1, value.data(), result.data());
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::offset>(unpack<Signed<32>>(truncateB<32>(v))).bits());

    const Bool last = p.get<&Wide::last>();
    EXPECT_EQ(wide_get(word.data(), 2, got.data()), isUndefined(last) ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), concat(BitVector<39>{}, isUndefined(last) ? undefined<1>() : pack(last)));
    wide_set(word.data(), 2, value.data(), result.data());
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::last>(unpack<Bool>(truncateB<1>(v))).bits());
  }
}

TEST(DpiRecord, RefusesAnIndexThatNamesNoMember) {
  const Chunks<28> word = chunksOf(BitVector<28>{});
  Chunks<12> got{};
  Chunks<28> result{};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(header_get(word.data(), 6, got.data()), 0);
  header_set(word.data(), -1, got.data(), result.data());
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Header get: member 6 is none of the record's 6 members"), std::string::npos) << messages;
  EXPECT_NE(messages.find("Header set: member -1 is none"), std::string::npos) << messages;
  EXPECT_EQ(fromVecval<12>(got), undefined<12>());
  EXPECT_EQ(fromVecval<28>(result), undefined<28>());
}

}  // namespace
