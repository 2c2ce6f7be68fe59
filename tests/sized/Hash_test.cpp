// SPDX-License-Identifier: MIT
// std::hash of the facility's types: equal values hash equally, however they were made (an
// undefined value remembers where it came from, which == ignores), and over small value spaces
// every distinct value gets its own hash.
#include <sized/sized.hpp>

#include "SweptWidths.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace sized;

constexpr UndefinedOrigin elsewhere{"the test value", "", "", 3, 0, ""};

// Checks that among `values`, equal ones hash equally and unequal ones differently, and that an
// unordered set holds each distinct value once.
template <class T>
void expectHashAgreesWithEquality(const std::vector<T>& values, std::size_t distinct) {
  const std::hash<T> hash;
  std::unordered_set<std::size_t> hashes;
  for (const T& a : values) {
    hashes.insert(hash(a));
    for (const T& b : values) {
      if (a == b)
        EXPECT_EQ(hash(a), hash(b)) << ::testing::PrintToString(a);
      else
        EXPECT_NE(hash(a), hash(b)) << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b);
    }
  }
  EXPECT_EQ(hashes.size(), distinct);
  EXPECT_EQ(std::unordered_set<T>(values.begin(), values.end()).size(), distinct);
}

TEST(Hash, EveryFourBitVectorOfZerosOnesAndUnknowns) {
  std::vector<BitVector<4>> values{BitVector<4>(undefinedValue), BitVector<4>(undefinedFrom(elsewhere))};
  for (std::uint64_t states = 0; states < 81; ++states) {
    std::uint64_t value = 0, unknown = 0, rest = states;
    for (std::size_t bit = 0; bit < 4; ++bit, rest /= 3) {
      if (rest % 3 == 1) value |= std::uint64_t{1} << bit;
      if (rest % 3 == 2) unknown |= std::uint64_t{1} << bit;
    }
    values.push_back(BitVector<4>::fromBits(value, Unknown{unknown}));
    // The same vector again, with value bits under its unknown ones, which are not part of it.
    values.push_back(BitVector<4>::fromBits(value | unknown, Unknown{unknown}));
  }
  expectHashAgreesWithEquality(values, 82);
}

TEST(Hash, WideVectorsHashEveryWord) {
  using V = BitVector<130>;
  expectHashAgreesWithEquality<V>({V{}, V(undefinedValue), V::fromWords({0, 0, 1}), V::fromWords({0, 1, 0}),
                                   V::fromWords({1, 0, 0}), V::fromWords({0, 0, 0}, V::UnknownWords{{0, 0, 1}}),
                                   V::fromWords({0, 0, 0}, V::UnknownWords{{1, 0, 0}}), undefined<130>()},
                                  8);
  expectHashAgreesWithEquality<BitVector<0>>({BitVector<0>{}, BitVector<0>(undefinedValue)}, 2);
}

TEST(Hash, EverySignedOfSixBitsAndTheUndefinedOne) {
  std::vector<Signed<6>> values{Signed<6>(undefinedValue), unpack<Signed<6>>(undefined<6>()),
                                Signed<6>(undefinedFrom(elsewhere))};
  for (int v = Signed<6>::min; v <= Signed<6>::max; ++v) values.emplace_back(v);
  expectHashAgreesWithEquality(values, 65);
  expectHashAgreesWithEquality<Signed<64>>(
      {Signed<64>::wrap(-1), Signed<64>(0), Signed<64>(undefinedValue), Signed<64>::wrap(std::uint64_t{1} << 63)}, 4);
}

TEST(Hash, BoolsAndBits) {
  expectHashAgreesWithEquality<Bool>(
      {Bool(true), Bool(false), Bool(undefinedValue), Bool(undefinedFrom(elsewhere)), unpack<Bool>(undefined<1>())}, 3);
  expectHashAgreesWithEquality<Bit>({high, low, Bit(undefinedValue), index<0>(undefined<1>()), Bit(true)}, 3);
}

}  // namespace
