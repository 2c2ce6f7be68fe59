// SPDX-License-Identifier: MIT
// TOLVANE_INLINE: forces a small function inline.
#pragma once

// The packing and unpacking paths are chains of small functions whose values are meant to stay in
// registers, which they do only when each is inlined. A user may define the macro before including
// the library (as plain `inline`, say, to trade speed for a smaller debug build).
#ifndef TOLVANE_INLINE
#define TOLVANE_INLINE [[gnu::always_inline]] inline
#endif
