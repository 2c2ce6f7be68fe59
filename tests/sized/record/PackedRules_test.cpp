// SPDX-License-Identifier: MIT
// A packed word with rules of its own (sized::PackedRules): a member whose undefined value makes
// the whole word undefined, and value bits kept 0 under unknown marks, on a record wider than one
// word, so that the word's mark sits in its second word.

#include <sized/sized.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rules {
struct Wide {
  sized::Bool valid;
  sized::BitVector<60> data;
  sized::Signed<9> tail;
};
TOLVANE_RECORD(Wide, valid, data, tail);
}  // namespace rules

template <>
struct sized::PackedRules<rules::Wide> {
  static constexpr auto undefiningMember = &rules::Wide::valid;
  static constexpr bool exactValues = true;
};

namespace {

using rules::Wide;
using sized::Bool;
using sized::Signed;
using P = sized::Packed<Wide>;
using Data = sized::BitVector<60>;
using W = std::array<std::uint64_t, 2>;

static_assert(P::width == 70);
constexpr W allUnknown{~std::uint64_t{0}, 0x3F};

const Wide someWide{true, Data::fromBits(0x0ABC'DEF0'1234'5678), Signed<9>{-100}};

TEST(PackedRules, AnUndefinedMemberMakesTheWholeWordUndefined) {
  const Wide r{Bool(sized::undefinedValue), someWide.data, someWide.tail};
  std::vector<P> undefinedWords{P(r), P(std::in_place, r.valid, r.data, r.tail),
                                P(sized::BitVector<70>(sized::undefinedValue))};
  P set(someWide);
  set.set<&Wide::valid>(sized::undefinedValue);
  undefinedWords.push_back(set);
  for (const P& p : undefinedWords) {
    SCOPED_TRACE(::testing::Message() << p.bits());
    EXPECT_TRUE(isUndefined(p.bits()));
    EXPECT_EQ(p.unknownWords(), allUnknown);
    EXPECT_EQ(p.valueWords(), (W{0, 0}));
    EXPECT_EQ(p, undefinedWords[0]);
    EXPECT_EQ(std::hash<P>{}(p), std::hash<P>{}(undefinedWords[0]));
    // Every bit unknown is not the same word: the simulator's words cannot say undefined.
    const P unknown = P::fromWords(allUnknown, allUnknown);
    EXPECT_FALSE(isUndefined(unknown.bits()));
    EXPECT_NE(p, unknown);
    EXPECT_NE(std::hash<P>{}(p), std::hash<P>{}(unknown));

    // Each member reads as from unknown bits, and the undefining member says why.
    EXPECT_TRUE(isUndefined(p.get<&Wide::tail>()));
    EXPECT_EQ(p.get<&Wide::data>(), sized::undefined<60>());
    try {
      (void)p.get<&Wide::valid>().value();
      ADD_FAILURE() << "an undefined word's valid member was read";
    } catch (const sized::UndefinedValue& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("the member valid was decoded from bit 69 of the packed Wide, and "
                                                 "the packed Wide is undefined as a whole"));
    }
  }
}

TEST(PackedRules, SettingAMemberOfAnUndefinedWordDefinesItsBitsAlone) {
  const P undefinedWord{sized::BitVector<70>(sized::undefinedValue)};
  P tail = undefinedWord;
  tail.set<&Wide::tail>(Signed<9>{-1});
  EXPECT_FALSE(isUndefined(tail.bits()));
  EXPECT_EQ(tail.unknownWords(), (W{~std::uint64_t{0x1FF}, 0x3F}));
  EXPECT_EQ(tail.valueWords(), (W{0x1FF, 0}));
  P valid = undefinedWord;
  valid.set<&Wide::valid>(false);
  EXPECT_EQ(valid.unknownWords(), (W{~std::uint64_t{0}, 0x1F}));
  EXPECT_EQ(valid.get<&Wide::valid>(), Bool(false));

  // A defined valid member leaves a defined word defined; a valid bit read unknown from the
  // simulator's words is only unknown, not the word undefined.
  P p(someWide);
  EXPECT_EQ(p, P(std::in_place, someWide.valid, someWide.data, someWide.tail));
  p.set<&Wide::valid>(false);
  EXPECT_EQ(p.unpack().data, someWide.data);
  const P fromBits = P::fromWords(W{0, 0}, W{0, 0x20});
  EXPECT_FALSE(isUndefined(fromBits.bits()));
  try {
    (void)fromBits.get<&Wide::valid>().value();
    ADD_FAILURE() << "an unknown valid bit was read";
  } catch (const sized::UndefinedValue& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("bit 69 of the packed Wide, which held unknown bits"));
  }
}

TEST(PackedRules, ValueBitsUnderMarksAreClearedWhereTheyEnter) {
  // A simulator's x (both bits set) in the data member and the tail: every reader sees value 0
  // under the marks, and a member packing unmasked (the number) leaves none behind.
  const P p = P::fromWords(W{~std::uint64_t{0}, 0x3F}, W{0xF0F0, 0x1});
  EXPECT_EQ(p.valueWords(), (W{~std::uint64_t{0xF0F0}, 0x3E}));
  EXPECT_EQ(p, P(p.bits()));
  P q = p;
  q.set<&Wide::tail>(Signed<9>::definedIf(0x1FF, false));  // undefined, built from 1 bits
  EXPECT_EQ(q.valueWords()[0] & 0x1FF, 0u);
  EXPECT_EQ(q, P(q.bits()));
  EXPECT_EQ(std::hash<P>{}(q), std::hash<P>{}(P(q.bits())));
}

}  // namespace
