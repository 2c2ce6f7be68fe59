// SPDX-License-Identifier: MIT
// Undefined values made and described while the program ends: in an atexit handler and in the
// destructor of a static object, both running after every other static object is gone. A program
// of its own, since what it checks happens after main returns; it fails by its exit status.
#include <sized/Signed.hpp>
#include <sized/Undefined.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using namespace sized;

// Makes an undefined value from a description on the stack, which goes before the value is read,
// and ends the program with a failure unless the value's message is exact.
void describeFrom(const char* field) {
  const std::string text = std::string("the ") + field + " field, named at run time";
  const Signed<6> s = undefinedFrom(UndefinedOrigin{text.c_str(), "", "", 9, 4, ""});
  const std::string expected =
      "reading the number of an undefined Signed<6>: " + text + " was decoded from bits 9..4, which held unknown bits";
  try {
    (void)s.value();
  } catch (const UndefinedValue& e) {
    if (expected == e.what()) return;
    std::fputs(("expected \"" + expected + "\", got \"" + e.what() + "\"\n").c_str(), stderr);
  }
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Built before any other static object (the registry of descriptions included), so destroyed after
// all of them; the handler it registers runs after their destructors too.
struct Witness {
  Witness() noexcept {
    (void)std::atexit([] { describeFrom("handler's"); });
  }
  Witness(const Witness&) = delete;
  Witness& operator=(const Witness&) = delete;
  Witness(Witness&&) = delete;
  Witness& operator=(Witness&&) = delete;
  ~Witness() { describeFrom("destructor's"); }
};
[[gnu::init_priority(101)]] const Witness witness;

}  // namespace

int main() {
  // Many descriptions, so that the registry holds storage of its own that a destroyed registry
  // would have freed.
  for (int i = 0; i < 100; ++i) describeFrom(("main's " + std::to_string(i)).c_str());
  return 0;
}
