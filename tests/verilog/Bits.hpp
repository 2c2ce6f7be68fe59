// SPDX-License-Identifier: MIT
#pragma once
// Vectors as the simulators' 0/1/x text, for the cross-check drivers.

#include <sized/BitVector.hpp>

#include <cstddef>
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

}  // namespace crosscheck
