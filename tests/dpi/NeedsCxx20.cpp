// SPDX-License-Identifier: MIT
// Compiled as C++17 by the test dpi_needs_cxx20, which expects the one sentence of
// sized/detail/Cxx20.hpp among the compiler's messages.
#include <Tolvane/DpiRecord.hpp>
