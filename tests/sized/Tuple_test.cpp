// SPDX-License-Identifier: MIT
#include <sized/Bool.hpp>
#include <sized/Signed.hpp>
#include <sized/Tuple.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

using namespace sized;

using Pair44 = Pair<Signed<4>, Signed<4>>;

TEST(Tuple, ElementsAreLiftedOnTheirOwn) {
  constexpr Pair44 p{Signed<4>(undefinedValue), Signed<4>(5)};
  // A tuple with an undefined element is itself defined: the mark belongs to the element, and
  // reading the neighbour still works.
  static_assert(!isUndefined(p));
  static_assert(isUndefined(p.get<0>()) && get<1>(p).value() == 5);
  EXPECT_THROW((void)p.get<0>().value(), UndefinedValue);
  EXPECT_EQ(p.get<1>().value(), 5);
}

TEST(Tuple, ReadingAnElementOfAnUndefinedTupleThrows) {
  const Triple<Bool, Pair44, Signed<6>> t = undefinedValue;
  EXPECT_THROW((void)t.get<0>(), UndefinedValue);
  EXPECT_THROW((void)get<1>(t), UndefinedValue);
  EXPECT_THROW((void)t.get<2>(), UndefinedValue);
  // The binding sits in a lambda because the commas in [a, b, c] would otherwise split the
  // arguments of EXPECT_THROW.
  const auto bind = [&t] {
    const auto& [a, b, c] = t;
    return b;
  };
  EXPECT_THROW((void)bind(), UndefinedValue);
}

TEST(Tuple, StructuredBindingsReadTheElements) {
  const Pair44 p{Signed<4>(-3), Signed<4>(5)};
  auto [a, b] = p;
  EXPECT_EQ(a, Signed<4>(-3));
  EXPECT_EQ(b, Signed<4>(5));
  const auto& [c, d] = p;
  // Equal addresses show that binding by reference names the tuple's own element and not a copy.
  EXPECT_EQ(&c, &p.get<0>());
  EXPECT_EQ(d, Signed<4>(5));
  // auto&& extends the life of the temporary tuple to the end of the test, so e and f stay valid
  // below.
  auto&& [e, f] = Tuple{Bool(true), Signed<6>(-32)};
  EXPECT_TRUE(e.value());
  EXPECT_EQ(f.value(), -32);
  static_assert(std::is_same_v<decltype(Tuple{Bool(true), Signed<6>(1)}), Pair<Bool, Signed<6>>>);
}

TEST(Tuple, EqualityAndTextGoElementByElement) {
  static_assert(Pair44{Signed<4>(1), Signed<4>(2)} == Pair44{Signed<4>(1), Signed<4>(2)});
  static_assert(Pair44{Signed<4>(1), Signed<4>(2)} != Pair44{Signed<4>(2), Signed<4>(1)});
  // An undefined element differs even from 0, so a default number cannot pass for a missing one.
  static_assert(Pair44{Signed<4>(undefinedValue), Signed<4>(2)} != Pair44{Signed<4>(0), Signed<4>(2)});
  // A default-built pair is a defined tuple and so differs from an undefined one.
  static_assert(Pair44{} != Pair44(undefinedValue));
  EXPECT_EQ(::testing::PrintToString(Pair44{Signed<4>(undefinedValue), Signed<4>(-3)}), "(undefined, -3)");
  EXPECT_EQ(::testing::PrintToString(Triple<Bool, Signed<4>, Bool>{true, Signed<4>(7), undefinedValue}),
            "(true, 7, undefined)");
}

}  // namespace
