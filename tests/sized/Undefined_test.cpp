// SPDX-License-Identifier: MIT
// The lifting machinery, exercised through every lifted type of the facility, and Bool.
#include "Failure.hpp"

#include <sized/sized.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace sized;
using sized::testing::failureOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// For each lifted type: a defined value, a read of its content, what the failure says was read, and
// how the undefined value prints (a Bit prints as the unknown bit it is).
template <class T>
struct Lifting;

template <>
struct Lifting<Bit> {
  static Bit defined() { return high; }
  static auto read(const Bit& v) { return v.value(); }
  static constexpr const char* message = "reading the value of an undefined Bit";
  static constexpr const char* printed = "x";
};
template <>
struct Lifting<Bool> {
  static Bool defined() { return true; }
  static auto read(const Bool& v) { return static_cast<bool>(v); }
  static constexpr const char* message = "reading the truth value of an undefined Bool";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Signed<6>> {
  static Signed<6> defined() { return -32; }
  static auto read(const Signed<6>& v) { return v.bits(); }
  static constexpr const char* message = "reading the number of an undefined Signed<6>";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<BitVector<8>> {
  static BitVector<8> defined() { return BitVector<8>::fromBits(0xa5); }
  static auto read(const BitVector<8>& v) { return v.bit(3); }
  static constexpr const char* message = "reading the bits of an undefined BitVector<8>";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Pair<Signed<4>, Bool>> {
  static Pair<Signed<4>, Bool> defined() { return {Signed<4>{-8}, Bool{false}}; }
  static auto read(const Pair<Signed<4>, Bool>& v) { return v.get<1>(); }
  static constexpr const char* message = "reading an element of an undefined Tuple";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Either<Signed<32>, Signed<6>>> {
  static Either<Signed<32>, Signed<6>> defined() { return Right{Signed<6>{5}}; }
  static auto read(const Either<Signed<32>, Signed<6>>& v) { return v.isRight(); }
  static constexpr const char* message = "reading the alternative of an undefined Either";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Lifted<std::string>> {
  static Lifted<std::string> defined() { return std::string("a value too long for the small-string buffer"); }
  static auto read(const Lifted<std::string>& v) { return v.value(); }
  static constexpr const char* message = "reading the value of an undefined Lifted value";
  static constexpr const char* printed = "undefined";
};

template <class T>
class LiftedType : public ::testing::Test {};
using LiftedTypes = ::testing::Types<Bit, Bool, Signed<6>, BitVector<8>, Pair<Signed<4>, Bool>,
                                     Either<Signed<32>, Signed<6>>, Lifted<std::string>>;
TYPED_TEST_SUITE(LiftedType, LiftedTypes);

TYPED_TEST(LiftedType, UndefinedValueTravelsFreelyAndFailsOnlyWhenRead) {
  using T = TypeParam;
  using L = Lifting<T>;
  EXPECT_NO_THROW({
    T u = undefinedValue;
    T copy = u;
    T moved = std::move(copy);
    T assigned = L::defined();
    assigned = moved;
    EXPECT_TRUE(isUndefined(u) && isUndefined(moved) && isUndefined(assigned));
  });

  const T u = undefinedValue;
  try {
    (void)L::read(u);
    FAIL() << "reading an undefined value did not throw";
  } catch (const std::logic_error& e) {  // UndefinedValue is a logic_error
    EXPECT_NE(dynamic_cast<const UndefinedValue*>(&e), nullptr);
    EXPECT_THAT(e.what(), StartsWith(L::message));
  }

  const T d = L::defined();
  EXPECT_FALSE(isUndefined(d));
  EXPECT_NO_THROW((void)L::read(d));
}

TYPED_TEST(LiftedType, UndefinedEqualsOnlyUndefinedAndPrintsAsSuch) {
  using T = TypeParam;
  const T u = undefinedValue, d = Lifting<T>::defined();
  EXPECT_TRUE(u == T(undefinedValue));
  EXPECT_FALSE(u == d);
  EXPECT_FALSE(d == u);
  EXPECT_TRUE(d == Lifting<T>::defined());
  EXPECT_EQ(::testing::PrintToString(u), Lifting<T>::printed);
  EXPECT_NE(::testing::PrintToString(d), Lifting<T>::printed);
}

// Builds `v` through the type's builder from a value and a flag, handing it the content as the
// builder takes it.
template <class T>
T definedIfOf(const T& v, bool defined) {
  if constexpr (requires { T::definedIf(v, defined); })
    return T::definedIf(v, defined);
  else if constexpr (requires { v.bitsOrZero(); })
    return T::definedIf(v.bitsOrZero(), defined);
  else
    return T::definedIf(v.value(), defined);
}

TYPED_TEST(LiftedType, DefinedIfBuildsTheValueOrTheUndefinedOne) {
  using T = TypeParam;
  const T d = Lifting<T>::defined(), u = undefinedValue;
  EXPECT_TRUE(definedIfOf(d, true) == d);
  EXPECT_FALSE(isUndefined(definedIfOf(d, true)));
  const T built = definedIfOf(d, false);
  EXPECT_TRUE(built == u) << "the undefined value holds nothing of the value it was built from";
  EXPECT_THAT(failureOf([&] { return Lifting<T>::read(built); }), StartsWith(Lifting<T>::message));
  if constexpr (requires { T::definedIf(u, true); }) {
    EXPECT_TRUE(isUndefined(T::definedIf(u, true))) << "a defined flag leaves an undefined value undefined";
  }
}

// Every 4-bit pattern, defined and not, against the checked readers and a ternary on the flag.
constexpr bool signedBuilderAndReadersAgree() {
  constexpr std::int64_t fallbacks[] = {0, -1, 5, -8, INT64_MIN, INT64_MAX};
  for (std::uint64_t bits = 0; bits < 16; ++bits) {
    for (const bool defined : {false, true}) {
      const Signed<4> s = Signed<4>::definedIf(bits | 0xF0, defined);
      if (s != (defined ? Signed<4>::wrap(bits) : Signed<4>(undefinedValue))) return false;
      if (s.valueUnchecked() != (defined ? Signed<4>::wrap(bits).value() : 0)) return false;
      for (const std::int64_t f : fallbacks)
        if (s.valueOr(f) != (defined ? s.value() : f)) return false;
      const Bool b = Bool::definedIf((bits & 1) != 0, defined);
      if (b != (defined ? Bool((bits & 1) != 0) : Bool(undefinedValue))) return false;
      if (b.valueUnchecked() != (defined && (bits & 1) != 0)) return false;
      const Bit bit = Bit::definedIf((bits & 1) != 0, defined);
      if (bit != (defined ? Bit((bits & 1) != 0) : Bit(undefinedValue)) || bit.valueUnchecked() != b.valueUnchecked())
        return false;
    }
  }
  return true;
}
static_assert(signedBuilderAndReadersAgree());

TEST(Signed, BuilderAndReadersAgreeWithTheCheckedOnesOnEveryValue) { EXPECT_TRUE(signedBuilderAndReadersAgree()); }

// The unchecked readers of a product or an alternative: what the checked reader gives on a defined
// value, the default content on an undefined one, and never a throw.
TEST(UncheckedReaders, GiveTheCheckedValueOrTheDefault) {
  using P = Pair<Signed<4>, Bool>;
  constexpr P pair{Signed<4>{-3}, Bool{true}};
  static_assert(getUnchecked<0>(pair) == Signed<4>{-3} && getUnchecked<1>(pair) == Bool{true});
  static_assert(getUnchecked<0>(P(undefinedValue)) == Signed<4>{} && getUnchecked<1>(P(undefinedValue)) == Bool{});
  static_assert(noexcept(getUnchecked<0>(pair)) && !noexcept(get<0>(pair)));

  using E = Either<Signed<32>, Signed<6>>;
  const E left = Left{Signed<32>{-7}}, right = Right{Signed<6>{5}}, none = undefinedValue;
  for (const E* e : {&left, &right}) {
    EXPECT_EQ(e->indexUnchecked(), e->index());
    EXPECT_EQ(e->isLeftUnchecked(), e->isLeft());
    EXPECT_EQ(e->isRightUnchecked(), e->isRight());
  }
  EXPECT_EQ(left.leftUnchecked(), left.left());
  EXPECT_EQ(right.rightUnchecked(), right.right());
  EXPECT_EQ(none.indexUnchecked(), 0U);
  EXPECT_FALSE(none.isRightUnchecked());
  static_assert(noexcept(none.leftUnchecked())&& noexcept(none.rightUnchecked())&& noexcept(none.indexUnchecked()));
}

// --- Where an undefined value came from ---------------------------------------------------------------

constexpr UndefinedOrigin thirdFieldPart{"the third field", "element 1", "the packed word", 39, 34};
constexpr UndefinedOrigin firstField{"the first field", nullptr, "the packed word", 48, 48};
constexpr UndefinedOrigin partOnly{nullptr, "the Right value", nullptr, 5, 0};
constexpr UndefinedOrigin byCause{"the fourth field", nullptr, nullptr, -1, -1, "which its setter was given undefined"};

struct OriginCase {
  const UndefinedOrigin* origin;
  const char* message;
};

TEST(UndefinedOrigin, FailureNamesTheBitsTheValueCameFrom) {
  const OriginCase cases[] = {
      {&thirdFieldPart,
       "reading the number of an undefined Signed<6>: the third field, element 1, was decoded from bits 39..34 of the "
       "packed word, which held unknown bits"},
      {&firstField,
       "reading the number of an undefined Signed<6>: the first field was decoded from bit 48 of the packed word, "
       "which "
       "held unknown bits"},
      {&partOnly,
       "reading the number of an undefined Signed<6>: the Right value was decoded from bits 5..0, which held unknown "
       "bits"},
      {&byCause,
       "reading the number of an undefined Signed<6>: the fourth field, which its setter was given undefined"},
  };
  for (const auto& c : cases) {
    const Signed<6> s = undefinedFrom(*c.origin);
    EXPECT_EQ(&undefinedOrigin(s), c.origin);
    try {
      (void)s.value();
      ADD_FAILURE() << "no throw for " << c.message;
    } catch (const UndefinedValue& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(UndefinedOrigin, RelabelingChangesOnlyUndefinedValues) {
  const Signed<6> plain = undefinedValue;
  const Signed<6> relabeledUndefined = relabeled(plain, firstField);
  EXPECT_EQ(&undefinedOrigin(relabeledUndefined), &firstField);
  EXPECT_EQ(&undefinedOrigin(plain), &undefinedOrigin(Signed<6>(undefinedValue)));

  const Signed<6> seven = relabeled(Signed<6>{7}, firstField);
  EXPECT_EQ(seven.value(), 7);
  static_assert(relabeled(Signed<6>{7}, firstField) == Signed<6>{7});
}

constexpr UndefinedOrigin thirdBits{"the third field", "", "the packed word", 39, 34};

TEST(UndefinedOrigin, ADescriptionBuiltAtCompileTimeNamesItsBitsToo) {
  constexpr Signed<6> s = undefinedFromStatic<thirdBits>;
  static_assert(isUndefined(s));
  EXPECT_EQ(&undefinedOrigin(s), &thirdBits);
  EXPECT_EQ(failureOf([&] { return s.value(); }),
            "reading the number of an undefined Signed<6>: the third field was decoded from bits 39..34 of the packed "
            "word, which held unknown bits");
}

// Two different descriptions with one code make the code ambiguous: the failure then says less,
// never the other description. Codes are 16 bits, so a search over bit positions finds a pair.
TEST(UndefinedOrigin, ACodeSharedByTwoDescriptionsSaysLessNotSomethingWrong) {
  static std::vector<UndefinedOrigin> origins;  // stable addresses: reserved once, never grown after
  origins.reserve(70000);
  std::unordered_map<detail::OriginCode, std::size_t> seen;
  const UndefinedOrigin* first = nullptr;
  const UndefinedOrigin* second = nullptr;
  for (int hi = 0; hi < 70000 && first == nullptr; ++hi) {
    origins.push_back(UndefinedOrigin{"a collision test", "", "", hi, 0});
    const auto [it, added] = seen.try_emplace(detail::codeOf(origins.back()), origins.size() - 1);
    if (!added) {
      first = &origins[it->second];
      second = &origins.back();
    }
  }
  ASSERT_NE(first, nullptr);
  const Signed<6> a = undefinedFrom(*first);
  EXPECT_THAT(failureOf([&] { return a.value(); }), ::testing::HasSubstr("a collision test"))
      << "before the clash, the code names its one description";
  const Signed<6> b = undefinedFrom(*second);
  for (const Signed<6>* s : {&a, &b})
    EXPECT_EQ(failureOf([&] { return s->value(); }),
              "reading the number of an undefined Signed<6>: the value is undefined");
}

// A decoder's flag and number, without a branch, and the value a reader gets or falls back to.
TEST(Signed, DecodedAndValueOr) {
  static_assert(Signed<4>::decoded(0b1011, false, undefinedValue) == Signed<4>{-5});
  static_assert(isUndefined(Signed<4>::decoded(0b1011, true, undefinedValue)));
  static_assert(Signed<4>::decoded(0b1011, true, undefinedValue) == Signed<4>(undefinedValue));
  static_assert(Signed<12>{-7}.valueOr(99) == -7 && Signed<12>(undefinedValue).valueOr(99) == 99);
  static_assert(Signed<12>{-1}.bitsOrZero() == 0xFFF && Signed<12>(undefinedValue).bitsOrZero() == 0);
  static_assert(Bool::decoded(true, false, undefinedValue) == Bool{true});
  static_assert(Bool::decoded(true, true, undefinedValue) == Bool(undefinedValue));
  static_assert(Bool{true}.valueOr(false) && !Bool(undefinedValue).valueOr(false) &&
                Bool(undefinedValue).valueOr(true));
}

// A lifted value is a few bytes beside its content, so that records of small fields stay small.
static_assert(sizeof(Bool) == 4 && sizeof(Signed<4>) == 4 && sizeof(Signed<12>) == 6 && sizeof(Signed<32>) == 8);

TEST(UndefinedValue, PlainUndefinedValueSaysSo) {
  try {
    (void)Signed<6>(undefinedValue).value();
    FAIL();
  } catch (const UndefinedValue& e) {
    EXPECT_STREQ(e.what(), "reading the number of an undefined Signed<6>: the value is undefined");
  }
}

// --- Lifted<T> -----------------------------------------------------------------------------------------

struct Unprintable {
  int n = 0;
  bool operator==(const Unprintable&) const = default;
};

TEST(Lifted, HoldsAnyTypeAndHandsItBack) {
  Lifted<std::unique_ptr<int>> owner = std::make_unique<int>(42);
  const std::unique_ptr<int> taken = std::move(owner).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 42);

  Lifted<std::unique_ptr<int>> none = undefinedValue;
  EXPECT_THROW((void)std::move(none).value(), UndefinedValue);

  static_assert(Lifted<int>(3).value() == 3);
  static_assert(Lifted<int>(3) != Lifted<int>(4));
  static_assert(Lifted<int>(undefinedValue) == Lifted<int>(undefinedValue));
  static_assert(Lifted<int>(0) != Lifted<int>(undefinedValue));
}

TEST(Lifted, PrintsItsValueOrSaysDefined) {
  EXPECT_EQ(::testing::PrintToString(Lifted<int>(-7)), "-7");
  EXPECT_EQ(::testing::PrintToString(Lifted<Unprintable>(Unprintable{})), "defined");
  EXPECT_EQ(::testing::PrintToString(Lifted<Unprintable>(undefinedValue)), "undefined");
}

// --- Bool ----------------------------------------------------------------------------------------------

static_assert(!std::is_constructible_v<Bool, int>, "an integer is not a truth value");
static_assert(!std::is_convertible_v<Bool, bool>, "reading a Bool as bool is explicit");
static_assert(std::is_constructible_v<Bool, bool>);

TEST(Bool, HoldsATruthValue) {
  static_assert(Bool{}.value() == false);
  static_assert(Bool{true}.value() && !Bool{false}.value());
  static_assert(Bool{true} != Bool{false});
  EXPECT_EQ(::testing::PrintToString(Bool{true}), "true");
  EXPECT_EQ(::testing::PrintToString(Bool{false}), "false");
  EXPECT_THROW((void)(Bool(undefinedValue) ? 1 : 0), UndefinedValue);
}

}  // namespace
