// SPDX-License-Identifier: MIT
#pragma once
// Runs a check over 0..count-1, split into contiguous chunks across a few threads. The check is a
// pure function of its index and returns null or the name of the property that failed; threads
// share nothing but their own result slot.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace reliability {

struct SweepResult {
  std::uint64_t failures = 0;
  std::uint64_t first = std::numeric_limits<std::uint64_t>::max();  // the lowest failing index
  const char* property = nullptr;                                   // what failed there
};

template <class Check>
SweepResult sweep(std::uint64_t count, const Check& check) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
  std::vector<SweepResult> results(threads);
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        SweepResult& r = results[t];
        const std::uint64_t begin = count * t / threads, end = count * (t + 1) / threads;
        for (std::uint64_t i = begin; i < end; ++i) {
          if (const char* p = check(i)) [[unlikely]] {
            if (r.failures++ == 0) r.first = i, r.property = p;
          }
        }
      });
    }
  }
  SweepResult total;
  for (const SweepResult& r : results) {
    total.failures += r.failures;
    if (r.first < total.first) total.first = r.first, total.property = r.property;
  }
  return total;
}

}  // namespace reliability
