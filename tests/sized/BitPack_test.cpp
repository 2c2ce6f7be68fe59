// SPDX-License-Identifier: MIT
// The packing interface (sized/BitPack.hpp): which types pack, packXWith and checkUnpackUndef,
// and a user's type that opts in with pack and unpack only.
#include "Failure.hpp"

#include <sized/BitPack.hpp>
#include <sized/Bits.hpp>
#include <sized/Hash.hpp>
#include <sized/Packing.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>

#include "WordField.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// A user's type that opts in with pack and unpack only, no unpackAt.
template <>
struct sized::BitPack<sized::Lifted<int>> {
  static constexpr std::size_t width = 8;
  static constexpr BitVector<8> pack(const Lifted<int>& d) {
    if (isUndefined(d)) return undefined<8>();
    // The unknown mask comes first and the value second, and fromInteger keeps only the low 8 bits
    // of each. An int survives pack and unpack only within 0..255: 300 comes back as 44, and -1 as
    // 255.
    return fromInteger<8>(0, static_cast<std::uint64_t>(d.value()));
  }
  static constexpr Lifted<int> unpack(const BitVector<8>& bits) {
    // A single unknown bit makes the whole int undefined. This has to come before toUnsigned,
    // which throws UndefinedValue for an undefined vector or unknown bits.
    if (isUndefined(bits) || bits.hasUnknownBits()) return undefinedValue;
    return static_cast<int>(bits.toUnsigned());
  }
};

