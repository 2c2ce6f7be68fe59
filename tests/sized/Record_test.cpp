// SPDX-License-Identifier: MIT
// Declared records: their layout (first member highest), packing and reading member by member,
// the packed word's get/set and value/mask words, nesting, reserved bits, enumerations and text.
// The library's own 49-bit word, rebuilt as a plain declared record, must agree with QuadrelPacked
// bit for bit wherever QuadrelPacked's two special rules do not apply, and differ exactly by them
// where they do.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "../Tolvane/WordTesting.hpp"
#include "Failure.hpp"

namespace net {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload)

// A record inside a record.
struct Frame {
  sized::BitVector<2> lane;
  Header header;
  sized::Bool last;
};
TOLVANE_RECORD(Frame, lane, header, last)
}  // namespace net

namespace {

using net::Frame;
using net::Header;
using sized::BitVector;
using sized::Bool;
using sized::Signed;
using sized::Unknown;

template <std::size_t n>
BitVector<n> bitsOf(std::uint64_t value, std::uint64_t unknown = 0) {
  return BitVector<n>::fromBits(value & ~unknown, Unknown{unknown});
}

Header someHeader() { return Header{true, Signed<4>{-3}, {}, bitsOf<6>(0b10'1101), Signed<12>{-1000}}; }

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
  EXPECT_EQ(p.valueWords(), 0x3FF'F0FFu);
  EXPECT_EQ(p.unknownWords(), 0x000'0F00u);
  EXPECT_EQ(p.bits(), bitsOf<26>(0x3FF'FFFF, 0xF00));
  EXPECT_EQ(sized::Packed<Header>::fromWords(p.valueWords(), p.unknownWords()), p);
  EXPECT_EQ(sized::Packed<Header>::fromWords(0x3FF'F0FF, 0xFF00'0000'0F00), p);
  EXPECT_EQ(std::hash<sized::Packed<Header>>{}(p), std::hash<sized::Packed<Header>>{}(sized::Packed<Header>(p.bits())));
  EXPECT_NE(p, sized::Packed<Header>::fromWords(0x3FF'F1FF, 0x000'0E00));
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
TOLVANE_RECORD(Small, flag, number, bits, pair)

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
TOLVANE_RECORD(Wide, a, b, c, d)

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

// At exactly one word: a member at bit 63, and a member as wide as the word.
struct Edge {
  Bool top;
  BitVector<63> rest;
};
TOLVANE_RECORD(Edge, top, rest)
struct Full {
  Signed<64> all;
};
TOLVANE_RECORD(Full, all)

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

// --- Numbers built undefined from bits ------------------------------------------------------------

// An undefined number keeps whatever bits it was built from; each form that holds it, nested or
// not, packs it as unknown bits with value bits 0, exactly as the number built undefined.
TEST(UndefinedNumberInAForm, PacksAsUnknownBitsWhateverBitsItWasBuiltFrom) {
  using sized::undefinedValue;
  using Pair44 = sized::Pair<Signed<4>, Signed<4>>;
  using E = sized::Either<Signed<4>, Signed<2>>;
  using Tolvane::Quadrel;
  const auto from = []<std::size_t n>(std::integral_constant<std::size_t, n>, std::uint64_t bits) {
    return Signed<n>::definedIf(bits, false);
  };
  constexpr std::integral_constant<std::size_t, 2> w2;
  constexpr std::integral_constant<std::size_t, 4> w4;
  constexpr std::integral_constant<std::size_t, 6> w6;
  constexpr std::integral_constant<std::size_t, 12> w12;
  constexpr std::integral_constant<std::size_t, 32> w32;
  const Signed<4> none = undefinedValue;
  for (std::uint64_t v = 0; v < 16; ++v) {
    SCOPED_TRACE(v);
    const std::uint64_t spread = v * 0x1111'1111'1111'1111;  // the pattern in every nibble
    const Signed<4> s = from(w4, v);
    EXPECT_EQ(sized::pack(s), sized::pack(none));
    EXPECT_EQ(sized::pack(Pair44{s, Signed<4>{1}}), sized::pack(Pair44{none, Signed<4>{1}}));
    EXPECT_EQ(sized::pack(E(sized::Left{s})), sized::pack(E(sized::Left{none})));
    EXPECT_EQ(sized::pack(E(sized::Right{from(w2, v)})), sized::pack(E(sized::Right{Signed<2>(undefinedValue)})));

    Header h = someHeader(), clean = someHeader();
    h.kind = s;
    h.payload = from(w12, spread);
    clean.kind = none;
    clean.payload = undefinedValue;
    EXPECT_EQ(sized::pack(h), sized::pack(clean));
    EXPECT_EQ(sized::Packed<Header>(h), sized::Packed<Header>(clean));
    EXPECT_EQ(sized::pack(Frame{bitsOf<2>(1), h, Bool{true}}), sized::pack(Frame{bitsOf<2>(1), clean, Bool{true}}));
    EXPECT_EQ(sized::Packed<Header>(someHeader()).set<&Header::kind>(s),
              sized::Packed<Header>(someHeader()).set<&Header::kind>(none));

    const Quadrel<Tolvane::SignedFourth> q(Bool{true}, Pair44{Signed<4>{2}, s}, from(w6, v), from(w12, spread));
    const Quadrel<Tolvane::SignedFourth> cleanQ(Bool{true}, Pair44{Signed<4>{2}, none}, Signed<6>(undefinedValue),
                                                Signed<12>(undefinedValue));
    EXPECT_EQ(Tolvane::toPacked(q), Tolvane::toPacked(cleanQ));
    EXPECT_EQ(Tolvane::setThirdField(from(w6, v), Tolvane::toPacked(cleanQ)), Tolvane::toPacked(cleanQ));
    using EF = Tolvane::EitherFourth;
    const auto eitherWord = [&](const EF& e) {
      return Tolvane::toPacked(Quadrel<EF>(Bool{true}, q.second, q.third, e));
    };
    EXPECT_EQ(eitherWord(EF(sized::Left{from(w32, spread)})), eitherWord(EF(sized::Left{Signed<32>(undefinedValue)})));
    EXPECT_EQ(eitherWord(EF(sized::Right{from(w6, v)})), eitherWord(EF(sized::Right{Signed<6>(undefinedValue)})));
  }
}

// --- A register map --------------------------------------------------------------------------------

TOLVANE_ENUM(Mode, 2, off, slow, fast = 3)

struct Control {
  Bool enable;
  sized::Enum<Mode> mode;
  sized::Reserved<5> reserved1;
  BitVector<8> divider;
  sized::Reserved<12> reserved2;
  Signed<4> trim;
};
TOLVANE_RECORD(Control, enable, mode, reserved1, divider, reserved2, trim)

// The datasheet's layout of the 32-bit control register, checked where it is written down.
static_assert(sized::fieldsOf<Control> == std::array<sized::FieldLayout, 6>{{{"enable", 31, 1},
                                                                             {"mode", 29, 2},
                                                                             {"reserved1", 24, 5},
                                                                             {"divider", 16, 8},
                                                                             {"reserved2", 4, 12},
                                                                             {"trim", 0, 4}}});

TEST(RegisterMap, ReadsADeviceWordAndWritesBackOnlyWhatItDefines) {
  // The device reads back ones in its reserved bits.
  const auto device = sized::Packed<Control>::fromWords(0xE1F4'FFFE, 0);
  EXPECT_EQ(device.get<&Control::enable>(), Bool{true});
  EXPECT_EQ(device.get<&Control::mode>(), sized::Enum<Mode>{Mode::fast});
  EXPECT_EQ(device.get<&Control::divider>(), bitsOf<8>(0xF4));
  EXPECT_EQ(device.get<&Control::trim>(), Signed<4>{-2});
  EXPECT_EQ(sized::Packed<Control>(device.unpack()).valueWords(), 0xE0F4'000Eu);
}

// --- Enumerations ----------------------------------------------------------------------------------

TOLVANE_ENUM(Op, 3, load, store, branch = 5, halt = 0b111)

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

// --- In an Either ----------------------------------------------------------------------------------

TEST(RecordInEither, PacksAsAnAlternativeAndKeepsUndefinednessInItsMember) {
  using E = sized::Either<Header, Signed<8>>;
  static_assert(sized::packedWidth<E> == 27);
  Header h = someHeader();
  h.payload = sized::undefinedValue;
  const auto bits = sized::pack(E{sized::Left{h}});
  EXPECT_EQ(bits, sized::concat(bitsOf<1>(0), sized::pack(h)));
  const E back = sized::unpack<E>(bits);
  ASSERT_TRUE(back.isLeft());
  EXPECT_EQ(back.left().kind, h.kind);
  EXPECT_EQ(back.left().tag, h.tag);
  EXPECT_EQ(sized::testing::failureOf([&] { (void)back.left().payload.value(); }),
            "reading the number of an undefined Signed<12>: the Left value, the member payload, was decoded from "
            "bits 11..0, which held unknown bits");
}

// --- Text ------------------------------------------------------------------------------------------

TEST(RecordText, PrintsMembersByNameAndParsesBack) {
  Header h = someHeader();
  h.kind = sized::undefinedValue;
  h.tag = bitsOf<6>(0b10'0001, 0b00'0110);
  const Frame f{bitsOf<2>(0b01), h, Bool{true}};
  std::ostringstream text;
  text << f;
  EXPECT_EQ(text.str(),
            "{lane: 2'b01, header: {valid: true, kind: undefined, tag: 6'b10_0xx1, payload: -1000}, last: true}");
  std::ostringstream packed;
  packed << sized::Packed<Frame>(f);
  EXPECT_EQ(packed.str(), text.str());

  const Frame back = sized::parse<Frame>(text.str());
  EXPECT_EQ(sized::pack(back), sized::pack(f));
  // Members in any order, blanks anywhere, reserved bits written or left out.
  const Header shuffled =
      sized::parse<Header>(" { payload:-1000,tag : 6'b10_0xx1 ,zero: reserved, valid: true, kind: undefined } ");
  EXPECT_EQ(sized::pack(shuffled), sized::pack(h));
}

TEST(RecordText, RejectsWhatItDidNotWrite) {
  const struct {
    std::string text, message;
  } rows[] = {
      {"valid: true}", "parse<Header>: expected '{' to open a record: 'v' at position 0"},
      {"{valid: true, kind: 8, tag: 6'b00_0000, payload: 0}",
       "the member kind is a Signed<4>: a decimal number from -8 to 7, or undefined: '8' at position 20"},
      {"{valid: yes, kind: 1, tag: 6'b00_0000, payload: 0}",
       "the member valid is a Bool: true, false or undefined: 'y'"},
      {"{valid: true, kind: 1, tag: 6'b0000z0, payload: 0}",
       "the member tag is not a BitVector<6> (BitVector<6>::parse"},
      {"{valid: true, kind: 1, payload: 0}", "the member tag is missing: '}' at position 33"},
      {"{valid: true, kind: 1, kind: 2, tag: 6'b00_0000, payload: 0}",
       "the member kind appears twice: 'k' at position 23"},
      {"{valid: true, size: 1}", "no member of Header is named size: 's' at position 14"},
      {"{valid true}", "expected ':' after the member valid: 't' at position 7"},
      {"{valid: true; kind: 1}", "the member valid is a Bool"},
      {"{valid: true, kind: 1, tag: 6'b00_0000, payload: 0} {", "unexpected text after the record: '{'"},
      {"{valid: true,", "expected a member's name: end of text at position 13"},
  };
  for (const auto& row : rows) {
    try {
      (void)sized::parse<Header>(row.text);
      ADD_FAILURE() << row.text << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
  // However long the input, the message quotes a bounded excerpt of it.
  const std::string longText = "{valid: true, kind: 1, tag: 6'b00_0000, payload: 0" + std::string(10'000, ' ') + "]";
  try {
    (void)sized::parse<Header>(longText);
    ADD_FAILURE() << "parsed";
  } catch (const std::invalid_argument& e) {
    EXPECT_LT(std::string(e.what()).size(), 256u) << e.what();
  }
}

// --- The library's own 49-bit word as a declared record ---------------------------------------------

}  // namespace

namespace ownword {
// QuadrelPacked's layout written as a plain record: the fourth field's packed form in the low bits
// of its 34-bit slot, padding above it.
template <class F>
struct Plain {
  sized::Bool first;
  sized::Pair<sized::Signed<4>, sized::Signed<4>> second;
  sized::Signed<6> third;
  sized::Reserved<Tolvane::layout::slotWidth - sized::packedWidth<F>> padding;
  F fourth;
};
TOLVANE_RECORD(Plain<Tolvane::EitherFourth>, first, second, third, padding, fourth)
TOLVANE_RECORD(Plain<Tolvane::TripleFourth>, first, second, third, padding, fourth)
TOLVANE_RECORD(Plain<Tolvane::SignedFourth>, first, second, third, padding, fourth)
}  // namespace ownword

namespace {

using wordtesting::word;
using Word = wordtesting::Word;

// Words at the boundaries (all 0, all 1, all unknown, one 1 or one unknown bit at every position,
// the undefined vector) and random ones with random unknown bits.
std::vector<Word> testWords() {
  std::vector<Word> out = {word(0), word(wordtesting::wordMask), word(0, wordtesting::wordMask),
                           Word(sized::undefinedValue)};
  for (std::size_t i = 0; i < Tolvane::layout::wordWidth; ++i) {
    out.push_back(word(std::uint64_t{1} << i));
    out.push_back(word(wordtesting::wordMask, std::uint64_t{1} << i));
  }
  wordtesting::Stream s(17);
  for (int k = 0; k < 300; ++k) {
    const std::uint64_t value = s.next();
    out.push_back(word(value, k % 3 == 0 ? 0 : s.next() & s.next() & s.next()));
  }
  return out;
}

template <class F>
class OwnWordTest : public ::testing::Test {};
using FourthTypes = ::testing::Types<Tolvane::EitherFourth, Tolvane::TripleFourth, Tolvane::SignedFourth>;
TYPED_TEST_SUITE(OwnWordTest, FourthTypes);

TYPED_TEST(OwnWordTest, ReadsAgreeWithQuadrelPacked) {
  using F = TypeParam;
  using P = ownword::Plain<F>;
  static_assert(sized::packedWidth<P> == Tolvane::layout::wordWidth);
  for (const Word& w : testWords()) {
    const Tolvane::QuadrelPacked<F> q(w);
    const sized::Packed<P> p(w);
    EXPECT_EQ(Tolvane::firstField(q), p.template get<&P::first>()) << w;
    EXPECT_EQ(Tolvane::secondField(q), p.template get<&P::second>()) << w;
    EXPECT_EQ(Tolvane::thirdField(q), p.template get<&P::third>()) << w;
    EXPECT_EQ(Tolvane::fourthField(q), p.template get<&P::fourth>()) << w;
    const auto record = Tolvane::fromPacked(q);
    const P plain = sized::unpack<P>(w);
    EXPECT_EQ(record.first, plain.first);
    EXPECT_EQ(record.second, plain.second);
    EXPECT_EQ(record.third, plain.third);
    EXPECT_EQ(record.fourth, plain.fourth);
  }
}

// Packing agrees while the first field is defined. An undefined first field makes QuadrelPacked's
// whole word undefined, where the plain record marks bit 48 alone.
TYPED_TEST(OwnWordTest, PackingAgreesExceptForAnUndefinedFirstField) {
  using F = TypeParam;
  using P = ownword::Plain<F>;
  for (const Word& w : testWords()) {
    const auto r = Tolvane::fromPacked(Tolvane::QuadrelPacked<F>(w));
    const Word quadrel = Tolvane::toPacked(r).bits();
    const Word plain = sized::pack(P{r.first, r.second, r.third, {}, r.fourth});
    if (!isUndefined(r.first)) {
      EXPECT_EQ(plain, quadrel) << w;
      EXPECT_EQ(sized::Packed<P>(P{r.first, r.second, r.third, {}, r.fourth}).bits(), quadrel);
    } else {
      EXPECT_TRUE(isUndefined(quadrel)) << w;
      const Word withFalse = Tolvane::toPacked(Tolvane::Quadrel<F>(Bool{false}, r.second, r.third, r.fourth)).bits();
      EXPECT_EQ(plain, sized::replaceBit<48>(withFalse, sized::Bit(sized::undefinedValue))) << w;
    }
  }
}

// Replacing a member agrees, with two differences: an undefined first field, as in packing, and
// the fourth field, whose whole slot QuadrelPacked rewrites (padding zeroed) where the record
// keeps its reserved bits.
TYPED_TEST(OwnWordTest, ReplacementsAgreeExceptForQuadrelPackedsTwoRules) {
  using F = TypeParam;
  using P = ownword::Plain<F>;
  const std::vector<Word> words = testWords();
  for (std::size_t k = 0; k < words.size(); ++k) {
    const Word& w = words[k];
    const Tolvane::QuadrelPacked<F> q(w);
    const auto v = Tolvane::fromPacked(Tolvane::QuadrelPacked<F>(words[(k * 7 + 3) % words.size()]));
    const auto replaced = [&](auto set) {
      sized::Packed<P> p(w);
      set(p);
      return p.bits();
    };
    EXPECT_EQ(replaced([&](auto& p) { p.template set<&P::second>(v.second); }),
              Tolvane::setSecondField(v.second, q).bits());
    EXPECT_EQ(replaced([&](auto& p) { p.template set<&P::third>(v.third); }),
              Tolvane::setThirdField(v.third, q).bits());

    const Word first = replaced([&](auto& p) { p.template set<&P::first>(v.first); });
    if (!isUndefined(v.first)) {
      EXPECT_EQ(first, Tolvane::setFirstField(v.first, q).bits()) << w;
    } else {
      EXPECT_TRUE(isUndefined(Tolvane::setFirstField(v.first, q).bits()));
      EXPECT_EQ(first, sized::replaceBit<48>(sized::Packed<P>(w).bits(), sized::Bit(sized::undefinedValue)));
    }

    const Word fourth = replaced([&](auto& p) { p.template set<&P::fourth>(v.fourth); });
    const Word slotRewritten = replaced([&](auto& p) {
      p.template set<&P::fourth>(v.fourth);
      p.template set<&P::padding>({});
    });
    EXPECT_EQ(slotRewritten, Tolvane::setFourthField(v.fourth, q).bits()) << w;
    constexpr std::size_t padding = Tolvane::layout::slotWidth - sized::packedWidth<F>;
    const auto paddingBits = sized::slice<Tolvane::layout::fourthHigh, Tolvane::layout::fourthHigh + 1 - padding>(
        sized::Packed<P>(w).bits());
    EXPECT_EQ(fourth == slotRewritten, paddingBits == sized::BitVector<padding>{}) << w;
  }
}

}  // namespace
