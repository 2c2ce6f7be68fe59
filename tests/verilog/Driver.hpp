// SPDX-License-Identifier: MIT
#pragma once
// What the cross-check drivers share: their command line, and a reproducible source of cases.
//
//   DRIVER write VECTORS   writes the cases in the form the testbench reads
//   DRIVER check RESULTS   compares the simulator's results with the library's
//
// Both `write` and `check` build the same cases from fixed seeds, so `check` needs only the
// simulator's results.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

namespace crosscheck {

// A fixed, reproducible stream of 64-bit numbers.
class Stream {
 public:
  explicit Stream(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  bool coin() { return (next() & 1) != 0; }
  // True once in `n` draws on average.
  bool oneIn(std::uint64_t n) { return next() % n == 0; }

 private:
  std::uint64_t state_;
};

// Runs the cross-check driver `name`: `write(std::ostream&)` writes the cases
// and returns how many; `check(std::istream&)` returns the exit status. Returns the exit status.
template <class Write, class Check>
int drive(int argc, char** argv, const char* name, Write write, Check check) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  const std::string_view mode = argc > 1 ? args[1] : "";
  try {
    if (mode == "write" && argc == 3) {
      std::ofstream os(args[2]);
      const std::size_t cases = write(os);
      os.close();
      if (!os) {
        std::cerr << name << ": cannot write " << args[2] << '\n';
        return 2;
      }
      std::cout << "wrote " << cases << " cases to " << args[2] << '\n';
      return 0;
    }
    if (mode == "check" && argc == 3) {
      std::ifstream is(args[2]);
      if (!is) {
        std::cerr << name << ": cannot read " << args[2] << '\n';
        return 2;
      }
      return check(is);
    }
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << '\n';
    return 2;
  }
  std::cerr << "usage: " << name << " write VECTORS | check RESULTS\n";
  return 2;
}

}  // namespace crosscheck
