// SPDX-License-Identifier: MIT
// The operations that move bits (sized/Bits.hpp): single bits read and replaced, slices,
// concatenation, truncation and splitting; and marking whole vectors.
#include <sized/BitVector.hpp>
#include <sized/Bits.hpp>
#include <sized/Text.hpp>

#include "BitModel.hpp"
#include "BitVectorWidth.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using namespace sized;
using sized::testing::BitVectorWidth;
using sized::testing::holds;
using sized::testing::patterned;
using sized::testing::seeded;
using sized::testing::SweptWidths;
using sized::testing::WidthName;

// Checks the operations that cut, join and replace bits of a vector, and those that mark a whole
// vector undefined or unknown. Constexpr functions build vectors from numbered patterns and
// compare each result, bit by bit, with a function that gives the bit expected at every index. The
// typed tests run these functions for many widths, both in a static_assert and at run time, and
// tests on literal vectors spell out single results.
TYPED_TEST_SUITE(BitVectorWidth, SweptWidths, WidthName);

// --- Moving bits: slice, setSlice, concat, truncateB, split ---------------------------------------------

template <std::size_t n, std::size_t hi, std::size_t lo>
constexpr bool sliceAndSetSliceAt() {
  // Both ends belong to the slice, so slice<5, 2> has 4 bits. This needs hi >= lo, since the
  // subtraction is unsigned.
  constexpr std::size_t m = hi - lo + 1;
  const auto v = patterned<n>(5);
  // A seed other than that of v, so that a bit taken from the wrong vector can show up as a
  // mismatch.
  const auto bits = patterned<m>(6);
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
  const auto inside = [](std::size_t i) { return i >= lo && i <= hi; };
  // Bit i of the slice is bit i + lo of v, which is why the expected pattern starts at lo. After
  // setSlice the bits from lo to hi come from the new bits, shifted down by lo, and the rest from
  // v. Undefined new bits spoil only their own range, but an undefined target stays undefined as a
  // whole.
  return holds(slice<hi, lo>(v), seeded(5, lo)) &&
         holds(setSlice<hi, lo>(v, bits),
               [&](std::size_t i) { return inside(i) ? seeded(6)(i - lo) : seeded(5)(i); }) &&
         holds(setSlice<hi, lo>(v, BitVector<m>(undefinedValue)),
               [&](std::size_t i) { return inside(i) ? unknown(i) : seeded(5)(i); }) &&
         // Writing a slice's own bits back changes nothing.
         setSlice<hi, lo>(v, slice<hi, lo>(v)) == v &&
         // A slice of the undefined vector is the undefined vector, words and all.
         slice<hi, lo>(BitVector<n>(undefinedValue)) == BitVector<m>(undefinedValue) &&
         isUndefined(setSlice<hi, lo>(BitVector<n>(undefinedValue), bits));
}

template <std::size_t n>
constexpr bool sliceAndSetSliceMoveTheirBits() {
  // A vector of no bits has no valid hi, and n - 1 would wrap around.
  if constexpr (n == 0) {
    return true;
  } else {
    // The whole vector, its upper half, a middle range, the top bit and the bottom bit. At n = 130
    // the middle range is bits 65 to 43, which crosses from one word into the next.
    return sliceAndSetSliceAt<n, n - 1, 0>() && sliceAndSetSliceAt<n, n - 1, n / 2>() &&
           sliceAndSetSliceAt<n, n / 2, n / 3>() && sliceAndSetSliceAt<n, n - 1, n - 1>() &&
           sliceAndSetSliceAt<n, 0, 0>();
  }
}

TYPED_TEST(BitVectorWidth, SliceAndSetSliceMoveTheirBits) {
  constexpr std::size_t n = TypeParam::value;
  // Constant evaluation rejects undefined behaviour, such as a shift by the full width of a word,
  // so this checks more than the result.
  static_assert(sliceAndSetSliceMoveTheirBits<n>());
  EXPECT_TRUE(sliceAndSetSliceMoveTheirBits<n>());
}

