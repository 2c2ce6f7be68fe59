// SPDX-License-Identifier: MIT
// The packed word of a declared record: get and set of one member, value and mask words, value bits
// under mask bits never read, records wider than a word and members at a word's edges.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "Records.hpp"

namespace {

using net::Header;
using recordtesting::bitsOf;
using recordtesting::someHeader;
using sized::BitVector;
using sized::Bool;
using sized::Signed;

// --- The packed word -------------------------------------------------------------------------------

TEST(PackedRecord, GetAndSetTouchOnlyTheirMember) {
  const Header h = someHeader();
  sized::Packed<Header> p(h);
  EXPECT_EQ(p.bits(), sized::pack(h));
  EXPECT_EQ(p.get<&Header::valid>(), h.valid);
  EXPECT_EQ(p.get<&Header::kind>(), h.kind);
  EXPECT_EQ(p.get<&Header::tag>(), h.tag);
  EXPECT_EQ(p.get<&Header::payload>(), h.payload);

  // Each replacement changes exactly its field's bits.
  const auto before = p.bits();
  p.set<&Header::tag>(bitsOf<6>(0b00'0011, 0b11'0000));
  EXPECT_EQ(p.bits(), (sized::setSlice<17, 12>(before, bitsOf<6>(0b00'0011, 0b11'0000))));
  p.set<&Header::payload>(sized::undefinedValue);
  EXPECT_EQ(p.unknownWords(), 0b0'0000'000'110000'1111'1111'1111u);
  EXPECT_TRUE(isUndefined(p.get<&Header::payload>()));
  EXPECT_EQ(p.get<&Header::kind>(), h.kind);
}

TEST(PackedRecord, ValueAndMaskWordsRoundTrip) {
  // A simulator's x sets both words' bits, its z the mask's alone; bits above the width are ignored.
  const auto p = sized::Packed<Header>::fromWords(0xFC3F'FFFF'FFFF, 0x000'0F00);
  // The reserved bits 20..18 read as 0.
  EXPECT_EQ(p.valueWords(), 0x3E3'F0FFu);
  EXPECT_EQ(p.unknownWords(), 0x000'0F00u);
  EXPECT_EQ(p.bits(), bitsOf<26>(0x3E3'FFFF, 0xF00));
  EXPECT_EQ(sized::Packed<Header>::fromWords(p.valueWords(), p.unknownWords()), p);
  EXPECT_EQ(sized::Packed<Header>::fromWords(0x3FF'F0FF, 0xFF00'0000'0F00), p);
  EXPECT_EQ(std::hash<sized::Packed<Header>>{}(p), std::hash<sized::Packed<Header>>{}(sized::Packed<Header>(p.bits())));
  EXPECT_NE(p, sized::Packed<Header>::fromWords(0x3FF'F1FF, 0x000'0E00));
}

// Reserved bits a simulator set, as 1, x or z, in a record's own Reserved members and in a nested
// record's, one word or two: fromWords reads them as 0, so the words equal those packing writes.
struct Spanning {
  BitVector<29> a;
  sized::Reserved<10> r;  // bits 69..60, across the words
  BitVector<31> b;
  net::Frame f;  // its header's reserved bits at 21..19
};
TOLVANE_RECORD(Spanning, a, r, b, f);

TEST(PackedRecord, ReservedBitsFromASimulatorReadAsZero) {
  const auto check = [](const auto& r, const auto& reserved) {
    using P = sized::Packed<std::decay_t<decltype(r)>>;
    const P packed(r);
    const auto value = packed.valueWords(), unknown = packed.unknownWords();
    using W = std::decay_t<decltype(value)>;
    const auto orWith = [](W a, const W& b) {
      if constexpr (std::is_integral_v<W>) {
        return a | b;
      } else {
        for (std::size_t k = 0; k < a.size(); ++k) a[k] |= b[k];
        return a;
      }
    };
    // 1 (value bits), z (mask bits), x (both).
    for (const auto& [v, u] : {std::pair{orWith(value, reserved), unknown}, std::pair{value, orWith(unknown, reserved)},
                               std::pair{orWith(value, reserved), orWith(unknown, reserved)}}) {
      const P p = P::fromWords(v, u);
      EXPECT_EQ(p, packed);
      EXPECT_EQ(p.valueWords(), value);
      EXPECT_EQ(p.unknownWords(), unknown);
      EXPECT_EQ(std::hash<P>{}(p), std::hash<P>{}(packed));
      EXPECT_EQ(sized::pack(p.unpack()), packed.bits());
    }
  };
  check(net::Control{Bool{true}, net::Mode::fast, {}, bitsOf<8>(0x5A, 0x01), {}, Signed<4>{-2}},
        std::uint64_t{0x1F00'FFF0});
  const net::Frame frame{bitsOf<2>(0b10), someHeader(), Bool{true}};
  check(frame, std::uint64_t{0x38'0000});
  check(Spanning{bitsOf<29>(0x1234'5678), {}, bitsOf<31>(0x7654'3210, 0x3), frame},
        std::array<std::uint64_t, 2>{0xF000'0000'0038'0000, 0x3F});
}

// Eight bits of every kind of member: read from any value and mask words, each member, the words,
// equality, hashing and a replacement agree with the same words whose value bits under mask bits
// are cleared, whatever those bits held.
struct Small {
  Bool flag;
  Signed<2> number;
  BitVector<2> bits;
  sized::Pair<Bool, Signed<2>> pair;
};
TOLVANE_RECORD(Small, flag, number, bits, pair);

TEST(PackedRecord, ValueBitsUnderMaskBitsAreNeverRead) {
  using P = sized::Packed<Small>;
  const std::hash<P> hash;
  for (std::uint64_t mask = 0; mask < 256; ++mask) {
    for (std::uint64_t value = 0; value < 256; ++value) {
      const P p = P::fromWords(value | 0xF00, mask), clean = P::fromWords(value & ~mask, mask);
      ASSERT_EQ(p, clean) << value << ' ' << mask;
      ASSERT_EQ(hash(p), hash(clean));
      ASSERT_EQ(p.valueWords(), value & ~mask);
      ASSERT_EQ(p.bits(), clean.bits());
      ASSERT_EQ(p.get<&Small::flag>(), clean.get<&Small::flag>());
      ASSERT_EQ(p.get<&Small::flag>().valueUnchecked(), clean.get<&Small::flag>().valueUnchecked());
      ASSERT_EQ(p.get<&Small::number>(), clean.get<&Small::number>());
      ASSERT_EQ(p.get<&Small::bits>(), clean.get<&Small::bits>());
      ASSERT_EQ(p.get<&Small::pair>(), clean.get<&Small::pair>());
      const Small a = p.unpack(), b = clean.unpack();
      ASSERT_EQ(a.flag, b.flag);
      ASSERT_EQ(a.number, b.number);
      ASSERT_EQ(a.bits, b.bits);
      ASSERT_EQ(a.pair, b.pair);
      P q = p, r = clean;
      q.set<&Small::number>(Signed<2>{1});
      r.set<&Small::number>(Signed<2>{1});
      ASSERT_EQ(q.valueWords(), r.valueWords());
      ASSERT_EQ(q.unknownWords(), r.unknownWords());
    }
  }
}

// A record wider than one word goes through the word loops: every member lands at its offset.
struct Wide {
  BitVector<40> a;
  Signed<33> b;
  BitVector<70> c;
  Bool d;
};
TOLVANE_RECORD(Wide, a, b, c, d);

TEST(PackedRecord, WideRecordMembersSitAtTheirOffsets) {
  static_assert(sized::packedWidth<Wide> == 144);
  const Wide w{bitsOf<40>(0xAB'CDEF'0123, 0x10'0000'0001), Signed<33>{-4'000'000'000}, {}, Bool{true}};
  sized::Packed<Wide> p(w);
  p.set<&Wide::c>(sized::concat(bitsOf<6>(0b10'1010), bitsOf<64>(0x8000'0000'0000'0001, 0x0100'0000'0000'0000)));
  const auto bits = p.bits();
  EXPECT_EQ((sized::slice<143, 104>(bits)), w.a);
  EXPECT_EQ((sized::unpack<Signed<33>>(sized::slice<103, 71>(bits))), w.b);
  EXPECT_EQ((sized::slice<70, 1>(bits)), p.get<&Wide::c>());
  EXPECT_EQ((sized::slice<70, 65>(bits)), bitsOf<6>(0b10'1010));
  EXPECT_EQ(p.get<&Wide::d>(), Bool{true});
  EXPECT_EQ(sized::Packed<Wide>::fromWords(p.valueWords(), p.unknownWords()), p);
  // Every value bit under a mask bit set, in every word: nothing reads them.
  auto x = p.valueWords();
  for (std::size_t k = 0; k < x.size(); ++k) x[k] |= p.unknownWords()[k];
  const sized::Packed<Wide> withX = sized::Packed<Wide>::fromWords(x, p.unknownWords());
  EXPECT_EQ(withX, p);
  EXPECT_EQ(withX.valueWords(), p.valueWords());
  EXPECT_EQ(withX.get<&Wide::a>(), w.a);
  EXPECT_EQ(withX.get<&Wide::c>(), p.get<&Wide::c>());
  const Wide back = p.unpack();
  EXPECT_EQ(back.a, w.a);
  EXPECT_EQ(back.b, w.b);
  EXPECT_EQ(sized::pack(back), bits);
}

// Unpacking a whole record reads every member as if the value bits under the unknown marks were
// 0, whether it clears them once for the record (Spanning: three members to clear, two words) or
// member by member (Wide: three members, three words).
TEST(PackedRecord, UnpackIgnoresValueBitsUnderMarksInEveryWord) {
  // The record decoded from its words with every value bit under a mask bit set.
  const auto fromDirty = [](const auto& r) {
    using P = sized::Packed<std::decay_t<decltype(r)>>;
    const P packed(r);
    auto dirty = packed.valueWords();
    for (std::size_t k = 0; k < dirty.size(); ++k) dirty[k] |= packed.unknownWords()[k];
    return P::fromWords(dirty, packed.unknownWords()).unpack();
  };
  for (const Wide& w : {Wide{bitsOf<40>(0xAB'CDEF'0123, 0x10'0000'0F01), Signed<33>{-4}, {}, Bool{}},
                        Wide{{},
                             Signed<33>{sized::undefinedValue},
                             sized::unknownIf(true, BitVector<70>{}),
                             Bool{sized::undefinedValue}}}) {
    const Wide back = fromDirty(w);
    EXPECT_EQ(back.a, w.a);
    EXPECT_EQ(back.b, w.b);
    EXPECT_EQ(back.c, w.c);
    EXPECT_EQ(back.d, w.d);
  }
  const Spanning s{bitsOf<29>(0x1234'5678, 0x0F0F'0F0F),
                   {},
                   bitsOf<31>(0x7654'3210, 0x4000'0003),
                   net::Frame{bitsOf<2>(0b10, 0b01), someHeader(), Bool{sized::undefinedValue}}};
  const Spanning back = fromDirty(s);
  EXPECT_EQ(back.a, s.a);
  EXPECT_EQ(back.b, s.b);
  EXPECT_EQ(back.f.lane, s.f.lane);
  EXPECT_EQ(back.f.last, s.f.last);
}

// At exactly one word: a member at bit 63, and a member as wide as the word.
struct Edge {
  Bool top;
  BitVector<63> rest;
};
TOLVANE_RECORD(Edge, top, rest);
struct Full {
  Signed<64> all;
};
TOLVANE_RECORD(Full, all);

TEST(PackedRecord, MembersAtTheEdgesOfAWord) {
  sized::Packed<Edge> edge(Edge{Bool{true}, bitsOf<63>(0x4000'0000'0000'0001, 0x2000'0000'0000'0000)});
  EXPECT_EQ(edge.valueWords(), 0xC000'0000'0000'0001u);
  EXPECT_EQ(edge.unknownWords(), 0x2000'0000'0000'0000u);
  edge.set<&Edge::top>(sized::undefinedValue);
  EXPECT_EQ(edge.unknownWords(), 0xA000'0000'0000'0000u);
  EXPECT_TRUE(isUndefined(edge.get<&Edge::top>()));
  EXPECT_EQ(edge.get<&Edge::rest>(), bitsOf<63>(0x4000'0000'0000'0001, 0x2000'0000'0000'0000));

  const auto full = sized::Packed<Full>(Full{Signed<64>{Signed<64>::min}});
  EXPECT_EQ(full.valueWords(), 0x8000'0000'0000'0000u);
  EXPECT_EQ(full.get<&Full::all>(), Signed<64>{Signed<64>::min});
  EXPECT_EQ(sized::Packed<Full>(Full{sized::undefinedValue}).unknownWords(), ~std::uint64_t{0});
  EXPECT_TRUE(isUndefined(sized::Packed<Full>::fromWords(0, 1).get<&Full::all>()));
}
}  // namespace
