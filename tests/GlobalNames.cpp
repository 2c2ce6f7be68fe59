// SPDX-License-Identifier: MIT
// The umbrella declares no POSIX names in the global scope: a user's own `read` and `write`
// compile beside it (<unistd.h> does not come in). Compiled with the headers-alone target.
#include <Tolvane/Tolvane.hpp>

int read = 0;   // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the names are the test
int write = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
