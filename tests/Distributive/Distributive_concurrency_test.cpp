// SPDX-License-Identifier: MIT
// Deferred values read by many threads at once. Built also under ThreadSanitizer (preset `tsan`), which
// runs only the tests labelled `concurrency`.

#include <Distributive/Distributive.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace dist = Distributive;
using dist::Deferred;

// Races sixteen threads against shared Deferred values to check that a first read computes once,
// that a throwing computation is run again for another reader, and that dropping the last handles
// releases what was stored. Each test passes its body to raceAll, which releases the threads
// together and joins them before returning, so the expectations that follow read settled counters.
// The computations sleep briefly, so that the other readers arrive while one is still running.
constexpr int threadCount = 16;

// Starts `threadCount` threads that all call `body(i)` at the same moment, and joins them.
template <class Body>
void raceAll(Body body) {
  std::latch start(threadCount);
  // Declared after the latch so that it is destroyed first: the jthreads join there, while the
  // latch and body they refer to still exist.
  std::vector<std::jthread> threads;
  threads.reserve(threadCount);
  for (int i = 0; i < threadCount; ++i) {
    // The index is captured by value because the loop goes on changing it; body is one object
    // shared by all the threads.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      body(i);
    });
  }
}

// Long enough that every thread arrives while the first computation is still running.
void linger() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

TEST(DeferredConcurrency, SimultaneousFirstReadsComputeOnceAndAllSeeTheOneResult) {
  std::atomic<int> runs{0};
  const Deferred<std::string> d([&] {
    runs.fetch_add(1);
    linger();
    return std::string("computed once");
  });
  // Each thread writes only its own slot, so the array needs no lock.
  std::array<const std::string*, threadCount> seen{};
  raceAll([&, copy = d](int i) { seen.at(static_cast<std::size_t>(i)) = &copy.get(); });

  EXPECT_EQ(runs.load(), 1);
  for (const std::string* s : seen) EXPECT_EQ(s, &d.get());
  EXPECT_EQ(d.get(), "computed once");
}

TEST(DeferredConcurrency, AComputationThatThrowsOnceFailsOneReaderAndTheRestGetTheRetriedResult) {
  struct Failure {};
  std::atomic<int> runs{0};
  const Deferred<int> d([&] {
    linger();
    // fetch_add returns the earlier count, so only the run that sees 0 throws; the second run
    // returns 42 for the fifteen remaining readers.
    if (runs.fetch_add(1) == 0) throw Failure{};
    return 42;
  });
  std::atomic<int> failures{0};
  std::atomic<int> successes{0};
  raceAll([&](int) {
    try {
      if (d.get() == 42) successes.fetch_add(1);
    } catch (const Failure&) {
      failures.fetch_add(1);
    }
  });

  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(failures.load(), 1);
  EXPECT_EQ(successes.load(), threadCount - 1);
}

// A one-slot container kind whose map counts its calls per projection result type.
template <class T>
struct Slot {
  T value;
};

struct SlotMap {
  std::atomic<int>* maps;

  template <class Fn, class A>
  Slot<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Slot<A>& xs) const {
    maps->fetch_add(1);
    linger();
    return {fn(xs.value)};
  }
};

// distribute accepts only an Applicable, so apply has to exist although these tests count calls to
// map alone.
struct SlotApp : SlotMap {
  using Mappable = SlotMap;

  template <class Fn, class A>
  Slot<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Slot<Fn>>& fs, const Slot<A>& xs) const {
    return {fs.get().value(xs.value)};
  }
};

TEST(DeferredConcurrency, ThreadsReadingTheElementsOfOneDistributeCallMapEachElementOnce) {
  using Five = std::tuple<int, std::string, double, char, long>;
  std::atomic<int> maps{0};
  const auto d = dist::distribute(dist::kind<Slot>, SlotApp{{&maps}}, Slot<Five>{{1, "two", 3.0, '4', 5L}});
  std::atomic<int> agreeing{0};
  raceAll([&](int i) {
    const bool ok = [&] {
      // Sixteen threads over five elements give element 0 four readers (0, 5, 10, 15) and the
      // others three, so each element's first read is contended.
      switch (i % 5) {
        case 0:
          return std::get<0>(d).get().value == 1;
        case 1:
          return std::get<1>(d).get().value == "two";
        case 2:
          return std::get<2>(d).get().value == 3.0;
        case 3:
          return std::get<3>(d).get().value == '4';
        default:
          return std::get<4>(d).get().value == 5L;
      }
    }();
    if (ok) agreeing.fetch_add(1);
  });

  EXPECT_EQ(maps.load(), 5);
  EXPECT_EQ(agreeing.load(), threadCount);
}

TEST(DeferredConcurrency, ThreadsDroppingTheLastResultsOfOneCallAtOnceFreeWhatItStoredOnce) {
  using Pair = std::tuple<std::shared_ptr<int>, int>;
  std::atomic<int> maps{0};
  auto token = std::make_shared<int>(7);
  // A weak pointer adds no owner, so it expires only when the stored input and the computed
  // element 0 have both released the integer.
  const std::weak_ptr<int> watch = token;
  std::vector<std::optional<std::tuple<Deferred<Slot<std::shared_ptr<int>>>, Deferred<Slot<int>>>>> held;
  {
    const auto d = dist::distribute(dist::kind<Slot>, SlotApp{{&maps}}, Slot<Pair>{{std::move(token), 7}});
    // Once d leaves this block, the sixteen copies hold the only handles.
    held.assign(threadCount, d);
  }
  std::atomic<int> agreeing{0};
  raceAll([&](int i) {
    auto& mine = held.at(static_cast<std::size_t>(i));
    // Even threads read the first element and odd ones the second, hence two maps in all.
    const bool ok = i % 2 == 0 ? *std::get<0>(*mine)->value == 7 : std::get<1>(*mine)->value == 7;
    if (ok) agreeing.fetch_add(1);
    mine.reset();  // the last handles of both cells go on several threads at once
  });

  EXPECT_EQ(maps.load(), 2);
  EXPECT_EQ(agreeing.load(), threadCount);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
