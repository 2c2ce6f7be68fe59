// SPDX-License-Identifier: MIT
// The packed forms of the facility's own types (sized/Packing.hpp): numbers, Bool, Bit, vectors,
// tuples and Either, their layouts, round trips, and the undefined values decoded from unknown bits.
#include "Failure.hpp"

#include <sized/BitPack.hpp>
#include <sized/Bits.hpp>
#include <sized/Hash.hpp>
#include <sized/Packing.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>

#include "SweptWidths.hpp"
#include "WordField.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace sized;
using sized::testing::failureOf;
using sized::testing::SecondField;
using sized::testing::SweptWidths;
using sized::testing::ThirdField;
using sized::testing::WidthName;

using Pair44 = Pair<Signed<4>, Signed<4>>;
using E = Either<Signed<32>, Signed<6>>;

// --- Numbers ---------------------------------------------------------------------------------------------

// Every 4-bit pattern of 0, 1 and x, decoded: a number with an unknown bit is the undefined number
// to every reader and to packing, whatever its known bits were, and any other is its bits.
constexpr bool everyDecodedNumberReadsAsItsBits() {
  // Each code from 0 to 80 is read as four base-3 digits, lowest digit first, one for each bit: 0
  // and 1 are known bits and 2 is an unknown one. Code 5 is 12 in base 3, so bit 0 is unknown and
  // bit 1 is one: unknown is 0b0001 and value is 0b0010. The two masks never overlap.
  for (int code = 0; code < 81; ++code) {
    std::uint64_t value = 0, unknown = 0;
    for (int i = 0, c = code; i < 4; ++i, c /= 3) {
      if (c % 3 == 1) value |= std::uint64_t{1} << i;
      if (c % 3 == 2) unknown |= std::uint64_t{1} << i;
    }
    // fromInteger takes the unknown mask first and the value second, the reverse of
    // BitVector::fromBits(value, Unknown{mask}) used further down. Swapping the two would still
    // compile.
    const Signed<4> s = unpack<Signed<4>>(fromInteger<4>(unknown, value));
    const Signed<4> expected = unknown != 0 ? Signed<4>(undefinedValue) : Signed<4>::fromBits(value);
    // Undefined numbers compare equal to each other here, under both == and <=>, so one comparison
    // serves the defined and the undefined patterns.
    if (isUndefined(s) != (unknown != 0) || s != expected || (s <=> expected) != 0) return false;
    // The unchecked read gives 0 for an undefined number, not its leftover known bits: with bit 1
    // one and bit 0 unknown it is 0, not 2.
    if (s.valueUnchecked() != (unknown != 0 ? 0 : expected.value())) return false;
    if (s.valueOr(-5) != (unknown != 0 ? -5 : expected.value())) return false;
    if (s.bitsOrZero() != (unknown != 0 ? 0 : value)) return false;
    // One unknown bit spreads to the whole number when it is packed again: 001x decodes to
    // undefined and packs as xxxx. Unpacking and repacking therefore keeps a number's bits only
    // when all of them are known.
    if (pack(s) != (unknown != 0 ? fromInteger<4>(0xF, 0) : fromInteger<4>(0, value))) return false;
    // Bool takes only bit 0 of the pattern, so 0, 1 and x each come up many times. For x the
    // unchecked read must be false while valueOr(true) gives the fallback.
    const Bool b = unpack<Bool>(fromInteger<1>(unknown & 1, value & 1));
    const bool bit = (value & 1) != 0;
    if (b != ((unknown & 1) != 0 ? Bool(undefinedValue) : Bool(bit)) || b.valueUnchecked() != (bit && !(unknown & 1)) ||
        b.valueOr(true) != (bit || (unknown & 1) != 0))
      return false;
  }
  return true;
}
static_assert(everyDecodedNumberReadsAsItsBits());

