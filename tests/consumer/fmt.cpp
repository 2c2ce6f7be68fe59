// SPDX-License-Identifier: MIT
// The {fmt} formatters, built against the installed (or added) Tolvane::fmt.
#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/fmt.hpp>

int main() {
  using namespace sized;
  const Tolvane::Quadrel<Tolvane::SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
  const auto word = Tolvane::toPacked(r).bits();
  return fmt::format("{:x} {}", word, Tolvane::fromPacked(Tolvane::toPacked(r)).third) == "49'h1_d580_0000_0fff -32"
             ? 0
             : 1;
}
