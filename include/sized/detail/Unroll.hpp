// SPDX-License-Identifier: MIT
// TOLVANE_UNROLL, the annotation of the operators' word loops, and wordCount<n>, their bound.
#pragma once

#include <sized/BitVector.hpp>

#include <cstddef>

// Unrolls the word loop that follows: such a loop runs a few times, a number known at compile time.
// A user may define the macro before including the library (empty, say, to keep the loops rolled).
#ifndef TOLVANE_UNROLL
#define TOLVANE_UNROLL _Pragma("GCC unroll 16")
#endif

namespace sized::detail {

// The number of words of width n as a constant: the bound of every unrolled word loop.
template <std::size_t n>
inline constexpr std::size_t wordCount = wordsFor(n);

}  // namespace sized::detail