TEST(BitPack, DecodedNumbersReadAsTheirBitsOrAsUndefined) {
  // The static_assert above covers constant evaluation; this repeats the sweep as part of the
  // running test.
  EXPECT_TRUE(everyDecodedNumberReadsAsItsBits());
  // Hashing agrees with ==, whatever known bits an undefined number was decoded from.
  const std::hash<Signed<4>> hash;
  // Mask 0x1 makes bit 0 unknown, and value & 0xE clears the value bit beneath it while the upper
  // three bits vary. All the resulting patterns must hash like the number built undefined, since
  // they compare equal to it.
  for (std::uint64_t value = 0; value < 16; ++value)
    EXPECT_EQ(hash(unpack<Signed<4>>(fromInteger<4>(0x1, value & 0xE))), hash(Signed<4>(undefinedValue))) << value;
}

// --- One-bit types and vectors ----------------------------------------------------------------------------

TEST(BitPack, BoolAndBitAreOneBit) {
  static_assert(pack(Bool(true)) == BitVector<1>::fromBits(1) && pack(Bool(false)) == BitVector<1>::fromBits(0));
  static_assert(pack(Bool(undefinedValue)) == undefined<1>());
  static_assert(pack(high) == BitVector<1>::fromBits(1) && pack(low) == BitVector<1>::fromBits(0));
  static_assert(pack(Bit(undefinedValue)) == undefined<1>());
  static_assert(unpack<Bool>(BitVector<1>::fromBits(1)) == Bool(true) &&
                unpack<Bool>(BitVector<1>::fromBits(0)) == Bool(false));
  static_assert(unpack<Bit>(BitVector<1>::fromBits(1)) == high && unpack<Bit>(BitVector<1>::fromBits(0)) == low);
  // An all-unknown vector and a vector built from undefinedValue are separate ways to reach the
  // same result, and both have to decode as undefined.
  for (const BitVector<1>& x : {undefined<1>(), BitVector<1>(undefinedValue)}) {
    EXPECT_TRUE(isUndefined(unpack<Bool>(x)));
    EXPECT_TRUE(isUndefined(unpack<Bit>(x)));
  }
  // ThirdField moves the reported position: bit 0 of this one-bit value is named as bit 34 of the
  // enclosing word.
  EXPECT_EQ(failureOf([] { return unpackAt<Bool, ThirdField>(undefined<1>()).value(); }),
            "reading the truth value of an undefined Bool: the third field was decoded from bit 34 of the packed word, "
            "which held unknown bits");
}

template <class W>
class BitPackWidth : public ::testing::Test {};
// Instantiates the suite once for each width type in SweptWidths; a test reads its width from
// TypeParam::value.
TYPED_TEST_SUITE(BitPackWidth, SweptWidths, WidthName);

template <std::size_t n>
constexpr bool vectorIsItsOwnPackedForm() {
  // Mixes a known top bit with unknown bits below it. Width 0 has no top bit, and n - 1 would wrap
  // around there, hence the if constexpr.
  BitVector<n> mixed = undefined<n>();
  if constexpr (n > 0) mixed = replaceBit<n - 1>(mixed, high);
  // Unlike a number, a vector keeps its known bits beside the unknown ones, so mixed must survive
  // both directions unchanged.
  return pack(mixed) == mixed && unpack<BitVector<n>>(mixed) == mixed && pack(BitVector<n>{}) == BitVector<n>{} &&
         pack(BitVector<n>(undefinedValue)) == undefined<n>() &&
         isUndefined(unpack<BitVector<n>>(BitVector<n>(undefinedValue)));
}

TYPED_TEST(BitPackWidth, VectorIsItsOwnPackedForm) {
  constexpr std::size_t n = TypeParam::value;
  static_assert(vectorIsItsOwnPackedForm<n>());
  EXPECT_TRUE(vectorIsItsOwnPackedForm<n>());
}

// --- Tuples ------------------------------------------------------------------------------------------------

using Record = Triple<Bool, Pair44, Signed<6>>;

