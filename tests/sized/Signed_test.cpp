// SPDX-License-Identifier: MIT
// Signed<n>: range, wrapping, and its two's-complement packed form.
#include <sized/BitPack.hpp>
#include <sized/Packing.hpp>
#include <sized/Signed.hpp>
#include <sized/Text.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace {

using namespace sized;

// True when Signed<n>(v) is a constant expression: out of range it must not be.
template <std::size_t n, std::int64_t v>
concept BuildsInConstantEvaluation = requires { typename std::integral_constant<std::int64_t, Signed<n>(v).value()>; };

// The bounds of four bits, -2^3 and 2^3 - 1, must both be usable as constants.
static_assert(BuildsInConstantEvaluation<4, 7> && BuildsInConstantEvaluation<4, -8>);
// These are the first values past each end. The concept puts the call in a template argument, so a
// non-constant result makes it false instead of stopping the build.
static_assert(!BuildsInConstantEvaluation<4, 8> && !BuildsInConstantEvaluation<4, -9>);
static_assert(!std::is_constructible_v<Signed<4>, bool>, "a truth value is not a number");

// Checks both ends of the range and the first value beyond each. Width 64 needs its own branch
// because min - 1 and max + 1 would overflow int64_t there.
template <std::size_t n>
void expectRange(std::int64_t min, std::int64_t max) {
  SCOPED_TRACE(n);
  EXPECT_EQ(Signed<n>::min, min);
  EXPECT_EQ(Signed<n>::max, max);
  EXPECT_EQ(Signed<n>(min).value(), min);
  EXPECT_EQ(Signed<n>(max).value(), max);
  if constexpr (n < 64) {
    EXPECT_THROW((void)Signed<n>(min - 1), std::out_of_range);
    EXPECT_THROW((void)Signed<n>(max + 1), std::out_of_range);
    EXPECT_THROW((void)Signed<n>(static_cast<std::uint64_t>(max) + 1), std::out_of_range);
  } else {
    // 2^63 converted to int64_t would become INT64_MIN, and the largest uint64_t would become -1.
    // Both are in range, so these throws show that the unsigned argument is judged by its own
    // value.
    EXPECT_THROW((void)Signed<n>(static_cast<std::uint64_t>(max) + 1), std::out_of_range);
    EXPECT_THROW((void)Signed<n>(std::numeric_limits<std::uint64_t>::max()), std::out_of_range);
  }
}

TEST(Signed, OutOfRangeIntegerThrowsAtRunTime) {
  // The single bit is the sign bit, with weight -1, so the numbers are -1 and 0.
  expectRange<1>(-1, 0);
  expectRange<4>(-8, 7);
  expectRange<6>(-32, 31);
  expectRange<12>(-2048, 2047);
  expectRange<32>(INT32_MIN, INT32_MAX);
  // The widest width whose neighbours min - 1 and max + 1 still fit in int64_t.
  expectRange<63>(-(std::int64_t{1} << 62), (std::int64_t{1} << 62) - 1);
  expectRange<64>(INT64_MIN, INT64_MAX);
  EXPECT_EQ(Signed<4>(7U).value(), 7);
  EXPECT_EQ(Signed<4>(static_cast<signed char>(-8)).value(), -8);
  try {
    (void)Signed<6>(32);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Signed<6>: 32 is outside -32..31");
  }
}

TEST(Signed, WrapTakesTheValueModuloTwoToTheN) {
  static_assert(Signed<4>::wrap(8) == Signed<4>(-8));
  static_assert(Signed<4>::wrap(-9) == Signed<4>(7));
  static_assert(Signed<4>::wrap(16) == Signed<4>(0));
  // Only the low four bits count: 0xFFFF leaves 1111, which is -1.
  static_assert(Signed<4>::wrap(0xFFFFU) == Signed<4>(-1));
  static_assert(Signed<1>::wrap(1) == Signed<1>(-1));
  static_assert(Signed<64>::wrap(std::numeric_limits<std::uint64_t>::max()) == Signed<64>(-1));
  static_assert(Signed<64>::wrap(std::uint64_t{1} << 63) == Signed<64>(INT64_MIN));
  for (std::int64_t v = -300; v <= 300; ++v) {
    // The remainder takes the sign of its dividend, hence the second + 64 and % 64. For v = -33:
    // -1, then 63, then 63 - 32 = 31. For v = 32: 0, then 0 - 32 = -32.
    const std::int64_t expected = ((v + 32) % 64 + 64) % 64 - 32;
    EXPECT_EQ(Signed<6>::wrap(v).value(), expected) << v;
  }
}

TEST(Signed, PrintsItsNumber) {
  EXPECT_EQ(::testing::PrintToString(Signed<6>(-32)), "-32");
  EXPECT_EQ(::testing::PrintToString(Signed<64>(INT64_MIN)), "-9223372036854775808");
  // A stream left in hexadecimal by a vector before it still gets the number, not 64 bits of it.
  std::ostringstream os;
  os << std::hex << std::showbase << Signed<6>(-3) << ' ' << Signed<12>(255) << ' ' << Signed<4>(undefinedValue);
  EXPECT_EQ(os.str(), "-3 255 undefined");
}

