// SPDX-License-Identifier: MIT
// The benchmark suite. Before anything is timed, every contender must agree with the others on
// every record and every field accessor; a disagreement is reported and nothing runs.
//
//   tolvane_bench [Google Benchmark flags]   check, then run the benchmarks
//   tolvane_bench --count=NAME                run the loop NAME (e.g. roundTrip/library/Signed12/
//                                             defined) once, for callgrind (--toggle-collect='*Body*')
//   tolvane_bench --list-counted              print the names --count takes
//   tolvane_bench --sizes                     print the sizes of the decoded and packed types

#include "check.hpp"
#include "harness.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstring>
#include <iostream>
#include <string_view>

namespace bench {

std::vector<Counted>& countedLoops() {
  static std::vector<Counted> loops;
  return loops;
}

namespace {

void body(benchmark::State& state, const std::function<void()>* run, std::size_t items) {
  for (auto _ : state) (*run)();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
}

void printSizes() {
  using namespace Tolvane;
  std::cout << "Quadrel<SignedFourth> " << sizeof(Quadrel<SignedFourth>) << "\n"
            << "Quadrel<EitherFourth> " << sizeof(Quadrel<EitherFourth>) << "\n"
            << "Quadrel<TripleFourth> " << sizeof(Quadrel<TripleFourth>) << "\n"
            << "QuadrelPacked<T> " << sizeof(QuadrelPacked<SignedFourth>) << "\n"
            << "Bool " << sizeof(sized::Bool) << "\n"
            << "Signed<4> " << sizeof(sized::Signed<4>) << "\n"
            << "Pair<Signed<4>, Signed<4>> " << sizeof(FieldAccessors<QuadrelPacked<SignedFourth>>::Second) << "\n"
            << "BitVector<49> " << sizeof(sized::BitVector<49>) << "\n"
            << "hand::Signed12Record " << sizeof(hand::Signed12Record) << "\n"
            << "hand::FourState " << sizeof(hand::FourState) << "\n";
}

}  // namespace

void registerLoop(const std::string& name, std::size_t items, std::function<void()> run) {
  countedLoops().push_back({name, items, std::move(run)});
}

}  // namespace bench

int main(int argc, char** argv) {
  bench::registerQuadrelBenchmarks();
  bench::registerAccessorBenchmarks();
  bench::registerDistributiveBenchmarks();
  bench::registerLogicBenchmarks();
  bench::registerVcdBenchmarks();
  bench::registerParseBenchmarks();
  bench::registerBoundaryBenchmarks();
  bench::registerRecordBenchmarks();
  bench::registerBatchBenchmarks();
  bench::registerWideBenchmarks();
  bench::registerFirstBenchmarks();
  bench::registerArrayUnionBenchmarks();
#ifdef TOLVANE_BENCH_SYSTEMC
  bench::registerIncumbentBenchmarks();
#endif
#ifdef TOLVANE_BENCH_DPI
  bench::registerDpiBenchmarks();
#endif

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--sizes") {
      bench::printSizes();
      return 0;
    }
    if (arg == "--list-counted") {
      for (const auto& c : bench::countedLoops()) std::cout << c.name << '\n';
      return 0;
    }
    if (arg.starts_with("--count=")) {
      const std::string_view name = arg.substr(std::strlen("--count="));
      for (const auto& c : bench::countedLoops()) {
        if (c.name != name) continue;
        c.run();
        std::cout << "counted " << name << ": " << c.items << " items\n";
        return 0;
      }
      std::cerr << "no counted loop named " << name << " (see --list-counted)\n";
      return 1;
    }
  }

  if (!bench::checkContenders(std::cerr)) {
    std::cerr << "the contenders disagree: nothing is timed\n";
    return 1;
  }
  for (const auto& c : bench::countedLoops())
    benchmark::RegisterBenchmark(c.name.c_str(), bench::body, &c.run, c.items);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
