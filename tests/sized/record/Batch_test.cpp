// SPDX-License-Identifier: MIT
// Many records at once: packAll and unpackAll against pack and unpack record by record, every
// state of a small record's members and every word pair it reads from; sizes refused, empty
// batches, and a record wider than a word laid out record-major.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Records.hpp"

namespace batchtesting {
// Five bits whose members take every state: 3 for the flag, 5 for the number, 10 for the vector.
struct Small {
  sized::Bool flag;
  sized::Signed<2> number;
  sized::BitVector<2> bits;
};
TOLVANE_RECORD(Small, flag, number, bits);

// 71 bits: two words a record, members across the word boundary.
struct Wide {
  sized::BitVector<40> high;
  sized::Signed<30> middle;
  sized::Bool low;
};
// From the top, high takes bits 70..31, middle bits 30..1 and low bit 0. The word boundary at bit
// 64 therefore cuts high: its lowest 33 bits end up in the first word and its top 7 in the second.
TOLVANE_RECORD(Wide, high, middle, low);
}  // namespace batchtesting

namespace {

using batchtesting::Small;
using batchtesting::Wide;
using sized::BitVector;
using sized::Bool;
using sized::Signed;
using sized::undefinedValue;

// Every Small: each member defined in each of its values, undefined, and the vector's bits
// each 0, 1 or unknown.
std::vector<Small> everySmall() {
  const std::array<Bool, 3> flags{Bool(false), Bool(true), Bool(undefinedValue)};
  // The undefined number goes in first, then -2..1, the whole range of two signed bits, which
  // makes five.
  std::vector<Signed<2>> numbers{Signed<2>(undefinedValue)};
  for (int v = -2; v <= 1; ++v) numbers.emplace_back(v);
  std::vector<BitVector<2>> bits{BitVector<2>(undefinedValue)};
  // A value bit under an unknown mark is skipped, so each state of the two bits is spelled once: 4
  // + 2 + 2 + 1 = 9 for the masks 0..3. With the undefined vector already in the list that makes
  // ten.
  for (std::uint64_t unknown = 0; unknown < 4; ++unknown)
    for (std::uint64_t value = 0; value < 4; ++value)
      if ((value & unknown) == 0) bits.push_back(BitVector<2>::fromBits(value, sized::Unknown{unknown}));
  std::vector<Small> out;
  for (const Bool& f : flags)
    for (const auto& n : numbers)
      for (const auto& b : bits) out.push_back(Small{f, n, b});
  return out;
}

// The origin of an undefined number is compared separately from the number itself, so both forms
// of unpackAll must also record the same origin as unpack does.
void expectSame(const Small& a, const Small& b, const std::string& where) {
  EXPECT_EQ(a.flag, b.flag) << where;
  EXPECT_EQ(a.number, b.number) << where;
  EXPECT_EQ(a.bits, b.bits) << where;
  EXPECT_EQ(undefinedOrigin(a.number), undefinedOrigin(b.number)) << where;
}

TEST(PackAll, GivesEachRecordsPackedWordsForEveryStateOfASmallRecord) {
  const std::vector<Small> records = everySmall();
  // Stops here if everySmall loses or gains a state; otherwise the loop below would pass while
  // covering fewer records.
  ASSERT_EQ(records.size(), 3u * 5u * 10u);
  std::vector<std::uint64_t> value(records.size()), mask(records.size());
  sized::packAll(records, value, mask);
  std::vector<std::uint64_t> value2(records.size()), mask2(records.size());
  // The second form takes a count and a function from index to record instead of a container, and
  // must write the same words.
  sized::packAll(
      records.size(), [&](std::size_t i) { return records[i]; }, value2, mask2);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const BitVector<5> bits = sized::pack(records[i]);
    const sized::Packed<Small> p(records[i]);
    // Small fits in one word, so valueWords() compares directly with a single integer; for Wide,
    // further down, it has to be indexed.
    EXPECT_EQ(value[i], p.valueWords()) << i;
    EXPECT_EQ(mask[i], p.unknownWords()) << i;
    EXPECT_EQ(BitVector<5>::fromBits(value[i], sized::Unknown{mask[i]}), bits) << i;
    EXPECT_EQ(value2[i], value[i]) << i;
    EXPECT_EQ(mask2[i], mask[i]) << i;
  }
}

