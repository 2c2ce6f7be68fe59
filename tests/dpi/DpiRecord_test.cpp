// SPDX-License-Identifier: MIT
// The DPI-C functions that TOLVANE_DPI_RECORD defines for a user's records, called with x and z
// bits, against the records' own Packed<T>: pack and unpack member by member, get and set of one
// member by its index, and of one element of an array member; then what they cannot take: an index
// that names no member or no element, a null vector, a width that is not the record's and a
// member's BitPack that throws.
#include <Tolvane/Dpi.hpp>
#include <Tolvane/DpiRecord.hpp>
#include <sized/sized.hpp>

#include "DpiRecords.h"
#include "Records.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace sized;
using net::Burst;
using net::Header;
using net::Lane;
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
    header_pack(in.data(), 28, word.data(), 28);
    EXPECT_EQ(fromVecval<28>(word), BitVector<28>::parse(c.word));
    EXPECT_EQ(header_unpack(in.data(), 28, back.data(), 28), c.mask);
    EXPECT_EQ(fromVecval<28>(back), BitVector<28>::parse(c.word));
  }
}

TEST(DpiRecord, AgreesWithTheRecordsOwnPacking) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    const Chunks<28> h = randomChunks<28>(random);
    Chunks<28> hw{};
    header_pack(h.data(), 28, hw.data(), 28);
    EXPECT_EQ(fromVecval<28>(hw), seen(pack(unpack<Header>(fromVecval<28>(h)))));
    const Chunks<73> w = randomChunks<73>(random);
    Chunks<73> ww{}, wb{};
    wide_pack(w.data(), 73, ww.data(), 73);
    const Packed<Wide> expected(unpack<Wide>(fromVecval<73>(w)));
    EXPECT_EQ(fromVecval<73>(ww), seen(expected.bits()));
    const int mask = wide_unpack(w.data(), 73, wb.data(), 73);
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

    EXPECT_EQ(wide_get(word.data(), 73, 0, got.data(), 40), p.get<&Wide::address>().hasUnknownBits() ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), p.get<&Wide::address>());
    wide_set(word.data(), 73, 0, value.data(), 40, result.data(), 73);
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::address>(v).bits());

    const Signed<32> offset = p.get<&Wide::offset>();
    EXPECT_EQ(wide_get(word.data(), 73, 1, got.data(), 40), isUndefined(offset) ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), concat(BitVector<8>{}, isUndefined(offset) ? undefined<32>() : pack(offset)));
    wide_set(word.data(), 73, 1, value.data(), 40, result.data(), 73);
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::offset>(unpack<Signed<32>>(truncateB<32>(v))).bits());

    const Bool last = p.get<&Wide::last>();
    EXPECT_EQ(wide_get(word.data(), 73, 2, got.data(), 40), isUndefined(last) ? 0 : 1);
    EXPECT_EQ(fromVecval<40>(got), concat(BitVector<39>{}, isUndefined(last) ? undefined<1>() : pack(last)));
    wide_set(word.data(), 73, 2, value.data(), 40, result.data(), 73);
    EXPECT_EQ(fromVecval<73>(result), Packed<Wide>(p).set<&Wide::last>(unpack<Bool>(truncateB<1>(v))).bits());
  }
}

// The burst (an array of vectors, an array of records, a union) whole, and every member of it by
// its index, against Packed<Burst>'s.
TEST(DpiRecord, PacksAndReplacesArraysAndUnionsWhole) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    const Chunks<46> word = randomChunks<46>(random);
    const Chunks<24> value = randomChunks<24>(random);
    const Packed<Burst> p(fromVecval<46>(word));
    const BitVector<24> v = fromVecval<24>(value);
    Chunks<46> packed{}, unpacked{}, result{};
    burst_pack(word.data(), 46, packed.data(), 46);
    EXPECT_EQ(fromVecval<46>(packed), seen(pack(p.unpack())));
    const int mask = burst_unpack(word.data(), 46, unpacked.data(), 46);
    EXPECT_EQ(fromVecval<46>(unpacked), seen(pack(p.unpack())));
    // Each member as Packed<Burst> reads it, zero-extended, and the word with it replaced.
    const auto member = [&]<auto m>(int index, auto replaced) {
      SCOPED_TRACE(index);
      const auto bits = seen(pack(p.get<m>()));
      Chunks<24> got{};
      const int known = bits.hasUnknownBits() ? 0 : 1;
      EXPECT_EQ(burst_get(word.data(), 46, index, got.data(), 24), known);
      EXPECT_EQ(fromVecval<24>(got), concat(BitVector<24 - bits.width>{}, bits));
      EXPECT_EQ(mask >> index & 1, known);
      burst_set(word.data(), 46, index, value.data(), 24, result.data(), 46);
      Packed<Burst> q = p;
      q.set<m>(unpack<decltype(p.get<m>())>(truncateB<bits.width>(replaced)));
      EXPECT_EQ(fromVecval<46>(result), seen(q.bits()));
    };
    member.operator()<&Burst::valid>(0, v);
    member.operator()<&Burst::data>(1, v);
    member.operator()<&Burst::lanes>(2, v);
    member.operator()<&Burst::either>(3, v);
    member.operator()<&Burst::delta>(4, v);
  }
}

