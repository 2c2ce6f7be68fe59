// SPDX-License-Identifier: MIT
#include <sized/BitVector.hpp>
#include <sized/Either.hpp>
#include <sized/Signed.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

using namespace sized;

using E = Either<Signed<32>, Signed<6>>;

// Checks a value that holds one of two alternatives: how it is built from Left, Right or choose,
// how it is read, compared and printed. Two kinds of failure are kept apart throughout: asking for
// the alternative that is not held is a logic error, while reading an undefined value throws
// UndefinedValue. The held value can be undefined while the choice of alternative is known.
TEST(Either, KnowsItsAlternative) {
  constexpr E l = Left{Signed<32>(-70000)};
  constexpr E r = Right{Signed<6>(-1)};
  static_assert(l.isLeft() && !l.isRight() && l.index() == 0 && l.left().value() == -70000);
  static_assert(r.isRight() && !r.isLeft() && r.index() == 1 && r.right().value() == -1);
  EXPECT_THROW((void)l.right(), std::logic_error);
  EXPECT_THROW((void)r.left(), std::logic_error);
  // EXPECT_THROW also accepts types derived from the one it names, so the narrower UndefinedValue
  // is caught first here to rule it out.
  try {
    (void)l.right();
  } catch (const UndefinedValue&) {
    ADD_FAILURE() << "asking a Left for its Right value is a misuse, not an undefined read";
  } catch (const std::logic_error&) {
  }
}

// A bare integer that both a vector and a number take is no ambiguity: Left and Right name the
// alternative.
TEST(Either, AnIntegerGoesToTheAlternativeNamed) {
  using VS = Either<BitVector<8>, Signed<8>>;
  constexpr VS l = Left{5};
  constexpr VS r = Right{-1};
  static_assert(l.left() == BitVector<8>::fromBits(5) && r.right() == Signed<8>(-1));
  // 200 is beyond the 127 that Signed<8> can hold, but Right sends it to the vector.
  static_assert(Either<Signed<8>, BitVector<8>>(Right{200}).right() == BitVector<8>::fromBits(200));
  static_assert(!std::is_constructible_v<VS, int>);
}

// choose holds the value of the alternative it is told, whatever the other, and is defined.
TEST(Either, ChooseHoldsTheValueOfTheChosenAlternative) {
  static_assert(E::choose(false, Signed<32>(-70000), Signed<6>(-1)) == E(Left{Signed<32>(-70000)}));
  static_assert(E::choose(true, Signed<32>(-70000), Signed<6>(-1)) == E(Right{Signed<6>(-1)}));
  // The operand not chosen may be undefined without spoiling the result.
  const E r = E::choose(true, Signed<32>::definedIf(5, false), Signed<6>(3));
  EXPECT_FALSE(isUndefined(r));
  EXPECT_EQ(r.right(), Signed<6>(3));
  const E l = E::choose(false, Signed<32>(undefinedValue), Signed<6>(3));
  EXPECT_TRUE(l.isLeft());
  EXPECT_TRUE(isUndefined(l.left()));
}

TEST(Either, HeldValueIsLiftedOnItsOwn) {
  const E e = Left{Signed<32>(undefinedValue)};
  EXPECT_FALSE(isUndefined(e));
  EXPECT_TRUE(e.isLeft());
  EXPECT_TRUE(isUndefined(e.left()));
  EXPECT_THROW((void)e.left().value(), UndefinedValue);

  const E u = undefinedValue;
  // With the whole undefined, even which alternative it holds can't be read.
  EXPECT_THROW((void)u.isLeft(), UndefinedValue);
  EXPECT_THROW((void)u.left(), UndefinedValue);
  EXPECT_THROW((void)u.right(), UndefinedValue);
}

TEST(Either, EqualityAndTextNameTheAlternative) {
  using Same = Either<Signed<6>, Signed<6>>;
  // Both alternatives have the same type and value, so only the side tells them apart.
  static_assert(Same(Left{Signed<6>(1)}) != Same(Right{Signed<6>(1)}));
  static_assert(Same(Right{Signed<6>(1)}) == Same(Right{Signed<6>(1)}));
  static_assert(Same(Right{Signed<6>(1)}) != Same(Right{Signed<6>(2)}));
  static_assert(Same(Left{Signed<6>(0)}) != Same(undefinedValue));
  EXPECT_EQ(::testing::PrintToString(E(Left{Signed<32>(5)})), "Left(5)");
  EXPECT_EQ(::testing::PrintToString(E(Right{Signed<6>(-1)})), "Right(-1)");
  EXPECT_EQ(::testing::PrintToString(E(Right{Signed<6>(undefinedValue)})), "Right(undefined)");
}

}  // namespace
