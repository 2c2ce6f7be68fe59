// SPDX-License-Identifier: MIT
// BitVector<n>::parse on long texts: characters read per second, which stays level as the text
// grows when parsing is linear in its length.
//
//   parse/binary/<n>    n bits, one character each, with separators between groups of four
//   parse/hex/<n>       n bits in n / 4 hexadecimal digits, some of them x

#include "harness.hpp"

#include <sized/BitVector.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

namespace {

using namespace sized;

template <std::size_t n>
std::string binaryText() {
  std::string s = std::to_string(n) + "'b";
  for (std::size_t k = 0; k < n; ++k) {
    if (k != 0 && k % 4 == 0) s += '_';
    s += "01x1"[(k * 7 + k / 5) % 4];
  }
  return s;
}

template <std::size_t n>
std::string hexText() {
  std::string s = std::to_string(n) + "'h";
  for (std::size_t d = 0; d < n / 4; ++d) s += "0123456789abcdefx"[(d * 11 + d / 3) % 17];
  return s;
}

template <std::size_t n>
void parseText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto v = BitVector<n>::parse(text);
    barrier(v);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::size_t n>
void registerWidth() {
  benchmark::RegisterBenchmark(("parse/binary/" + std::to_string(n)).c_str(),
                               [](benchmark::State& s) { parseText<n>(s, binaryText<n>()); });
  benchmark::RegisterBenchmark(("parse/hex/" + std::to_string(n)).c_str(),
                               [](benchmark::State& s) { parseText<n>(s, hexText<n>()); });
}

}  // namespace

void registerParseBenchmarks() {
  registerWidth<std::size_t{1} << 10>();
  registerWidth<std::size_t{1} << 14>();
  registerWidth<std::size_t{1} << 18>();
}

}  // namespace bench
