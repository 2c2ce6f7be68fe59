// SPDX-License-Identifier: MIT
// operator<=> of the facility's types: a total order that agrees with the exact ==, numeric on
// known values, with undefined values first; and the ordered containers and algorithms it serves.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include "BitModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace order {
struct Beat {
  sized::Bool last;
  sized::BitVector<3> data;
};
TOLVANE_RECORD(Beat, last, data);
}  // namespace order

namespace {

using namespace sized;

// Expects <=> over `values` to be a strong total order agreeing with ==: equivalent exactly when
// equal, reversed when the operands are, and transitive over every triple.
template <class T>
void expectTotalOrder(const std::vector<T>& values) {
  for (const T& a : values)
    for (const T& b : values) {
      const auto ab = a <=> b;
      EXPECT_EQ(ab == 0, a == b) << a << " <=> " << b;
      EXPECT_EQ(ab<0, (b <=> a)> 0) << a << " <=> " << b;
      if (ab > 0) continue;
      for (const T& c : values) {
        EXPECT_TRUE((b <=> c) > 0 || (a <=> c) <= 0) << a << " <= " << b << " <= " << c;
      }
    }
}

// Expects `inOrder`, listed smallest first, to come out of a sort by <=> as it is, from any start.
template <class T>
void expectSortsAs(const std::vector<T>& inOrder) {
  std::vector<T> shuffled(inOrder.rbegin(), inOrder.rend());
  std::rotate(shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(shuffled.size() / 3), shuffled.end());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, inOrder);
}

// Every 0/1/x vector of n bits, with the undefined vector first.
template <std::size_t n>
std::vector<BitVector<n>> everyVectorAndUndefined() {
  std::vector<BitVector<n>> all = sized::testing::everyVector<n>();
  all.insert(all.begin(), BitVector<n>(undefinedValue));
  return all;
}

TEST(Order, EveryThreeBitVector) {
  const auto all = everyVectorAndUndefined<3>();
  expectTotalOrder(all);
  // The rule: the undefined vector first; else the highest bit where two vectors differ decides,
  // x below 0 below 1. For known vectors that is the order of their numbers.
  const auto rank = [](const Bit& b) { return isUndefined(b) ? 0 : b.value() ? 2 : 1; };
  for (const auto& a : all)
    for (const auto& b : all) {
      std::strong_ordering expected = std::strong_ordering::equal;
      if (isUndefined(a) || isUndefined(b)) {
        expected = isUndefined(b) <=> isUndefined(a);
      } else {
        for (std::size_t k = 3; k-- > 0 && expected == 0;) expected = rank(a.bit(k)) <=> rank(b.bit(k));
        if (!a.hasUnknownBits() && !b.hasUnknownBits()) {
          EXPECT_EQ(expected, a.toUnsigned() <=> b.toUnsigned());
        }
      }
      EXPECT_EQ(a <=> b, expected) << a << " <=> " << b;
    }
}

TEST(Order, TheHighestDifferingBitDecidesAcrossWords) {
  using V = BitVector<130>;
  const auto at = [](std::size_t k) {
    V::Words w{};
    w[k / 64] = std::uint64_t{1} << (k % 64);
    return w;
  };
  const V zero{}, undefinedVector = undefinedValue;
  // Each pair smallest first.
  const std::vector<std::pair<V, V>> pairs = {
      {V::fromWords(at(0)), V::fromWords(at(64))},
      {V::fromWords(at(63)), V::fromWords(at(64))},
      {V::fromWords({~0ULL, ~0ULL, 1}), V::fromWords(at(129))},
      {V::fromWords({}, V::UnknownWords{at(129)}), zero},
      {V::fromWords(at(129), V::UnknownWords{at(0)}), V::fromWords(at(129))},
      {V::fromWords({}, V::UnknownWords{at(64)}), V::fromWords(at(0))},
      {undefinedVector, V::fromWords({}, V::UnknownWords{{~0ULL, ~0ULL, 3}})},
  };
  for (const auto& [low, high] : pairs) {
    EXPECT_TRUE(low < high) << low << " < " << high;
    EXPECT_TRUE(high > low) << high << " > " << low;
  }
  EXPECT_TRUE((zero <=> V{}) == 0);
  EXPECT_TRUE((undefinedVector <=> V(undefinedValue)) == 0);
  static_assert(BitVector<0>{} <=> BitVector<0>{} == 0);
  static_assert(BitVector<0>(undefinedValue) < BitVector<0>{});
}

// Signed<n> by its number, not its bits: -1 is below 0, though its bits are all ones.
TEST(Order, EverySigned4ByItsNumber) {
  std::vector<Signed<4>> all{Signed<4>(undefinedValue)};
  for (int v = -8; v <= 7; ++v) all.emplace_back(v);
  expectTotalOrder(all);
  expectSortsAs(all);
  static_assert(Signed<64>{Signed<64>::min} < Signed<64>{Signed<64>::max});
  static_assert(Signed<64>(undefinedValue) < Signed<64>{Signed<64>::min});
}

