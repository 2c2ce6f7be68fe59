// SPDX-License-Identifier: MIT
// The policy for x bits and their count are shared by every thread that calls the DPI functions:
// threads packing records with x bits while another changes the policy lose no count, and each
// word comes out with its x bits either kept or resolved, never torn.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

TEST(DpiThreads, ShareOnePolicyAndOneCount) {
  constexpr int threads = 4;
  constexpr int calls = 2000;
  tolvane_dpi_reset_x_bits();
  std::atomic<bool> done{false};
  std::thread switcher([&done] {
    for (int k = 0; !done.load(); ++k) tolvane_dpi_set_resolution(k % 4, k);
  });
  std::vector<std::thread> packers;
  packers.reserve(threads);
  std::atomic<int> torn{0};
  for (int t = 0; t < threads; ++t)
    packers.emplace_back([&torn] {
      // A Right: its 26 padding bits, 25..0 of the word, are x.
      const std::array<svLogicVecVal, 1> s0{{{3, 0}}}, s1{{{4, 0}}}, third{{{5, 0}}}, left{{{0, 0}}}, right{{{6, 0}}};
      for (int i = 0; i < calls; ++i) {
        std::array<svLogicVecVal, 2> word{};
        tolvane_pack_either(sv_1, s0.data(), s1.data(), third.data(), sv_1, left.data(), right.data(), word.data());
        const std::uint32_t padding = (1U << 26) - 1;
        const bool kept = (word[0].bval & padding) == padding;
        const bool resolved = (word[0].bval & padding) == 0;
        if (!kept && !resolved) torn.fetch_add(1);
      }
    });
  for (std::thread& p : packers) p.join();
  done = true;
  switcher.join();
  tolvane_dpi_set_resolution(0, 0);
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(tolvane_dpi_x_bits(), std::int64_t{threads} * calls * 26);
}

}  // namespace
