// SPDX-License-Identifier: MIT
// The value change dump: changes written per second, into a stream that discards them, so that
// the writer's own cost shows. items_per_second counts variables set.
//
//   vcd/changed/<n>     every variable changes each step: comparison, formatting and buffering
//   vcd/unchanged/<n>   the same values again each step: the comparison alone, nothing written
//   vcd/record/<T>      a record's four fields from its word, each step a new word

#include "harness.hpp"

#include <Tolvane/QuadrelVcd.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

// A stream buffer that takes every character and keeps none.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr std::size_t variables = 16;
constexpr std::size_t valueCount = 1024;

std::uint64_t mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Values with a few unknown bits each; bit 0 known and alternating, so that each differs from the
// one before.
template <std::size_t n>
std::vector<BitVector<n>> values() {
  std::vector<BitVector<n>> out;
  std::uint64_t state = n;
  for (std::size_t i = 0; i < valueCount; ++i) {
    typename BitVector<n>::Words value{}, unknown{};
    for (std::size_t w = 0; w < value.size(); ++w) {
      value[w] = mix(state);
      unknown[w] = mix(state) & mix(state) & mix(state);
    }
    value[0] = (value[0] & ~std::uint64_t{1}) | (i & 1);
    unknown[0] &= ~std::uint64_t{1};
    if constexpr (n % 64 != 0) {
      value.back() &= (std::uint64_t{1} << (n % 64)) - 1;
      unknown.back() &= (std::uint64_t{1} << (n % 64)) - 1;
    }
    out.push_back(BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown}));
  }
  return out;
}

template <std::size_t n>
void vectorChanges(benchmark::State& state, bool changing) {
  const std::vector<BitVector<n>> in = values<n>();
  Discard sink;
  std::ostream os(&sink);
  VcdWriter vcd(os);
  std::vector<VcdVar<n>> vars;
  for (std::size_t i = 0; i < variables; ++i) {
    std::string name = "v";  // not "v" + ...: g++ 12 at -O3 warns falsely of an overlapping copy
    name += std::to_string(i);
    vars.push_back(vcd.declare<n>(name));
  }
  std::uint64_t t = 0;
  for (auto _ : state) {
    vcd.at(t);
    // Variable j takes value t + j: each differs from the one it had the step before.
    for (std::size_t j = 0; j < vars.size(); ++j) vcd.change(vars[j], in[((changing ? t : 0) + j) % valueCount]);
    ++t;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * variables));
}

template <class T>
void recordChanges(benchmark::State& state) {
  const std::vector<BitVector<layout::wordWidth>> in = values<layout::wordWidth>();
  Discard sink;
  std::ostream os(&sink);
  VcdWriter vcd(os);
  QuadrelTrace<T> trace(vcd, "record");
  std::uint64_t t = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    vcd.at(t++);
    trace.change(QuadrelPacked<T>(in[k]));
    k = (k + 1) % valueCount;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

template <std::size_t n>
void registerWidth() {
  benchmark::RegisterBenchmark(("vcd/changed/" + std::to_string(n)).c_str(),
                               [](benchmark::State& s) { vectorChanges<n>(s, true); });
  benchmark::RegisterBenchmark(("vcd/unchanged/" + std::to_string(n)).c_str(),
                               [](benchmark::State& s) { vectorChanges<n>(s, false); });
}

}  // namespace

void registerVcdBenchmarks() {
  registerWidth<1>();
  registerWidth<49>();
  registerWidth<130>();
  benchmark::RegisterBenchmark("vcd/record/Signed12", recordChanges<SignedFourth>);
  benchmark::RegisterBenchmark("vcd/record/Either", recordChanges<EitherFourth>);
}

}  // namespace bench