TEST(TupleBitPack, FirstElementTakesTheHighestBits) {
  // Each offset is the sum of the widths after it: the Signed<6> starts at 0, the eight-bit pair
  // at 6 and the Bool at 6 + 8 = 14.
  static_assert(BitPack<Record>::offset<0> == 14 && BitPack<Record>::offset<1> == 6 && BitPack<Record>::offset<2> == 0);
  constexpr Record r{true, Pair44{Signed<4>(-3), Signed<4>(5)}, Signed<6>(-32)};
  static_assert(pack(r) == BitVector<15>::fromBits(0b1'1101'0101'100000));
  static_assert(unpack<Record>(pack(r)) == r);
}

TEST(TupleBitPack, UndefinedElementGivesUnknownBitsInItsOwnPlaceOnly) {
  // Value bits are written as 0 wherever the Unknown mask has a 1. The first row loses only bits
  // 13..10, one number of the pair; the second has the whole pair undefined and loses 13..6.
  const struct {
    Record value;
    BitVector<15> bits;
  } rows[] = {
      {{true, Pair44{undefinedValue, Signed<4>(5)}, Signed<6>(-32)},
       BitVector<15>::fromBits(0b1'0000'0101'100000, Unknown{0b0'1111'0000'000000})},
      {{true, Pair44(undefinedValue), Signed<6>(-32)},
       BitVector<15>::fromBits(0b1'0000'0000'100000, Unknown{0b0'1111'1111'000000})},
      {{undefinedValue, Pair44{Signed<4>(-1), Signed<4>(-1)}, undefinedValue},
       BitVector<15>::fromBits(0b0'1111'1111'000000, Unknown{0b1'0000'0000'111111})},
      {Record(undefinedValue), undefined<15>()},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(pack(row.value), row.bits) << ::testing::PrintToString(row.value);
    // Decoding the same bits gives each element back from its own bits alone; an undefined pair
    // comes back as a defined pair of undefined numbers.
    const Record back = unpack<Record>(row.bits);
    // This holds for the last row too, whose record was undefined as a whole. Its bits survive the
    // round trip, but the undefinedness moves from the tuple into its elements.
    EXPECT_FALSE(isUndefined(back));
    EXPECT_EQ(pack(back), row.bits);
  }
}

TEST(TupleBitPack, UnpackingUnknownBitsGivesADefinedTupleOfUndefinedElements) {
  const Record back = unpack<Record>(BitVector<15>(undefinedValue));
  // All 15 bits belong to elements (1 + 8 + 6), so no bit is left to say that the tuple itself is
  // undefined. An Either differs, because its tag can be unknown.
  EXPECT_FALSE(isUndefined(back));
  EXPECT_TRUE(isUndefined(back.get<0>()));
  EXPECT_TRUE(isUndefined(back.get<1>().get<0>()) && isUndefined(back.get<1>().get<1>()));
  EXPECT_TRUE(isUndefined(back.get<2>()));
}

TEST(TupleBitPack, EveryPairOfFourBitNumbersRoundTrips) {
  // The lambda is called on the spot in a constant expression, so all 16 * 16 pairs are checked
  // during compilation.
  constexpr bool all = [] {
    for (int a = -8; a < 8; ++a)
      for (int b = -8; b < 8; ++b) {
        const Pair44 p{Signed<4>(a), Signed<4>(b)};
        const auto bits = pack(p);
        // Masking with 0xF cuts each int to its two's complement nibble before the shift, so no
        // sign bits spill over. For a = -3 and b = 5 the nibbles are 1101 and 0101, giving 0xD5.
        if (bits != BitVector<8>::fromBits(static_cast<std::uint64_t>((a & 0xF) << 4 | (b & 0xF)))) return false;
        if (unpack<Pair44>(bits) != p) return false;
      }
    return true;
  }();
  static_assert(all);
}

TEST(TupleBitPack, UndefinedElementNamesItsBits) {
  // Only bit 6 is unknown. It lies in the first element, so that number is undefined and the
  // message names its whole range 7..4, while the second still reads as 5.
  const auto bits = BitVector<8>::fromBits(0b0000'0101, Unknown{0b0100'0000});
  EXPECT_EQ(failureOf([&] { return unpack<Pair44>(bits).get<0>().value(); }),
            "reading the number of an undefined Signed<4>: the first element was decoded from bits 7..4, which held "
            "unknown bits");
  // The second field starts at bit 40 of the enclosing word, so bits 7..4 are reported as 47..44.
  EXPECT_EQ(failureOf([&] { return unpackAt<Pair44, SecondField>(bits).get<0>().value(); }),
            "reading the number of an undefined Signed<4>: the second field, the first element, was decoded from bits "
            "47..44 of the packed word, which held unknown bits");
  EXPECT_EQ(unpack<Pair44>(bits).get<1>(), Signed<4>(5));
}

