// SPDX-License-Identifier: MIT
// The record and its packing: concrete words of the three fourth-field encodings, round trips,
// where unknown bits and undefined values go, normalisation, and what a failed read says.

#include <Tolvane/Quadrel.hpp>

#include "WordTesting.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace sized;
using namespace Tolvane;
using namespace wordtesting;

using S4 = Signed<4>;
using S6 = Signed<6>;
using S32 = Signed<32>;
using Pair4 = Pair<S4, S4>;

// The example of the layout, checked at compile time.
constexpr Quadrel<SignedFourth> example{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
// The pair (-3, 5) is 1101 then 0101, so 0xD5 from bit 40. The value -32 is 100000 in six bits,
// 0x20 from bit 34. The value -1 fills bits 11..0, and slot bits 33..12 stay zero.
static_assert(toPacked(example).bits() == fromInteger<49>(0, (1ull << 48) | (0xD5ull << 40) | (0x20ull << 34) | 0xFFF));
// The top bit of the six must be read as a sign: 0x20 has to come back as -32, not 32.
static_assert(fromPacked(toPacked(example)).third.value() == -32);

// Returns whether two records hold the same four values (undefined equals undefined).
template <class T>
constexpr bool sameFields(const Quadrel<T>& a, const Quadrel<T>& b) {
  return a.first == b.first && a.second == b.second && a.third == b.third && a.fourth == b.fourth;
}

// Used with EXPECT_TRUE, so that a mismatch prints both records instead of a bare false.
template <class T>
::testing::AssertionResult sameRecord(const Quadrel<T>& got, const Quadrel<T>& expected) {
  if (sameFields(got, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.first << ", " << got.second << ", " << got.third << ", "
                                       << got.fourth << "), expected (" << expected.first << ", " << expected.second
                                       << ", " << expected.third << ", " << expected.fourth << ")";
}

// A decoded record flattened into its parts, each a number or nullopt for an undefined value:
// first, the two elements of second, third, then the fourth field's parts (FourthTraits::parts).
using Parts = std::vector<std::optional<std::int64_t>>;

// The undefined test has to come first, because value() throws on an undefined value. A Bool turns
// into 1 or 0 so that parts of different types can sit in one vector.
template <class V>
std::optional<std::int64_t> number(const V& v) {
  if (isUndefined(v)) return std::nullopt;
  if constexpr (std::same_as<V, Bool>)
    return v.value() ? 1 : 0;
  else
    return v.value();
}

// The index must stay below 64, since a wider shift of a 64-bit value is undefined behaviour.
constexpr std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << i; }

// The Either's bits in the slot, from its packed forms: the tag above the payload, a Right value
// in the payload's high bits.
constexpr std::size_t tagBit = packedWidth<EitherFourth> - 1;
constexpr std::size_t rightLow = tagBit - packedWidth<S6>;

// What the tests need to know about each fourth-field type.
template <class T>
struct FourthTraits;

// Each specialisation offers the same set of static functions, which the typed tests call without
// knowing the type. Indices from owners refer to the vector that parts returns, so the two must
// change together. Bit positions count from the bottom of the fourth slot, not of the word.
template <>
struct FourthTraits<EitherFourth> {
  // Every Right value; Left at its extremes and a spread between.
  static std::vector<EitherFourth> valuesToTry() {
    std::vector<EitherFourth> out;
    for (int v = S6::min; v <= S6::max; ++v) out.push_back(Right{S6{v}});
    // The casts give the braced list a single element type, without which the range-for could not
    // deduce one.
    for (std::int64_t v :
         {S32::min, S32::min + 1, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, S32::max - 1, S32::max})
      out.push_back(Left{S32{v}});
    // Each k gives a pattern with one bit set and its complement, with one bit clear: for k = 3
    // these are 8 and -9. It stops at 30 because 2^31 does not fit in a signed 32-bit number.
    for (int k = 0; k < 31; ++k) {
      out.push_back(Left{S32{std::int64_t{1} << k}});
      out.push_back(Left{S32{-(std::int64_t{1} << k) - 1}});
    }
    // The fixed seed gives the same 64 payloads on each run, so a failure can be reproduced.
    Stream s(32);
    for (int i = 0; i < 64; ++i) out.push_back(Left{S32::wrap(s.next())});
    return out;
  }
  // backgroundRecords reads entries 0 to 4, so there must be at least five. The first has to be
  // the one that packs to zero, because the purePacked test compares against the record built from
  // it.
  static std::vector<EitherFourth> backgrounds() {
    return {Left{S32{0}}, Left{S32{-1}}, Right{S6{-32}}, Right{S6{31}}, Left{S32{S32::min}}};
  }
  // The alternative's index, then the held value.
  static Parts parts(const EitherFourth& e) {
    // An Either with an unknown tag has no index to ask for, and index() would throw. Two empty
    // parts are returned so that the size, and with it the numbering, stays the same.
    if (isUndefined(e)) return {std::nullopt, std::nullopt};
    // The index is kept beside the number so that Left 5 and Right 5 do not compare equal.
    return {static_cast<std::int64_t>(e.index()), e.isLeft() ? number(e.left()) : number(e.right())};
  }
  // The parts that an unknown slot bit reaches: the tag reaches both; the payload, the held value
  // of the alternative that the defined tag selects; padding and the slot's bits above nothing.
  static std::vector<std::size_t> owners(std::size_t pos, std::uint64_t slot) {
    // Without the tag neither the alternative nor its value can be known, so both parts are lost.
    // This returns before the tag is looked up in the slot below.
    if (pos == tagBit) return {0, 1};
    if (pos > tagBit) return {};
    const bool right = (slot & bit(tagBit)) != 0;
    // For a Left all 32 payload bits belong to the value; for a Right just 31..26 do. An unknown
    // bit 10 therefore spoils a Left but lands in the padding of a Right.
    if (!right || pos >= rightLow) return {1};
    return {};
  }
  // The slot bits that decoding reads, and those that packing writes as unknown padding.
  static std::uint64_t readBits(std::uint64_t slot) {
    // A Right reads bits 32..26 and a Left bits 32..0. Slot bit 33 is in neither mask, so
    // repacking is expected to clear it.
    return (slot & bit(tagBit)) ? bitsMask(tagBit, rightLow) : bitsMask(tagBit, 0);
  }
  static std::uint64_t paddingBits(std::uint64_t slot) { return (slot & bit(tagBit)) ? bitsMask(rightLow - 1, 0) : 0; }
};

template <>
struct FourthTraits<TripleFourth> {
  static std::vector<TripleFourth> valuesToTry() {
    std::vector<TripleFourth> out;
    out.reserve(8);
    // Bit 2 of b drives the first element and bit 0 the third, the same order as the packing: b =
    // 4 gives (true, false, false), whose packed slot is 4.
    for (int b = 0; b < 8; ++b) out.push_back(TripleFourth{Bool((b & 4) != 0), Bool((b & 2) != 0), Bool((b & 1) != 0)});
    return out;
  }
  static std::vector<TripleFourth> backgrounds() {
    // The all-false triple stays first, as the zero record is built from entry 0.
    return {TripleFourth{false, false, false}, TripleFourth{true, true, true}, TripleFourth{true, false, true},
            TripleFourth{false, true, false}, TripleFourth{true, false, false}};
  }
  // The three elements; the triple itself always exists (get would throw otherwise).
  static Parts parts(const TripleFourth& t) { return {number(get<0>(t)), number(get<1>(t)), number(get<2>(t))}; }
  // Each element owns one bit, the first the highest.
  static constexpr std::size_t width = packedWidth<TripleFourth>;
  // The position arithmetic in owners holds just while each element takes a single bit.
  static_assert(width == 3 * packedWidth<Bool>);
  static std::vector<std::size_t> owners(std::size_t pos, std::uint64_t) {
    // Positions run upwards while elements run downwards: position 2 belongs to element 0 and
    // position 0 to element 2.
    if (pos < width) return {width - 1 - pos};
    return {};
  }
  static std::uint64_t readBits(std::uint64_t) { return bitsMask(width - 1, 0); }
  // The slot bits above the triple are written as defined zeros, not as unknown padding, so
  // nothing is reported here.
  static std::uint64_t paddingBits(std::uint64_t) { return 0; }
};

template <>
struct FourthTraits<SignedFourth> {
  static std::vector<SignedFourth> valuesToTry() {
    std::vector<SignedFourth> out;
    // All 4096 values, -2048 to 2047, are few enough to try in full, unlike those of a 32-bit
    // Left.
    for (int v = SignedFourth::min; v <= SignedFourth::max; ++v) out.push_back(SignedFourth{v});
    return out;
  }
  static std::vector<SignedFourth> backgrounds() {
    // Zero comes first for the zero record; then all ones, both extremes, and 0x2A5 (677) as a
    // mixed pattern.
    return {SignedFourth{0}, SignedFourth{-1}, SignedFourth{-2048}, SignedFourth{2047}, SignedFourth{0x2A5}};
  }
  static Parts parts(const SignedFourth& s) { return {number(s)}; }
  static constexpr std::size_t width = packedWidth<SignedFourth>;
  static std::vector<std::size_t> owners(std::size_t pos, std::uint64_t) {
    // A number is defined or undefined as a whole, so one unknown bit among the twelve loses its
    // single part.
    if (pos < width) return {0};
    return {};
  }
  static std::uint64_t readBits(std::uint64_t) { return bitsMask(width - 1, 0); }
  static std::uint64_t paddingBits(std::uint64_t) { return 0; }
};

template <class T>
Parts partsOf(const Quadrel<T>& r) {
  // get on an undefined pair throws, so this check names the cause before the next lines read the
  // elements. Decoding is expected to give a pair whose elements may be undefined one by one.
  EXPECT_FALSE(isUndefined(r.second)) << "the pair always exists";
  // This fixes the numbering used by ownersOf and the test tables: 0 is first, 1 and 2 are the
  // elements of second, 3 is third, and the parts of fourth start at 4.
  Parts p{number(r.first), number(get<0>(r.second)), number(get<1>(r.second)), number(r.third)};
  for (const auto& q : FourthTraits<T>::parts(r.fourth)) p.push_back(q);
  return p;
}

// The parts of a record that an unknown bit at `pos` reaches, from the layout.
template <class T>
std::vector<std::size_t> ownersOf(std::size_t pos, std::uint64_t baseValue) {
  using namespace layout;
  // One unknown bit here loses just the first field when decoding. Packing is different: an
  // undefined first field makes the whole word undefined.
  if (pos == firstPosition) return {0};
  // The upper half of the pair, bits 47..44, has to be tested before the full range on the next
  // line, which would otherwise claim it for the second element.
  if (pos >= secondLow + pairElementWidth && pos <= secondHigh) return {1};
  if (pos >= secondLow && pos <= secondHigh) return {2};
  if (pos >= thirdLow && pos <= thirdHigh) return {3};
  std::vector<std::size_t> out;
  // The returns above leave just slot positions here, so the subtraction cannot wrap. The owners
  // are numbered within the fourth field and shift by 4 to become record indices.
  for (std::size_t i : FourthTraits<T>::owners(pos - fourthLow, baseValue >> fourthLow)) out.push_back(4 + i);
  return out;
}

// Expects `got` to equal `base` except at `owners`, which are undefined.
void expectOnlyOwnersUndefined(const Parts& got, const Parts& base, const std::vector<std::size_t>& owners) {
  // A fatal check, because the loop indexes both vectors by the same i. It returns from this
  // helper, not from the calling test.
  ASSERT_EQ(got.size(), base.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (std::find(owners.begin(), owners.end(), i) != owners.end())
      EXPECT_EQ(got[i], std::nullopt) << "part " << i << " should be undefined";
    else
      EXPECT_EQ(got[i], base[i]) << "part " << i << " should be untouched";
  }
}

// Records whose fields spread over their ranges, each one of the backgrounds for a varied field.
template <class T>
std::vector<Quadrel<T>> backgroundRecords() {
  const auto f = FourthTraits<T>::backgrounds();
  // Entry 0 must stay the all-zero record, since the purePacked test relies on it. The others mix
  // extremes, all-ones and alternating patterns, so that bits leaking between neighbouring fields
  // change a value.
  return {Quadrel<T>{false, {S4{0}, S4{0}}, S6{0}, f[0]}, Quadrel<T>{true, {S4{-8}, S4{7}}, S6{-32}, f[1]},
          Quadrel<T>{true, {S4{-1}, S4{-1}}, S6{-1}, f[2]}, Quadrel<T>{false, {S4{7}, S4{-8}}, S6{31}, f[3]},
          Quadrel<T>{true, {S4{-3}, S4{5}}, S6{21}, f[4]}};
}

// Defined words for the decoding tests; for Either, every other one has a Right tag.
template <class T>
std::vector<Word> decodingWords(std::size_t count, std::uint64_t seed) {
  // For Either the tag is then forced by index parity, so 8 words give four Lefts and four Rights
  // instead of whatever mix the stream holds.
  auto out = definedWords(count, seed);
  if constexpr (std::same_as<T, EitherFourth>)
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = word((i % 2) ? valueOf(out[i]) | bit(layout::fourthLow + tagBit)
                            : valueOf(out[i]) & ~bit(layout::fourthLow + tagBit));
  return out;
}

template <class T>
class QuadrelPackingTest : public ::testing::Test {};
using PackableTypes = ::testing::Types<EitherFourth, TripleFourth, SignedFourth>;
// Each TYPED_TEST below runs once per listed type. Adding a type here also needs a FourthTraits
// and an undefinedFourths specialisation.
TYPED_TEST_SUITE(QuadrelPackingTest, PackableTypes);

// --- Record type ------------------------------------------------------------------------------------

TEST(QuadrelRecord, HoldsItsFourValuesInOrder) {
  const Quadrel<EitherFourth> r{true, {S4{-3}, S4{5}}, S6{-7}, Right{S6{9}}};
  // The binding needs exactly four members in this order; adding or removing one stops this test
  // from compiling.
  const auto [a, b, c, d] = r;
  EXPECT_EQ(a, Bool(true));
  EXPECT_EQ(b, (Pair4{S4{-3}, S4{5}}));
  EXPECT_EQ(c, S6{-7});
  EXPECT_EQ(d, EitherFourth(Right{S6{9}}));
}

// Construction and copying must not look at the values. The throw comes from value(), or from get
// when the pair or triple itself is undefined.
TEST(QuadrelRecord, HoldsUndefinedValuesUntilTheyAreRead) {
  const Quadrel<TripleFourth> r{undefinedValue, undefinedValue, undefinedValue, undefinedValue};
  const Quadrel<TripleFourth> copy = r;
  const auto& [a, b, c, d] = copy;
  EXPECT_TRUE(isUndefined(a) && isUndefined(b) && isUndefined(c) && isUndefined(d));
  EXPECT_THROW((void)a.value(), UndefinedValue);
  EXPECT_THROW((void)get<0>(b), UndefinedValue);
  EXPECT_THROW((void)c.value(), UndefinedValue);
  EXPECT_THROW((void)get<2>(d), UndefinedValue);
}

// --- Concrete words -----------------------------------------------------------------------------------

// The slot that packing a record gives, all other fields zero.
template <class T>
constexpr Word packedWithFourth(const T& x) {
  return toPacked(Quadrel<T>{false, {S4{0}, S4{0}}, S6{0}, x}).bits();
}

// T is spelled out because the argument is a Left, from which deduction would not arrive at
// EitherFourth.
static_assert(packedWithFourth<EitherFourth>(Left{S32{-1}}) == word(0xFFFF'FFFFull));
// The value 1 is shifted to the top of the payload, so it sits at bit 26 below the tag at bit 32,
// and the 26 bits underneath are unknown.
static_assert(packedWithFourth<EitherFourth>(Right{S6{1}}) == word(bit(32) | bit(26), bitsMask(25, 0)));
static_assert(packedWithFourth(TripleFourth{true, false, false}) == word(4));
static_assert(packedWithFourth(SignedFourth{-2048}) == word(0x800));

TEST(QuadrelPackingWords, EachFourthEncodingSitsInTheLowSlotBits) {
  struct Case {
    const char* what = nullptr;
    Word got;
    Word expected;
  };
  const std::uint64_t padding = bitsMask(25, 0);
  // Left min and Right -32 both set bit 31 as their sign; the tag at bit 32 and the unknown
  // padding tell them apart.
  const Case cases[] = {
      {"Left 0", packedWithFourth<EitherFourth>(Left{S32{0}}), word(0)},
      {"Left -1", packedWithFourth<EitherFourth>(Left{S32{-1}}), word(0xFFFF'FFFFull)},
      {"Left min", packedWithFourth<EitherFourth>(Left{S32{S32::min}}), word(bit(31))},
      {"Right 1", packedWithFourth<EitherFourth>(Right{S6{1}}), word(bit(32) | bit(26), padding)},
      {"Right -1", packedWithFourth<EitherFourth>(Right{S6{-1}}), word(bit(32) | bitsMask(31, 26), padding)},
      {"Right -32", packedWithFourth<EitherFourth>(Right{S6{-32}}), word(bit(32) | bit(31), padding)},
      {"(true, false, false)", packedWithFourth(TripleFourth{true, false, false}), word(4)},
      {"(false, false, true)", packedWithFourth(TripleFourth{false, false, true}), word(1)},
      {"(false, true, false)", packedWithFourth(TripleFourth{false, true, false}), word(2)},
      {"(true, true, true)", packedWithFourth(TripleFourth{true, true, true}), word(7)},
      {"Signed<12> -1", packedWithFourth(SignedFourth{-1}), word(0xFFF)},
      {"Signed<12> -2048", packedWithFourth(SignedFourth{-2048}), word(0x800)},
      {"Signed<12> 2047", packedWithFourth(SignedFourth{2047}), word(0x7FF)},
      {"(-1, 0)", toPacked(Quadrel<SignedFourth>{false, {S4{-1}, S4{0}}, S6{0}, SignedFourth{0}}).bits(),
       word(0xF0ull << 40)},
      {"(0, -1)", toPacked(Quadrel<SignedFourth>{false, {S4{0}, S4{-1}}, S6{0}, SignedFourth{0}}).bits(),
       word(0x0Full << 40)},
      {"first true alone",
       toPacked(Quadrel<TripleFourth>{true, {S4{0}, S4{0}}, S6{0}, TripleFourth{false, false, false}}).bits(),
       word(bit(48))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(QuadrelPackingWords, DecodingReadsOnlyTheEncodingsBits) {
  using PE = QuadrelPacked<EitherFourth>;
  const EitherFourth leftMinus1 = Left{S32{-1}}, right31 = Right{S6{31}};
  // Left -1 whatever bit 33 holds.
  for (const Word& w : {word(0xFFFF'FFFFull), word(bit(33) | 0xFFFF'FFFFull), word(0xFFFF'FFFFull, bit(33))})
    EXPECT_EQ(fromPacked(PE(w)).fourth, leftMinus1) << w;
  // Right 31 whatever bits 25..0 hold.
  const std::uint64_t right31Bits = bit(32) | bitsMask(30, 26);
  // The padding is tried as zeros, ones, unknowns and a mix. 0x2AAAAAA and 0x1555555 complement
  // each other over bits 25..0, so there each padding bit is either one or unknown.
  for (const Word& w : {word(right31Bits), word(right31Bits | bitsMask(25, 0)), word(right31Bits, bitsMask(25, 0)),
                        word(right31Bits | 0x2AA'AAAA, 0x155'5555), word(right31Bits | bit(33))})
    EXPECT_EQ(fromPacked(PE(w)).fourth, right31) << w;
  // An unknown tag: no alternative at all, even with every other bit defined.
  EXPECT_TRUE(isUndefined(fromPacked(PE(word(0xFFFF'FFFFull, bit(32)))).fourth));
  // An unknown tag over an all-zero payload must not pass for the zero tag of a Left.
  EXPECT_TRUE(isUndefined(fromPacked(PE(word(0, bit(32)))).fourth));

  using PT = QuadrelPacked<TripleFourth>;
  // The four words below all end in 101, with zeros, ones, unknowns or a mixture above: the last
  // one ends in the digit D, 1101.
  const TripleFourth tft{true, false, true};
  for (const Word& w :
       {word(0b101), word(bitsMask(33, 3) | 0b101), word(0b101, bitsMask(33, 3)), word(0x2'5A5A'5A5Dull)})
    EXPECT_EQ(fromPacked(PT(w)).fourth, tft) << w;
  EXPECT_EQ(fromPacked(PT(word(0b101, 0b010))).fourth, (TripleFourth{true, undefinedValue, true}));

  using PS = QuadrelPacked<SignedFourth>;
  // Bit 11 is the sign and bits 10..0 are zero, which gives -2048 whatever stands above. The next
  // line makes bits 33..12 unknown instead and still expects a defined 2047.
  EXPECT_EQ(fromPacked(PS(word(bitsMask(33, 11)))).fourth, SignedFourth{-2048});
  EXPECT_EQ(fromPacked(PS(word(0x7FF, bitsMask(33, 12)))).fourth, SignedFourth{2047});
}

// --- Round trips --------------------------------------------------------------------------------------

template <class T>
constexpr bool roundTrips(const Quadrel<T>& r) {
  return sameFields(fromPacked(toPacked(r)), r);
}
// Checking at compile time also requires packing, unpacking and comparison to remain usable in
// constant expressions.
static_assert(roundTrips(example));
static_assert(roundTrips(Quadrel<EitherFourth>{false, {S4{7}, S4{-8}}, S6{31}, Right{S6{-32}}}));
static_assert(roundTrips(Quadrel<TripleFourth>{true, {S4{-8}, S4{0}}, S6{-1}, TripleFourth{false, true, true}}));

TYPED_TEST(QuadrelPackingTest, EveryValueOfEveryFieldRoundTrips) {
  using R = Quadrel<TypeParam>;
  const auto check = [](const R& r) { EXPECT_TRUE(sameRecord(fromPacked(toPacked(r)), r)); };
  // One field varies while the rest keep their background values, which avoids the full product.
  // For Signed<12> that is 2 + 256 + 64 + 4096 = 4418 records per background.
  for (const R& bg : backgroundRecords<TypeParam>()) {
    for (bool b : {false, true}) check(R{b, bg.second, bg.third, bg.fourth});
    for (int a = S4::min; a <= S4::max; ++a)
      for (int b = S4::min; b <= S4::max; ++b) check(R{bg.first, {S4{a}, S4{b}}, bg.third, bg.fourth});
    for (int c = S6::min; c <= S6::max; ++c) check(R{bg.first, bg.second, S6{c}, bg.fourth});
    for (const TypeParam& x : FourthTraits<TypeParam>::valuesToTry()) check(R{bg.first, bg.second, bg.third, x});
  }
}

// --- Where unknown bits go ----------------------------------------------------------------------------

TYPED_TEST(QuadrelPackingTest, AnUnknownBitReachesOnlyThePartThatOwnsIt) {
  using P = QuadrelPacked<TypeParam>;
  for (const Word& base : decodingWords<TypeParam>(8, 7)) {
    const Parts baseParts = partsOf(fromPacked(P(base)));
    // Were a base part undefined already, the comparison below could not show that the poisoned
    // bit caused it, so the test stops here.
    for (const auto& part : baseParts) ASSERT_NE(part, std::nullopt) << base;
    for (std::size_t pos = 0; pos < layout::wordWidth; ++pos) {
      SCOPED_TRACE(::testing::Message() << "unknown bit " << pos << " in " << base);
      const Word poisoned = word(valueOf(base), bit(pos));
      // The owners depend on the base word as well as the position, because the tag of an Either
      // decides whether a low bit is payload or padding.
      expectOnlyOwnersUndefined(partsOf(fromPacked(P(poisoned))), baseParts, ownersOf<TypeParam>(pos, valueOf(base)));
    }
  }
}

// A fourth value with an undefined part, the defined value it stands in for, the bits that it
// makes unknown and the fourth-field parts it reaches (indices into FourthTraits::parts).
template <class T>
struct UndefinedFourth {
  const char* what = nullptr;
  T defined;
  T withUndefined;
  // Positions within the word. They match slot positions because the fourth field starts at bit 0.
  std::uint64_t unknownBits = 0;
  std::vector<std::size_t> owners;
};

template <class T>
std::vector<UndefinedFourth<T>> undefinedFourths();

template <>
std::vector<UndefinedFourth<EitherFourth>> undefinedFourths() {
  const S32 u32 = undefinedValue;
  const S6 u6 = undefinedValue;
  // An undefined Either loses the tag too, bits 32..0, while a Left of an undefined value keeps it
  // and loses 31..0. For a Right the mask names just 31..26, as its padding is unknown in the
  // defined word already. The wholly undefined fourth must stay at the front, where the combined
  // case picks it up.
  return {{"undefined Either for a Left", Left{S32{-5}}, undefinedValue, bitsMask(32, 0), {0, 1}},
          {"undefined Either for a Right", Right{S6{5}}, undefinedValue, bitsMask(32, 0), {0, 1}},
          {"Left of an undefined value", Left{S32{123456}}, Left{u32}, bitsMask(31, 0), {1}},
          {"Right of an undefined value", Right{S6{-9}}, Right{u6}, bitsMask(31, 26), {1}}};
}

template <>
std::vector<UndefinedFourth<TripleFourth>> undefinedFourths() {
  const Bool u = undefinedValue;
  const TripleFourth t{true, false, true};
  return {{"undefined triple", t, undefinedValue, bitsMask(2, 0), {0, 1, 2}},
          {"first element", t, TripleFourth{u, false, true}, bit(2), {0}},
          {"second element", t, TripleFourth{true, u, true}, bit(1), {1}},
          {"third element", t, TripleFourth{true, false, u}, bit(0), {2}}};
}

template <>
std::vector<UndefinedFourth<SignedFourth>> undefinedFourths() {
  // A single entry, which also serves as the front entry for the combined case.
  return {{"undefined number", SignedFourth{-3}, undefinedValue, bitsMask(11, 0), {0}}};
}

TYPED_TEST(QuadrelPackingTest, AnUndefinedFieldBecomesUnknownBitsOfItsOwn) {
  using R = Quadrel<TypeParam>;
  const S4 u4 = undefinedValue;
  struct Case {
    std::string what;
    R defined;
    R withUndefined;
    std::uint64_t unknownBits = 0;
    std::vector<std::size_t> owners;
  };
  std::vector<Case> cases;
  for (const R& bg : backgroundRecords<TypeParam>()) {
    const auto [s0, s1] = bg.second;
    // An undefined pair does not come back as one: it packs to eight unknown bits and decodes to a
    // pair of two undefined elements, hence two owners. An undefined first field has no case here,
    // because it affects the whole word and is tested separately.
    cases.push_back({"second", bg, R{bg.first, undefinedValue, bg.third, bg.fourth}, bitsMask(47, 40), {1, 2}});
    cases.push_back({"second's first element", bg, R{bg.first, {u4, s1}, bg.third, bg.fourth}, bitsMask(47, 44), {1}});
    cases.push_back({"second's second element", bg, R{bg.first, {s0, u4}, bg.third, bg.fourth}, bitsMask(43, 40), {2}});
    cases.push_back({"third", bg, R{bg.first, bg.second, undefinedValue, bg.fourth}, bitsMask(39, 34), {3}});
    for (const auto& f : undefinedFourths<TypeParam>()) {
      std::vector<std::size_t> owners;
      for (std::size_t i : f.owners) owners.push_back(4 + i);
      // Both records take their fourth field from f, not from the background, so they differ in
      // nothing but the undefined part.
      cases.push_back({f.what, R{bg.first, bg.second, bg.third, f.defined},
                       R{bg.first, bg.second, bg.third, f.withUndefined}, f.unknownBits, owners});
    }
  }
  // All but the first field at once.
  const auto whole = undefinedFourths<TypeParam>().front();
  std::vector<std::size_t> allButFirst{1, 2, 3};
  for (std::size_t i : whole.owners) allButFirst.push_back(4 + i);
  // The mask 47..34 covers second and third together. With Either the fourth adds bits 32..0, so
  // bit 48 and the unused bit 33 are the ones left defined.
  cases.push_back({"all but first", R{true, {S4{1}, S4{2}}, S6{3}, whole.defined},
                   R{true, undefinedValue, undefinedValue, whole.withUndefined}, bitsMask(47, 34) | whole.unknownBits,
                   allButFirst});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Word definedBits = toPacked(c.defined).bits();
    const auto packed = toPacked(c.withUndefined);
    // The new unknown bits are added to those of the defined word, since a Right brings unknown
    // padding of its own. word() clears the value bits under the mask, as the comparison needs.
    EXPECT_EQ(packed.bits(), word(valueOf(definedBits), unknownOf(definedBits) | c.unknownBits));
    expectOnlyOwnersUndefined(partsOf(fromPacked(packed)), partsOf(c.defined), c.owners);
  }
}

TYPED_TEST(QuadrelPackingTest, AnUndefinedFirstMakesTheWholeWordUndefined) {
  using R = Quadrel<TypeParam>;
  for (const R& bg : backgroundRecords<TypeParam>()) {
    const auto packed = toPacked(R{undefinedValue, bg.second, bg.third, bg.fourth});
    // The other three fields are defined here, yet none of their bits may survive in the word.
    EXPECT_EQ(packed.bits(), Word(undefinedValue));
    const R back = fromPacked(packed);
    EXPECT_THROW((void)back.first.value(), UndefinedValue);
    for (const auto& part : partsOf(back)) EXPECT_EQ(part, std::nullopt);
  }
}

TYPED_TEST(QuadrelPackingTest, AnUndefinedRecordFailsBeforeAnythingIsPacked) {
  using R = Quadrel<TypeParam>;
  // This is a record that is undefined itself, unlike one with undefined fields. Packing must
  // throw instead of giving a word of unknown bits, while a defined Lifted packs just like the
  // plain record.
  const Lifted<R> undefinedRecord = undefinedValue;
  EXPECT_THROW((void)toPacked(undefinedRecord), UndefinedValue);
  const R r = backgroundRecords<TypeParam>()[1];
  EXPECT_EQ(toPacked(Lifted<R>(r)), toPacked(r));
}

TYPED_TEST(QuadrelPackingTest, PurePackedIsTheZeroWordAndTheZeroRecord) {
  using R = Quadrel<TypeParam>;
  static_assert(purePacked<R>.bits() == word(0) && !purePacked<R>.bits().hasUnknownBits());
  // The zero word has tag 0, so for Either its fourth field is Left 0, which is what the first
  // background holds.
  const R zero = backgroundRecords<TypeParam>()[0];
  EXPECT_EQ(toPacked(zero), purePacked<R>);
  EXPECT_TRUE(sameRecord(fromPacked(purePacked<R>), zero));
}

// --- Normalisation --------------------------------------------------------------------------------------

TYPED_TEST(QuadrelPackingTest, RepackingADefinedWordNormalisesTheBitsThatAreNotRead) {
  using P = QuadrelPacked<TypeParam>;
  using Traits = FourthTraits<TypeParam>;
  for (const Word& w : decodingWords<TypeParam>(64, 11)) {
    // The shift leaves no higher fields in the slot, as they sit above it; with the slot starting
    // at bit 0 they do remain in this number, but the traits look at nothing except the tag bit.
    const std::uint64_t v = valueOf(w), slot = v >> layout::fourthLow;
    const std::uint64_t above = bitsMask(layout::firstPosition, layout::thirdLow);
    const std::uint64_t kept = above | (Traits::readBits(slot) << layout::fourthLow);
    // Bits that are not read come back as zero, or as unknown where packing writes padding. A
    // Right word thus loses bit 33 and gets unknown bits 25..0, whatever they held before.
    EXPECT_EQ(toPacked(fromPacked(P(w))).bits(), word(v & kept, Traits::paddingBits(slot) << layout::fourthLow)) << w;
  }
  // The Signed<12> example: bits 33..12 all 1 come back 0.
  const Word w = word(bitsMask(48, 12) | 0xA5C);
  // Bit 11 of 0xA5C is set, so the number is negative (-1444), and still the slot bits above it
  // return as zeros: packing does not extend the sign.
  EXPECT_EQ(toPacked(fromPacked(QuadrelPacked<SignedFourth>(w))).bits(), word(bitsMask(48, 34) | 0xA5C));
}

// --- What a failed read says ----------------------------------------------------------------------------

TEST(QuadrelUndefinedMessages, NameTheFieldAndItsBits) {
  struct Case {
    const char* what;
    std::function<void()> read;
    std::vector<std::string> mentions;
  };
  using PE = QuadrelPacked<EitherFourth>;
  using PT = QuadrelPacked<TripleFourth>;
  using PS = QuadrelPacked<SignedFourth>;
  // Decoding itself is expected to succeed, with the throw coming from the read that follows. One
  // unknown bit is enough, and the message names the full range of the part: bit 36 alone reports
  // bits 39..34.
  const Case cases[] = {
      {"third",
       [] { (void)fromPacked(PS(word(0, bit(36)))).third.value(); },
       {"the third field", "from bits 39..34 of"}},
      {"second's second element",
       [] { (void)get<1>(fromPacked(PS(word(0, bit(41)))).second).value(); },
       {"the second field", "the second element", "from bits 43..40 of"}},
      {"second's first element",
       [] { (void)get<0>(fromPacked(PS(word(0, bit(47)))).second).value(); },
       {"the second field", "the first element", "from bits 47..44 of"}},
      {"Either tag",
       [] { (void)fromPacked(PE(word(0, bit(32)))).fourth.index(); },
       {"the fourth field", "the tag", "from bit 32 of"}},
      {"Either Left payload",
       [] { (void)fromPacked(PE(word(0, bit(5)))).fourth.left().value(); },
       {"the fourth field", "the Left value", "from bits 31..0 of"}},
      {"Either Right payload",
       [] { (void)fromPacked(PE(word(bit(32), bit(27)))).fourth.right().value(); },
       {"the fourth field", "the Right value", "from bits 31..26 of"}},
      {"triple's first element",
       [] { (void)get<0>(fromPacked(PT(word(0, bit(2)))).fourth).value(); },
       {"the fourth field", "the first element", "from bit 2 of"}},
      {"triple's third element",
       [] { (void)get<2>(fromPacked(PT(word(0, bit(0)))).fourth).value(); },
       {"the fourth field", "the third element", "from bit 0 of"}},
      {"Signed<12>",
       [] { (void)fromPacked(PS(word(0, bit(11)))).fourth.value(); },
       {"the fourth field", "from bits 11..0 of"}},
      {"first, bit 48 unknown",
       [] { (void)fromPacked(PS(word(0, bit(48)))).first.value(); },
       {"the first field", "from bit 48 of"}},
      {"first of an undefined word",
       [] { (void)fromPacked(PT(Word(undefinedValue))).first.value(); },
       {"the first field", "bit 48", "undefined as a whole"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.read();
      // Reached just when the read returned normally. An exception of another type is not caught
      // here and fails the test through the framework.
      ADD_FAILURE() << "reading did not throw";
    } catch (const UndefinedValue& e) {
      // A non-fatal check, so one run lists each phrase that the message lacks.
      for (const std::string& m : c.mentions) EXPECT_THAT(e.what(), ::testing::HasSubstr(m));
    }
  }
}

}  // namespace
