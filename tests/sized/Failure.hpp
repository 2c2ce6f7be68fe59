// SPDX-License-Identifier: MIT
#pragma once
// The message of the UndefinedValue that a read throws, for tests of failure messages.

#include <sized/Undefined.hpp>

#include <string>

namespace sized::testing {

// Returns what `read()` throws as UndefinedValue, or "no failure".
template <class F>
std::string failureOf(F read) {
  try {
    (void)read();
  } catch (const UndefinedValue& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace sized::testing