// Every element of both arrays of the burst, by the member's index and the element's, against
// Packed<Burst>::get(k) and set(k, v): each element from its own bits, every other bit kept.
TEST(DpiRecord, ReadsAndReplacesEachElementOfAnArrayMember) {
  struct Element {
    int member = 0;
    int index = 0;
    std::size_t offset = 0;  // of the element's bits in the word
    std::size_t width = 0;
  };
  const Element elements[] = {{1, 0, 21, 8}, {1, 1, 29, 8}, {1, 2, 37, 8}, {2, 0, 11, 5}, {2, 1, 16, 5}};
  std::mt19937_64 random(17);
  for (const Element& e : elements) {
    SCOPED_TRACE(::testing::Message() << e.member << '[' << e.index << ']');
    for (int i = 0; i < 300; ++i) {
      const Chunks<46> word = randomChunks<46>(random);
      const Chunks<24> value = randomChunks<24>(random);
      const Packed<Burst> p(fromVecval<46>(word));
      const BitVector<24> v = fromVecval<24>(value);
      const auto k = static_cast<std::size_t>(e.index);
      BitVector<24> expected;
      Packed<Burst> q = p;
      if (e.member == 1) {
        expected = concat(BitVector<16>{}, p.get<&Burst::data>(k));
        q.set<&Burst::data>(k, truncateB<8>(v));
      } else {
        expected = concat(BitVector<19>{}, seen(pack(p.get<&Burst::lanes>(k))));
        q.set<&Burst::lanes>(k, unpack<Lane>(truncateB<5>(v)));
      }
      // The element's own bits, where the table places them, element 0 the lowest.
      const BitVector<46> w = fromVecval<46>(word);
      const std::uint64_t mask = (std::uint64_t{1} << e.width) - 1;
      if (!expected.hasUnknownBits()) {
        EXPECT_EQ(w.unknownWords()[0] >> e.offset & mask, 0U);
        EXPECT_EQ(expected.valueWords()[0], w.valueWords()[0] >> e.offset & mask);
      }
      Chunks<24> got{};
      Chunks<46> result{};
      EXPECT_EQ(burst_get_element(word.data(), 46, e.member, e.index, got.data(), 24),
                expected.hasUnknownBits() ? 0 : 1);
      EXPECT_EQ(fromVecval<24>(got), expected);
      burst_set_element(word.data(), 46, e.member, e.index, value.data(), 24, result.data(), 46);
      EXPECT_EQ(fromVecval<46>(result), seen(q.bits()));
    }
  }
}