TEST(Order, TheScalarsUndefinedFirst) {
  expectSortsAs(std::vector<Bit>{Bit(undefinedValue), low, high});
  expectSortsAs(std::vector<Bool>{Bool(undefinedValue), false, true});
  expectSortsAs(std::vector<Lifted<int>>{Lifted<int>(undefinedValue), -5, 0, 7});
  expectTotalOrder(std::vector<Bool>{Bool(undefinedValue), false, true});
}

// Built in the order expected: the undefined tuple, then the first element deciding first, its
// undefined value before its defined ones.
TEST(Order, TuplesElementByElement) {
  const std::vector<Bool> bools{Bool(undefinedValue), false, true};
  std::vector<Signed<2>> numbers{Signed<2>(undefinedValue)};
  for (int v = -2; v <= 1; ++v) numbers.emplace_back(v);
  std::vector<Pair<Bool, Signed<2>>> pairs{Pair<Bool, Signed<2>>(undefinedValue)};
  std::vector<Triple<Signed<2>, Bool, Bool>> triples{Triple<Signed<2>, Bool, Bool>(undefinedValue)};
  for (const Bool& b : bools)
    for (const Signed<2>& s : numbers) pairs.emplace_back(b, s);
  for (const Signed<2>& s : numbers)
    for (const Bool& b : bools)
      for (const Bool& c : bools) triples.emplace_back(s, b, c);
  expectTotalOrder(pairs);
  expectSortsAs(pairs);
  expectSortsAs(triples);
}

TEST(Order, EitherUndefinedThenLeftThenRight) {
  using E = Either<Signed<2>, Bool>;
  std::vector<E> all{E(undefinedValue), Left{Signed<2>(undefinedValue)}};
  for (int v = -2; v <= 1; ++v) all.emplace_back(Left{Signed<2>{v}});
  for (const Bool& b : {Bool(undefinedValue), Bool(false), Bool(true)}) all.emplace_back(Right{b});
  expectTotalOrder(all);
  expectSortsAs(all);
}

// The word orders as its vector, so records' words sort and key ordered containers.
TEST(Order, PackedWordsAsTheirBits) {
  using namespace Tolvane;
  using W = QuadrelPacked<SignedFourth>;
  const W undefinedWord{BitVector<49>(undefinedValue)};
  const W low{BitVector<49>::fromBits(0x0'0000'0000'0001)};
  const W withX{BitVector<49>::fromBits(0x1'0000'0000'0000, Unknown{0x0'0000'0000'0001})};
  const W high{BitVector<49>::fromBits(0x1'0000'0000'0001)};
  expectSortsAs(std::vector<W>{undefinedWord, low, withX, high});
  const std::set<W> words{high, low, withX, undefinedWord, low};
  EXPECT_EQ(std::vector<W>(words.begin(), words.end()), (std::vector<W>{undefinedWord, low, withX, high}));
}

// A declared record's word orders as its bits: `last` above `data`, an unknown bit below 0 and 1.
TEST(Order, DeclaredRecordWordsAsTheirBits) {
  using P = Packed<order::Beat>;
  const auto word = [](std::uint64_t value, std::uint64_t unknown = 0) { return P::fromWords(value, unknown); };
  const std::vector<P> inOrder{word(0b1'111, 0b1'000), word(0b0'000), word(0b0'111), word(0b1'000), word(0b1'001)};
  expectTotalOrder(inOrder);
  expectSortsAs(inOrder);
  EXPECT_LT(P(order::Beat{.last = Bool{false}, .data = BitVector<3>::fromBits(7)}),
            P(order::Beat{.last = Bool{true}, .data = BitVector<3>::fromBits(0)}));
}

// Vectors that differ only in their unknown marks are different keys; Signed<n> keys in number order.
TEST(Order, OrderedContainers) {
  std::map<BitVector<3>, std::size_t> seen;
  const auto all = everyVectorAndUndefined<3>();
  for (std::size_t i = 0; i < all.size(); ++i) seen[all[i]] = i;
  ASSERT_EQ(seen.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(seen.at(all[i]), i);
  EXPECT_EQ(seen.begin()->first, BitVector<3>(undefinedValue));
  EXPECT_EQ(std::prev(seen.end())->first, BitVector<3>::fromBits(7));

  const std::set<Signed<8>> numbers{Signed<8>{5}, Signed<8>{-128}, undefinedValue, Signed<8>{127}, Signed<8>{-1}};
  EXPECT_EQ(std::vector<Signed<8>>(numbers.begin(), numbers.end()),
            (std::vector<Signed<8>>{undefinedValue, Signed<8>{-128}, Signed<8>{-1}, Signed<8>{5}, Signed<8>{127}}));
}

}  // namespace