template <std::size_t n, std::size_t m>
constexpr bool concatWith() {
  const auto left = patterned<n>(8);
  const auto right = patterned<m>(9);
  // The right operand fills the low m bits, and bit 0 of the left one lands at bit m. If either
  // operand is undefined as a whole, so is the result.
  return holds(concat(left, right), [](std::size_t i) { return i < m ? seeded(9)(i) : seeded(8)(i - m); }) &&
         isUndefined(concat(BitVector<n>(undefinedValue), right)) &&
         isUndefined(concat(left, BitVector<m>(undefinedValue)));
}

template <std::size_t n>
constexpr bool concatPutsLeftAboveRight() {
  // Right operands of 0, 1 and 33 bits try no shift and shifts within a word, and 64 moves the
  // left one up by exactly one word. The last case has an empty left operand.
  return concatWith<n, 0>() && concatWith<n, 1>() && concatWith<n, 33>() && concatWith<n, 64>() && concatWith<0, n>();
}

TYPED_TEST(BitVectorWidth, ConcatPutsLeftAboveRight) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(concatPutsLeftAboveRight<n>());
  EXPECT_TRUE(concatPutsLeftAboveRight<n>());
}

template <std::size_t n, std::size_t m>
constexpr bool truncateAndSplitAt() {
  const auto v = patterned<n>(10);
  // The high part comes first and has n - m bits. Its name hides the constant high within this
  // function.
  const auto [high, lowPart] = split<m>(v);
  const auto [undefHigh, undefLow] = split<m>(BitVector<n>(undefinedValue));
  return holds(truncateB<m>(v), seeded(10)) && holds(lowPart, seeded(10)) && holds(high, seeded(10, m)) &&
         concat(high, lowPart) == v && isUndefined(truncateB<m>(BitVector<n>(undefinedValue))) &&
         isUndefined(undefHigh) && isUndefined(undefLow);
}

template <std::size_t n>
constexpr bool truncateAndSplitKeepTheLowBits() {
  // Cuts off nothing, half and everything, then n % 64 bits, so that the high part is a whole
  // number of words: 130 splits into 128 and 2.
  return truncateAndSplitAt<n, 0>() && truncateAndSplitAt<n, n / 2>() && truncateAndSplitAt<n, n>() &&
         truncateAndSplitAt<n, n - n / 64 * 64>();
}

TYPED_TEST(BitVectorWidth, TruncateAndSplitKeepTheLowBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(truncateAndSplitKeepTheLowBits<n>());
  EXPECT_TRUE(truncateAndSplitKeepTheLowBits<n>());
}