// A member that is no array, or an index that names none of its elements: get_element gives x,
// set_element keeps the word as it came, its x bits included, and each says why.
TEST(DpiRecord, RefusesAnElementThatTheArrayDoesNotHave) {
  struct Refusal {
    int member = 0;
    int index = 0;
    const char* why = "";
  };
  constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
  const Refusal refusals[] = {
      {0, 0, "member 0 is none of the record's 2 array members with bits"},
      {3, 0, "member 3 is none of the record's 2 array members with bits"},
      {4, 1, "member 4 is none of the record's 2 array members with bits"},
      {5, 0, "member 5 is none of the record's 2 array members with bits"},
      {-1, 0, "member -1 is none of the record's 2 array members with bits"},
      {1, 3, "element 3 is none of the 3 elements of the member data"},
      {1, -1, "element -1 is none of the 3 elements of the member data"},
      {1, most, "element 2147483647 is none of the 3 elements of the member data"},
      {2, 2, "element 2 is none of the 2 elements of the member lanes"},
      {2, least, "element -2147483648 is none of the 2 elements of the member lanes"},
  };
  const BitVector<46> input = BitVector<46>::parse("1_10100101_x0000000_11111111_00101_11110_x1011_000001");
  const Chunks<46> word = chunksOf(input);
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.why);
    Chunks<24> got{};
    Chunks<46> result{};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(burst_get_element(word.data(), 46, r.member, r.index, got.data(), 24), 0);
    burst_set_element(word.data(), 46, r.member, r.index, got.data(), 24, result.data(), 46);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(std::string("Burst get_element: ") + r.why + "; the value is x"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find(std::string("Burst set_element: ") + r.why + "; the result is the word as it was"),
              std::string::npos)
        << messages;
    EXPECT_EQ(fromVecval<24>(got), undefined<24>());
    EXPECT_EQ(fromVecval<46>(result), input);
  }
}