// --- Packed form, over every value -----------------------------------------------------------------------

template <class S>
class SignedPack : public ::testing::Test {};
using ExhaustiveWidths = ::testing::Types<Signed<4>, Signed<6>, Signed<12>>;
TYPED_TEST_SUITE(SignedPack, ExhaustiveWidths);

// Every number packs to its value modulo 2^n with the sign in bit n-1, and unpacks to itself.
template <std::size_t n>
constexpr bool everyNumberRoundTrips() {
  // Usable only for widths well below 64: at 64 the condition v <= max could not become false
  // before ++v overflowed.
  for (std::int64_t v = Signed<n>::min; v <= Signed<n>::max; ++v) {
    const BitVector<n> bits = pack(Signed<n>(v));
    // For n = 4, v = -3 gives -3 + 16 = 13, the pattern 1101 with its top bit set.
    const auto modulo = static_cast<std::uint64_t>(v < 0 ? v + (std::int64_t{1} << n) : v);
    if (bits != BitVector<n>::fromBits(modulo)) return false;
    if (index<n - 1>(bits) != Bit(v < 0)) return false;
    if (unpack<Signed<n>>(bits) != Signed<n>(v)) return false;
  }
  return true;
}

// Every bit pattern unpacks to a number; the same pattern with any one bit unknown to the undefined one.
template <std::size_t n>
constexpr bool everyPatternUnpacks() {
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << n); ++bits) {
    const auto s = unpack<Signed<n>>(BitVector<n>::fromBits(bits));
    // The inverse mapping: for n = 4, pattern 13 is at least 8 and gives 13 - 16 = -3, while 5
    // stays 5.
    const std::int64_t expected = bits >= (std::uint64_t{1} << (n - 1))
                                      ? static_cast<std::int64_t>(bits) - (std::int64_t{1} << n)
                                      : static_cast<std::int64_t>(bits);
    // isUndefined stands first so that the short circuit keeps value() from being called on an
    // undefined number.
    if (isUndefined(s) || s.value() != expected || s.bits() != bits) return false;
    // Over the whole outer loop, the bit marked unknown lies over a 0 in some patterns and a 1 in
    // others, so neither may let a number through.
    for (std::size_t k = 0; k < n; ++k)
      if (!isUndefined(unpack<Signed<n>>(BitVector<n>::fromBits(bits, Unknown{std::uint64_t{1} << k})))) return false;
  }
  return true;
}

TYPED_TEST(SignedPack, EveryNumberRoundTripsWithTheSignBitOnTop) {
  constexpr std::size_t n = TypeParam::width;
  // At n = 12 the left operand is already true, so the call is not evaluated here and the run-time
  // check below is the one that covers that width.
  static_assert(n > 6 || everyNumberRoundTrips<n>());  // 12 bits exceed clang's constant-evaluation budget
  EXPECT_TRUE(everyNumberRoundTrips<n>());
}

TYPED_TEST(SignedPack, EveryPatternUnpacksAndAnyUnknownBitMakesItUndefined) {
  constexpr std::size_t n = TypeParam::width;
  static_assert(n > 6 || everyPatternUnpacks<n>());  // 12 bits exceed the constant-evaluation budget
  EXPECT_TRUE(everyPatternUnpacks<n>());
}

TYPED_TEST(SignedPack, UndefinedPacksToUnknownBitsAndBack) {
  constexpr std::size_t n = TypeParam::width;
  EXPECT_EQ(pack(Signed<n>(undefinedValue)), undefined<n>());
  EXPECT_TRUE(isUndefined(unpack<Signed<n>>(undefined<n>())));
  EXPECT_TRUE(isUndefined(unpack<Signed<n>>(BitVector<n>(undefinedValue))));
}

// Width 64 is checked only at chosen values, since the helpers above would shift by the full word
// width and could not visit every pattern.
TEST(SignedPack, SixtyFourBitsAtTheEnds) {
  static_assert(pack(Signed<64>(INT64_MIN)) == BitVector<64>::fromBits(std::uint64_t{1} << 63));
  static_assert(pack(Signed<64>(-1)) == BitVector<64>::fromBits(~std::uint64_t{0}));
  static_assert(unpack<Signed<64>>(BitVector<64>::fromBits(std::uint64_t{1} << 63)) == Signed<64>(INT64_MIN));
  static_assert(unpack<Signed<64>>(BitVector<64>::fromBits((std::uint64_t{1} << 63) - 1)) == Signed<64>(INT64_MAX));
  static_assert(pack(Signed<1>(-1)) == BitVector<1>::fromBits(1));
  // Only the sign bit is unknown here, and that alone must make the number undefined.
  EXPECT_TRUE(isUndefined(unpack<Signed<64>>(BitVector<64>::fromBits(0, Unknown{std::uint64_t{1} << 63}))));
}

}  // namespace
