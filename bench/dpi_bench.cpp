// SPDX-License-Identifier: MIT
// The DPI-C functions as a simulator calls them, from its (aval, bval) argument chunks to its
// output chunks, against the same functions written by hand on value and mask words: the same
// decoding (a field with an x or z bit is all x; an x first makes the word x), the same count of x
// bits written, and the same out-of-line C call. items_per_second counts calls.
//
//   dpi/pack/<contender>/Signed12     tolvane_pack_signed12: five fields in, the word out
//   dpi/unpack/<contender>/Signed12   tolvane_unpack_signed12: the word in, five fields and the mask out
//
// A fifth of the calls carry an x or z field. Both contenders are checked against each other on
// every input before anything is timed.

#include "harness.hpp"

#include <tolvane_dpi.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <vector>

namespace bench {

namespace {

// The arguments of one pack call; the word, of one unpack call.
struct PackCall {
  svLogic first = sv_0;
  svLogicVecVal second0{}, second1{}, third{}, fourth{};
};
struct Word {
  svLogicVecVal chunks[2]{};
};

// --- By hand ------------------------------------------------------------------------------------

// The count of x bits written that a hand-written DPI library would keep, as the library does.
std::atomic<std::uint64_t> handXBits{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// An n-bit field from its chunk: its value, or all ones in `unknown` when any bit is x or z.
template <unsigned n>
inline void field(const svLogicVecVal& c, unsigned at, std::uint64_t& value, std::uint64_t& unknown) {
  constexpr std::uint32_t mask = (std::uint32_t{1} << n) - 1;
  if ((c.bval & mask) != 0) {
    unknown |= std::uint64_t{mask} << at;
  } else {
    value |= std::uint64_t{c.aval & mask} << at;
  }
}

inline void write(std::uint64_t value, std::uint64_t unknown, std::span<svLogicVecVal> out) {
  if (unknown != 0) handXBits.fetch_add(static_cast<std::uint64_t>(std::popcount(unknown)), std::memory_order_relaxed);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].aval = static_cast<std::uint32_t>((value | unknown) >> (32 * i));
    out[i].bval = static_cast<std::uint32_t>(unknown >> (32 * i));
  }
}

[[gnu::noinline]] void handPack(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                                const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word) {
  constexpr std::uint64_t all = (std::uint64_t{1} << 49) - 1;
  std::uint64_t value = 0, unknown = 0;
  if (first != sv_0 && first != sv_1) {
    unknown = all;
  } else {
    value = std::uint64_t{first} << 48;
    field<4>(*second0, 44, value, unknown);
    field<4>(*second1, 40, value, unknown);
    field<6>(*third, 34, value, unknown);
    field<12>(*fourth, 0, value, unknown);
  }
  write(value, unknown, std::span(word, 2));
}

// Writes bits at..at+n-1 of the word to `out`, all x when any is x; returns whether none was.
template <unsigned n>
inline bool put(std::uint64_t value, std::uint64_t unknown, unsigned at, svLogicVecVal* out) {
  constexpr std::uint64_t mask = (std::uint64_t{1} << n) - 1;
  const bool x = ((unknown >> at) & mask) != 0;
  write(x ? 0 : (value >> at) & mask, x ? mask : 0, std::span(out, 1));
  return !x;
}

[[gnu::noinline]] int handUnpack(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0,
                                 svLogicVecVal* second1, svLogicVecVal* third, svLogicVecVal* fourth) {
  const std::span<const svLogicVecVal, 2> w(word, 2);
  const std::uint64_t unknown =
      (std::uint64_t{w[0].bval} | std::uint64_t{w[1].bval} << 32) & ((std::uint64_t{1} << 49) - 1);
  const std::uint64_t value = (std::uint64_t{w[0].aval} | std::uint64_t{w[1].aval} << 32) & ~unknown;
  int mask = 0;
  if ((unknown >> 48) != 0) {
    handXBits.fetch_add(1, std::memory_order_relaxed);
    *first = sv_x;
  } else {
    *first = static_cast<svLogic>(value >> 48);
    mask |= 1;
  }
  mask |= put<4>(value, unknown, 44, second0) ? 2 : 0;
  mask |= put<4>(value, unknown, 40, second1) ? 4 : 0;
  mask |= put<6>(value, unknown, 34, third) ? 8 : 0;
  mask |= put<12>(value, unknown, 0, fourth) ? 16 : 0;
  return mask;
}

// --- The calls ----------------------------------------------------------------------------------

using PackFunction = void (*)(svLogic, const svLogicVecVal*, const svLogicVecVal*, const svLogicVecVal*,
                              const svLogicVecVal*, svLogicVecVal*);
using UnpackFunction = int (*)(const svLogicVecVal*, svLogic*, svLogicVecVal*, svLogicVecVal*, svLogicVecVal*,
                               svLogicVecVal*);

std::vector<PackCall> makeCalls() {
  std::vector<PackCall> calls(1024);
  std::uint64_t state = 0x0D91'0C0DE;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 32);
  };
  for (PackCall& c : calls) {
    c.first = static_cast<svLogic>(next() & 1);
    for (svLogicVecVal* v : {&c.second0, &c.second1, &c.third, &c.fourth}) v->aval = next();
    // One call in five: one field with an x, a z, or an x first.
    switch (next() % 15) {
      case 0:
        c.third.bval = 1;
        break;
      case 1:
        c.fourth.bval = 0x10;
        c.fourth.aval &= ~0x10U;
        break;
      case 2:
        c.first = sv_x;
        break;
      default:
        break;
    }
  }
  return calls;
}

