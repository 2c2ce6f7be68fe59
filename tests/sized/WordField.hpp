// SPDX-License-Identifier: MIT
// Where a test pretends decoded bits sit, for the messages of undefined values decoded from them.
#pragma once

#include <cstddef>

namespace sized::testing {

// Where a test pretends its bits sit: a field of the packed word, starting at bit `at`.
template <const char* name, std::size_t at>
struct WordField {
  static constexpr const char* field = name;
  static constexpr const char* part = "";
  static constexpr const char* where = "the packed word";
  static constexpr std::size_t offset = at;
};
constexpr char second[] = "the second field";
constexpr char third[] = "the third field";
using SecondField = WordField<second, 40>;
using ThirdField = WordField<third, 34>;

}  // namespace sized::testing
