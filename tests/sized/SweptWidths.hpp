// SPDX-License-Identifier: MIT
#pragma once
// The widths that vector tests sweep: the empty vector, a word's edges and one past two words.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace sized::testing {

template <std::size_t n>
using Width = std::integral_constant<std::size_t, n>;

using SweptWidths = ::testing::Types<Width<0>, Width<1>, Width<2>, Width<31>, Width<32>, Width<33>, Width<63>,
                                     Width<64>, Width<65>, Width<130>>;

// Names a typed test after its width rather than its index.
struct WidthName {
  template <class W>
  static std::string GetName(int) {
    // Appended, not "w" + std::to_string(...): g++ 12 at -O3 takes a literal prefixed to a
    // temporary string for an overlapping copy (-Wrestrict, a false positive).
    std::string name = "w";
    name += std::to_string(W::value);
    return name;
  }
};

}  // namespace sized::testing
