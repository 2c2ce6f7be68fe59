#pragma once
// What every packing contender shares: the three timed loops over a set of records; callgrind
// counts the round-trip loop itself.
//
// A contender is a type with
//   using Input = ...; using Word = ...;
//   static Word pack(const Input&);
//   static void unpack(const Word&);   // decodes the word and consumes every field
//
// Benchmarks are named op/contender/record/set, e.g. roundTrip/library/Signed12/defined; one
// iteration covers the whole set, and items_per_second counts records.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

template <class C>
std::vector<typename C::Word> packAll(const std::vector<typename C::Input>& in) {
  std::vector<typename C::Word> words;
  words.reserve(in.size());
  for (const auto& r : in) words.push_back(C::pack(r));
  return words;
}

// Each loop over a set is a function of its own, so that every contender's loop is compiled the
// same way, whatever the benchmark around it.
template <class C>
[[gnu::noinline]] void packs(const std::vector<typename C::Input>& in, std::vector<typename C::Word>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = C::pack(in[i]);
}

template <class C>
[[gnu::noinline]] void unpacks(const std::vector<typename C::Word>& words) {
  for (const auto& w : words) C::unpack(w);
}

template <class C>
void packLoop(benchmark::State& state, const std::vector<typename C::Input>* in) {
  auto out = packAll<C>(*in);
  for (auto _ : state) {
    packs<C>(*in, out);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in->size()));
}

template <class C>
void unpackLoop(benchmark::State& state, const std::vector<typename C::Input>* in) {
  const auto words = packAll<C>(*in);
  for (auto _ : state) unpacks<C>(words);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in->size()));
}

// The round trips of one set: also the loop that callgrind counts.
template <class C>
[[gnu::noinline]] void roundTrips(const std::vector<typename C::Input>& in) {
  for (const auto& r : in) C::unpack(C::pack(r));
}

template <class C>
void roundTripLoop(benchmark::State& state, const std::vector<typename C::Input>* in) {
  for (auto _ : state) roundTrips<C>(*in);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * in->size()));
}

// Round trips by name (contender/record/set), run once by `tolvane_bench --count=name` for
// callgrind (--toggle-collect='*roundTrips*').
struct Counted {
  std::string name;
  std::function<void()> run;
};
std::vector<Counted>& countedLoops();

// Registers pack/, unpack/ and roundTrip/`name` over `in`, and the counted loop of `name`.
template <class C>
void registerContender(const std::string& name, const std::vector<typename C::Input>& in) {
  benchmark::RegisterBenchmark(("pack/" + name).c_str(), packLoop<C>, &in);
  benchmark::RegisterBenchmark(("unpack/" + name).c_str(), unpackLoop<C>, &in);
  benchmark::RegisterBenchmark(("roundTrip/" + name).c_str(), roundTripLoop<C>, &in);
  countedLoops().push_back({name, [&in] { roundTrips<C>(in); }});
}

// Each translation unit adds its benchmarks; main calls them after the checks have passed.
void registerQuadrelBenchmarks();
void registerAccessorBenchmarks();
void registerDistributiveBenchmarks();
void registerVcdBenchmarks();
#ifdef TOLVANE_BENCH_SYSTEMC
void registerIncumbentBenchmarks();
#endif

}  // namespace bench
