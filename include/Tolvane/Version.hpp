// SPDX-License-Identifier: MIT
#pragma once
// The library's version, the same as the CMake package's (the build checks that they agree).

// Macros rather than constants, so that the preprocessor can compare them.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define TOLVANE_VERSION_MAJOR 0
#define TOLVANE_VERSION_MINOR 2
#define TOLVANE_VERSION_PATCH 0

// MAJOR * 10000 + MINOR * 100 + PATCH, for #if comparisons.
#define TOLVANE_VERSION (TOLVANE_VERSION_MAJOR * 10000 + TOLVANE_VERSION_MINOR * 100 + TOLVANE_VERSION_PATCH)
// NOLINTEND(cppcoreguidelines-macro-usage)
