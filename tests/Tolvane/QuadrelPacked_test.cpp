// SPDX-License-Identifier: MIT
// The packed word: its Container view and its field accessors, for the three fourth-field types
// that records pack, a type wider than the slot and two types exactly as wide.

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>

#include "WordTesting.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using namespace sized;
using namespace Tolvane;
using namespace wordtesting;

using S4 = Signed<4>;
using S6 = Signed<6>;
using Pair4 = Pair<S4, S4>;
// The low 34 ones, 0x3'FFFF'FFFF: every bit of the fourth field's slot and nothing of the third
// field, which starts at bit 34.
constexpr std::uint64_t slotMask = bitsMask(layout::fourthHigh, layout::fourthLow);

// --- The word and its Container view ----------------------------------------------------------------

// Vectors of every kind a word may be handed: defined, with unknown bits, all unknown, undefined.
std::vector<Word> storedVectors() {
  // The second argument of word marks unknown bits. The last two entries must stay distinct:
  // undefined<49>() is a vector whose 49 bits are each unknown, while Word(undefinedValue) is no
  // vector at all, and HashAgreesWithEquality counts them as two.
  return {word(0), word(wordMask), word(0x1'2345'6789'ABCDull, 0x0'F000'0000'0F01ull), undefined<49>(),
          Word(undefinedValue)};
}