TEST(UnpackAll, GivesWhatUnpackGivesForEveryWordPairOfASmallRecord) {
  // Every value and mask word of 5 bits, value bits under marks and bits above the width set too.
  std::vector<std::uint64_t> value, mask;
  for (std::uint64_t m = 0; m < 32; ++m)
    for (std::uint64_t v = 0; v < 32; ++v) {
      // The extra bits all lie above the five used ones: bits 15..8 of the value when m is 7, bits
      // 7 and 5 of the mask when v is 9. Other pairs stay without them, and the pair m = 7, v = 9
      // has both.
      value.push_back(v | (m == 7 ? 0xFF00 : 0));
      mask.push_back(m | (v == 9 ? 0xA0 : 0));
    }
  std::vector<Small> records(value.size());
  sized::unpackAll(value, mask, records);
  std::vector<Small> consumed(value.size());
  std::vector<std::size_t> order;
  // The record type is spelled out because a generic call with only words and a lambda gives
  // nothing to deduce it from. Indices are logged so that the loop below can require ascending
  // order, each record once.
  sized::unpackAll<Small>(value, mask, [&](std::size_t i, const Small& r) {
    order.push_back(i);
    consumed[i] = r;
  });
  ASSERT_EQ(order.size(), value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    EXPECT_EQ(order[i], i);
    // Reduces the words to what unpackAll should see: bits above the width dropped, then value
    // bits under marks cleared. For v = 9, m = 7 the stored words are 0xFF09 and 0xA7, which
    // become value 8 and mask 7.
    const std::uint64_t m = mask[i] & 31, v = value[i] & 31 & ~m;
    const Small expected = sized::unpack<Small>(BitVector<5>::fromBits(v, sized::Unknown{m}));
    const std::string where = "value 0x" + std::to_string(value[i]) + " mask 0x" + std::to_string(mask[i]);
    expectSame(records[i], expected, where);
    expectSame(consumed[i], expected, where);
  }
}

TEST(PackAll, RoundTripsANestedRecord) {
  using net::Frame;
  std::vector<Frame> frames{
      Frame{recordtesting::bitsOf<2>(1, 2), recordtesting::someHeader(), true},
      Frame{BitVector<2>(undefinedValue),
            net::Header{undefinedValue, Signed<4>(7), {}, recordtesting::bitsOf<6>(0, 0x3F), undefinedValue},
            undefinedValue}};
  // One word per frame is enough, since a Frame packs into 29 bits.
  std::vector<std::uint64_t> value(2), mask(2);
  sized::packAll(frames, value, mask);
  std::vector<Frame> back(2);
  sized::unpackAll(value, mask, back);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(BitVector<29>::fromBits(value[i], sized::Unknown{mask[i]}), sized::pack(frames[i])) << i;
    EXPECT_EQ(sized::pack(back[i]), sized::pack(frames[i])) << i;
  }
}

// Packing and unpacking many records run in constant evaluation too.
constexpr bool roundTripsAtCompileTime() {
  const std::array<Small, 2> records{Small{true, Signed<2>(-1), BitVector<2>::fromBits(0b01, sized::Unknown{0b10})},
                                     Small{undefinedValue, Signed<2>(1), BitVector<2>::fromBits(0b11)}};
  std::array<std::uint64_t, 2> value{}, mask{};
  sized::packAll(records, value, mask);
  std::array<Small, 2> back{};
  sized::unpackAll(value, mask, back);
  // An undefined member leaves 0 in the value word and sets its bits in the mask. The second
  // record's flag thus gives value 0'01'11 and mask 1'00'00, while in the first only the upper
  // vector bit is marked, giving mask 0'00'10.
  return value[0] == 0b1'11'01 && mask[0] == 0b0'00'10 && value[1] == 0b0'01'11 && mask[1] == 0b1'00'00 &&
         back[0].number == Signed<2>(-1) && isUndefined(back[1].flag) && back[1].bits == records[1].bits;
}
static_assert(roundTripsAtCompileTime());

// --- Records wider than a word ---------------------------------------------------------------------

TEST(PackAll, LaysAWideRecordOutRecordMajorAndReadsItBack) {
  static_assert(sized::packedWidth<Wide> == 71 && sized::wordsPerRecord<Wide> == 2);
  static_assert(sized::wordsPerRecord<Small> == 1);
  const std::vector<Wide> records{
      Wide{BitVector<40>::fromBits(0xAB'CDEF'0123, sized::Unknown{0xF0}), Signed<30>(-123456), true},
      Wide{BitVector<40>(undefinedValue), Signed<30>(undefinedValue), undefinedValue},
      Wide{BitVector<40>::fromBits(1), Signed<30>(Signed<30>::max), false}};
  // Three records of two words each: record i owns words 2i and 2i + 1, low word first.
  std::vector<std::uint64_t> value(6), mask(6);
  sized::packAll(records, value, mask);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const sized::Packed<Wide> p(records[i]);
    EXPECT_EQ(value[2 * i], p.valueWords()[0]) << i;
    EXPECT_EQ(value[2 * i + 1], p.valueWords()[1]) << i;
    EXPECT_EQ(mask[2 * i], p.unknownWords()[0]) << i;
    EXPECT_EQ(mask[2 * i + 1], p.unknownWords()[1]) << i;
  }
  // The top word holds bits 70..64: the high member's top 7 bits.
  EXPECT_EQ(value[1], 0xABu >> 1);
  // Word 3 is the top word of the second record, whose high member is wholly undefined, so all 7
  // bits that reach this word are marked.
  EXPECT_EQ(mask[3], 0x7Fu);

  // A value bit under a mark and bits above the width are ignored on the way back.
  value[1] |= ~std::uint64_t{0x7F};
  // The marks 0xF0 of the first record's high member land on bits 38..35 of word 0, because that
  // member starts at bit 31.
  value[0] |= mask[0];
  std::vector<Wide> back(3);
  sized::unpackAll(value, mask, back);
  std::vector<Wide> consumed(3);
  sized::unpackAll<Wide>(value, mask, [&](std::size_t i, const Wide& r) { consumed[i] = r; });
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(sized::pack(back[i]), sized::pack(records[i])) << i;
    EXPECT_EQ(back[i].middle, records[i].middle) << i;
    EXPECT_EQ(sized::pack(consumed[i]), sized::pack(records[i])) << i;
  }
}

