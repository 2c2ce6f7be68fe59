// SPDX-License-Identifier: MIT
#pragma once
// What every contender shares: the timed loops, and the same loops run once for callgrind.
//
// A record contender is a type with
//   using Input = ...; using Word = ...;
//   static Word pack(const Input&);
//   template <class Sink> static void unpack(const Word&, Sink&);   // decodes, hands over every leaf
//
// Each loop over a set is a function of its own whose name ends in Body, so that every contender's
// loop is compiled the same way whatever the benchmark around it, and callgrind counts it alone
// (--toggle-collect='*Body*'). Benchmarks are named op/contender/record/set, e.g.
// roundTrip/library/Signed12/defined; one iteration covers the whole set, and items_per_second
// counts records.

#include "consume.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Keeps `v` in memory and out of the optimiser's sight: a packed word then has to be stored and
// read back, as it is when it travels through a simulator's signals.
template <class T>
inline void barrier(T& v) {
  asm volatile("" : "+m"(v));
}

// The next number of a 64-bit mixing sequence, which advances `state`: the benchmarks' random
// inputs, the same on every run.
inline std::uint64_t nextRandom(std::uint64_t& state) {
  state += 0x9E37'79B9'7F4A'7C15;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9;
  z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EB;
  return z ^ (z >> 31);
}

template <class C>
std::vector<typename C::Word> packAll(const std::vector<typename C::Input>& in) {
  std::vector<typename C::Word> words;
  words.reserve(in.size());
  for (const auto& r : in) words.push_back(C::pack(r));
  return words;
}

template <class C>
[[gnu::noinline]] void packBody(const std::vector<typename C::Input>& in, std::vector<typename C::Word>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = C::pack(in[i]);
}

template <class C>
[[gnu::noinline]] std::uint64_t unpackBody(const std::vector<typename C::Word>& words) {
  Sum sink;
  for (const auto& w : words) C::unpack(w, sink);
  return sink.sum;
}

template <class C>
[[gnu::noinline]] std::uint64_t roundTripBody(const std::vector<typename C::Input>& in) {
  Sum sink;
  for (const auto& r : in) {
    auto w = C::pack(r);
    barrier(w);
    C::unpack(w, sink);
  }
  return sink.sum;
}

// Loops by name, run once by `tolvane_bench --count=NAME` for callgrind.
struct Counted {
  std::string name;
  std::size_t items;
  std::function<void()> run;
};
std::vector<Counted>& countedLoops();

// Registers `name` both as a benchmark, each iteration running `body` once over `items` items,
// and as a counted loop.
void registerLoop(const std::string& name, std::size_t items, std::function<void()> body);

// Registers pack/, unpack/ and roundTrip/`name` over `in`.
template <class C>
void registerContender(const std::string& name, const std::vector<typename C::Input>& in) {
  auto words = std::make_shared<std::vector<typename C::Word>>(packAll<C>(in));
  registerLoop("pack/" + name, in.size(), [&in, words] {
    packBody<C>(in, *words);
    benchmark::ClobberMemory();
  });
  registerLoop("unpack/" + name, in.size(), [words] { benchmark::DoNotOptimize(unpackBody<C>(*words)); });
  registerLoop("roundTrip/" + name, in.size(), [&in] { benchmark::DoNotOptimize(roundTripBody<C>(in)); });
}

// Each translation unit adds its benchmarks; main calls them after the checks have passed.
void registerQuadrelBenchmarks();
void registerAccessorBenchmarks();
void registerDistributiveBenchmarks();
void registerLogicBenchmarks();
void registerVcdBenchmarks();
void registerParseBenchmarks();
void registerBoundaryBenchmarks();
void registerRecordBenchmarks();
void registerBatchBenchmarks();
void registerWideBenchmarks();
void registerFirstBenchmarks();
void registerArrayUnionBenchmarks();
#ifdef TOLVANE_BENCH_SYSTEMC
void registerIncumbentBenchmarks();
#endif
#ifdef TOLVANE_BENCH_DPI
void registerDpiBenchmarks();
#endif

}  // namespace bench