namespace {

using namespace sized;
using sized::testing::failureOf;
using sized::testing::ThirdField;
using ::testing::HasSubstr;

using Pair44 = Pair<Signed<4>, Signed<4>>;
using E = Either<Signed<32>, Signed<6>>;

static_assert(HasBitPack<Bool> && HasBitPack<Bit> && HasBitPack<BitVector<0>> && HasBitPack<Signed<64>> &&
              HasBitPack<Triple<Bool, Pair44, Signed<6>>> && HasBitPack<E> && HasBitPack<Lifted<int>>);
// One part without a packing is enough to leave the pair or either around it without one.
static_assert(!HasBitPack<int> && !HasBitPack<Pair<Signed<4>, int>> && !HasBitPack<Either<Bool, double>>);
// The triple takes 1 + (4 + 4) + 6 = 15 bits; the either takes one more than its wider
// alternative, 32 + 1 = 33.
static_assert(packedWidth<Triple<Bool, Pair44, Signed<6>>> == 15 && packedWidth<E> == 33);
// --- packXWith ---------------------------------------------------------------------------------------------

struct Reading {
  Signed<6> a, b;
};

TEST(PackXWith, ConverterThatReadsAnUndefinedPartGivesUnknownBits) {
  const auto readsBoth = [](const Reading& r) {
    return concat(fromInteger<6>(0, r.a.bits()), fromInteger<6>(0, r.b.bits()));
  };
  EXPECT_EQ(packXWith<12>(readsBoth, Reading{Signed<6>(-1), Signed<6>(1)}), BitVector<12>::fromBits(0b111111'000001));
  // Only b is undefined, but its failed read ends the converter before concat has a result, so the
  // known 111111 of a is lost too.
  EXPECT_EQ(packXWith<12>(readsBoth, Reading{Signed<6>(-1), undefinedValue}), undefined<12>());

  const auto readsItself = [](const Signed<6>& s) { return fromInteger<6>(0, s.bits()); };
  EXPECT_EQ(packXWith<6>(readsItself, Signed<6>(undefinedValue)), undefined<6>());
}

TEST(PackXWith, ConverterThatDoesNotReadTheUndefinedPartGivesItsResult) {
  const auto ignores = [](const Signed<6>&) { return BitVector<6>::fromBits(0b101010); };
  // This would fail if packXWith tested its argument for undefined before calling the converter.
  EXPECT_EQ(packXWith<6>(ignores, Signed<6>(undefinedValue)), BitVector<6>::fromBits(0b101010));
  // The facility's own packers turn undefined parts into bits without reading them.
  const Pair<Signed<6>, Signed<6>> half{Signed<6>(-1), undefinedValue};
  // Unlike readsBoth above, the packer works part by part: the first part keeps its 111111 in the
  // high six bits, and only the low six are unknown.
  EXPECT_EQ(packXWith<12>(packer<Pair<Signed<6>, Signed<6>>>, half),
            BitVector<12>::fromBits(0b111111'000000, Unknown{0b111111}));
  // Before C++26 a constant expression cannot throw, so there this compiles only if the packer
  // reaches its unknown bits without a failing read.
  static_assert(packXWith<6>(packer<Signed<6>>, Signed<6>(undefinedValue)) == undefined<6>());
}

TEST(PackXWith, OtherFailuresPassThrough) {
  const auto fails = [](const Signed<6>&) -> BitVector<6> { throw std::runtime_error("converter failed"); };
  EXPECT_THROW((void)packXWith<6>(fails, Signed<6>(1)), std::runtime_error);
  EXPECT_THROW((void)packXWith<6>(fails, Signed<6>(undefinedValue)), std::runtime_error);
  // A misuse that is a logic_error but no undefined read is not swallowed either.
  const auto wrongAlternative = [](const E& e) { return fromInteger<6>(0, e.right().bits()); };
  EXPECT_THROW((void)packXWith<6>(wrongAlternative, E(Left{Signed<32>(1)})), std::logic_error);
  // With the whole either undefined, the same converter fails by an undefined read instead, and
  // that failure does become unknown bits.
  EXPECT_EQ(packXWith<6>(wrongAlternative, E(undefinedValue)), undefined<6>());
}

// --- checkUnpackUndef --------------------------------------------------------------------------------------

TEST(CheckUnpackUndef, AnyUnknownBitGivesUndefinedElseTheConverter) {
  // Every 4-bit pattern of 0, 1 and x.
  for (int code = 0; code < 81; ++code) {
    std::uint64_t value = 0, unknown = 0;
    // Each base-3 digit of code sets one bit, lowest first: 0 is a known 0, 1 a known 1, 2 an x.
    // Code 5 has the digits 2, 1, so bit 0 is x and bit 1 is 1.
    for (int i = 0, c = code; i < 4; ++i, c /= 3) {
      if (c % 3 == 1) value |= std::uint64_t{1} << i;
      if (c % 3 == 2) unknown |= std::uint64_t{1} << i;
    }
    // The result alone would not show whether the converter ran on unknown bits and had its answer
    // discarded, so the calls are counted afresh for each pattern.
    int calls = 0;
    const auto convert = [&calls](const BitVector<4>& b) {
      ++calls;
      return Signed<4>::fromBits(b.toUnsigned());
    };
    const Signed<4> s = checkUnpackUndef<Signed<4>>(convert, BitVector<4>::fromBits(value, Unknown{unknown}));
    if (unknown != 0) {
      EXPECT_TRUE(isUndefined(s)) << code;
      EXPECT_EQ(calls, 0) << code;
    } else {
      EXPECT_EQ(s, Signed<4>::fromBits(value)) << code;
      EXPECT_EQ(calls, 1) << code;
    }
  }
}

TEST(CheckUnpackUndef, UndefinedVectorsAndZeroWidths) {
  const auto fortyTwo = [](const auto&) { return Lifted<int>(42); };
  EXPECT_TRUE(isUndefined(checkUnpackUndef<Lifted<int>>(fortyTwo, BitVector<4>(undefinedValue))));
  EXPECT_EQ(checkUnpackUndef<Lifted<int>>(fortyTwo, BitVector<0>{}).value(), 42);
  // A vector of no bits can still be undefined as a whole, so looking for unknown bits alone would
  // miss this case.
  EXPECT_TRUE(isUndefined(checkUnpackUndef<Lifted<int>>(fortyTwo, BitVector<0>(undefinedValue))));
  static_assert(checkUnpackUndef<Signed<6>>([](const BitVector<6>& b) { return Signed<6>::fromBits(b.toUnsigned()); },
                                            BitVector<6>::fromBits(0b100000)) == Signed<6>(-32));
}

TEST(CheckUnpackUndef, UndefinedResultNamesItsBits) {
  const auto convert = [](const BitVector<6>& b) { return Signed<6>::fromBits(b.toUnsigned()); };
  // Unpacking itself succeeds; the failure comes from value(), so the undefined result has to
  // carry its origin. The field starts at bit 34, and six bits end at 34 + 6 - 1 = 39.
  EXPECT_EQ(
      failureOf([&] { return checkUnpackUndef<Signed<6>, ThirdField>(convert, undefined<6>()).value(); }),
      "reading the number of an undefined Signed<6>: the third field was decoded from bits 39..34 of the packed word, "
      "which held unknown bits");
  // The type's own unpack returns a plain undefinedValue, yet the origin is still named. Eight
  // bits from 34 end at 41.
  EXPECT_EQ(
      failureOf([] { return unpackAt<Lifted<int>, ThirdField>(undefined<8>()).value(); }),
      "reading the value of an undefined Lifted value: the third field was decoded from bits 41..34 of the packed "
      "word, which held unknown bits");
}

}  // namespace