static_assert(QuadrelPacked<int>(word(0x1'0000'0000'0001ull, 0x2)).bits() == word(0x1'0000'0000'0001ull, 0x2));
static_assert(isUndefined(QuadrelPacked<SignedFourth>(Word(undefinedValue)).bits()));

TEST(QuadrelPackedWord, StoresAnyVectorUnchanged) {
  for (const Word& v : storedVectors()) {
    SCOPED_TRACE(::testing::Message() << v);
    EXPECT_EQ(QuadrelPacked<int>(v).bits(), v);
    EXPECT_EQ(QuadrelPacked<EitherFourth>(v).bits(), v);
    EXPECT_EQ(contents(QuadrelPacked<SignedFourth>(v)), v);
    EXPECT_EQ(isUndefined(contents(QuadrelPacked<TripleFourth>(v))), isUndefined(v));
  }
}

// Words are keys: equal words hash equally however they were made, and the stored vectors of
// every kind hash apart.
constexpr UndefinedOrigin elsewhere{"the test word", "", "", -1, -1, "made undefined here"};

TEST(QuadrelPackedWord, HashAgreesWithEquality) {
  using Packed = QuadrelPacked<SignedFourth>;
  const std::hash<Packed> hash;
  std::unordered_set<std::size_t> hashes;
  for (const Word& v : storedVectors()) hashes.insert(hash(Packed(v)));
  // Two undefined words are equal whatever origin they carry, so an origin that entered the hash
  // would split equal keys.
  EXPECT_EQ(hash(Packed(Word(undefinedFrom(elsewhere)))), hash(Packed(Word(undefinedValue))));
  // The record packs to 1 at bit 48, D5 for (-3, 5) at bits 47..40, 100000 for -32 at bits 39..34,
  // which shows as the 8 after D5, and FFF in the low 12 bits with zeros above:
  // 0x1'D580'0000'0FFF.
  const Packed record = toPacked(Quadrel<SignedFourth>{true, {S4{-3}, S4{5}}, S6{-32}, Signed<12>{-1}});
  EXPECT_EQ(hash(record), hash(Packed(word(0x1'D580'0000'0FFFull))));
  // This asks more than std::hash promises, since unequal keys may collide in general. A changed
  // hash or a new entry in storedVectors can therefore fail here without any equality being
  // broken.
  EXPECT_EQ(hashes.size(), storedVectors().size());
  const std::unordered_set<Packed> words{record, Packed(word(0x1'D580'0000'0FFFull)), Packed(Word(undefinedValue))};
  EXPECT_EQ(words.size(), 2U);
}

// A simulator's value and mask words: the mask marks the unknown bits, whatever the value word
// holds under them, and nothing above the word's 49 bits counts.
TEST(QuadrelPackedWord, FromWordsAndWordsTradeTheSimulatorsWords) {
  using Packed = QuadrelPacked<SignedFourth>;
  struct Case {
    std::uint64_t value{}, mask{};
    Word expected;
  };
  const Case cases[] = {
      {0, 0, word(0)},
      {0x1'D580'0000'0FFFull, 0, word(0x1'D580'0000'0FFFull)},
      {0x1'D580'0000'0FFFull, 0x0'00FC'0000'0000ull, word(0x1'D580'0000'0FFFull, 0x0'00FC'0000'0000ull)},
      {~std::uint64_t{0}, 0x1, word(wordMask & ~std::uint64_t{1}, 0x1)},  // a value bit under a mark is x or z
      {~std::uint64_t{0}, ~std::uint64_t{0}, undefined<49>()},
      {0xFFFE'0000'0000'0000ull, 0xFFFE'0000'0000'0000ull, word(0)},  // bits 63..49 are no part of the word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.value << ' ' << c.mask);
    const Packed p = Packed::fromWords(c.value, c.mask);
    EXPECT_EQ(p.bits(), c.expected);
    EXPECT_EQ(p, Packed(c.expected));
    const auto [value, mask] = p.words();
    EXPECT_EQ(value, c.expected.valueWords()[0]);
    EXPECT_EQ(mask, c.expected.unknownWords()[0]);
    EXPECT_EQ(Packed::fromWords(value, mask), p);
  }
  // Every single unknown or known bit, through both directions.
  for (std::size_t i = 0; i < layout::wordWidth; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    EXPECT_EQ(Packed::fromWords(bit, 0).bits(), word(bit));
    EXPECT_EQ(Packed::fromWords(bit, bit).bits(), word(0, bit));
    EXPECT_EQ(Packed(word(bit, bit)).words(), (Packed::ValueMask{0, bit}));
  }
  EXPECT_EQ(Packed(Word(undefinedValue)).words(), (Packed::ValueMask{0, wordMask}))
      << "a word undefined as a whole leaves as 49 unknown bits";
  static_assert(Packed::fromWords(0x1'D580'0000'0FFFull, 0).bits() == word(0x1'D580'0000'0FFFull));
  static_assert(noexcept(Packed::fromWords(0, 0))&& noexcept(std::declval<const Packed&>().words()));
}

// invert and markLowByteUnknown are applied twice, once through cmap and once straight to the
// contents, and the results must match; this ties cmap to the vector that w wraps.
TEST(QuadrelPackedContainer, CmapStoresTheFunctionOfTheStoredVector) {
  const auto identity = [](const Word& v) { return v; };
  // An undefined vector is passed through, so valueOf and unknownOf only see a real vector.
  // Unknown bits stay unknown, and word(0) becomes 49 ones.
  const auto invert = [](const Word& v) {
    if (isUndefined(v)) return v;
    return word(~valueOf(v), unknownOf(v));
  };
  // The mask is widened, not replaced: unknown bits 0xF01 become 0xFFF, and those higher up stay.
  const auto markLowByteUnknown = [](const Word& v) {
    if (isUndefined(v)) return v;
    return word(valueOf(v), unknownOf(v) | 0xFF);
  };
  // This function and the next ignore their argument, so cmap has to hand on their result even
  // where the input was undefined, and a result undefined as a whole must not turn into 49 unknown
  // bits.
  const auto makeUndefined = [](const Word&) { return Word(undefinedValue); };
  const auto constant = [](const Word&) { return word(0x1'8000'0000'0000ull); };

  for (const Word& v : storedVectors()) {
    SCOPED_TRACE(::testing::Message() << v);
    const QuadrelPacked<SignedFourth> w(v);
    EXPECT_EQ(cmap(identity, w), w);
    EXPECT_EQ(contents(cmap(invert, w)), invert(contents(w)));
    EXPECT_EQ(contents(cmap(markLowByteUnknown, w)), markLowByteUnknown(contents(w)));
    EXPECT_EQ(contents(cmap(makeUndefined, w)), Word(undefinedValue));
    EXPECT_EQ(contents(cmap(constant, w)), constant(v));

    // f sees the stored vector itself: an undefined one is not first turned into unknown bits.
    std::optional<Word> seen;
    (void)cmap(
        [&seen](const Word& x) {
          seen = x;
          return x;
        },
        w);
    // An empty optional means that cmap never called f; the assertion ends the test before the
    // dereference below.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, v);
  }
}

// --- Field accessors, for every kind of fourth-field type -------------------------------------------

// A fourth value and what fourthField gives back after setFourthField wrote it: the value itself,
// except for a type wider than the slot, whose encoding loses its bits above 34.
template <class T>
struct FourthSample {
  T value;
  T readBack;
};

// Declared without a body: a type added to FourthTypes needs its own specialisation, or the tests
// do not link.
template <class T>
std::vector<FourthSample<T>> fourthSamples();

template <>
std::vector<FourthSample<EitherFourth>> fourthSamples() {
  std::vector<FourthSample<EitherFourth>> out;
  for (std::int64_t v :
       {std::int64_t{0}, std::int64_t{-1}, Signed<32>::min, Signed<32>::max, std::int64_t{0x1234'5678}})
    out.push_back({Left{Signed<32>{v}}, Left{Signed<32>{v}}});
  for (int v : {-32, -1, 0, 31}) out.push_back({Right{S6{v}}, Right{S6{v}}});
  return out;
}

template <>
std::vector<FourthSample<TripleFourth>> fourthSamples() {
  std::vector<FourthSample<TripleFourth>> out;
  // Bits 4, 2 and 1 of the counter become the first, second and third element, so 6 gives (true,
  // true, false) and all eight triples occur.
  for (int bits = 0; bits < 8; ++bits) {
    const TripleFourth t{Bool((bits & 4) != 0), Bool((bits & 2) != 0), Bool((bits & 1) != 0)};
    out.push_back({t, t});
  }
  return out;
}

template <>
std::vector<FourthSample<SignedFourth>> fourthSamples() {
  std::vector<FourthSample<SignedFourth>> out;
  for (int v : {-2048, -1, 0, 1, 2047, 0x2A5, -0x2A6}) out.push_back({SignedFourth{v}, SignedFourth{v}});
  return out;
}

template <>
std::vector<FourthSample<Signed<40>>> fourthSamples() {
  using S40 = Signed<40>;
  constexpr std::int64_t p34 = std::int64_t{1} << 34;
  // Reading back zero-extends the 34 bits, so no result is negative: -1 returns as 2^34 - 1 and -5
  // as 2^34 - 5. The minimum, 2^34 and -2^34 have their low 34 bits all zero and return as 0.
  return {{S40{-1}, S40{p34 - 1}},
          {S40{S40::min}, S40{0}},
          {S40{S40::max}, S40{p34 - 1}},
          {S40{p34}, S40{0}},
          {S40{p34 - 1}, S40{p34 - 1}},
          {S40{-p34}, S40{0}},
          {S40{0x5A'5A5A'5A5All}, S40{0x2'5A5A'5A5All}},  // 0x5A5A5A5A5A cut to 34 bits
          {S40{-5}, S40{p34 - 5}}};
}

template <>
std::vector<FourthSample<Signed<34>>> fourthSamples() {
  using S34 = Signed<34>;
  std::vector<FourthSample<S34>> out;
  // Here bit 33 of the slot is the sign bit, so negative values survive, unlike those of
  // Signed<40>.
  for (std::int64_t v : {std::int64_t{-1}, S34::min, S34::max, std::int64_t{0}, std::int64_t{-12345}})
    out.push_back({S34{v}, S34{v}});
  return out;
}

template <>
std::vector<FourthSample<BitVector<34>>> fourthSamples() {
  using V = BitVector<34>;
  // An undefined vector is written as 34 unknown bits and read back as such.
  return {{V::fromBits(0), V::fromBits(0)},
          {V::fromBits(slotMask), V::fromBits(slotMask)},
          {V::fromBits(0x2'AAAA'AAA0ull, Unknown{0x1'000F'0001ull}),
           V::fromBits(0x2'AAAA'AAA0ull, Unknown{0x1'000F'0001ull})},
          {V(undefinedValue), undefined<34>()}};
}

// Words to write into: defined and partly unknown, bit 48 a 0, a 1 and unknown, and all unknown.
std::vector<Word> baseWords() {
  std::vector<Word> out{word(0), word(wordMask), undefined<49>()};
  Stream s(49);
  // bit48 is a choice, not a bit value: 0 and 1 force a known 0 or 1, and 2 forces an unknown bit.
  // The value and the mask both need top set or cleared, since the random draws could leave it
  // either way.
  for (std::uint64_t bit48 : {0ull, 1ull, 2ull}) {
    const std::uint64_t value = s.next(), unknown = s.next() & s.next();  // about a quarter unknown
    const std::uint64_t top = std::uint64_t{1} << layout::firstPosition;
    out.push_back(word(bit48 == 1 ? value | top : value & ~top, bit48 == 2 ? unknown | top : unknown & ~top));
  }
  return out;
}

// Expects `result` to hold `fieldValue`/`fieldUnknown` in bits hi..lo and `base` everywhere else;
// an undefined base counts as 49 unknown bits.
void expectWritten(const Word& base, const Word& result, std::size_t hi, std::size_t lo, std::uint64_t fieldValue,
                   std::uint64_t fieldUnknown) {
  // The expected word is built by word, so it is never undefined as a whole, even for an undefined
  // base. For (-3, 5) over zero, m is 0xFF << 40 and the value part is 0xD5 << 40.
  const std::uint64_t m = bitsMask(hi, lo);
  const std::uint64_t baseValue = isUndefined(base) ? 0 : valueOf(base);
  const std::uint64_t baseUnknown = isUndefined(base) ? wordMask : unknownOf(base);
  const Word expected =
      word((baseValue & ~m) | ((fieldValue << lo) & m), (baseUnknown & ~m) | ((fieldUnknown << lo) & m));
  EXPECT_EQ(result, expected) << "writing bits " << hi << ".." << lo << " of " << base;
}

// The two's-complement encoding of a pair: a's four bits above b's.
constexpr std::uint64_t pairBits(int a, int b) {
  // Masking comes before the cast: (-3, 5) gives 0xD and 0x5, so 0xD5. Without it b = -1 would
  // become 64 ones and swamp a.
  return (static_cast<std::uint64_t>(a & 0xF) << 4) | static_cast<std::uint64_t>(b & 0xF);
}

template <class T>
class FieldAccessorsTest : public ::testing::Test {
 protected:
  using Packed = QuadrelPacked<T>;
  static constexpr std::size_t w = packedWidth<T>;
  // The number of slot bits that T's encoding covers: 12 for Signed<12>, but 34, not 40, for
  // Signed<40>. Slot bits above it are fill.
  static constexpr std::size_t slotBits = w < layout::slotWidth ? w : layout::slotWidth;

  // The slot that T's encoding of x gives: zero-extended, or cut to 34 bits.
  static std::pair<std::uint64_t, std::uint64_t> slotOf(const T& x) {
    const auto encoded = sized::pack(x);
    return {valueOf(encoded) & slotMask, unknownOf(encoded) & slotMask};
  }
};

using FourthTypes = ::testing::Types<EitherFourth, TripleFourth, SignedFourth, Signed<40>, Signed<34>, BitVector<34>>;
TYPED_TEST_SUITE(FieldAccessorsTest, FourthTypes);

TYPED_TEST(FieldAccessorsTest, GettersGiveBackWhatTheSettersWrote) {
  using Packed = typename TestFixture::Packed;
  for (const Word& base : baseWords()) {
    SCOPED_TRACE(::testing::Message() << base);
    // p is const and each setter returns a new word, so each check starts from the same base and
    // no write builds on an earlier one.
    const Packed p(base);
    EXPECT_EQ(firstField(setFirstField(true, p)), Bool(true));
    EXPECT_EQ(firstField(setFirstField(false, p)), Bool(false));
    for (int a = S4::min; a <= S4::max; ++a)
      for (int b = S4::min; b <= S4::max; ++b) EXPECT_EQ(secondField(setSecondField(Pair4{a, b}, p)), (Pair4{a, b}));
    for (int c = S6::min; c <= S6::max; ++c) EXPECT_EQ(thirdField(setThirdField(S6{c}, p)), S6{c});
    for (const auto& [x, readBack] : fourthSamples<TypeParam>())
      EXPECT_EQ(fourthField(setFourthField(x, p)), readBack) << x;
  }
}

TYPED_TEST(FieldAccessorsTest, SettersChangeOnlyTheBitsOfTheirField) {
  using Packed = typename TestFixture::Packed;
  const S4 u4 = undefinedValue;
  for (const Word& base : baseWords()) {
    const Packed p(base);
    // Only defined values of first are written here: an undefined one makes the whole word
    // undefined, which expectWritten cannot express. WriteTheLayoutsBitPatterns covers it.
    expectWritten(base, setFirstField(true, p).bits(), 48, 48, 1, 0);
    expectWritten(base, setFirstField(false, p).bits(), 48, 48, 0, 0);

    for (int a = S4::min; a <= S4::max; ++a) {
      for (int b = S4::min; b <= S4::max; ++b)
        expectWritten(base, setSecondField(Pair4{a, b}, p).bits(), 47, 40, pairBits(a, b), 0);
      // The undefined element makes its own four bits unknown, 0xF0 for the first and 0x0F for the
      // second, and the other element stays known.
      expectWritten(base, setSecondField(Pair4{u4, S4{a}}, p).bits(), 47, 40, pairBits(0, a), 0xF0);
      expectWritten(base, setSecondField(Pair4{S4{a}, u4}, p).bits(), 47, 40, pairBits(a, 0), 0x0F);
    }
    expectWritten(base, setSecondField(Pair4{u4, u4}, p).bits(), 47, 40, 0, 0xFF);
    // An undefined pair writes the same eight unknown bits as a pair of two undefined elements, so
    // the word does not record which of them it was.
    expectWritten(base, setSecondField(Pair4(undefinedValue), p).bits(), 47, 40, 0, 0xFF);

    for (int c = S6::min; c <= S6::max; ++c)
      expectWritten(base, setThirdField(S6{c}, p).bits(), 39, 34, static_cast<std::uint64_t>(c & 0x3F), 0);
    expectWritten(base, setThirdField(S6(undefinedValue), p).bits(), 39, 34, 0, 0x3F);

    for (const auto& sample : fourthSamples<TypeParam>()) {
      const auto [value, unknown] = TestFixture::slotOf(sample.value);
      expectWritten(base, setFourthField(sample.value, p).bits(), 33, 0, value, unknown);
    }
    // An undefined fourth value: T's encoding turns it into unknown bits, the fill above stays 0.
    expectWritten(base, setFourthField(TypeParam(undefinedValue), p).bits(), 33, 0, 0,
                  bitsMask(TestFixture::slotBits - 1, 0));
  }
}

TYPED_TEST(FieldAccessorsTest, OnAnUndefinedWordASetterDefinesOnlyItsOwnField) {
  using Packed = typename TestFixture::Packed;
  const Packed u{Word(undefinedValue)};
  // The setter has to turn the undefined word into a real vector: bits 47..0 unknown, bit 48
  // known.
  expectWritten(Word(undefinedValue), setFirstField(true, u).bits(), 48, 48, 1, 0);
  expectWritten(Word(undefinedValue), setFirstField(false, u).bits(), 48, 48, 0, 0);
  expectWritten(Word(undefinedValue), setSecondField(Pair4{-3, 5}, u).bits(), 47, 40, 0xD5, 0);
  expectWritten(Word(undefinedValue), setThirdField(S6{-7}, u).bits(), 39, 34, 0x39, 0);
  for (const auto& [x, readBack] : fourthSamples<TypeParam>()) {
    const auto [value, unknown] = TestFixture::slotOf(x);
    expectWritten(Word(undefinedValue), setFourthField(x, u).bits(), 33, 0, value, unknown);
    EXPECT_EQ(fourthField(setFourthField(x, u)), readBack);
  }
  EXPECT_EQ(firstField(setFirstField(false, u)), Bool(false));
  EXPECT_EQ(secondField(setSecondField(Pair4{-3, 5}, u)), (Pair4{-3, 5}));
  EXPECT_EQ(thirdField(setThirdField(S6{-7}, u)), S6{-7});
}

TYPED_TEST(FieldAccessorsTest, GettersOfUnknownBitsGiveUndefinedValues) {
  using Packed = typename TestFixture::Packed;
  // firstField reads the stored vector: undefined for an undefined word and for an unknown bit 48.
  EXPECT_TRUE(isUndefined(firstField(Packed(Word(undefinedValue)))));
  EXPECT_TRUE(isUndefined(firstField(Packed(word(0, std::uint64_t{1} << 48)))));
  EXPECT_EQ(firstField(Packed(word(std::uint64_t{1} << 48, wordMask >> 1))), Bool(true));

  // The other getters read 49 unknown bits from an undefined word; the pair itself still exists.
  const Packed u{Word(undefinedValue)};
  const Pair4 second = secondField(u);
  // The test stops here if the pair is undefined, because get on an undefined pair throws.
  ASSERT_FALSE(isUndefined(second));
  EXPECT_TRUE(isUndefined(get<0>(second)));
  EXPECT_TRUE(isUndefined(get<1>(second)));
  EXPECT_TRUE(isUndefined(thirdField(u)));
  // What an unknown slot gives depends on the type: no alternative for EitherFourth, three
  // undefined elements for TripleFourth, 34 unknown bits for BitVector<34>. Comparing with the
  // word of 49 unknown bits covers them all.
  EXPECT_EQ(fourthField(u), fourthField(Packed(undefined<49>())));
}

// --- Concrete words ---------------------------------------------------------------------------------

using Packed12 = QuadrelPacked<SignedFourth>;
constexpr Packed12 zero12{word(0)};

static_assert(setSecondField(Pair4{-3, 5}, zero12).bits() == word(0xD5ull << 40));
static_assert(setThirdField(S6{-32}, zero12).bits() == word(std::uint64_t{1} << 39));
static_assert(setThirdField(S6{31}, zero12).bits() == word(0x1Full << 34));
static_assert(setSecondField(Pair4{S4(undefinedValue), S4{2}}, zero12).bits() == word(0x02ull << 40, 0xF0ull << 40));
static_assert(setFirstField(true, zero12).bits() == word(std::uint64_t{1} << 48));
// -1 gives 12 ones with zeros above: the value is not sign-extended across the slot.
static_assert(setFourthField(SignedFourth{-1}, zero12).bits() == word(0xFFF));
static_assert(setFourthField(Signed<40>{-1}, QuadrelPacked<Signed<40>>(word(0))).bits() == word(slotMask));
static_assert(fourthField(setFourthField(Signed<40>{-1}, QuadrelPacked<Signed<40>>(word(0)))) ==
              Signed<40>{(std::int64_t{1} << 34) - 1});
static_assert(fourthField(setFourthField(Signed<34>{-1}, QuadrelPacked<Signed<34>>(word(0)))) == Signed<34>{-1});

TEST(FieldAccessorsWords, WriteTheLayoutsBitPatterns) {
  struct Case {
    const char* what = nullptr;
    Word got;
    Word expected;
  };
  const Word ones = word(wordMask);
  // Words of all ones show what a setter clears: -1 written into a Signed<12> slot leaves 0xFFF
  // there and zeros in bits 33..12, while bits 48..34 keep their ones. The undefined first is the
  // one row whose result is undefined as a whole.
  const Case cases[] = {
      {"(-3, 5) is D5", setSecondField(Pair4{-3, 5}, zero12).bits(), word(0xD5ull << 40)},
      {"(-8, 7)", setSecondField(Pair4{-8, 7}, zero12).bits(), word(0x87ull << 40)},
      {"third -32 sets bit 39 alone", setThirdField(S6{-32}, zero12).bits(), word(std::uint64_t{1} << 39)},
      {"third 31 sets bits 38..34", setThirdField(S6{31}, zero12).bits(), word(0x1Full << 34)},
      {"(undefined, 2)", setSecondField(Pair4{S4(undefinedValue), S4{2}}, zero12).bits(),
       word(0x2ull << 40, 0xF0ull << 40)},
      {"first true on a word whose bit 48 is 1", setFirstField(true, Packed12(ones)).bits(), ones},
      {"first false clears a 1", setFirstField(false, Packed12(ones)).bits(), word(wordMask >> 1)},
      {"first false defines an unknown bit 48", setFirstField(false, Packed12(undefined<49>())).bits(),
       word(0, wordMask >> 1)},
      {"an undefined first makes the word undefined", setFirstField(Bool(undefinedValue), Packed12(ones)).bits(),
       Word(undefinedValue)},
      {"Signed<12> -1 is 0xFFF", setFourthField(SignedFourth{-1}, Packed12(ones)).bits(),
       word((wordMask & ~slotMask) | 0xFFF)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

}  // namespace
