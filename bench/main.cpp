// The benchmark suite. Before anything is timed, every contender must agree with the others on
// every record; a disagreement is reported and nothing runs.
//
//   tolvane_bench [Google Benchmark flags]   check, then run the benchmarks
//   tolvane_bench --count=NAME                check, then run the round trips of NAME (e.g.
//                                             library/Signed12/defined) once, for callgrind
//   tolvane_bench --list-counted              print the names --count takes

#include "check.hpp"
#include "harness.hpp"

#include <cstring>
#include <iostream>
#include <string_view>

namespace bench {

std::vector<Counted>& countedLoops() {
  static std::vector<Counted> loops;
  return loops;
}

}  // namespace bench

int main(int argc, char** argv) {
  if (!bench::checkContenders(std::cerr)) {
    std::cerr << "the contenders disagree: nothing is timed\n";
    return 1;
  }
  bench::registerQuadrelBenchmarks();
  bench::registerAccessorBenchmarks();
  bench::registerDistributiveBenchmarks();
  bench::registerVcdBenchmarks();
#ifdef TOLVANE_BENCH_SYSTEMC
  bench::registerIncumbentBenchmarks();
#endif

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--list-counted") {
      for (const auto& c : bench::countedLoops()) std::cout << c.name << '\n';
      return 0;
    }
    if (arg.starts_with("--count=")) {
      const std::string_view name = arg.substr(std::strlen("--count="));
      for (const auto& c : bench::countedLoops()) {
        if (c.name != name) continue;
        c.run();
        std::cout << "counted " << name << ": " << bench::recordCount << " round trips\n";
        return 0;
      }
      std::cerr << "no counted loop named " << name << " (see --list-counted)\n";
      return 1;
    }
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
