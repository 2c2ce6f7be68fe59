// SPDX-License-Identifier: MIT
#pragma once
// What the drivers of the simulator cross-checks share: vectors as the simulators' 0/1/x text, and
// a reproducible stream of numbers to build cases from.

#include <sized/BitVector.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace crosscheck {

// The bits most significant first, x for an unknown bit; all x for an undefined vector.
template <std::size_t n>
std::string bitsText(const sized::BitVector<n>& v) {
  if (isUndefined(v)) return std::string(n, 'x');
  std::string s;
  for (std::size_t i = n; i-- > 0;) {
    const sized::Bit b = v.bit(i);
    s += isUndefined(b) ? 'x' : b.value() ? '1' : '0';
  }
  return s;
}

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

}  // namespace crosscheck
