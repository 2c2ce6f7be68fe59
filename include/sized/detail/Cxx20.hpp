// SPDX-License-Identifier: MIT
#pragma once
// Included first by the library's base headers (through detail/Inline.hpp) and by its DPI-C
// headers, so that a translation unit compiled for an older C++ stops at one sentence that says
// what to do rather than at the first C++20 construct.
#if !defined(__cplusplus) || __cplusplus < 202002L
#error "The Tolvane headers need C++20: compile with -std=c++20 (under Verilator: -CFLAGS -std=c++20)."
#endif
