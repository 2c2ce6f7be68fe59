// SPDX-License-Identifier: MIT
// The policy for x bits and their count are shared by every thread that calls the DPI functions:
// threads packing records with x bits while another changes the policy lose no count, and each
// word comes out with its x bits either kept or resolved, never torn; and random bits that are the
// same for the same calls under the same seed, whichever thread makes them in whichever order.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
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
        tolvane_pack_either(sv_1, s0.data(), 4, s1.data(), 4, third.data(), 6, sv_1, left.data(), 32, right.data(), 6,
                            word.data(), 49);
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

// Words with x bits in every field, unpacked under a random resolution: the outputs of each word
// as one thread gives them in order, and as three give them, each in an order of its own.
TEST(DpiThreads, RandomBitsDependOnTheCallAloneWhateverTheThread) {
  struct Outputs {
    svLogic first = sv_z, tag = sv_z;
    std::array<svLogicVecVal, 1> second0{}, second1{}, third{}, left{}, right{};
    bool operator==(const Outputs& b) const {
      const Outputs& a = *this;
      const auto same = [](const std::array<svLogicVecVal, 1>& x, const std::array<svLogicVecVal, 1>& y) {
        return x[0].aval == y[0].aval && x[0].bval == y[0].bval;
      };
      return a.first == b.first && a.tag == b.tag && same(a.second0, b.second0) && same(a.second1, b.second1) &&
             same(a.third, b.third) && same(a.left, b.left) && same(a.right, b.right);
    }
  };
  constexpr std::size_t count = 500;
  std::vector<std::array<svLogicVecVal, 2>> words(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto k = static_cast<std::uint32_t>(i);
    // First defined (bit 48), the other fields' bits of i, some of them x.
    words[i] = {{{k * 2654435761U, (k * 40503U) & 0x0F0F0F0FU}, {0x10000U | (k & 0xFFFFU), k & 0x0F0FU}}};
  }
  const auto unpack = [&words](std::size_t i) {
    Outputs o;
    tolvane_unpack_either(words[i].data(), 49, &o.first, o.second0.data(), 4, o.second1.data(), 4, o.third.data(), 6,
                          &o.tag, o.left.data(), 32, o.right.data(), 6);
    return o;
  };
  ASSERT_EQ(tolvane_dpi_set_resolution(3, 20270104), 1);
  std::vector<Outputs> alone(count);
  for (std::size_t i = 0; i < count; ++i) alone[i] = unpack(i);

  constexpr std::size_t threads = 3;
  std::vector<std::vector<Outputs>> together(threads, std::vector<Outputs>(count));
  std::vector<std::thread> workers;
  workers.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (std::size_t j = 0; j < count; ++j) {
        const std::size_t i = t == 0 ? count - 1 - j : (j * (4 * t - 1) + t * 97) % count;
        together[t][i] = unpack(i);
      }
    });
  for (std::thread& w : workers) w.join();
  tolvane_dpi_set_resolution(0, 0);
  std::size_t resolved = 0;
  for (std::size_t i = 0; i < count; ++i) {
    resolved += alone[i].left[0].bval == 0 && alone[i].first != sv_x ? 1 : 0;
    for (std::size_t t = 0; t < threads; ++t)
      EXPECT_TRUE(together[t][i] == alone[i]) << "word " << i << ", thread " << t;
  }
  EXPECT_EQ(resolved, count);
}

}  // namespace
