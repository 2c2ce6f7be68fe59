// SPDX-License-Identifier: MIT
// The library's own 49-bit word, rebuilt as a plain declared record, agrees with QuadrelPacked bit
// for bit wherever QuadrelPacked's two special rules do not apply, and differs exactly by them
// where they do.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../../Tolvane/WordTesting.hpp"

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
TOLVANE_RECORD(Plain<Tolvane::EitherFourth>, first, second, third, padding, fourth);
TOLVANE_RECORD(Plain<Tolvane::TripleFourth>, first, second, third, padding, fourth);
TOLVANE_RECORD(Plain<Tolvane::SignedFourth>, first, second, third, padding, fourth);
}  // namespace ownword

namespace {

using sized::Bool;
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