TEST(BitVector, OperationsOnALiteralPattern) {
  constexpr auto v = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});  // 1101_x010
  // Bits 5 to 2 of 1101_x010 are 0, 1, x, 0, so the unknown bit 3 becomes bit 1 of the slice.
  static_assert(slice<5, 2>(v) == BitVector<4>::fromBits(0b0100, Unknown{0b0010}));
  // Writes x001 over bits 6 to 3, giving 1x00_1010: the old unknown at bit 3 is replaced by a
  // known 1, and bit 6 becomes unknown.
  static_assert(setSlice<6, 3>(v, BitVector<4>::fromBits(0b0001, Unknown{0b1000})) ==
                BitVector<8>::fromBits(0b1000'1010, Unknown{0b0100'0000}));
  static_assert(concat(BitVector<3>::fromBits(0b101), v) ==
                BitVector<11>::fromBits(0b101'1101'0010, Unknown{0b000'0000'1000}));
  static_assert(truncateB<4>(v) == BitVector<4>::fromBits(0b0010, Unknown{0b1000}));
  // Splits into 1101x and 010.
  static_assert(split<3>(v).get<0>() == BitVector<5>::fromBits(0b11010, Unknown{0b00001}));
  static_assert(split<3>(v).get<1>() == BitVector<3>::fromBits(0b010));
  static_assert(replaceBit<7>(v, Bit(undefinedValue)) == BitVector<8>::fromBits(0b0101'0010, Unknown{0b1000'1000}));
  // Across a word boundary.
  constexpr auto wide = BitVector<130>::fromWords({0, 0x8000'0000'0000'0001ULL, 0b11},
                                                  BitVector<130>::UnknownWords{{0x8000'0000'0000'0000ULL, 0, 0}});
  // Bit 63 is unknown, bit 64 is 1 and bit 65 is 0, so the slice reads 01x.
  static_assert(slice<65, 63>(wide) == BitVector<3>::fromBits(0b010, Unknown{0b001}));
  static_assert(slice<129, 127>(wide) == BitVector<3>::fromBits(0b111));
}

// --- Marking a whole vector: undefinedIf, unknownIf -------------------------------------------------------

template <std::size_t n>
constexpr bool markingAWholeVector() {
  // A true condition differs between the two: undefinedIf gives the undefined vector, unknownIf a
  // vector whose every bit is unknown. A false one returns the argument as it was, even when that
  // is undefined.
  const auto v = patterned<n>(5);
  const auto unknown = [](std::size_t) { return Bit(undefinedValue); };
  return undefinedIf(false, v) == v && isUndefined(undefinedIf(true, v)) &&
         undefinedIf(true, v) == BitVector<n>(undefinedValue) &&
         undefinedIf(false, BitVector<n>(undefinedValue)) == BitVector<n>(undefinedValue) && unknownIf(false, v) == v &&
         holds(unknownIf(true, v), unknown);
}

TYPED_TEST(BitVectorWidth, MarkingAWholeVector) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(markingAWholeVector<n>());
  EXPECT_TRUE(markingAWholeVector<n>());
}

// --- Single bits: index, replaceBit -----------------------------------------------------------------------

TEST(Bit, IndexOfAnUnknownBitIsUndefinedAndEqWithHighToo) {
  constexpr auto v = BitVector<8>::fromBits(0b1101'0010, Unknown{0b0000'1000});
  static_assert(eq(index<7>(v), high).value() && !eq(index<5>(v), high).value());
  // Comparing an unknown bit by eq gives an undefined answer, not false.
  static_assert(isUndefined(index<3>(v)) && isUndefined(eq(index<3>(v), high)));
  static_assert(isUndefined(index<0>(BitVector<8>(undefinedValue))));
  EXPECT_THROW((void)index<3>(v).value(), UndefinedValue);
  // Unlike eq, == answers with a plain bool and takes two undefined bits as equal.
  EXPECT_EQ(index<3>(v), v.bit(3));
}

template <std::size_t n>
constexpr bool indexAndReplaceBitKeepTheOtherBits() {
  if constexpr (n == 0) {
    return true;
  } else {
    const auto v = patterned<n>(3);
    const auto at = seeded(3);
    if (index<0>(v) != at(0) || index<n / 2>(v) != at(n / 2) || index<n - 1>(v) != at(n - 1)) return false;
    // All three states are written, so a replacement is also tried where the bit already has that
    // state.
    for (const Bit b : {low, high, Bit(undefinedValue)}) {
      // Builds the expected bits after position p is replaced. The inner lambda copies what it
      // uses, because p is gone once the outer one returns.
      const auto put = [&](std::size_t p) { return [=](std::size_t i) { return i == p ? b : at(i); }; };
      if (!holds(replaceBit<0>(v, b), put(0)) || !holds(replaceBit<n - 1>(v, b), put(n - 1)) ||
          !holds(replaceBit<n / 2>(v, b), put(n / 2)))
        return false;
      // Writing a known bit into an undefined vector doesn't make it defined.
      if (!isUndefined(replaceBit<0>(BitVector<n>(undefinedValue), b))) return false;
    }
    return true;
  }
}

TYPED_TEST(BitVectorWidth, IndexAndReplaceBitKeepTheOtherBits) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(indexAndReplaceBitKeepTheOtherBits<n>());
  EXPECT_TRUE(indexAndReplaceBitKeepTheOtherBits<n>());
}

}  // namespace
