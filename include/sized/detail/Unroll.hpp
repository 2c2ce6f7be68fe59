// SPDX-License-Identifier: MIT
// TOLVANE_UNROLL, the annotation of the operators' word loops, and wordCount<n>, their bound.
#pragma once

#include <sized/BitVector.hpp>

#include <cstddef>

// Word loops run a few times, a number known at compile time; g++ at -O2 leaves them rolled, with
// the words kept in memory, unless told to unroll them.
#ifndef TOLVANE_UNROLL
#define TOLVANE_UNROLL _Pragma("GCC unroll 16")
#endif

namespace sized::detail {

// A loop bound that g++ keeps a loop's unroll annotation for, where a call would lose it.
template <std::size_t n>
inline constexpr std::size_t wordCount = wordsFor(n);

}  // namespace sized::detail