// --- Sizes -----------------------------------------------------------------------------------------

struct SizeCase {
  // The number of records, and the lengths given to the value and mask spans. A fitting length is
  // the record count, doubled when wide is set.
  std::size_t records, value, mask;
  bool wide;
};

TEST(PackAll, RefusesSpansOfTheWrongSizesAndWritesNothing) {
  // Some cases have spans that agree with each other and still do not fit, such as 4 and 4 for
  // three small records, so comparing the two lengths is not enough. Others have words but no
  // records, or records but no words.
  const std::vector<SizeCase> cases{
      {3, 2, 3, false}, {3, 3, 2, false}, {3, 4, 4, false}, {0, 1, 0, false}, {2, 4, 3, true},
      {2, 2, 2, true},  {2, 5, 5, true},  {1, 0, 0, true},  {0, 0, 2, true},
  };
  for (const SizeCase& c : cases) {
    // The fill pattern makes a stray write visible: expectRefused compares both vectors with it
    // after the call, so sizes must be checked before the first word is stored.
    std::vector<std::uint64_t> value(c.value, 0x5A), mask(c.mask, 0x5A);
    const std::string sizes = std::to_string(c.records) + " records";
    const std::string given =
        "given " + std::to_string(c.value) + " value and " + std::to_string(c.mask) + " mask words";
    // The exception text has to name the function, the record count and both lengths. An exception
    // of another type is not caught here and fails the test.
    auto expectRefused = [&](auto&& call, const char* function) {
      try {
        call();
        ADD_FAILURE() << function << " took " << sizes << ", " << given;
      } catch (const std::invalid_argument& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(std::string("sized::") + function), std::string::npos) << what;
        EXPECT_NE(what.find(sizes), std::string::npos) << what;
        EXPECT_NE(what.find(given), std::string::npos) << what;
      }
      EXPECT_EQ(value, std::vector<std::uint64_t>(c.value, 0x5A));
      EXPECT_EQ(mask, std::vector<std::uint64_t>(c.mask, 0x5A));
    };
    if (c.wide) {
      std::vector<Wide> records(c.records);
      expectRefused([&] { sized::packAll(records, value, mask); }, "packAll");
      expectRefused(
          [&] {
            sized::packAll(
                c.records, [](std::size_t) { return Wide{}; }, value, mask);
          },
          "packAll");
      expectRefused([&] { sized::unpackAll(value, mask, records); }, "unpackAll");
    } else {
      std::vector<Small> records(c.records);
      expectRefused([&] { sized::packAll(records, value, mask); }, "packAll");
      expectRefused(
          [&] {
            sized::packAll(
                c.records, [](std::size_t) { return Small{}; }, value, mask);
          },
          "packAll");
      expectRefused([&] { sized::unpackAll(value, mask, records); }, "unpackAll");
    }
  }
}

TEST(UnpackAll, ToACallableRefusesWordsThatAreNotWholeRecords) {
  const std::vector<std::uint64_t> three(3), four(4);
  // Fails as soon as it is called, so the sizes must be refused before the first record is handed
  // over, not after the whole ones are used up.
  auto never = [](std::size_t, const auto&) { ADD_FAILURE() << "a record was handed over"; };
  EXPECT_THROW(sized::unpackAll<Small>(three, four, never), std::invalid_argument);
  // With a callable there is no record count to compare with; it follows from the words. Three
  // words are no multiple of the two a Wide needs, whereas four below give two records.
  EXPECT_THROW(sized::unpackAll<Wide>(three, three, never), std::invalid_argument);
  std::size_t handed = 0;
  sized::unpackAll<Wide>(four, four, [&](std::size_t, const Wide&) { ++handed; });
  EXPECT_EQ(handed, 2u);
}

TEST(PackAll, TakesEmptyBatches) {
  std::vector<Small> none;
  std::vector<Wide> noneWide;
  std::vector<std::uint64_t> empty;
  // Shared by the producing and the consuming lambda, so one check at the end shows that neither
  // ran.
  int calls = 0;
  sized::packAll(none, empty, empty);
  sized::packAll(noneWide, empty, empty);
  sized::packAll(
      0,
      [&](std::size_t) {
        ++calls;
        return Small{};
      },
      empty, empty);
  sized::unpackAll(empty, empty, none);
  sized::unpackAll(empty, empty, noneWide);
  sized::unpackAll<Wide>(empty, empty, [&](std::size_t, const Wide&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