// --- Either --------------------------------------------------------------------------------------------------

template <class L, class R>
constexpr bool layoutIs(std::size_t payload, std::size_t leftPadding, std::size_t rightPadding, std::size_t tag,
                        std::size_t width) {
  using Layout = EitherLayout<L, R>;
  // The payload is as wide as the wider alternative, each padding is what its own side lacks, and
  // the total adds the tag. For 32 and 6 bits that is payload 32, paddings 0 and 26, and width 33.
  return Layout::payloadWidth == payload && Layout::leftPadding == leftPadding &&
         Layout::rightPadding == rightPadding && Layout::tagWidth == tag && Layout::width == width &&
         BitPack<Either<L, R>>::width == width;
}

static_assert(layoutIs<Signed<32>, Signed<6>>(32, 0, 26, 1, 33));
static_assert(layoutIs<Signed<6>, Signed<32>>(32, 26, 0, 1, 33));
static_assert(layoutIs<Bool, Bool>(1, 0, 0, 1, 2));
// A zero-width alternative is legal and is all padding: 4 bits of it under a one-bit tag.
static_assert(layoutIs<BitVector<0>, Signed<4>>(4, 4, 0, 1, 5));

// The tag sits just above the 32 payload bits; it is 0 for Left and 1 for Right.
constexpr std::uint64_t tagBit = std::uint64_t{1} << 32;
constexpr std::uint64_t padding = (std::uint64_t{1} << 26) - 1;  // bits 25..0

