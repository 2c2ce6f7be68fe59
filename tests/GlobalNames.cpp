// SPDX-License-Identifier: MIT
// The umbrella declares no POSIX names in the global scope: a user's own `read` and `write`
// compile beside it (<unistd.h> does not come in). Compiled with the headers-alone target.
#include <Tolvane/Tolvane.hpp>

int read = 0;
int write = 0;
