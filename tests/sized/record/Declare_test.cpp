// SPDX-License-Identifier: MIT
// TOLVANE_RECORD at its widest: 256 members, each where its name puts it, and a record of 112
// one-bit members packed, unpacked, read and written member by member; TOLVANE_RECORD_CLASS for
// the instances of a class template and for a plain struct.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>

// The wide records are declared by macros that repeat their members; their words are walked by index.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)

// Names m00, m01, ... in groups of sixteen, expanded before TOLVANE_RECORD sees them.
#define SIXTEEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9, p##a, p##b, p##c, p##d, p##e, p##f
#define NAMES_112 SIXTEEN(m0), SIXTEEN(m1), SIXTEEN(m2), SIXTEEN(m3), SIXTEEN(m4), SIXTEEN(m5), SIXTEEN(m6)
#define NAMES_256                                                                                                    \
  NAMES_112, SIXTEEN(m7), SIXTEEN(m8), SIXTEEN(m9), SIXTEEN(ma), SIXTEEN(mb), SIXTEEN(mc), SIXTEEN(md), SIXTEEN(me), \
      SIXTEEN(mf)
#define DECLARE(...) TOLVANE_RECORD(__VA_ARGS__)

namespace crowd {
struct Widest {
  sized::Bool NAMES_256;
};
DECLARE(Widest, NAMES_256);

struct Hundred {
  sized::Bool NAMES_112;
};
DECLARE(Hundred, NAMES_112);
}  // namespace crowd

// A type of the user's own, packed by hand: for an undefined value its packer throws, as one that
// reads the value without packXWith does, or gives the undefined vector.
namespace own {
struct Level {
  std::uint8_t v = 0;
  bool undefined = false;
  bool throws = true;  // for an undefined Level: throw, or give the undefined vector
};
}  // namespace own

template <>
struct sized::BitPack<own::Level> {
  static constexpr std::size_t width = 5;
  static constexpr BitVector<5> pack(const own::Level& l) {
    if (l.undefined && l.throws) throw UndefinedValue("reading an undefined Level");
    if (l.undefined) return undefinedValue;
    return BitVector<5>::fromBits(l.v);
  }
  static constexpr own::Level unpack(const BitVector<5>& bits) {
    if (isUndefined(bits) || bits.hasUnknownBits()) return {0, true, true};
    return {static_cast<std::uint8_t>(bits.toUnsigned()), false, true};
  }
};

namespace own {
// The field at the top of a 64-bit word, inside a narrower one, and inside a wider one.
struct Top {
  Level level;
  sized::BitVector<59> rest;
};
TOLVANE_RECORD(Top, level, rest);
struct Middle {
  sized::BitVector<3> high;
  Level level;
  sized::BitVector<2> low;
};
TOLVANE_RECORD(Middle, high, level, low);
struct Wide {
  sized::BitVector<40> high;
  Level level;
  sized::BitVector<40> low;
};
TOLVANE_RECORD(Wide, high, level, low);
}  // namespace own

namespace fifo {
// A FIFO entry whose payload width is the template's: each instance is a record of its own layout.
template <std::size_t N>
struct Entry {
  sized::Bool valid;
  sized::Signed<3> id;
  sized::BitVector<N> payload;
  TOLVANE_RECORD_CLASS(Entry, valid, id, payload);
};

// An entry as a member of another record, and the macro in a plain struct.
struct Slot {
  sized::Bool busy;
  Entry<4> entry;
  TOLVANE_RECORD_CLASS(Slot, busy, entry);
};
}  // namespace fifo