// An index that names no member: get gives x, set keeps the word as it came, its x bits included.
TEST(DpiRecord, RefusesAnIndexThatNamesNoMember) {
  const BitVector<28> input = BitVector<28>::parse("1_0101_000_10_1x0010_000000000001");
  const Chunks<28> word = chunksOf(input);
  for (const int member : {-1, 6, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(member);
    Chunks<12> got{};
    Chunks<28> result{};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(header_get(word.data(), 28, member, got.data(), 12), 0);
    header_set(word.data(), 28, member, got.data(), 12, result.data(), 28);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    const std::string none = "member " + std::to_string(member) + " is none of the record's 6 members with bits; ";
    EXPECT_NE(messages.find("Header get: " + none + "the value is x"), std::string::npos) << messages;
    EXPECT_NE(messages.find("Header set: " + none + "the result is the word as it was"), std::string::npos) << messages;
    EXPECT_EQ(fromVecval<12>(got), undefined<12>());
    EXPECT_EQ(fromVecval<28>(result), input);
  }
}

// A call that the 73-bit record cannot take: a null vector, or one whose declared width is not
// the record's (a package or an import out of step with it). Each vector is given as many chunks
// as its declared width needs and one more, a guard, which must stay as it was: nothing is read
// or written past the smaller of the two widths, and the outputs are x up to it.
struct BadCall {
  const char* message = nullptr;
  int function = 0;                     // 0 pack, 1 unpack, 2 get, 3 set
  std::array<int, 3> bits{73, 73, 73};  // of word/fields, then value (get, set), then result (set)
  int null = -1;                        // the vector passed as a null pointer
};

TEST(DpiRecord, RefusesNullVectorsAndWidthsThatAreNotTheRecords) {
  constexpr svLogicVecVal guard{0x5a5a5a5a, 0xa5a5a5a5};
  const BadCall calls[] = {
      {"Wide pack: fields is a null pointer", 0, {73, 73}, 0},
      {"Wide pack: word is a null pointer", 0, {73, 73}, 1},
      {"Wide unpack: word is a null pointer", 1, {73, 73}, 0},
      {"Wide unpack: fields is a null pointer", 1, {73, 73}, 1},
      {"Wide get: word is a null pointer", 2, {73, 40}, 0},
      {"Wide get: value is a null pointer", 2, {73, 40}, 1},
      {"Wide set: word is a null pointer", 3, {73, 40, 73}, 0},
      {"Wide set: value is a null pointer", 3, {73, 40, 73}, 1},
      {"Wide set: result is a null pointer", 3, {73, 40, 73}, 2},
      {"Wide pack: fields is declared 100 bits wide, the record takes 73", 0, {100, 73}},
      {"Wide pack: word is declared 100 bits wide, the record takes 73", 0, {73, 100}},
      {"Wide pack: fields is declared 40 bits wide, the record takes 73", 0, {40, 40}},
      {"Wide unpack: word is declared 28 bits wide, the record takes 73", 1, {28, 73}},
      {"Wide unpack: fields is declared 64 bits wide, the record takes 73", 1, {73, 64}},
      {"Wide get: value is declared 8 bits wide, the record takes 40", 2, {73, 8}},
      {"Wide get: word is declared -1 bits wide, the record takes 73", 2, {-1, 40}},
      {"Wide set: value is declared 41 bits wide, the record takes 40", 3, {73, 41, 73}},
      {"Wide set: result is declared 72 bits wide, the record takes 73", 3, {73, 40, 72}},
      {"Wide set: word is declared 0 bits wide, the record takes 73", 3, {0, 40, 73}},
  };
  for (const BadCall& c : calls) {
    SCOPED_TRACE(c.message);
    const std::size_t count = c.function < 2 ? 2 : c.function == 2 ? 2 : 3;
    std::vector<std::vector<svLogicVecVal>> vectors;
    for (std::size_t k = 0; k < count; ++k)
      vectors.emplace_back(static_cast<std::size_t>(std::max(c.bits.at(k), 0) + 31) / 32 + 1, guard);
    const auto arg = [&](std::size_t k) { return static_cast<int>(k) == c.null ? nullptr : vectors.at(k).data(); };
    const auto bits = [&](std::size_t k) { return c.bits.at(k); };
    ::testing::internal::CaptureStderr();
    int returned = 0;
    switch (c.function) {
      case 0:
        wide_pack(arg(0), bits(0), arg(1), bits(1));
        break;
      case 1:
        returned = wide_unpack(arg(0), bits(0), arg(1), bits(1));
        break;
      case 2:
        returned = wide_get(arg(0), bits(0), 1, arg(1), bits(1));
        break;
      default:
        wide_set(arg(0), bits(0), 1, arg(1), bits(1), arg(2), bits(2));
        break;
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    EXPECT_NE(messages.find("nothing is read, every output is x"), std::string::npos) << messages;
    EXPECT_EQ(returned, 0);
    // The output is the last vector: x up to the smaller width, then as it was.
    const std::size_t o = count - 1;
    const std::size_t record = c.function == 2 ? 40 : 73;
    const std::size_t written = static_cast<int>(o) == c.null
                                    ? 0
                                    : std::min<std::size_t>(record, static_cast<std::size_t>(std::max(bits(o), 0)));
    for (std::size_t k = 0; k < vectors.at(o).size(); ++k) {
      SCOPED_TRACE(k);
      const std::size_t inChunk = written > 32 * k ? std::min<std::size_t>(32, written - 32 * k) : 0;
      const std::uint32_t x = inChunk == 32 ? ~0U : (1U << inChunk) - 1;
      const svLogicVecVal expected = inChunk > 0 ? svLogicVecVal{x, x} : guard;
      EXPECT_EQ(vectors.at(o)[k].aval, expected.aval);
      EXPECT_EQ(vectors.at(o)[k].bval, expected.bval);
    }
    for (std::size_t k = 0; k + 1 < count; ++k) EXPECT_EQ(vectors.at(k).back().aval, guard.aval) << k;
  }
}

// The element functions check their vectors as the others do: each output x as far as both widths
// reach, the chunk after it as it was.
TEST(DpiRecord, ElementFunctionsRefuseNullVectorsAndOtherWidths) {
  struct Call {
    const char* message = nullptr;
    bool set = false;
    std::array<int, 3> bits{46, 24, 46};  // of word, value, result
    int null = -1;
  };
  const Call calls[] = {
      {"Burst get_element: word is a null pointer", false, {46, 24}, 0},
      {"Burst get_element: value is a null pointer", false, {46, 24}, 1},
      {"Burst get_element: value is declared 8 bits wide, the record takes 24", false, {46, 8}},
      {"Burst get_element: word is declared 64 bits wide, the record takes 46", false, {64, 24}},
      {"Burst set_element: value is a null pointer", true, {46, 24, 46}, 1},
      {"Burst set_element: result is declared 45 bits wide, the record takes 46", true, {46, 24, 45}},
      {"Burst set_element: value is declared 25 bits wide, the record takes 24", true, {46, 25, 46}},
  };
  constexpr svLogicVecVal guard{0x5a5a5a5a, 0xa5a5a5a5};
  for (const Call& c : calls) {
    SCOPED_TRACE(c.message);
    std::vector<std::vector<svLogicVecVal>> vectors;
    for (const int b : c.bits) vectors.emplace_back(static_cast<std::size_t>(b + 31) / 32 + 1, guard);
    const auto arg = [&](std::size_t k) { return static_cast<int>(k) == c.null ? nullptr : vectors.at(k).data(); };
    ::testing::internal::CaptureStderr();
    int returned = 0;
    if (c.set)
      burst_set_element(arg(0), c.bits[0], 1, 0, arg(1), c.bits[1], arg(2), c.bits[2]);
    else
      returned = burst_get_element(arg(0), c.bits[0], 1, 0, arg(1), c.bits[1]);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(std::string(c.message) + "; nothing is read, every output is x"), std::string::npos)
        << messages;
    EXPECT_EQ(returned, 0);
    const std::size_t o = c.set ? 2 : 1;
    if (static_cast<int>(o) == c.null) continue;
    const std::size_t written = std::min<std::size_t>(c.set ? 46 : 24, static_cast<std::size_t>(c.bits.at(o)));
    const std::vector<svLogicVecVal>& out = vectors.at(o);
    for (std::size_t k = 0; k < out.size(); ++k) {
      const std::size_t inChunk = written > 32 * k ? std::min<std::size_t>(32, written - 32 * k) : 0;
      const std::uint32_t x = inChunk == 32 ? ~0U : (1U << inChunk) - 1;
      EXPECT_EQ(out[k].aval, inChunk > 0 ? x : guard.aval) << k;
      EXPECT_EQ(out[k].bval, inChunk > 0 ? x : guard.bval) << k;
    }
  }
}

// A member's own BitPack that throws, a std::exception or another, while a function reads or
// writes it: the message on stderr, every output x, 0, and no exception out of the C function.
TEST(DpiRecord, AnExceptionFromAMembersBitPackGivesXAndAMessage) {
  struct Case {
    const char* fields;  // flag, code
    const char* message;
  };
  const Case cases[] = {
      {"1_111", "Fragile pack: net::Code: no code in these bits; every output is x"},
      {"1_x01", "Fragile pack: net::Code: no code in these bits; every output is x"},
      {"0_110", "Fragile pack: an exception that is no std::exception; every output is x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const Chunks<4> in = chunksOf(BitVector<4>::parse(c.fields));
    Chunks<4> word{}, fields{}, result{};
    Chunks<3> value{};
    ::testing::internal::CaptureStderr();
    fragile_pack(in.data(), 4, word.data(), 4);
    EXPECT_EQ(fragile_unpack(in.data(), 4, fields.data(), 4), 0);
    EXPECT_EQ(fragile_get(in.data(), 4, 1, value.data(), 3), 0);
    fragile_set(chunksOf(BitVector<4>{}).data(), 4, 1, chunksOf(slice<2, 0>(BitVector<4>::parse(c.fields))).data(), 3,
                result.data(), 4);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    for (const char* operation : {"Fragile unpack: ", "Fragile get: ", "Fragile set: "})
      EXPECT_NE(messages.find(operation), std::string::npos) << operation << messages;
    EXPECT_EQ(fromVecval<4>(word), undefined<4>());
    EXPECT_EQ(fromVecval<4>(fields), undefined<4>());
    EXPECT_EQ(fromVecval<3>(value), undefined<3>());
    EXPECT_EQ(fromVecval<4>(result), undefined<4>());
  }
  // The same from an element: get_element of a 7, set_element of a 6; element 0, a 1, reads. The
  // value is as wide as the widest member, the whole array.
  {
    const Chunks<6> codes = chunksOf(BitVector<6>::parse("111_001"));
    Chunks<6> value{}, result{};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(codes_get_element(codes.data(), 6, 0, 1, value.data(), 6), 0);
    EXPECT_EQ(fromVecval<6>(value), undefined<6>());
    codes_set_element(codes.data(), 6, 0, 0, chunksOf(BitVector<6>::parse("000110")).data(), 6, result.data(), 6);
    EXPECT_EQ(fromVecval<6>(result), undefined<6>());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Codes get_element: net::Code: no code in these bits; every output is x"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Codes set_element: an exception that is no std::exception; every output is x"),
              std::string::npos)
        << messages;
    EXPECT_EQ(codes_get_element(codes.data(), 6, 0, 0, value.data(), 6), 1);
    EXPECT_EQ(fromVecval<6>(value), BitVector<6>::parse("000001"));
  }
  // A code that packs and unpacks: no message, the bits as they came.
  const Chunks<4> ok = chunksOf(BitVector<4>::parse("1_101"));
  Chunks<4> word{};
  ::testing::internal::CaptureStderr();
  fragile_pack(ok.data(), 4, word.data(), 4);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fromVecval<4>(word), BitVector<4>::parse("1_101"));
}

}  // namespace
