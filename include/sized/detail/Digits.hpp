// SPDX-License-Identifier: MIT
// The text of a vector's words: its binary and hexadecimal digits, and which of its bits are
// unknown, for messages.
#pragma once

#include <sized/detail/Messages.hpp>
#include <sized/detail/Words.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Digits are written backwards into a caller's buffer of a size known to hold them.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic)

namespace sized::detail {

// Appends to `out` (a Message or a std::string) the prefix and digits of the `n` bits held in
// `value` and `unknown` (wordsFor(n) words each), most significant first: `n'b` and a digit a bit
// when `bitsPerDigit` is 1, `n'h` and a digit every four bits when it is 4. `x` stands for a digit
// whose bits are all unknown and `X` for one only partly unknown, `_` between every four digits.
template <class Out>
void appendDigits(Out& out, std::size_t n, const Word* value, const Word* unknown, std::size_t bitsPerDigit) {
  // Digits never straddle two words: 4 divides 64.
  const auto digitAt = [](const Word* w, std::size_t lo, std::size_t bits) {
    return (w[lo / 64] >> (lo % 64)) & lowMaskOf(bits);
  };
  constexpr std::string_view hexDigits = "0123456789abcdef";
  const std::size_t digits = (n + bitsPerDigit - 1) / bitsPerDigit;
  appendDecimal(out, n);
  out += bitsPerDigit == 1 ? "'b" : "'h";
  for (std::size_t d = digits; d-- > 0;) {
    const std::size_t lo = d * bitsPerDigit;
    const std::size_t bits = n - lo < bitsPerDigit ? n - lo : bitsPerDigit;
    const Word u = digitAt(unknown, lo, bits);
    if (u == 0)
      out += hexDigits[digitAt(value, lo, bits)];
    else
      out += u == lowMaskOf(bits) ? 'x' : 'X';
    if (d % 4 == 0 && d != 0) out += '_';
  }
}

// Appends which of the `n` bits held in `value` and `unknown` are unknown, high runs first: "bits
// 11..8 and 3 are unknown in 12'bxxxx_0000_x000". Requires an unknown bit.
template <class Out>
void appendUnknownBits(Out& out, std::size_t n, const Word* value, const Word* unknown) {
  const auto isUnknown = [unknown](std::size_t k) { return ((unknown[k / 64] >> (k % 64)) & 1) != 0; };
  // Calls each(high, low) for the runs of unknown bits, high runs first.
  const auto forEachRun = [&](auto each) {
    for (std::size_t k = n; k-- > 0;) {
      if (!isUnknown(k)) continue;
      std::size_t lo = k;
      while (lo > 0 && isUnknown(lo - 1)) --lo;
      each(k, lo);
      k = lo;
    }
  };
  std::size_t count = 0, runs = 0;
  forEachRun([&](std::size_t hi, std::size_t lo) {
    count += hi - lo + 1;
    ++runs;
  });
  out += count == 1 ? "bit " : "bits ";
  std::size_t written = 0;
  forEachRun([&](std::size_t hi, std::size_t lo) {
    if (written != 0) out += written + 1 == runs ? " and " : ", ";
    appendDecimal(out, hi);
    if (lo != hi) {
      out += "..";
      appendDecimal(out, lo);
    }
    ++written;
  });
  out += count == 1 ? " is unknown in " : " are unknown in ";
  appendDigits(out, n, value, unknown, 1);
}

}  // namespace sized::detail
// NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
