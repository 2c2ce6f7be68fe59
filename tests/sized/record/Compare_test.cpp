// SPDX-License-Identifier: MIT
// Records with the defaulted == and <=>: every member type compares, an enumeration by its codes
// with the undefined value first, and every declared record hashes as its packed word, so that
// records equal member by member hash alike and serve as keys of unordered containers.

#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

namespace cmp {
using sized::BitVector;
using sized::Signed;

// Codes out of declaration order: the order is the codes'.
TOLVANE_ENUM(Op, 3, load, store = 5, branch = 2);

struct Inner {
  sized::Bool b;
  Signed<3> s;
  bool operator==(const Inner&) const = default;
  auto operator<=>(const Inner&) const = default;
};
TOLVANE_RECORD(Inner, b, s);

// One member of every kind, 74 bits: wider than one word.
struct Every {
  sized::Bool valid;
  sized::Bit bit;
  Signed<5> number;
  BitVector<6> tag;
  sized::Reserved<3> zero;
  sized::Enum<Op> op;
  sized::Tuple<sized::Bool, Signed<4>> pair;
  sized::Either<BitVector<3>, Signed<5>> choice;
  std::array<Signed<8>, 4> lanes;
  sized::Union<BitVector<8>, Signed<8>> word;
  Inner inner;
  bool operator==(const Every&) const = default;
  auto operator<=>(const Every&) const = default;
};
TOLVANE_RECORD(Every, valid, bit, number, tag, zero, op, pair, choice, lanes, word, inner);

// One word: an enumeration and reserved bits.
struct Header {
  sized::Enum<Op> op;
  sized::Reserved<4> zero;
  BitVector<8> tag;
  Signed<12> payload;
  bool operator==(const Header&) const = default;
  auto operator<=>(const Header&) const = default;
};
TOLVANE_RECORD(Header, op, zero, tag, payload);

// A record with a hash of its own.
struct Keyed {
  BitVector<4> key;
  bool operator==(const Keyed&) const = default;
};
TOLVANE_RECORD(Keyed, key);
}  // namespace cmp

template <>
struct std::hash<cmp::Keyed> {
  std::size_t operator()(const cmp::Keyed& /*k*/) const noexcept { return 42; }
};

