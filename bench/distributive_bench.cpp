// SPDX-License-Identifier: MIT
// Functor products and deferred values, over a one-slot container kind: the cost of the machinery
// itself (the shared block, the deferred cells and their first reads), since map and apply do next
// to nothing. Named distribute/Box/n, antidistribute/Box/n and deferred/secondRead; one iteration
// is one call and the reads of its whole result. The counter `copies` is the element copies per
// call (moves are free and not counted).

#include "harness.hpp"

#include <Distributive/Distributive.hpp>

#include <cstdint>
#include <tuple>
#include <utility>

namespace bench {

namespace {

using Distributive::Deferred;
using Distributive::kind;

// One slot, always full: map applies the function to the held value, apply the held function.
template <class T>
struct Box {
  T value;
};

struct BoxMap {
  template <class Fn, class A>
  Box<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Box<A>& xs) const {
    return {fn(xs.value)};
  }
};

struct BoxApp : BoxMap {
  using Mappable = BoxMap;
  template <class Fn, class A>
  Box<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Box<Fn>>& fs, const Box<A>& xs) const {
    return {fs.get().value(xs.value)};
  }
};

// The element copies made since the benchmark began; the benchmarks run on one thread.
std::int64_t elementCopies = 0;

// A value that counts its copies.
template <class T>
struct Counted {
  explicit Counted(T v) : value(v) {}
  Counted(const Counted& other) : value(other.value) { ++elementCopies; }
  Counted(Counted&&) noexcept = default;
  Counted& operator=(const Counted& other) {
    value = other.value;
    ++elementCopies;
    return *this;
  }
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() = default;

  T value;
};

// Element types that all differ, none of them allocating.
using Pair = std::tuple<Counted<int>, Counted<double>>;
using Five = std::tuple<Counted<int>, Counted<double>, Counted<std::int64_t>, Counted<char>, Counted<float>>;

template <class P>
P sample() {
  if constexpr (std::tuple_size_v<P> == 2)
    return P(7, 7.5);
  else
    return P(7, 7.5, std::int64_t{-7}, 'z', 0.25F);
}

template <class... Ts>
void consumeAll(const std::tuple<Ts...>& t) {
  std::apply([](const Ts&... v) { (benchmark::DoNotOptimize(v.value), ...); }, t);
}

void reportCopies(benchmark::State& state) {
  state.counters["copies"] =
      benchmark::Counter(static_cast<double>(elementCopies) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// distribute, then the first read of every element of the result.
template <class P>
void distributeLoop(benchmark::State& state) {
  const Box<P> box{sample<P>()};
  elementCopies = 0;
  for (auto _ : state) {
    const auto parts = Distributive::distribute(kind<Box>, BoxApp{}, box);
    std::apply([](const auto&... d) { (benchmark::DoNotOptimize(d.get().value.value), ...); }, parts);
  }
  reportCopies(state);
}

// antidistribute of plain boxes, and the tuple read out of the result.
template <class P>
void antidistributeLoop(benchmark::State& state) {
  const auto parts =
      std::apply([](const auto&... v) { return std::tuple(Box<std::decay_t<decltype(v)>>{v}...); }, sample<P>());
  elementCopies = 0;
  for (auto _ : state) consumeAll(Distributive::antidistribute(kind<Box>, BoxApp{}, parts).value);
  reportCopies(state);
}

// A read of a Deferred that has already been computed.
void secondReadLoop(benchmark::State& state) {
  const Deferred<std::int64_t> d([] { return std::int64_t{42}; });
  benchmark::DoNotOptimize(d.get());
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(d.get());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

}  // namespace

void registerDistributiveBenchmarks() {
  benchmark::RegisterBenchmark("distribute/Box/2", distributeLoop<Pair>);
  benchmark::RegisterBenchmark("distribute/Box/5", distributeLoop<Five>);
  benchmark::RegisterBenchmark("antidistribute/Box/2", antidistributeLoop<Pair>);
  benchmark::RegisterBenchmark("antidistribute/Box/5", antidistributeLoop<Five>);
  benchmark::RegisterBenchmark("deferred/secondRead", secondReadLoop);
}

}  // namespace bench