TEST(EitherBitPack, TagAbovePayloadAndRightPaddedWithUnknownBelow) {
  // Right{5} shows the layout: tag 1 in bit 32, 000101 in bits 31..26 and unknown padding in
  // 25..0. An undefined Right number makes bits 31..0 unknown but leaves the tag known, whereas an
  // undefined Either loses the tag as well.
  const struct {
    E value;
    BitVector<33> bits;
  } rows[] = {
      {Left{Signed<32>(-1)}, BitVector<33>::fromBits(0xFFFF'FFFF)},
      {Left{Signed<32>(INT32_MIN)}, BitVector<33>::fromBits(0x8000'0000)},
      {Left{Signed<32>(undefinedValue)}, BitVector<33>::fromBits(0, Unknown{0xFFFF'FFFF})},
      {Right{Signed<6>(-1)}, BitVector<33>::fromBits(tagBit | std::uint64_t{0b111111} << 26, Unknown{padding})},
      {Right{Signed<6>(5)}, BitVector<33>::fromBits(tagBit | std::uint64_t{0b000101} << 26, Unknown{padding})},
      {Right{Signed<6>(undefinedValue)}, BitVector<33>::fromBits(tagBit, Unknown{0xFFFF'FFFF})},
      {E(undefinedValue), undefined<33>()},
      // Built undefined from a value: its members are not packed.
      {E::definedIf(Left{Signed<32>(-1)}, false), undefined<33>()},
      {E::definedIf(Right{Signed<6>(-1)}, false), undefined<33>()},
      // Built from both values: only the chosen one is packed.
      {E::choose(false, Signed<32>(-1), Signed<6>(5)), BitVector<33>::fromBits(0xFFFF'FFFF)},
      {E::choose(true, Signed<32>(-1), Signed<6>(5)),
       BitVector<33>::fromBits(tagBit | std::uint64_t{0b000101} << 26, Unknown{padding})},
      {E::choose(true, Signed<32>(-1), Signed<6>::definedIf(5, false)),
       BitVector<33>::fromBits(tagBit, Unknown{0xFFFF'FFFF})},
  };
  for (const auto& row : rows) EXPECT_EQ(pack(row.value), row.bits) << row.value;

  using Flipped = Either<Signed<6>, Signed<32>>;
  // With the narrow type on the left, the padding follows Left: -32 is 100000 in bits 31..26,
  // under a tag of 0.
  EXPECT_EQ(pack(Flipped(Left{Signed<6>(-32)})),
            BitVector<33>::fromBits(std::uint64_t{0b100000} << 26, Unknown{padding}));
  EXPECT_EQ(unpack<Flipped>(BitVector<33>::fromBits(std::uint64_t{0b100000} << 26, Unknown{padding})),
            Flipped(Left{Signed<6>(-32)}));
}

TEST(EitherBitPack, EveryRightValueRoundTripsWhateverThePadding) {
  for (std::int64_t v = -32; v < 32; ++v) {
    const E e = Right{Signed<6>(v)};
    const auto bits = pack(e);
    EXPECT_EQ(unpack<E>(bits), e) << v;
    const auto payload = (static_cast<std::uint64_t>(v) & 0x3F) << 26;
    // pack leaves the padding unknown, so the check above decodes it that way; these two fill it
    // with zeros and then ones. The decoded value must not depend on it.
    EXPECT_EQ(unpack<E>(BitVector<33>::fromBits(tagBit | payload)), e) << v;
    EXPECT_EQ(unpack<E>(BitVector<33>::fromBits(tagBit | payload | padding)), e) << v;
  }
  // Left has 2^32 values, too many to sweep, so the extremes, -1, 0 and one mixed pattern stand
  // for them.
  for (const std::int64_t v :
       {std::int64_t{INT32_MIN}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{0x1234'5678}, std::int64_t{INT32_MAX}})
    EXPECT_EQ(unpack<E>(pack(E(Left{Signed<32>(v)}))), E(Left{Signed<32>(v)})) << v;
}

TEST(EitherBitPack, UnknownTagGivesTheUndefinedEither) {
  // In the first word only the tag is unknown. A fully known payload does not help, because
  // nothing says which alternative it belongs to.
  for (const auto& bits :
       {BitVector<33>::fromBits(0xFFFF'FFFF, Unknown{tagBit}), undefined<33>(), BitVector<33>(undefinedValue)})
    EXPECT_TRUE(isUndefined(unpack<E>(bits))) << bits;
  EXPECT_EQ(failureOf([] { return unpack<E>(BitVector<33>::fromBits(0, Unknown{tagBit})).index(); }),
            "reading the alternative of an undefined Either: the tag was decoded from bit 32, which held unknown bits");
}

TEST(EitherBitPack, UnknownPayloadBitsGiveAnUndefinedValueUnderAKnownAlternative) {
  // Only bit 31, the top bit of the Left number, is unknown. The known tag keeps the Either
  // defined and confines the undefinedness to the value inside it.
  const E left = unpack<E>(BitVector<33>::fromBits(0x7FFF'FFFF, Unknown{0x8000'0000}));
  ASSERT_FALSE(isUndefined(left));
  EXPECT_TRUE(left.isLeft());
  EXPECT_TRUE(isUndefined(left.left()));

  // Bit 26 is the lowest bit of the Right value, directly above the padding; an unknown bit one
  // place lower would leave the number defined.
  const E right = unpack<E>(BitVector<33>::fromBits(tagBit, Unknown{std::uint64_t{1} << 26}));
  ASSERT_FALSE(isUndefined(right));
  EXPECT_TRUE(right.isRight());
  EXPECT_TRUE(isUndefined(right.right()));
  EXPECT_EQ(failureOf([&] { return right.right().value(); }),
            "reading the number of an undefined Signed<6>: the Right value was decoded from bits 31..26, which held "
            "unknown bits");
  // An Either in the third field shifts by that field's offset of 34, so the Left value's bits
  // 31..0 are reported as 65..34 although only bit 0 was unknown.
  EXPECT_EQ(
      failureOf([] { return unpackAt<E, ThirdField>(BitVector<33>::fromBits(0, Unknown{1})).left().value(); }),
      "reading the number of an undefined Signed<32>: the third field, the Left value, was decoded from bits 65..34 "
      "of the packed word, which held unknown bits");
}

}  // namespace
