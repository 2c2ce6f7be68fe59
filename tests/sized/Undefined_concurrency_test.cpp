// SPDX-License-Identifier: MIT
// The registry of descriptions used by many threads at once: each registers descriptions made at
// run time, some its own and some shared with every other thread, frees them, and reads its values'
// messages back. Built also under ThreadSanitizer (preset `tsan`), which runs only the tests
// labelled `concurrency`.
#include "Failure.hpp"

#include <sized/Signed.hpp>
#include <sized/Undefined.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sized;
using sized::testing::failureOf;

constexpr int threadCount = 8;
constexpr int perThread = 300;

std::string fieldOf(int owner, int i) { return "field " + std::to_string(i) + " of thread " + std::to_string(owner); }

struct Made {
  std::string field;
  Signed<6> value;
};
bool exact(const Made& m) {
  return failureOf([&] { return m.value.value(); }) == "reading the number of an undefined Signed<6>: " + m.field +
                                                           " was decoded from bits 5..0, which held unknown bits";
}

TEST(UndefinedOriginConcurrency, ThreadsRegisteringAndDescribingAtOnceEachGetTheirOwnDescriptions) {
  std::latch start(threadCount);
  std::atomic<int> wrong{0};
  {
    std::vector<std::jthread> threads;
    threads.reserve(threadCount);
    for (int t = 0; t < threadCount; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        std::vector<Made> made;
        for (int i = 0; i < perThread; ++i) {
          // Even descriptions are this thread's own; odd ones every thread makes alike.
          const std::string field = fieldOf(i % 2 == 0 ? t : -1, i);
          made.push_back({field, undefinedFrom(UndefinedOrigin{std::string(field).c_str(), "", "", 5, 0, ""})});
          if (i % 50 == 49)
            for (const Made& m : made) wrong.fetch_add(exact(m) ? 0 : 1);
        }
        for (const Made& m : made) wrong.fetch_add(exact(m) ? 0 : 1);
      });
    }
  }
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
