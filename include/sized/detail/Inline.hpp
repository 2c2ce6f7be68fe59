// SPDX-License-Identifier: MIT
// TOLVANE_INLINE: forces a small function inline in an optimised build.
#pragma once

#include <sized/detail/Cxx20.hpp>

// The packing and unpacking paths are chains of small functions whose values are meant to stay in
// registers, which they do only when each is inlined. Without optimisation (no __OPTIMIZE__, as
// at -O0) nothing stays in registers anyway, and forced inlining would only make every caller
// larger to compile: the macro is then plain `inline`. A user may define the macro before
// including the library (as plain `inline`, say, to trade speed for a smaller build).
#ifndef TOLVANE_INLINE
#if defined(__OPTIMIZE__)
#define TOLVANE_INLINE [[gnu::always_inline]] inline
#else
#define TOLVANE_INLINE inline
#endif
#endif
