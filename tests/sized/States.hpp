// SPDX-License-Identifier: MIT
#pragma once
// Strings of 4-state bits for the conversion tests, most significant first, in "01XZ".

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sized::testing {

// Returns `s` with Z, which the facility has no state for, as the unknown bit x it comes in as.
inline std::string zAsX(std::string s) {
  std::replace(s.begin(), s.end(), 'Z', 'X');
  return s;
}

// Strings of n states from `alphabet` (a subset of "01XZ"): each state all over; each state alone
// at every position on a background of 0 and of 1, so that a bit landing in the wrong word or at
// the wrong offset shows; and pseudo-random mixes.
inline std::vector<std::string> stateStrings(std::size_t n, const std::string& alphabet) {
  std::vector<std::string> out;
  for (const char c : alphabet) out.emplace_back(n, c);
  for (const char background : {'0', '1'})
    for (const char c : alphabet) {
      if (c == background) continue;
      for (std::size_t i = 0; i < n; ++i) {
        std::string s(n, background);
        s[i] = c;
        out.push_back(s);
      }
    }
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (int mix = 0; mix < 32; ++mix) {
    std::string s(n, '0');
    for (char& c : s) {
      h ^= h >> 29;
      h *= 0xBF58476D1CE4E5B9ULL;
      h ^= h >> 32;
      c = alphabet[h % alphabet.size()];
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace sized::testing
