// SPDX-License-Identifier: MIT
// Array members: std::array<T, n> packed element 0 lowest, one element read or replaced by a
// run-time index, the layout table, free arrays, text, and the bus beat with byte lanes.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Records.hpp"

// Elements are checked at every index of the array.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace arrays {
using sized::BitVector;

// A bus beat: eight byte lanes, lane 0 the lowest byte of the data, and a strobe bit per lane.
struct Beat {
  sized::Bool last;
  std::array<BitVector<8>, 8> lanes;
  BitVector<8> strobe;
};
TOLVANE_RECORD(Beat, last, lanes, strobe);

// One of every kind of element, nested arrays among them; 1 + 4*3 + 2*2 + 2*2*2 + 2*26 + 2 = 79 bits,
// so that the word loops are taken.
struct Mixed {
  sized::Bool flag;
  std::array<sized::Signed<3>, 4> numbers;
  std::array<sized::Enum<net::Mode>, 2> modes;
  std::array<std::array<BitVector<2>, 2>, 2> grid;
  std::array<net::Header, 2> headers;
  BitVector<2> tail;
};
TOLVANE_RECORD(Mixed, flag, numbers, modes, grid, headers, tail);

// Four 3-bit elements between two members: every element and every value is tried.
struct Small {
  BitVector<2> high;
  std::array<BitVector<3>, 4> cells;
  BitVector<2> low;
};
TOLVANE_RECORD(Small, high, cells, low);

// Elements in a record of two words and more, read and written at a run-time index: 5-bit cells
// from bit 2, so that cell 12 (bits 66..62) lies across the first two words, and 64-bit elements,
// each across two words; the elements of 70 bits are wider than a word.
struct Across {
  BitVector<3> high;
  std::array<BitVector<5>, 16> cells;
  std::array<BitVector<64>, 2> words;
  std::array<BitVector<70>, 2> wide;
  BitVector<2> low;
};
TOLVANE_RECORD(Across, high, cells, words, wide, low);
}  // namespace arrays

