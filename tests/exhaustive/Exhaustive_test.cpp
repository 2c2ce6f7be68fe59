// SPDX-License-Identifier: MIT
// Whole value spaces, swept: every defined record of the Signed<12> and triple types, the Either
// type over every combination of the first three fields and tag with payloads at the extremes, zero
// and a fixed random spread, and the normalisation of toPacked(fromPacked(w)) for every value of bits
// 48..34 under a spread of slots. Each record is also compared with the integer model's word, so a
// fault that packing and unpacking share still shows.

#include "Reference.hpp"
#include "Sweep.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace reliability;

constexpr std::uint64_t upperValues = std::uint64_t{1} << 15;  // bits 48..34

// Null when `r` packs to `expected` and unpacks to itself, else what went wrong.
template <class T>
const char* roundTrip(const Quadrel<T>& r, const Raw& expected) {
  const QuadrelPacked<T> w = toPacked(r);
  if (rawOf(w) != expected) return "toPacked gives another word";
  if (firstDifference(fromPacked(w), r) != nullptr) return "fromPacked(toPacked(r)) differs from r";
  return nullptr;
}

template <class T>
std::string explain(const SweepResult& s, const Raw& word, const Quadrel<T>& r) {
  return std::string(s.property) + " at index " + std::to_string(s.first) + ": record " + show(r) + ", word " +
         show(word) + ", packed " + show(rawOf(toPacked(r))) + ", unpacked " + show(fromPacked(toPacked(r)));
}

// The records of a type whose fourth field fills `fourthBits` bits are exactly the words with
// bits 48..34 and the low fourthBits bits free and the rest of the slot 0: word(i) enumerates them.
template <unsigned fourthBits>
Raw denseWord(std::uint64_t i) {
  return {((i >> fourthBits) << 34) | (i & mask(fourthBits - 1, 0)), 0, false};
}

TEST(Exhaustive, EverySigned12RecordRoundTrips) {
  const auto s = sweep(std::uint64_t{1} << 27, [](std::uint64_t i) {
    const Raw word = denseWord<12>(i);
    return roundTrip(decode<SignedFourth>(word), word);
  });
  EXPECT_EQ(s.failures, 0U) << explain(s, denseWord<12>(s.first), decode<SignedFourth>(denseWord<12>(s.first)));
}

TEST(Exhaustive, EveryTripleRecordRoundTrips) {
  const auto s = sweep(std::uint64_t{1} << 18, [](std::uint64_t i) {
    const Raw word = denseWord<3>(i);
    return roundTrip(decode<TripleFourth>(word), word);
  });
  EXPECT_EQ(s.failures, 0U) << explain(s, denseWord<3>(s.first), decode<TripleFourth>(denseWord<3>(s.first)));
}

// Every Right value, and Left values at both extremes, around zero and at fixed random points.
std::vector<EitherFourth> eitherFourths() {
  std::vector<EitherFourth> v;
  for (int x = -32; x < 32; ++x) v.emplace_back(Right{Signed<6>{x}});
  for (std::int64_t x : {Signed<32>::min, Signed<32>::min + 1, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1},
                         Signed<32>::max - 1, Signed<32>::max})
    v.emplace_back(Left{Signed<32>{x}});
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<std::int64_t> payload(Signed<32>::min, Signed<32>::max);
  while (v.size() < 128) v.emplace_back(Left{Signed<32>{payload(random)}});
  return v;
}

TEST(Exhaustive, EveryEitherUpperFieldsAndTagRoundTrip) {
  const std::vector<EitherFourth> fourths = eitherFourths();
  const auto recordAt = [&](std::uint64_t i) {
    const Quadrel<EitherFourth> upper = decode<EitherFourth>(Raw{(i / fourths.size()) << 34, 0, false});
    return Quadrel<EitherFourth>(upper.first, upper.second, upper.third, fourths[i % fourths.size()]);
  };
  const auto s = sweep(upperValues * fourths.size(), [&](std::uint64_t i) {
    const Quadrel<EitherFourth> r = recordAt(i);
    return roundTrip(r, encode(r));
  });
  EXPECT_EQ(s.failures, 0U) << explain(s, encode(recordAt(s.first)), recordAt(s.first));
}

// 34-bit slots: none and all set, each bit alone set and alone clear, and fixed random ones.
std::vector<std::uint64_t> slotSpread() {
  std::vector<std::uint64_t> v{0, slotMask};
  for (unsigned k = 0; k < 34; ++k) {
    v.push_back(std::uint64_t{1} << k);
    v.push_back(slotMask & ~(std::uint64_t{1} << k));
  }
  std::mt19937_64 random(34);
  while (v.size() < 128) v.push_back(random() & slotMask);
  return v;
}

// toPacked(fromPacked(w)) for a word w with no unknown bit keeps bits 48..34 and the bits the
// fourth field is read from, clears the slot above them and, under a Right tag, makes bits 25..0
// unknown.
template <class T>
void checkNormalisation() {
  const std::vector<std::uint64_t> slots = slotSpread();
  const auto wordAt = [&](std::uint64_t i) {
    return Raw{((i / slots.size()) << 34) | slots[i % slots.size()], 0, false};
  };
  const auto expectedAt = [&](std::uint64_t i) {
    const Raw w = wordAt(i);
    const bool right = std::same_as<T, EitherFourth> && (w.value >> 32 & 1) != 0;
    return Raw{w.value & (upperMask | fourthReadMask<T>(w)), right ? mask(25, 0) : 0, false};
  };
  const auto s = sweep(upperValues * slots.size(), [&](std::uint64_t i) -> const char* {
    return rawOf(toPacked(fromPacked(wordOf<T>(wordAt(i))))) == expectedAt(i) ? nullptr : "normalisation";
  });
  EXPECT_EQ(s.failures, 0U) << "word " << show(wordAt(s.first)) << " normalises to "
                            << show(rawOf(toPacked(fromPacked(wordOf<T>(wordAt(s.first)))))) << ", not "
                            << show(expectedAt(s.first));
}

TEST(Exhaustive, NormalisationOfEitherWords) { checkNormalisation<EitherFourth>(); }
TEST(Exhaustive, NormalisationOfTripleWords) { checkNormalisation<TripleFourth>(); }
TEST(Exhaustive, NormalisationOfSigned12Words) { checkNormalisation<SignedFourth>(); }

}  // namespace