template <PackFunction pack>
BENCH_INLINE void packEach(const std::vector<PackCall>& calls, std::vector<Word>& words) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PackCall& c = calls[i];
    pack(c.first, &c.second0, &c.second1, &c.third, &c.fourth, words[i].chunks);
  }
}

// The timed and counted loop. The check and the words for the unpack loops come from packEach
// outside it, so that the instructions counted in any loop (every function named *Body*) are
// that loop's alone.
template <PackFunction pack>
[[gnu::noinline]] void dpiPackBody(const std::vector<PackCall>& calls, std::vector<Word>& words) {
  packEach<pack>(calls, words);
}

template <UnpackFunction unpack>
[[gnu::noinline]] std::uint64_t dpiUnpackBody(const std::vector<Word>& words) {
  std::uint64_t sum = 0;
  for (const Word& w : words) {
    svLogic first = sv_0;
    svLogicVecVal s0{}, s1{}, t{}, f{};
    const int mask = unpack(w.chunks, &first, &s0, &s1, &t, &f);
    sum += static_cast<std::uint64_t>(mask) + first + s0.aval + s1.aval + t.aval + f.aval + (f.bval | t.bval);
  }
  return sum;
}

bool same(const svLogicVecVal& a, const svLogicVecVal& b) { return a.aval == b.aval && a.bval == b.bval; }

// The two contenders agree on every call, and count the same x bits.
bool agree(const std::vector<PackCall>& calls) {
  std::vector<Word> library(calls.size()), hand(calls.size());
  tolvane_dpi_reset_x_bits();
  handXBits = 0;
  packEach<tolvane_pack_signed12>(calls, library);
  packEach<handPack>(calls, hand);
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!same(library[i].chunks[0], hand[i].chunks[0]) || !same(library[i].chunks[1], hand[i].chunks[1])) {
      std::cerr << "dpi/pack: the contenders disagree on call " << i << '\n';
      return false;
    }
  for (const Word& w : library) {
    svLogic f1 = sv_0, f2 = sv_0;
    std::array<svLogicVecVal, 4> a{}, b{};
    const int m1 = tolvane_unpack_signed12(w.chunks, &f1, &a[0], &a[1], &a[2], &a[3]);
    const int m2 = handUnpack(w.chunks, &f2, &b[0], &b[1], &b[2], &b[3]);
    bool ok = m1 == m2 && f1 == f2;
    for (std::size_t k = 0; k < a.size(); ++k) ok = ok && same(a.at(k), b.at(k));
    if (!ok) {
      std::cerr << "dpi/unpack: the contenders disagree\n";
      return false;
    }
  }
  if (static_cast<std::uint64_t>(tolvane_dpi_x_bits()) != handXBits) {
    std::cerr << "dpi: the contenders count different x bits\n";
    return false;
  }
  return true;
}

}  // namespace

void registerDpiBenchmarks() {
  static const std::vector<PackCall> calls = makeCalls();
  if (!agree(calls)) std::exit(1);
  static std::vector<Word> words(calls.size());
  packEach<tolvane_pack_signed12>(calls, words);
  registerLoop("dpi/pack/library/Signed12", calls.size(), [] {
    static std::vector<Word> out(calls.size());
    dpiPackBody<tolvane_pack_signed12>(calls, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/pack/hand/Signed12", calls.size(), [] {
    static std::vector<Word> out(calls.size());
    dpiPackBody<handPack>(calls, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/unpack/library/Signed12", calls.size(),
               [] { benchmark::DoNotOptimize(dpiUnpackBody<tolvane_unpack_signed12>(words)); });
  registerLoop("dpi/unpack/hand/Signed12", calls.size(),
               [] { benchmark::DoNotOptimize(dpiUnpackBody<handUnpack>(words)); });
}

}  // namespace bench