namespace {

using arrays::Across;
using arrays::Beat;
using arrays::Mixed;
using arrays::Small;
using recordtesting::bitsOf;
using sized::BitVector;
using sized::FieldLayout;
using sized::Signed;

// --- Layout --------------------------------------------------------------------------------------

TEST(ArrayMember, LayoutListsTheArrayAsOneField) {
  static_assert(sized::packedWidth<Beat> == 73);
  static_assert(sized::fieldsOf<Beat>[0] == FieldLayout{"last", 72, 1});
  static_assert(sized::fieldsOf<Beat>[1] == FieldLayout{"lanes", 8, 64, 8, 8});
  static_assert(sized::fieldsOf<Beat>[2] == FieldLayout{"strobe", 0, 8});
  static_assert(sized::packedWidth<Mixed> == 79);
  constexpr std::array<FieldLayout, 6> mixed{{{"flag", 78, 1},
                                              {"numbers", 66, 12, 3, 4},
                                              {"modes", 62, 4, 2, 2},
                                              {"grid", 54, 8, 4, 2},
                                              {"headers", 2, 52, 26, 2},
                                              {"tail", 0, 2}}};
  EXPECT_EQ(sized::fieldsOf<Mixed>, mixed);
}

TEST(ArrayMember, ElementZeroIsTheLowestBits) {
  // Each element alone set: its bits land at offset + k * elementWidth, in a narrow and a wide record.
  Small s{bitsOf<2>(0), {}, bitsOf<2>(0)};
  for (std::size_t k = 0; k < 4; ++k) {
    s.cells = {};
    s.cells[k] = bitsOf<3>(0b101);
    EXPECT_EQ(sized::pack(s), bitsOf<16>(std::uint64_t{0b101} << (2 + 3 * k))) << k;
  }
  Beat b{sized::Bool{false}, {}, bitsOf<8>(0)};
  for (std::size_t k = 0; k < 8; ++k) b.lanes[k] = bitsOf<8>(0x10 + k);
  const auto bits = sized::pack(b);
  EXPECT_EQ((sized::slice<71, 8>(bits)), bitsOf<64>(0x1716'1514'1312'1110));
  EXPECT_EQ((sized::slice<7, 0>(bits)), bitsOf<8>(0));
}

// --- Packed: one element by index ----------------------------------------------------------------

// Every element of the small array set to every value with unknown bits among them, at a run-time
// and a constant index: only that element's bits change, and reading it back by either index, by
// the whole member and by unpacking agrees.
TEST(ArrayMember, EveryElementAndValueGetAndSetAlone) {
  const Small s{bitsOf<2>(0b10, 0b01), {bitsOf<3>(1), bitsOf<3>(2), bitsOf<3>(3, 4), bitsOf<3>(4)}, bitsOf<2>(0b01)};
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::uint64_t value = 0; value < 8; ++value) {
      for (std::uint64_t unknown = 0; unknown < 8; ++unknown) {
        sized::Packed<Small> p(s);
        const auto element = bitsOf<3>(value, unknown);
        p.set<&Small::cells>(k, element);
        Small expected = s;
        expected.cells[k] = element;
        EXPECT_EQ(p.bits(), sized::pack(expected));
        EXPECT_EQ(p.get<&Small::cells>(k), element);
        EXPECT_EQ(p.get<&Small::cells>(), expected.cells);
        EXPECT_EQ(p.unpack().cells, expected.cells);
      }
    }
  }
  sized::Packed<Small> p(s);
  p.set<&Small::cells>(2, bitsOf<3>(7));
  EXPECT_EQ(p.get<&Small::cells>(2), bitsOf<3>(7));
  EXPECT_EQ(p.get<&Small::cells>(3), s.cells[3]);
  EXPECT_EQ(p.get<&Small::high>(), s.high);
  EXPECT_EQ(p.get<&Small::low>(), s.low);
}

TEST(ArrayMember, ElementsOfAWideRecordByIndex) {
  Mixed m{};
  m.headers[1] = recordtesting::someHeader();
  m.numbers = {Signed<3>{-4}, Signed<3>{3}, Signed<3>{-1}, Signed<3>{0}};
  m.tail = bitsOf<2>(0b11);
  sized::Packed<Mixed> p(m);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(p.get<&Mixed::numbers>(k), m.numbers[k]);
  EXPECT_EQ(sized::pack(p.get<&Mixed::headers>(1)), sized::pack(m.headers[1]));
  p.set<&Mixed::headers>(0, m.headers[1]);
  p.set<&Mixed::numbers>(3, sized::undefinedValue);
  m.headers[0] = m.headers[1];
  m.numbers[3] = sized::undefinedValue;
  EXPECT_EQ(p.bits(), sized::pack(m));
  EXPECT_TRUE(isUndefined(p.get<&Mixed::numbers>(3)));
  // A number under a simulator's x reads as undefined, the element next to it as it was.
  EXPECT_EQ(p.get<&Mixed::numbers>(2), Signed<3>{-1});
}

// Every element of each array of Across replaced by each value of a table, at a run-time index:
// the words are those of the record with that element replaced, and every element reads back by
// its run-time index as the whole member's constant offsets read it, also from words whose value
// bits under the unknown marks are set, as a simulator may leave them.
TEST(ArrayMember, ElementsAcrossWordsGetAndSetAlone) {
  Across base{bitsOf<3>(0b101, 0b010), {}, {}, {}, bitsOf<2>(0b01)};
  for (std::size_t k = 0; k < 16; ++k) base.cells[k] = bitsOf<5>(k + 7, k % 3 == 0 ? 0b00100 : 0);
  base.words = {bitsOf<64>(0x0123'4567'89AB'CDEF, 0xF0), bitsOf<64>(0xFEDC'BA98'7654'3210)};
  base.wide = {sized::fromInteger<70>(0x3, 0x1111'2222'3333'4444), sized::fromInteger<70>(0x2A, 0x5555)};
  const auto agree = [](const sized::Packed<Across>& p) {
    const auto cells = p.get<&Across::cells>();
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(p.get<&Across::cells>(k), cells[k]) << k;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(p.get<&Across::words>(k), p.get<&Across::words>()[k]) << k;
      EXPECT_EQ(p.get<&Across::wide>(k), p.get<&Across::wide>()[k]) << k;
    }
  };
  const std::array<BitVector<5>, 5> cellValues{bitsOf<5>(0), bitsOf<5>(31), bitsOf<5>(0b10101, 0b01010),
                                               bitsOf<5>(0, 31), sized::undefined<5>()};
  for (std::size_t k = 0; k < 16; ++k)
    for (const auto& v : cellValues) {
      sized::Packed<Across> p(base);
      p.set<&Across::cells>(k, v);
      Across expected = base;
      expected.cells[k] = v;
      EXPECT_EQ(p.bits(), sized::pack(expected)) << k;
      agree(p);
    }
  const std::array<BitVector<64>, 3> wordValues{bitsOf<64>(~std::uint64_t{0}), bitsOf<64>(0x8000'0000'0000'0001, 1),
                                                sized::undefined<64>()};
  for (std::size_t k = 0; k < 2; ++k)
    for (const auto& v : wordValues) {
      sized::Packed<Across> p(base);
      p.set<&Across::words>(k, v);
      p.set<&Across::wide>(1 - k, sized::fromInteger<70>(0x3F, ~std::uint64_t{0}));
      Across expected = base;
      expected.words[k] = v;
      expected.wide[1 - k] = sized::fromInteger<70>(0x3F, ~std::uint64_t{0});
      EXPECT_EQ(p.bits(), sized::pack(expected)) << k;
      agree(p);
    }
  // Value bits set under every unknown mark, and above the width.
  const sized::Packed<Across> packed(base);
  auto value = packed.valueWords();
  const auto unknown = packed.unknownWords();
  for (std::size_t w = 0; w < value.size(); ++w) value[w] |= unknown[w];
  value.back() |= ~std::uint64_t{0} << (sized::packedWidth<Across> % 64);
  agree(sized::Packed<Across>::fromWords(value, unknown));
}

TEST(ArrayMember, IndexPastTheEndThrowsNamingIndexAndCount) {
  sized::Packed<Beat> p(Beat{});
  const auto message = [&](auto&& f) {
    try {
      f();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ(message([&] { (void)p.get<&Beat::lanes>(8); }),
            "Packed<T>::get: the index 8 is past the end of the member lanes, which has 8 elements");
  EXPECT_EQ(message([&] { p.set<&Beat::lanes>(100, bitsOf<8>(1)); }),
            "Packed<T>::set: the index 100 is past the end of the member lanes, which has 8 elements");
  EXPECT_EQ(p, sized::Packed<Beat>(Beat{}));
}

// --- Undefined elements --------------------------------------------------------------------------

TEST(ArrayMember, AnUndefinedElementIsUnknownInItsOwnBitsOnly) {
  Mixed m{};
  m.numbers[1] = sized::undefinedValue;
  m.modes[0] = sized::undefinedValue;
  m.grid[1][0] = sized::undefined<2>();
  const auto bits = sized::pack(m);
  BitVector<79> expected = sized::pack(Mixed{});
  expected = sized::setSlice<71, 69>(expected, bitsOf<3>(0, 0b111));
  expected = sized::setSlice<63, 62>(expected, bitsOf<2>(0, 0b11));
  expected = sized::setSlice<59, 58>(expected, bitsOf<2>(0, 0b11));
  EXPECT_EQ(bits, expected);
  const Mixed back = sized::unpack<Mixed>(bits);
  EXPECT_TRUE(isUndefined(back.numbers[1]));
  EXPECT_EQ(back.numbers[0], m.numbers[0]);
  EXPECT_TRUE(isUndefined(back.modes[0]));
  EXPECT_EQ(back.grid[1][1], m.grid[1][1]);
}

// --- Free arrays ----------------------------------------------------------------------------------

// Packing, unpacking and one element by index all work in constant evaluation.
constexpr BitVector<3> k3(std::uint64_t v) { return sized::fromInteger<3>(0, v); }
static_assert(sized::pack(std::array<BitVector<3>, 2>{k3(1), k3(6)}) == sized::fromInteger<6>(0, 061));
static_assert(sized::unpack<std::array<BitVector<3>, 2>>(sized::fromInteger<6>(0, 061))[1] == k3(6));
static_assert(sized::Packed<Small>(Small{{}, {k3(1), k3(2), k3(3), k3(4)}, {}}).get<&Small::cells>(2) == k3(3));
static_assert(sized::Packed<Small>(Small{}).set<&Small::cells>(3, k3(5)).bits() == sized::fromInteger<16>(0, 05 << 11));
static_assert(
    sized::Packed<Across>(Across{}).set<&Across::cells>(12, sized::fromInteger<5>(0, 27)).get<&Across::cells>(12) ==
    sized::fromInteger<5>(0, 27));

TEST(FreeArray, PacksAndUnpacksLikeAMember) {
  const std::array<Signed<4>, 3> numbers{Signed<4>{-1}, Signed<4>{2}, Signed<4>{-8}};
  static_assert(sized::packedWidth<std::array<Signed<4>, 3>> == 12);
  EXPECT_EQ(sized::pack(numbers), bitsOf<12>(0x82F));
  EXPECT_EQ((sized::unpack<std::array<Signed<4>, 3>>(bitsOf<12>(0x82F))), numbers);
  // An unknown bit makes its element undefined, and only it.
  const auto back = sized::unpack<std::array<Signed<4>, 3>>(bitsOf<12>(0x82F, 0x040));
  EXPECT_EQ(back[0], numbers[0]);
  EXPECT_TRUE(isUndefined(back[1]));
  EXPECT_EQ(back[2], numbers[2]);
  // The undefined vector unpacks as unknown bits throughout.
  for (const auto& e : sized::unpack<std::array<Signed<4>, 3>>(sized::undefined<12>())) EXPECT_TRUE(isUndefined(e));

  const std::array<std::array<BitVector<4>, 2>, 2> grid{{{bitsOf<4>(1), bitsOf<4>(2)}, {bitsOf<4>(3), bitsOf<4>(4)}}};
  EXPECT_EQ(sized::pack(grid), bitsOf<16>(0x4321));
  EXPECT_EQ((sized::unpack<std::array<std::array<BitVector<4>, 2>, 2>>(bitsOf<16>(0x4321))), grid);
  // A free array nests in a tuple like any packed type.
  EXPECT_EQ(sized::pack(sized::Tuple<sized::Bool, std::array<BitVector<4>, 2>>{sized::Bool{true},
                                                                               {bitsOf<4>(1), bitsOf<4>(2)}}),
            bitsOf<9>(0x121));
}

TEST(FreeArray, AnUndefinedElementNamesItsElementAndBits) {
  const Mixed m = sized::unpack<Mixed>(sized::setSlice<68, 66>(BitVector<79>{}, bitsOf<3>(0, 0b100)));
  try {
    (void)m.numbers[0].value();
    FAIL() << "no exception";
  } catch (const sized::UndefinedValue& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("the member numbers"), std::string::npos) << what;
    EXPECT_NE(what.find("the element 0"), std::string::npos) << what;
    EXPECT_NE(what.find("68..66"), std::string::npos) << what;
  }
}

// --- Equality, order, hash -----------------------------------------------------------------------

// A record of at most 64 bits unpacks from a word: every 16-bit word packs back to itself, and a
// bit above the width is refused.
TEST(ArrayMember, ARecordUnpacksFromAWord) {
  for (std::uint64_t w = 0; w < (std::uint64_t{1} << 16); ++w)
    ASSERT_EQ(sized::pack(sized::unpack<Small>(w)), BitVector<16>::fromBits(w)) << w;
  static_assert(sized::unpack<Small>(0xC003).high == 3 && sized::unpack<Small>(0xC003).low == 3 &&
                sized::unpack<Small>(0xC003).cells[0] == 0);
  EXPECT_THROW((void)sized::unpack<Small>(std::uint64_t{1} << 16), std::out_of_range);
  EXPECT_EQ((sized::unpack<std::array<BitVector<8>, 8>>(0x0102030405060708)[7]), 0x01);
}

TEST(ArrayMember, PackedEqualityOrderAndHashAgree) {
  Beat a{}, b{};
  b.lanes[7] = bitsOf<8>(1);
  const sized::Packed<Beat> pa(a), pb(b), pc(sized::Packed<Beat>(a).set<&Beat::lanes>(7, bitsOf<8>(1)));
  EXPECT_NE(pa, pb);
  EXPECT_EQ(pb, pc);
  EXPECT_LT(pa, pb);
  EXPECT_EQ(std::hash<sized::Packed<Beat>>{}(pb), std::hash<sized::Packed<Beat>>{}(pc));
  EXPECT_EQ(pb <=> pc, std::strong_ordering::equal);
}

// --- Text -----------------------------------------------------------------------------------------

TEST(ArrayMember, PrintsElementZeroFirstAndParsesBack) {
  const Small s{bitsOf<2>(0b10), {bitsOf<3>(1), bitsOf<3>(2, 1), bitsOf<3>(3), bitsOf<3>(4)}, bitsOf<2>(0b01)};
  std::ostringstream os;
  os << s;
  EXPECT_EQ(os.str(), "{high: 2'b10, cells: [3'b001, 3'b01x, 3'b011, 3'b100], low: 2'b01}");
  EXPECT_EQ(sized::pack(sized::parse<Small>(os.str())), sized::pack(s));

  Mixed m{};
  m.numbers = {Signed<3>{-4}, Signed<3>{3}, sized::undefinedValue, Signed<3>{0}};
  m.modes[1] = net::Mode::fast;
  m.headers[0] = recordtesting::someHeader();
  std::ostringstream mo;
  mo << m;
  EXPECT_EQ(sized::pack(sized::parse<Mixed>(mo.str())), sized::pack(m)) << mo.str();
}

TEST(ArrayMember, ParseErrorsNameTheElement) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{high: 2'b00, cells: 3'b000, low: 2'b00}", "expected '[' to open the array member cells"},
      {"{high: 2'b00, cells: [3'b000, 3'b000, 3'b000], low: 2'b00}",
       "expected ',' before cells[3] (the array has 4 elements)"},
      {"{high: 2'b00, cells: [3'b000, 3'b000, 3'b000, 3'b000, 3'b000], low: 2'b00}",
       "expected ']' after the 4 elements of the member cells"},
      {"{high: 2'b00, cells: [3'b000, 3'b0z2, 3'b000, 3'b000], low: 2'b00}",
       "the member cells[1] is not a BitVector<3>"},
  };
  for (const auto& c : cases) {
    try {
      (void)sized::parse<Small>(c.text);
      ADD_FAILURE() << c.text << " parses";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