namespace {

using cmp::Every;
using cmp::Header;
using cmp::Op;
using sized::BitVector;
using sized::Signed;
using sized::undefinedValue;

static_assert(std::totally_ordered<Every> && std::totally_ordered<Header>);
static_assert(std::same_as<std::compare_three_way_result_t<Every>, std::strong_ordering>);
static_assert(noexcept(std::hash<Every>{}(std::declval<const Every&>())));

Every base() {
  return Every{sized::Bool{false},
               sized::low,
               Signed<5>{-3},
               BitVector<6>::fromBits(0b01'0110),
               {},
               Op::branch,
               {sized::Bool{true}, Signed<4>{2}},
               sized::Left{BitVector<3>::fromBits(0b010)},
               {Signed<8>{1}, Signed<8>{-2}, Signed<8>{3}, Signed<8>{-4}},
               BitVector<8>::fromBits(0x5A),
               cmp::Inner{sized::Bool{true}, Signed<3>{1}}};
}

template <std::size_t n>
BitVector<n> bits(std::uint64_t value, std::uint64_t unknown = 0) {
  return BitVector<n>::fromBits(value & ~unknown, sized::Unknown{unknown});
}

// The Enum decoded from 3 bits: `code`, or unknown bits for code 8.
sized::Enum<Op> decoded(std::uint64_t code) {
  return sized::unpack<sized::Enum<Op>>(code < 8 ? bits<3>(code) : bits<3>(0, 0b111));
}

TEST(EnumOrder, UndefinedFirstThenTheEnumeratorsByCodeExhaustively) {
  // Every code of 3 bits and unknown bits: the codes 1, 3, 4, 6, 7 and unknown bits are undefined.
  const auto rank = [](std::uint64_t code) -> int { return code == 0 ? 0 : code == 2 ? 2 : code == 5 ? 5 : -1; };
  for (std::uint64_t a = 0; a <= 8; ++a) {
    for (std::uint64_t b = 0; b <= 8; ++b) {
      SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
      EXPECT_EQ(decoded(a) <=> decoded(b), rank(a) <=> rank(b));
      EXPECT_EQ(decoded(a) == decoded(b), rank(a) == rank(b));
    }
  }
  // Built from values: an enumerator's code, and a cast integer as undefined.
  EXPECT_LT(sized::Enum<Op>{Op::branch}, sized::Enum<Op>{Op::store});
  EXPECT_EQ(sized::Enum<Op>{static_cast<Op>(7)} <=> sized::Enum<Op>{undefinedValue}, std::strong_ordering::equal);
  EXPECT_LT(sized::Enum<Op>{undefinedValue}, sized::Enum<Op>{Op::load});
}

TEST(RecordCompare, EachMemberDecidesWhereTheOthersAreEqual) {
  // Each change makes the record greater, in one member or element; the hash sees it too.
  struct Case {
    const char* member;
    void (*raise)(Every&);
  };
  const Case cases[] = {
      {"valid", [](Every& e) { e.valid = sized::Bool{true}; }},
      {"bit", [](Every& e) { e.bit = sized::high; }},
      {"number", [](Every& e) { e.number = Signed<5>{-2}; }},
      {"tag", [](Every& e) { e.tag = BitVector<6>::fromBits(0b01'0111); }},
      {"op, declared before the base's but of a greater code", [](Every& e) { e.op = Op::store; }},
      {"pair",
       [](Every& e) {
         e.pair = {sized::Bool{true}, Signed<4>{3}};
       }},
      {"choice", [](Every& e) { e.choice = sized::Right{Signed<5>{-16}}; }},
      {"lanes[0]", [](Every& e) { e.lanes[0] = Signed<8>{2}; }},
      {"lanes[3]", [](Every& e) { e.lanes[3] = Signed<8>{-3}; }},
      {"word", [](Every& e) { e.word = BitVector<8>::fromBits(0x5B); }},
      {"inner", [](Every& e) { e.inner.s = Signed<3>{2}; }},
  };
  const Every a = base();
  const std::hash<Every> hash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Every b = base();
    c.raise(b);
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_NE(hash(a), hash(b));
  }
}

TEST(RecordHash, EqualRecordsHashAlikeHoweverTheirMembersWereMade) {
  // Each pair is equal member by member, the second member made another way: undefined from
  // unknown bits, from a code naming no enumerator, from bits it still holds.
  struct Case {
    const char* member;
    void (*first)(Every&);
    void (*second)(Every&);
  };
  const Case cases[] = {
      {"valid", [](Every& e) { e.valid = undefinedValue; },
       [](Every& e) { e.valid = sized::unpack<sized::Bool>(bits<1>(0, 1)); }},
      {"number", [](Every& e) { e.number = undefinedValue; },
       [](Every& e) { e.number = Signed<5>::definedIf(9, false); }},
      {"op, unknown bits and an unnamed code", [](Every& e) { e.op = decoded(8); },
       [](Every& e) { e.op = decoded(6); }},
      {"op, a cast integer", [](Every& e) { e.op = undefinedValue; }, [](Every& e) { e.op = static_cast<Op>(3); }},
      {"pair's first element",
       [](Every& e) {
         e.pair = {undefinedValue, Signed<4>{2}};
       },
       [](Every& e) { e.pair = sized::unpack<decltype(e.pair)>(bits<5>(0b1'0010, 0b1'0000)); }},
      {"choice", [](Every& e) { e.choice = undefinedValue; },
       [](Every& e) { e.choice = sized::unpack<decltype(e.choice)>(bits<6>(0b01'0101, 0b10'0000)); }},
      {"lanes[2]", [](Every& e) { e.lanes[2] = undefinedValue; },
       [](Every& e) { e.lanes[2] = Signed<8>::definedIf(0x7F, false); }},
      {"word, as either alternative", [](Every& e) { e.word = BitVector<8>::fromBits(0xFE); },
       [](Every& e) { e.word = Signed<8>{-2}; }},
      {"inner", [](Every& e) { e.inner.s = undefinedValue; },
       [](Every& e) { e.inner.s = Signed<3>::definedIf(5, false); }},
  };
  const std::hash<Every> hash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    Every a = base(), b = base();
    c.first(a);
    c.second(b);
    ASSERT_EQ(a, b);
    EXPECT_EQ(a <=> b, std::strong_ordering::equal);
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_NE(hash(a), hash(base()));
    // The hash is the packed word's.
    EXPECT_EQ(hash(a), std::hash<sized::Packed<Every>>{}(sized::Packed<Every>(a)));
  }
}

TEST(RecordHash, RecordsAreKeysOfUnorderedContainers) {
  const auto header = [](sized::Enum<Op> op, std::uint64_t tag, Signed<12> payload) {
    return Header{op, {}, BitVector<8>::fromBits(tag), payload};
  };
  std::unordered_set<Header> seen;
  for (const Header& h : {header(Op::load, 1, Signed<12>{-1}), header(Op::load, 1, Signed<12>{-1}),
                          header(Op::store, 1, Signed<12>{-1}), header(undefinedValue, 1, Signed<12>{-1}),
                          header(static_cast<Op>(7), 1, Signed<12>{-1}), header(Op::load, 2, undefinedValue),
                          header(Op::load, 2, Signed<12>::definedIf(3, false)), header(Op::load, 2, Signed<12>{0})})
    seen.insert(h);
  EXPECT_EQ(seen.size(), 5U);
  EXPECT_TRUE(seen.contains(header(decoded(4), 1, Signed<12>{-1})));
  EXPECT_TRUE(seen.contains(header(Op::load, 2, sized::unpack<Signed<12>>(bits<12>(0, 0xFFF)))));
  EXPECT_FALSE(seen.contains(header(Op::branch, 1, Signed<12>{-1})));

  std::unordered_set<Every> every{base()};
  Every other = base();
  other.lanes[1] = Signed<8>{7};
  EXPECT_TRUE(every.insert(other).second);
  EXPECT_FALSE(every.insert(base()).second);
}

TEST(RecordHash, ARecordsOwnSpecialisationIsKept) {
  EXPECT_EQ(std::hash<cmp::Keyed>{}(cmp::Keyed{BitVector<4>::fromBits(3)}), 42U);
}

}  // namespace
