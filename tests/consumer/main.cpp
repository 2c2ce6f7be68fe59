// SPDX-License-Identifier: MIT
// A program that uses the installed (or added) library as any other project would.
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/Reproducer.hpp>
#include <Tolvane/Version.hpp>

#ifdef PACKAGE_MAJOR
static_assert(TOLVANE_VERSION_MAJOR == PACKAGE_MAJOR && TOLVANE_VERSION_MINOR == PACKAGE_MINOR &&
                  TOLVANE_VERSION_PATCH == PACKAGE_PATCH,
              "Tolvane/Version.hpp is not the version of the package that find_package found");
#endif

int main() {
  using namespace sized;
  const Tolvane::Quadrel<Tolvane::SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}};
  const auto back = Tolvane::fromPacked(Tolvane::topEntity(Tolvane::toPacked(r)));
  return back.third.value() == -32 && back.fourth.value() == -1 ? 0 : 1;
}
