// SPDX-License-Identifier: MIT
// The lifting machinery, exercised through every lifted type of the facility, and Bool.
#include "Failure.hpp"

#include <sized/sized.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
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
  // The content has to differ from the undefined value both under == and in print, since the tests
  // below compare the two and expect a defined value to print as something other than `printed`.
  static Bit defined() { return high; }
  static auto read(const Bit& v) { return v.value(); }
  // The tests match this as a prefix: a failure message goes on after it with a colon and the
  // reason, which depends on where the undefined value came from.
  static constexpr const char* message = "reading the value of an undefined Bit";
  static constexpr const char* printed = "x";
};
template <>
struct Lifting<Bool> {
  static Bool defined() { return true; }
  // A Bool converts to bool only explicitly, hence the cast; the conversion itself is the checked
  // read and throws on an undefined value.
  static auto read(const Bool& v) { return static_cast<bool>(v); }
  static constexpr const char* message = "reading the truth value of an undefined Bool";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Signed<6>> {
  // The lowest number six signed bits can hold (the range is -32..31), so a lost sign bit would
  // change it.
  static Signed<6> defined() { return -32; }
  static auto read(const Signed<6>& v) { return v.bits(); }
  static constexpr const char* message = "reading the number of an undefined Signed<6>";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<BitVector<8>> {
  static BitVector<8> defined() { return BitVector<8>::fromBits(0xa5); }
  // Asking for one bit reads the vector as a whole, so the message speaks of its bits and not of
  // bit 3. In the defined value, 0xa5 is 1010'0101, whose bit 3 is 0.
  static auto read(const BitVector<8>& v) { return v.bit(3); }
  static constexpr const char* message = "reading the bits of an undefined BitVector<8>";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Pair<Signed<4>, Bool>> {
  static Pair<Signed<4>, Bool> defined() { return {Signed<4>{-8}, Bool{false}}; }
  // The message names Tuple and not Pair, and gives neither the element's index nor the element
  // types.
  static auto read(const Pair<Signed<4>, Bool>& v) { return v.get<1>(); }
  static constexpr const char* message = "reading an element of an undefined Tuple";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Either<Signed<32>, Signed<6>>> {
  // Right and not Left, because an undefined Either reports index 0, the Left one, through its
  // unchecked reader; a defined Right differs from that default in its index too.
  static Either<Signed<32>, Signed<6>> defined() { return Right{Signed<6>{5}}; }
  static auto read(const Either<Signed<32>, Signed<6>>& v) { return v.isRight(); }
  static constexpr const char* message = "reading the alternative of an undefined Either";
  static constexpr const char* printed = "undefined";
};
template <>
struct Lifting<Lifted<std::string>> {
  // Content with heap storage makes the copies, moves and assignments of the typed tests handle
  // real ownership, which the small number types cannot do.
  static Lifted<std::string> defined() { return std::string("a value too long for the small-string buffer"); }
  static auto read(const Lifted<std::string>& v) { return v.value(); }
  static constexpr const char* message = "reading the value of an undefined Lifted value";
  static constexpr const char* printed = "undefined";
};

template <class T>
class LiftedType : public ::testing::Test {};
using LiftedTypes = ::testing::Types<Bit, Bool, Signed<6>, BitVector<8>, Pair<Signed<4>, Bool>,
                                     Either<Signed<32>, Signed<6>>, Lifted<std::string>>;
// A type added to the list needs its own Lifting specialization: the primary template is declared
// without a body, so a missing one stops the build.
TYPED_TEST_SUITE(LiftedType, LiftedTypes);

TYPED_TEST(LiftedType, UndefinedValueTravelsFreelyAndFailsOnlyWhenRead) {
  using T = TypeParam;
  using L = Lifting<T>;
  // `assigned` starts out defined, so the assignment has to replace live content with the
  // undefined state; the other variables are undefined from the start.
  EXPECT_NO_THROW({
    T u = undefinedValue;
    T copy = u;
    T moved = std::move(copy);
    T assigned = L::defined();
    assigned = moved;
    EXPECT_TRUE(isUndefined(u) && isUndefined(moved) && isUndefined(assigned));
  });

  const T u = undefinedValue;
  // The handler catches the base class on purpose, which shows that code catching std::logic_error
  // sees these failures too; the dynamic_cast inside then checks the exact kind.
  try {
    (void)L::read(u);
    // FAIL records the failure and returns from the test, so it does not pass through the handler
    // below.
    FAIL() << "reading an undefined value did not throw";
  } catch (const std::logic_error& e) {  // UndefinedValue is a logic_error
    EXPECT_NE(dynamic_cast<const UndefinedValue*>(&e), nullptr);
    EXPECT_THAT(e.what(), StartsWith(L::message));
  }

  const T d = L::defined();
  // The counterpart to the throw above: the same reader on a defined value must succeed, or a
  // reader that always threw would pass.
  EXPECT_FALSE(isUndefined(d));
  EXPECT_NO_THROW((void)L::read(d));
}

TYPED_TEST(LiftedType, UndefinedEqualsOnlyUndefinedAndPrintsAsSuch) {
  using T = TypeParam;
  // Comparing is not reading: == gives a plain bool even when one or both sides are undefined, so
  // none of the comparisons below may throw.
  const T u = undefinedValue, d = Lifting<T>::defined();
  EXPECT_TRUE(u == T(undefinedValue));
  // Both orders are checked, since an operator that looked at the definedness of one side alone
  // could get one of them right.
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
  // The first form that compiles is used, and the discarded branches are not instantiated, so a
  // type needs just one of them. `v` must be defined even when `defined` is false: the last form
  // calls value(), which throws on an undefined value before the builder is reached.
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
  // The content is real and only the flag is clear, so a builder that stored the content anyway
  // would show up in the comparison with a plain undefined value.
  const T built = definedIfOf(d, false);
  EXPECT_TRUE(built == u) << "the undefined value holds nothing of the value it was built from";
  EXPECT_THAT(failureOf([&] { return Lifting<T>::read(built); }), StartsWith(Lifting<T>::message));
  // Only a builder that takes a whole lifted value can be handed an undefined one; for the other
  // types this part is left out at compile time.
  if constexpr (requires { T::definedIf(u, true); }) {
    EXPECT_TRUE(isUndefined(T::definedIf(u, true))) << "a defined flag leaves an undefined value undefined";
  }
}

// Every 4-bit pattern, defined and not, against the checked readers and a ternary on the flag.
constexpr bool signedBuilderAndReadersAgree() {
  // 0, -1, 5 and -8 fit in Signed<4>, whose range is -8..7; the two extremes do not. They must
  // come back unchanged, so a fallback is neither wrapped nor checked against the width.
  constexpr std::int64_t fallbacks[] = {0, -1, 5, -8, INT64_MIN, INT64_MAX};
  for (std::uint64_t bits = 0; bits < 16; ++bits) {
    for (const bool defined : {false, true}) {
      // The four bits above the field are set as noise that the builder must drop: for bits = 5 it
      // is handed 0xF5 and must give the same as wrap(5), the number 5.
      const Signed<4> s = Signed<4>::definedIf(bits | 0xF0, defined);
      if (s != (defined ? Signed<4>::wrap(bits) : Signed<4>(undefinedValue))) return false;
      // An undefined value reads as 0 here, whatever bits it was built from, so the unchecked
      // reader gives a predictable number and not leftovers.
      if (s.valueUnchecked() != (defined ? Signed<4>::wrap(bits).value() : 0)) return false;
      // The ternary evaluates s.value() only when `defined` is true, so the checked read cannot
      // throw in the undefined rounds.
      for (const std::int64_t f : fallbacks)
        if (s.valueOr(f) != (defined ? s.value() : f)) return false;
      const Bool b = Bool::definedIf((bits & 1) != 0, defined);
      if (b != (defined ? Bool((bits & 1) != 0) : Bool(undefinedValue))) return false;
      // The unchecked truth value is the bit and the flag together: bit 1 with a clear flag must
      // read false.
      if (b.valueUnchecked() != (defined && (bits & 1) != 0)) return false;
      const Bit bit = Bit::definedIf((bits & 1) != 0, defined);
      if (bit != (defined ? Bit((bits & 1) != 0) : Bit(undefinedValue)) || bit.valueUnchecked() != b.valueUnchecked())
        return false;
    }
  }
  return true;
}
// A throw or undefined behaviour during constant evaluation is a compile error, so this proves
// more than the returned bool: no step of the 32 combinations does either.
static_assert(signedBuilderAndReadersAgree());

// Runs the same function again as an ordinary test, since the static_assert covers it in constant
// evaluation only.
TEST(Signed, BuilderAndReadersAgreeWithTheCheckedOnesOnEveryValue) { EXPECT_TRUE(signedBuilderAndReadersAgree()); }

// The unchecked readers of a product or an alternative: what the checked reader gives on a defined
// value, the default content on an undefined one, and never a throw.
TEST(UncheckedReaders, GiveTheCheckedValueOrTheDefault) {
  using P = Pair<Signed<4>, Bool>;
  constexpr P pair{Signed<4>{-3}, Bool{true}};
  static_assert(getUnchecked<0>(pair) == Signed<4>{-3} && getUnchecked<1>(pair) == Bool{true});
  // Each element of an undefined pair reads as a default-constructed, hence defined, element: the
  // undefined state of the pair is not passed on by this reader.
  static_assert(getUnchecked<0>(P(undefinedValue)) == Signed<4>{} && getUnchecked<1>(P(undefinedValue)) == Bool{});
  // The second half pins the difference down: get may throw on an undefined pair, so it must not
  // promise otherwise.
  static_assert(noexcept(getUnchecked<0>(pair)) && !noexcept(get<0>(pair)));

  using E = Either<Signed<32>, Signed<6>>;
  const E left = Left{Signed<32>{-7}}, right = Right{Signed<6>{5}}, none = undefinedValue;
  // `none` stays out of this loop because the checked readers on the right-hand side would throw
  // for it.
  for (const E* e : {&left, &right}) {
    EXPECT_EQ(e->indexUnchecked(), e->index());
    EXPECT_EQ(e->isLeftUnchecked(), e->isLeft());
    EXPECT_EQ(e->isRightUnchecked(), e->isRight());
  }
  EXPECT_EQ(left.leftUnchecked(), left.left());
  EXPECT_EQ(right.rightUnchecked(), right.right());
  // Index 0 is also the index of Left, so an undefined Either and a Left look alike to the
  // unchecked readers; a caller who must tell them apart has to ask isUndefined.
  EXPECT_EQ(none.indexUnchecked(), 0U);
  EXPECT_FALSE(none.isRightUnchecked());
  // The operand of noexcept is not evaluated, which is why `none` may stand here although it is
  // not a constant.
  static_assert(noexcept(none.leftUnchecked())&& noexcept(none.rightUnchecked())&& noexcept(none.indexUnchecked()));
}

// --- Where an undefined value came from ---------------------------------------------------------------

constexpr UndefinedOrigin thirdFieldPart{"the third field", "element 1", "the packed word", 39, 34};
// Equal ends describe a single bit, so the message says "bit 48" and not "bits 48..48". The null
// part is left out of the sentence, just as an empty one is elsewhere in these tests.
constexpr UndefinedOrigin firstField{"the first field", nullptr, "the packed word", 48, 48};
// Without a field the part becomes the subject of the sentence, and without a place the "of ..."
// after the bits is dropped.
constexpr UndefinedOrigin partOnly{nullptr, "the Right value", nullptr, 5, 0};
// With -1 for both ends there are no bits to name; the cause follows the field and takes the place
// of the whole "was decoded from" clause.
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
    // Compared by content, not by address: undefinedFrom takes descriptions made at run time, so
    // the one found again may be a copy.
    EXPECT_TRUE(undefinedOrigin(s) == *c.origin);
    try {
      (void)s.value();
      // ADD_FAILURE and not FAIL, so that the remaining cases still run.
      ADD_FAILURE() << "no throw for " << c.message;
    } catch (const UndefinedValue& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(UndefinedOrigin, RelabelingChangesOnlyUndefinedValues) {
  const Signed<6> plain = undefinedValue;
  const Signed<6> relabeledUndefined = relabeled(plain, firstField);
  EXPECT_TRUE(undefinedOrigin(relabeledUndefined) == firstField);
  // Values of no particular origin share one description object. Later tests rely on this and
  // compare addresses with it to tell whether a value has an origin.
  EXPECT_EQ(&undefinedOrigin(plain), &undefinedOrigin(Signed<6>(undefinedValue)));

  const Signed<6> seven = relabeled(Signed<6>{7}, firstField);
  EXPECT_EQ(seven.value(), 7);
  static_assert(relabeled(Signed<6>{7}, firstField) == Signed<6>{7});
}

// Declared at namespace scope because it is used as a template argument and referred to
// afterwards, which takes an object with static storage.
constexpr UndefinedOrigin thirdBits{"the third field", "", "the packed word", 39, 34};

TEST(UndefinedOrigin, ADescriptionBuiltAtCompileTimeNamesItsBitsToo) {
  constexpr Signed<6> s = undefinedFromStatic<thirdBits>;
  static_assert(isUndefined(s));
  // The address itself must match: a fixed description is referred to where it stands and is not
  // copied, unlike one registered at run time.
  EXPECT_EQ(&undefinedOrigin(s), &thirdBits);
  EXPECT_EQ(failureOf([&] { return s.value(); }),
            "reading the number of an undefined Signed<6>: the third field was decoded from bits 39..34 of the packed "
            "word, which held unknown bits");
}

// Two different fixed descriptions with one code are a collision: the failures of both then say
// less, never the other description. Codes are 16 bits, so a search over bit positions finds a
// collision; it runs at compile time, since a fixed description is a constant.
constexpr std::array<int, 2> collidingPositions() {
  // Indexed by code, with 0 for a code not met yet; that is why positions are stored plus one,
  // position 0 as 1. A code at or above firstRuntimeCode would make at() throw, which stops the
  // build.
  std::array<int, detail::firstRuntimeCode> firstWith{};  // 1 + the first position with each code
  // The loop needs no bound: there are at most firstRuntimeCode different codes, so a repeat turns
  // up by the time `hi` reaches that number.
  for (int hi = 0;; ++hi) {
    int& first = firstWith.at(detail::codeOf(UndefinedOrigin{"a collision test", "", "", hi, 0}));
    if (first != 0) return {first - 1, hi};
    first = hi + 1;
  }
}
constexpr std::array<int, 2> collision = collidingPositions();
constexpr UndefinedOrigin collisionFirst{"a collision test", "", "", collision[0], 0};
constexpr UndefinedOrigin collisionSecond{"a collision test", "", "", collision[1], 0};
// The two constants must repeat the text and the low end used in the search, as the code depends
// on them; if they drift apart, this fails instead of the test below losing its point.
static_assert(detail::codeOf(collisionFirst) == detail::codeOf(collisionSecond));

TEST(UndefinedOrigin, ACollisionSaysLessNotSomethingWrong) {
  // Using both descriptions in one program is what makes the collision; with either one alone its
  // message would be exact.
  const Signed<6> a = undefinedFromStatic<collisionFirst>, b = undefinedFromStatic<collisionSecond>;
  for (const Signed<6>* s : {&a, &b})
    EXPECT_EQ(failureOf([&] { return s->value(); }),
              "reading the number of an undefined Signed<6>: the value is undefined");
}

// Two objects that say the same are one description, no collision: fixed ones keep the code
// exact, and descriptions made at run time share one copy.
constexpr UndefinedOrigin thirdBitsTwin{"the third field", "", "the packed word", 39, 34};

TEST(UndefinedOrigin, TwoObjectsThatSayTheSameAreNoCollision) {
  const Signed<6> a = undefinedFromStatic<thirdBits>, b = undefinedFromStatic<thirdBitsTwin>;
  for (const Signed<6>* s : {&a, &b})
    EXPECT_THAT(failureOf([&] { return s->value(); }), HasSubstr("the third field was decoded from bits 39..34"));

  // The copy is a second object at another address whose pointers lead to the same texts, so
  // sharing cannot rest on the address of the description.
  const auto made = std::make_unique<UndefinedOrigin>(thirdFieldPart);
  const Signed<6> c = undefinedFrom(thirdFieldPart), d = undefinedFrom(*made);
  EXPECT_EQ(&undefinedOrigin(c), &undefinedOrigin(d));
  EXPECT_TRUE(undefinedOrigin(d) == thirdFieldPart);
}

// A description made at run time, its texts on the heap: the values built from it outlive it.
struct Configured {
  // The strings own the texts, while `origin` only points into them, so its pointers are good for
  // as long as this object lives and its strings stay unchanged.
  std::string field, where;
  UndefinedOrigin origin;
};
// Returned through a unique_ptr so that the object stays where it is: moving the strings
// themselves could leave the pointers in `origin` dangling, as a short text lives inside its
// string.
std::unique_ptr<Configured> configured(int i) {
  auto c = std::make_unique<Configured>();
  c->field = "the register " + std::to_string(i) + " of the configured block";
  c->where = "the configured bus word";
  // Set last, since assigning to a string after its c_str() was taken could invalidate the
  // pointer. The bits run from 8 + i down to i, so i = 1 gives 9..1.
  c->origin = {c->field.c_str(), "", c->where.c_str(), 8 + i, i, ""};
  return c;
}
// Spells out the message for configured(i) and must be kept in step with it: for i = 2 it names
// register 2 and bits 10..2.
std::string configuredFailure(int i) {
  return "reading the number of an undefined Signed<6>: the register " + std::to_string(i) +
         " of the configured block was decoded from bits " + std::to_string(8 + i) + ".." + std::to_string(i) +
         " of the configured bus word, which held unknown bits";
}

TEST(UndefinedOrigin, ADescriptionMadeAtRunTimeMayGoBeforeItsValues) {
  std::vector<Signed<6>> values;
  values.reserve(4);
  // The temporary from configured(i) dies at the end of the statement, so by the time the values
  // are read below, the texts they were described with are gone.
  for (int i = 0; i < 3; ++i) values.emplace_back(undefinedFrom(configured(i)->origin));  // freed at once
  // Equal in content to an earlier description, yet a new object whose memory may be reused, so a
  // lookup by address could give the wrong text here.
  values.emplace_back(undefinedFrom(configured(1)->origin));                              // made and freed again
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(failureOf([&] { return values.at(static_cast<std::size_t>(i)).value(); }), configuredFailure(i));
  EXPECT_EQ(failureOf([&] { return values.back().value(); }), configuredFailure(1));

  // The registry keeps what it needs of a long text: its first 128 bytes.
  const std::string huge(1 << 20, 'f');
  // The text is 2^20 bytes long; the message must hold 128 of them and then "...", which marks the
  // cut.
  const Signed<6> cut = undefinedFrom(UndefinedOrigin{huge.c_str(), "", "", 3, 0, ""});
  EXPECT_EQ(failureOf([&] { return cut.value(); }),
            "reading the number of an undefined Signed<6>: " + std::string(128, 'f') +
                "... was decoded from bits 3..0, which held unknown bits");
}

// The library's own descriptions are fixed; a user's description made at run time never takes
// their codes, not even one whose fixed code would be theirs.
TEST(UndefinedOrigin, TheLibrarysOwnDescriptionsStayExactWhateverIsRegistered) {
  // Kept as a function so that the same read can be repeated after the rival is registered; each
  // call decodes a fresh undefined value.
  const auto decoded = [] { return unpack<Signed<6>>(undefined<6>()).value(); };
  const std::string exact =
      "reading the number of an undefined Signed<6>: it was decoded from bits 5..0, which held unknown bits";
  ASSERT_EQ(failureOf(decoded), exact);

  constexpr detail::OriginCode libraryCode = detail::RegisteredOrigin<originAt<NoSite, 5, 0>>::code;
  std::optional<UndefinedOrigin> rival;
  // The search looks for a user's description whose fixed code equals the library's. It covers
  // 2^20 positions against at most 2^16 codes, so a match is to be expected about 16 times over if
  // the codes spread evenly.
  for (int hi = 0; hi < 1 << 20 && !rival; ++hi)
    if (const UndefinedOrigin o{"a user's field", "", "", hi, 0}; detail::codeOf(o) == libraryCode) rival = o;
  // Stops the test if the search came up empty, since the next step reads the optional.
  ASSERT_TRUE(rival.has_value());
  const Signed<6> user = undefinedFrom(*rival);
  EXPECT_EQ(failureOf(decoded), exact);
  EXPECT_THAT(failureOf([&] { return user.value(); }), HasSubstr("a user's field was decoded"));
}

// Codes are few: once every code for descriptions made at run time is taken, a new one gives a value
// of no particular origin, while the descriptions registered before stay exact. In a child process,
// since it uses up the codes for good.
TEST(UndefinedOriginDeathTest, OnceEveryCodeIsTakenANewDescriptionSaysLessAndTheOthersStayExact) {
  const auto run = [] {
    std::string problems;
    std::vector<Signed<6>> values;
    // Room for one value more than there are codes, matching the loop below, which runs up to and
    // including runtimeCodes.
    values.reserve(detail::runtimeCodes + 1);
    int taken = 0;  // the descriptions that got a code of their own
    for (int i = 0; i <= static_cast<int>(detail::runtimeCodes); ++i) {
      values.emplace_back(undefinedFrom(configured(i)->origin));
      // A description that got no code falls back to the shared object of no particular origin, so
      // a different address means that this one was registered.
      if (&undefinedOrigin(values.back()) != &undefinedOrigin(Signed<6>(undefinedValue))) ++taken;
    }
    if (taken == 0) problems += "no description got a code; ";
    // One more description is tried than there are codes, so at least the last must go without; if
    // all of them got one, the limit was not kept.
    if (taken == static_cast<int>(values.size())) problems += "more descriptions than codes got one; ";
    // A sample, every 997th, keeps the check short. It counts on the first `taken` values being
    // the ones with codes, which holds when codes are not given back: after the first refusal the
    // later new ones are refused too.
    for (int i = 0; i < taken; i += 997)
      if (failureOf([&] { return values.at(static_cast<std::size_t>(i)).value(); }) != configuredFailure(i))
        problems += "description " + std::to_string(i) + " is no longer exact; ";
    // With no code left, an equal description must still find its earlier entry and so needs no
    // new code.
    const Signed<6> again = undefinedFrom(configured(0)->origin);
    if (failureOf([&] { return again.value(); }) != configuredFailure(0))
      problems += "an equal description lost its code; ";
    // Its index, values.size(), is one past the last used in the loop, so this description has not
    // been seen before.
    const Signed<6> late = undefinedFrom(configured(static_cast<int>(values.size()))->origin);
    if (failureOf([&] { return late.value(); }) !=
        "reading the number of an undefined Signed<6>: the value is undefined")
      problems += "a description past the last code names something; ";
    // The child can report only through its output and exit status; the parent matches the output
    // against an empty text, so a failed run shows these problems.
    std::cerr << problems;
    std::exit(problems.empty() ? 0 : 1);
  };
  // googletest runs suites whose names end in DeathTest before the others, so the name matters:
  // the child then starts before the other suites have registered descriptions.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^$");
}

// A defined value has no origin, however it was made: the code that the decoders and relabeling
// were handed along with a clear flag is never read.
TEST(UndefinedOrigin, ADefinedValueHasNone) {
  constexpr UndefinedValueTag tag = undefinedFromStatic<thirdBits>;
  const Signed<6> decodedNumber = Signed<6>::decoded(5, false, tag), relabeledNumber = relabeledWith(Signed<6>{5}, tag);
  const Bool decodedTruth = Bool::decoded(true, false, tag), relabeledTruth = relabeled(Bool{false}, thirdFieldPart);
  const Signed<6> unpackedNumber = unpackAt<Signed<6>, NoSite>(BitVector<6>::fromBits(5));
  const Bool unpackedTruth = unpackAt<Bool, NoSite>(BitVector<1>::fromBits(1));
  const Pair<Signed<4>, Bool> unpackedPair = unpack<Pair<Signed<4>, Bool>>(BitVector<5>::fromBits(0b10101));
  // The 33 bits are one for the alternative and 32 for the wider content. Bit 32 set chooses
  // Right, which is what lets right() be called below without a throw; the low bits hold its
  // number, 5.
  const Either<Signed<32>, Signed<6>> unpackedEither =
      unpack<Either<Signed<32>, Signed<6>>>(BitVector<33>::fromBits(std::uint64_t{1} << 32 | 5));
  const UndefinedOrigin& none = undefinedOrigin(Signed<6>(undefinedValue));
  // Pointers to the common base let values of different types share one list. Taking the address
  // of get<0>() and right() works because both return references into the unpacked object, so the
  // nested values are checked in place.
  for (const Definedness* v : std::initializer_list<const Definedness*>{
           &decodedNumber, &relabeledNumber, &decodedTruth, &relabeledTruth, &unpackedNumber, &unpackedTruth,
           &unpackedPair, &unpackedPair.get<0>(), &unpackedEither, &unpackedEither.right()}) {
    EXPECT_FALSE(isUndefined(*v));
    EXPECT_EQ(&undefinedOrigin(*v), &none);
  }
}

// A decoder's flag and number, without a branch, and the value a reader gets or falls back to.
TEST(Signed, DecodedAndValueOr) {
  // As four signed bits, 1011 is 11 - 16 = -5; with the flag set, as in the next checks, the same
  // bits must leave no trace.
  static_assert(Signed<4>::decoded(0b1011, false, undefinedValue) == Signed<4>{-5});
  static_assert(isUndefined(Signed<4>::decoded(0b1011, true, undefinedValue)));
  static_assert(Signed<4>::decoded(0b1011, true, undefinedValue) == Signed<4>(undefinedValue));
  static_assert(Signed<12>{-7}.valueOr(99) == -7 && Signed<12>(undefinedValue).valueOr(99) == 99);
  // -1 in twelve bits is all ones, 0xFFF. The undefined value gives 0, the same as a defined zero
  // would, so the result alone does not show which it was.
  static_assert(Signed<12>{-1}.bitsOrZero() == 0xFFF && Signed<12>(undefinedValue).bitsOrZero() == 0);
  static_assert(Bool::decoded(true, false, undefinedValue) == Bool{true});
  static_assert(Bool::decoded(true, true, undefinedValue) == Bool(undefinedValue));
  static_assert(Bool{true}.valueOr(false) && !Bool(undefinedValue).valueOr(false) &&
                Bool(undefinedValue).valueOr(true));
  // Every truth value with either fallback: only the undefined one gives the fallback.
  struct ValueOrCase {
    // A plain aggregate, so the first member can be given as true, false or undefinedValue through
    // Bool's implicit conversions.
    Bool b;
    bool fallback = false, expected = false;
  };
  constexpr std::array<ValueOrCase, 6> valueOrCases{{{false, false, false},
                                                     {false, true, false},
                                                     {true, false, true},
                                                     {true, true, true},
                                                     {undefinedValue, false, false},
                                                     {undefinedValue, true, true}}};
  for (const ValueOrCase& c : valueOrCases)
    EXPECT_EQ(c.b.valueOr(c.fallback), c.expected) << c.b << " or " << c.fallback;
}

// A lifted value is a few bytes beside its content, so that records of small fields stay small.
static_assert(sizeof(Bool) == 4 && sizeof(Signed<4>) == 4 && sizeof(Signed<12>) == 6 && sizeof(Signed<32>) == 8);

TEST(UndefinedValue, PlainUndefinedValueSaysSo) {
  try {
    (void)Signed<6>(undefinedValue).value();
    FAIL();
  } catch (const UndefinedValue& e) {
    // Compares the whole message, unlike the typed tests: with no origin known, the reason after
    // the colon is just that the value is undefined.
    EXPECT_STREQ(e.what(), "reading the number of an undefined Signed<6>: the value is undefined");
  }
}

// --- Lifted<T> -----------------------------------------------------------------------------------------

struct Unprintable {
  // Has equality but no stream output, which is what the printing test needs to reach the fallback
  // text.
  int n = 0;
  bool operator==(const Unprintable&) const = default;
};

TEST(Lifted, HoldsAnyTypeAndHandsItBack) {
  Lifted<std::unique_ptr<int>> owner = std::make_unique<int>(42);
  // Reading from an rvalue hands the content over by move; a unique_ptr cannot be copied, so a
  // reader that copied would not compile here.
  const std::unique_ptr<int> taken = std::move(owner).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 42);

  Lifted<std::unique_ptr<int>> none = undefinedValue;
  // The check comes with the moving reader too: an undefined value throws and does not hand over
  // an empty pointer.
  EXPECT_THROW((void)std::move(none).value(), UndefinedValue);

  static_assert(Lifted<int>(3).value() == 3);
  static_assert(Lifted<int>(3) != Lifted<int>(4));
  static_assert(Lifted<int>(undefinedValue) == Lifted<int>(undefinedValue));
  // An undefined value differs from one holding the default content, so equality has to look at
  // definedness as well as content.
  static_assert(Lifted<int>(0) != Lifted<int>(undefinedValue));
}

TEST(Lifted, PrintsItsValueOrSaysDefined) {
  EXPECT_EQ(::testing::PrintToString(Lifted<int>(-7)), "-7");
  // A type that cannot be streamed prints only its state, so a failing comparison of such values
  // says "defined" and not what they hold.
  EXPECT_EQ(::testing::PrintToString(Lifted<Unprintable>(Unprintable{})), "defined");
  EXPECT_EQ(::testing::PrintToString(Lifted<Unprintable>(undefinedValue)), "undefined");
}

// --- Bool ----------------------------------------------------------------------------------------------

static_assert(!std::is_constructible_v<Bool, int>, "an integer is not a truth value");
// is_convertible looks at implicit conversions alone; static_cast<bool> and a condition still
// work, and both check for an undefined value.
static_assert(!std::is_convertible_v<Bool, bool>, "reading a Bool as bool is explicit");
// Keeps the first assertion meaningful: it would also hold if a Bool could not be constructed from
// anything.
static_assert(std::is_constructible_v<Bool, bool>);

TEST(Bool, HoldsATruthValue) {
  static_assert(Bool{}.value() == false);
  static_assert(Bool{true}.value() && !Bool{false}.value());
  static_assert(Bool{true} != Bool{false});
  EXPECT_EQ(::testing::PrintToString(Bool{true}), "true");
  EXPECT_EQ(::testing::PrintToString(Bool{false}), "false");
  // The condition of ?: applies the explicit conversion to bool, so a branch on an undefined Bool
  // throws before either side is chosen.
  EXPECT_THROW((void)(Bool(undefinedValue) ? 1 : 0), UndefinedValue);
}

}  // namespace
