// SPDX-License-Identifier: MIT
// BitVector<n>::parse on long texts: characters read per second, which stays level as the text
// grows when parsing is linear in its length.
//
//   parse/binary/<n>    n bits, one character each, with separators between groups of four
//   parse/hex/<n>       n bits in n / 4 hexadecimal digits, some of them x
//   wide/decimal/<n>          an n-bit number's decimal text
//   wide/parse-decimal/<n>    that text read back
//   wide/divide/<n>           the quotient and remainder of an n-bit number by one of n / 2 bits

#include "harness.hpp"

#include <sized/BitVector.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/logic/Arithmetic.hpp>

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

// A number of n bits whose words are all used, and one of the low `used` bits of it.
template <std::size_t n>
BitVector<n> wideNumber(std::size_t used) {
  typename BitVector<n>::Words w{};
  std::uint64_t h = 0x9E37'79B9'7F4A'7C15;
  for (std::size_t i = 0; i < (used + 63) / 64; ++i) w[i] = h = h * 6364136223846793005ULL + 1442695040888963407ULL;
  if (used % 64 != 0) w[(used - 1) / 64] &= (std::uint64_t{1} << (used % 64)) - 1;
  w[(used - 1) / 64] |= std::uint64_t{1} << ((used - 1) % 64);
  return BitVector<n>::fromWords(w);
}

template <std::size_t n>
void registerWide() {
  const std::string width = std::to_string(n);
  benchmark::RegisterBenchmark(("wide/decimal/" + width).c_str(), [](benchmark::State& state) {
    const auto v = wideNumber<n>(n);
    for (auto _ : state) {
      auto text = toString(v, Radix::decimal);
      barrier(text);
    }
  });
  benchmark::RegisterBenchmark(("wide/parse-decimal/" + width).c_str(), [](benchmark::State& state) {
    const std::string text = toString(wideNumber<n>(n), Radix::decimal);
    parseText<n>(state, text);
  });
  benchmark::RegisterBenchmark(("wide/divide/" + width).c_str(), [](benchmark::State& state) {
    const auto a = wideNumber<n>(n), b = wideNumber<n>(n / 2);
    for (auto _ : state) {
      auto q = a / b;
      auto r = a % b;
      barrier(q);
      barrier(r);
    }
  });
}

}  // namespace

void registerParseBenchmarks() {
  registerWidth<std::size_t{1} << 10>();
  registerWidth<std::size_t{1} << 14>();
  registerWidth<std::size_t{1} << 18>();
  registerWide<std::size_t{1} << 14>();
  registerWide<std::size_t{1} << 17>();
  registerWide<std::size_t{1} << 20>();
}

}  // namespace bench
