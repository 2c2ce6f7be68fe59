// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

#include <string>

using namespace sized;

void shown() {
  // readme-begin
  const Signed<6> x = undefinedValue;
  isUndefined(x);  // true; x.value() throws sized::UndefinedValue
  const Bool same = eq(BitVector<4>::parse("10x1"), BitVector<4>::parse("10x1"));  // undefined: bit 1 is x
  same.valueOr(false);                               // false: what an `if` in a four-state language takes
  const Lifted<std::string> label = undefinedValue;  // any type, lifted
  Lifted<std::string>{"bus"}.value();                // "bus"
  // readme-end
}
