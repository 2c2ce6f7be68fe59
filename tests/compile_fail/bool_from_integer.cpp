// SPDX-License-Identifier: MIT
// error: delete
#include <sized/Bool.hpp>

#ifndef VALID
sized::Bool misuse() { return 1; }
#else
sized::Bool misuse() { return true; }
#endif
