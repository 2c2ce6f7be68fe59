// SPDX-License-Identifier: MIT
// The conversions to and from the simulators' (aval, bval) chunks. A case is a string of states
// ("01XZ", most significant first); the expected chunks are built from it bit by bit, and the
// vector with the parser, so that neither side uses the conversions.
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/bridges/Vecval.hpp>

#include "../States.hpp"
#include "../SweptWidths.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace sized;
using sized::testing::stateStrings;
using sized::testing::Width;
using sized::testing::WidthName;
using sized::testing::zAsX;

// The two layouts that simulators use: VPI's signed members and DPI's unsigned ones.
struct VpiChunk {
  std::int32_t aval;
  std::int32_t bval;
};
struct DpiChunk {
  std::uint32_t aval;
  std::uint32_t bval;
};

struct Plain {
  std::uint32_t aval = 0, bval = 0;
  friend bool operator==(const Plain&, const Plain&) = default;
};
std::ostream& operator<<(std::ostream& os, const Plain& c) { return os << '(' << c.aval << ", " << c.bval << ')'; }

template <class Range>
std::vector<Plain> plain(const Range& chunks) {
  std::vector<Plain> out;
  out.reserve(std::size(chunks));
  for (const auto& c : chunks) out.push_back({static_cast<std::uint32_t>(c.aval), static_cast<std::uint32_t>(c.bval)});
  return out;
}

// The chunks of the states in `s`, bit by bit: 1 and x set aval, x and z set bval.
template <class Chunk>
std::vector<Chunk> chunksOf(const std::string& s) {
  std::vector<Chunk> out((s.size() + 31) / 32, Chunk{0, 0});
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[s.size() - 1 - i];
    const auto bit = static_cast<std::uint32_t>(1) << (i % 32);
    auto a = static_cast<std::uint32_t>(out[i / 32].aval), b = static_cast<std::uint32_t>(out[i / 32].bval);
    if (c == '1' || c == 'X') a |= bit;
    if (c == 'X' || c == 'Z') b |= bit;
    out[i / 32] = Chunk{static_cast<decltype(Chunk::aval)>(a), static_cast<decltype(Chunk::bval)>(b)};
  }
  return out;
}

// 1 and 130 are the ends; 31..33 and 64 the edges of the 32-bit chunks and of the facility's
// 64-bit words; 49 the packed record.
template <class W>
class Vecval : public ::testing::Test {};
using VecvalWidths = ::testing::Types<Width<1>, Width<31>, Width<32>, Width<33>, Width<49>, Width<64>, Width<130>>;
TYPED_TEST_SUITE(Vecval, VecvalWidths, WidthName);

TYPED_TEST(Vecval, GoesOutAsZerosOnesAndXs) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::string& s : stateStrings(n, "01X")) {
    SCOPED_TRACE(s);
    const BitVector<n> v = BitVector<n>::parse(s);
    EXPECT_EQ(plain(toVecval<VpiChunk>(v)), plain(chunksOf<VpiChunk>(s)));
    EXPECT_EQ(plain(toVecval<DpiChunk>(v)), plain(chunksOf<DpiChunk>(s)));
  }
}

TYPED_TEST(Vecval, ComesInWithXAndZAsUnknownBits) {
  constexpr std::size_t n = TypeParam::value;
  for (const std::string& s : stateStrings(n, "01XZ")) {
    SCOPED_TRACE(s);
    const BitVector<n> expected = BitVector<n>::parse(zAsX(s));
    EXPECT_EQ(fromVecval<n>(chunksOf<VpiChunk>(s)), expected);
    EXPECT_EQ(fromVecval<n>(chunksOf<DpiChunk>(s)), expected);
  }
}

TYPED_TEST(Vecval, AnUndefinedVectorGoesOutAsAllX) {
  constexpr std::size_t n = TypeParam::value;
  EXPECT_EQ(plain(toVecval<VpiChunk>(BitVector<n>(undefinedValue))), plain(chunksOf<VpiChunk>(std::string(n, 'X'))));
}

// A simulator may leave anything above the width in the last chunk; none of it may come in.
TYPED_TEST(Vecval, TheBitsAboveTheWidthAreIgnored) {
  constexpr std::size_t n = TypeParam::value;
  if constexpr (n % 32 != 0) {
    const std::string s = stateStrings(n, "01XZ").back();
    const std::size_t above = 32 - n % 32;
    for (const char junk : std::string("01XZ")) {
      SCOPED_TRACE(junk);
      const std::vector<VpiChunk> padded = chunksOf<VpiChunk>(std::string(above, junk) + s);
      EXPECT_EQ(fromVecval<n>(padded), BitVector<n>::parse(zAsX(s)));
    }
  }
}

TEST(Vecval, AWrongNumberOfChunksIsRefused) {
  struct Case {
    std::size_t given;
  };
  for (const Case c : {Case{0}, Case{1}, Case{3}}) {
    SCOPED_TRACE(c.given);
    std::vector<DpiChunk> chunks(c.given, DpiChunk{0, 0});
    EXPECT_THROW((void)fromVecval<49>(chunks), std::length_error);
    EXPECT_THROW(toVecval(BitVector<49>{}, chunks), std::length_error);
  }
  try {
    (void)fromVecval<130>(std::vector<DpiChunk>(4, DpiChunk{0, 0}));
    ADD_FAILURE() << "no exception";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "fromVecval: a 130-bit vector takes 5 chunks of 32 bits, not 4");
  }
}

TEST(Vecval, ASimulatorsPointerComesInThroughASpan) {
  const DpiChunk chunks[] = {{0xFFFF'0000u, 0x0F0F'0F0Fu}, {0x1u, 0x0u}};
  const DpiChunk* pointer = chunks;
  EXPECT_EQ(fromVecval<33>(std::span(pointer, vecvalChunks<33>)),
            BitVector<33>::parse("1_1111xxxx1111xxxx0000xxxx0000xxxx"));
}

// The README's example, with a struct laid out as DPI's svLogicVecVal.
TEST(Vecval, TheReadmeExample) {
  using svLogicVecVal = DpiChunk;
  // --- from the README
  const auto word = BitVector<49>::parse("1_1101_0101_xxxxxx_0000000000000000000000_111111111111");
  svLogicVecVal chunks[vecvalChunks<49>];             // 2 chunks of 32 bits
  toVecval(word, chunks);                             // chunks[1] = {aval 0x1D5FC, bval 0xFC}: x is (1, 1)
  const BitVector<49> back = fromVecval<49>(chunks);  // z would come back as x
  // --- end
  EXPECT_EQ(chunks[1].aval, 0x1D5FCu);
  EXPECT_EQ(chunks[1].bval, 0xFCu);
  EXPECT_EQ(chunks[0].aval, 0xFFFu);
  EXPECT_EQ(chunks[0].bval, 0u);
  EXPECT_EQ(back, word);
}

// Both ways at compile time.
constexpr BitVector<49> someBits = BitVector<49>::fromBits(0x1'2345'6789'ABCD, Unknown{0xF0'0000'000F});
static_assert(fromVecval<49>(toVecval<DpiChunk>(someBits)) == someBits);
static_assert(toVecval<DpiChunk>(someBits)[1].bval == 0xF0 && toVecval<DpiChunk>(someBits)[0].aval == 0x6789'ABCF);

}  // namespace