namespace {

using crowd::Hundred;
using crowd::Widest;
using sized::Bool;

std::string nameOf(std::size_t k) {
  const char* const digits = "0123456789abcdef";
  return std::string("m") + digits[k / 16] + digits[k % 16];
}

TEST(RecordDeclaration, TwoHundredFiftySixMembersSitWhereTheirNamesPutThem) {
  static_assert(sized::packedWidth<Widest> == 256);
  for (std::size_t k = 0; k < 256; ++k)
    EXPECT_EQ(sized::fieldsOf<Widest>[k], (sized::FieldLayout{nameOf(k), 255 - k, 1}));
}

// Member k is true, false or undefined as k % 3 is 0, 1 or 2, and sits at bit 111 - k: the words
// built bit by bit and the text built member by member agree with what the record packs.
TEST(RecordDeclaration, HundredMembersPackAndUnpackInOrder) {
  using P = sized::Packed<Hundred>;
  static_assert(P::width == 112);
  P::Words value{}, unknown{};
  std::string text = "{";
  for (std::size_t k = 0; k < 112; ++k) {
    const std::size_t bit = 111 - k;
    const std::uint64_t one = std::uint64_t{1} << (bit % 64);
    if (k % 3 == 0) value[bit / 64] |= one;
    if (k % 3 == 2) unknown[bit / 64] |= one;
    text += (k == 0 ? "" : ", ") + nameOf(k) + ": " + (k % 3 == 0 ? "true" : k % 3 == 1 ? "false" : "undefined");
  }
  text += "}";

  const P p = P::fromWords(value, unknown);
  const Hundred h = p.unpack();
  std::ostringstream printed;
  printed << h;
  EXPECT_EQ(printed.str(), text);
  EXPECT_EQ(sized::pack(h), p.bits());
  EXPECT_EQ(sized::pack(sized::parse<Hundred>(text)), p.bits());
  const P again(h);
  EXPECT_EQ(again.valueWords(), value);
  EXPECT_EQ(again.unknownWords(), unknown);

  // Member 0x41, at bit 46, read and replaced in place.
  EXPECT_TRUE(isUndefined(p.get<&Hundred::m41>()));
  EXPECT_EQ(p.get<&Hundred::m42>(), Bool{true});
  P q = p;
  q.set<&Hundred::m41>(Bool{true});
  value[0] |= std::uint64_t{1} << 46;
  unknown[0] &= ~(std::uint64_t{1} << 46);
  EXPECT_EQ(q, P::fromWords(value, unknown));
}

// A member whose packer throws UndefinedValue, or gives the undefined vector, packs as unknown
// bits in exactly its own field, all of it, on pack and on set; the other members keep their bits.
TEST(RecordDeclaration, AnUndefinedMemberOfAUsersTypeIsUnknownInItsWholeField) {
  const own::Level ones{0b1'1111, false, true};
  for (const own::Level undefined : {own::Level{0, true, true}, own::Level{0, true, false}}) {
    const auto check = [&](const auto& defined, const auto& withUndefined, std::size_t offset) {
      using R = std::decay_t<decltype(defined)>;
      constexpr std::size_t n = sized::packedWidth<R>;
      const auto bits = sized::pack(withUndefined);
      const auto plain = sized::pack(defined);
      for (std::size_t i = 0; i < n; ++i) {
        const bool inField = i >= offset && i < offset + 5;
        EXPECT_EQ(isUndefined(bits.bit(i)), inField) << n << " bits, bit " << i << ", throws " << undefined.throws;
        if (!inField) {
          EXPECT_EQ(bits.bit(i), plain.bit(i)) << n << " bits, bit " << i;
        }
      }
      sized::Packed<R> p(defined);
      p.template set<&R::level>(undefined);
      EXPECT_EQ(p.bits(), bits) << n << " bits";
      EXPECT_TRUE(p.unpack().level.undefined);
    };
    const auto rest = sized::BitVector<59>::fromBits(0x5A5'A5A5'A5A5'A5A5);
    check(own::Top{ones, rest}, own::Top{undefined, rest}, 59);
    const auto high3 = sized::BitVector<3>::fromBits(0b101);
    const auto low2 = sized::BitVector<2>::fromBits(0b11);
    check(own::Middle{high3, ones, low2}, own::Middle{high3, undefined, low2}, 2);
    const auto high40 = sized::BitVector<40>::fromBits(0xFF'FFFF'FFFF);
    const auto low40 = sized::BitVector<40>::fromBits(0xA5'A5A5'A5A5);
    check(own::Wide{high40, ones, low40}, own::Wide{high40, undefined, low40}, 40);
  }
}

// Two instances of one template, each with the layout of its own payload width: fields, packing,
// text both ways, the packed word's get, set and hash.
template <std::size_t N>
void checkEntry(const std::string& payloadText, std::uint64_t payload) {
  using E = fifo::Entry<N>;
  SCOPED_TRACE(N);
  static_assert(sized::DeclaredRecord<E>);
  static_assert(sized::packedWidth<E> == N + 4);
  EXPECT_EQ(sized::fieldsOf<E>[0], (sized::FieldLayout{"valid", N + 3, 1}));
  EXPECT_EQ(sized::fieldsOf<E>[1], (sized::FieldLayout{"id", N, 3}));
  EXPECT_EQ(sized::fieldsOf<E>[2], (sized::FieldLayout{"payload", 0, N}));

  const E e{sized::Bool{true}, sized::Signed<3>{-2}, sized::BitVector<N>::fromBits(payload)};
  const auto bits = sized::pack(e);
  EXPECT_EQ(bits, sized::BitVector<N + 4>::fromBits((std::uint64_t{0b1110} << N) | payload));
  const E back = sized::unpack<E>(bits);
  EXPECT_EQ(sized::pack(back), bits);
  static_assert(sized::unpack<E>(sized::BitVector<N + 4>::fromBits(0b0101 << N)).id == sized::Signed<3>{-3});

  const std::string text = "{valid: true, id: -2, payload: " + payloadText + "}";
  std::ostringstream printed;
  printed << e;
  EXPECT_EQ(printed.str(), text);
  EXPECT_EQ(sized::pack(sized::parse<E>(text)), bits);

  sized::Packed<E> p(e);
  EXPECT_EQ(p.template get<&E::id>(), sized::Signed<3>{-2});
  p.template set<&E::payload>(sized::BitVector<N>::fromBits(0));
  EXPECT_EQ(p.bits(), sized::BitVector<N + 4>::fromBits(std::uint64_t{0b1110} << N));
  const std::unordered_set<sized::Packed<E>> set{p, sized::Packed<E>(e), p};
  EXPECT_EQ(set.size(), 2U);
}

TEST(RecordClassDeclaration, EachInstanceOfATemplateIsARecordOfItsOwnLayout) {
  checkEntry<4>("4'b1001", 0b1001);
  checkEntry<12>("12'b1010_0000_0101", 0xA05);
}

TEST(RecordClassDeclaration, AnInstanceIsAMemberOfAPlainStructDeclaredInItsBody) {
  using fifo::Slot;
  static_assert(sized::packedWidth<Slot> == 9);
  static_assert(sized::fieldsOf<Slot>.size() == 2);
  EXPECT_EQ(sized::fieldsOf<Slot>[0], (sized::FieldLayout{"busy", 8, 1}));
  EXPECT_EQ(sized::fieldsOf<Slot>[1], (sized::FieldLayout{"entry", 0, 8}));
  const Slot s{sized::Bool{false}, {sized::Bool{true}, sized::Signed<3>{3}, sized::BitVector<4>::fromBits(0b0110)}};
  EXPECT_EQ(sized::pack(s), sized::BitVector<9>::fromBits(0b0'1'011'0110));
  std::ostringstream printed;
  printed << s;
  EXPECT_EQ(printed.str(), "{busy: false, entry: {valid: true, id: 3, payload: 4'b0110}}");
  EXPECT_EQ(sized::pack(sized::parse<Slot>(printed.str())), sized::pack(s));

  // An unknown bit in the entry's id names the member by its nested name, in the record's plain name.
  try {
    (void)sized::unpack<Slot>(sized::BitVector<9>::parse("9'b0_1_x11_0110")).entry.id.value();
    ADD_FAILURE() << "an id read from unknown bits";
  } catch (const sized::UndefinedValue& e) {
    EXPECT_NE(std::string_view(e.what()).find("the member entry.id was decoded from bits 6..4 of the packed Slot"),
              std::string_view::npos)
        << e.what();
  }
}
}  // namespace
// NOLINTEND(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)
