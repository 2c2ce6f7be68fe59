#include <Distributive.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace {

namespace dist = Distributive;
using dist::Deferred;

// Thrown by the computations under test; deliberately not a std::exception, so that it can only
// arrive unchanged.
struct Failure {
  std::string call;
};

// --- Deferred ------------------------------------------------------------------------------------

static_assert(!std::is_default_constructible_v<Deferred<int>>);
static_assert(std::same_as<decltype(dist::defer([] { return 1L; })), Deferred<long>>);

TEST(Deferred, ComputesOnTheFirstReadOnlyAndEveryCopySharesTheResult) {
  int runs = 0;
  Deferred<std::string> d([&] {
    ++runs;
    return std::string("value");
  });
  Deferred<std::string> before = d;
  EXPECT_EQ(runs, 0);

  const std::string& first = before.get();
  EXPECT_EQ(first, "value");
  EXPECT_EQ(runs, 1);

  Deferred<std::string> after = d;
  Deferred<std::string> moved = std::move(after);  // a move copies: `after` stays readable
  for (const Deferred<std::string>* reader : {&d, &before, &after, &moved}) EXPECT_EQ(&reader->get(), &first);
  EXPECT_EQ(&*d, &first);
  EXPECT_EQ(d->size(), 5U);
  EXPECT_EQ(runs, 1);
}

TEST(Deferred, AThrowingComputationStoresNothingAndTheNextReadRunsItAgain) {
  int runs = 0;
  Deferred<int> d([&] {
    if (++runs == 1) throw Failure{"first run"};
    return 7;
  });
  const Deferred<int> copy = d;
  try {
    (void)d.get();
    ADD_FAILURE() << "the first read should throw";
  } catch (const Failure& f) {
    EXPECT_EQ(f.call, "first run");
  }
  EXPECT_EQ(copy.get(), 7);
  EXPECT_EQ(d.get(), 7);
  EXPECT_EQ(runs, 2);
}

TEST(Deferred, TakesAMoveOnlyComputationAndDropsItOnceComputed) {
  auto input = std::make_shared<int>(5);
  const std::weak_ptr<int> watch = input;
  auto d =
      dist::defer([owned = std::make_unique<std::shared_ptr<int>>(std::move(input))] { return **owned * 2; });
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(d.get(), 10);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
