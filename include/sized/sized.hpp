// SPDX-License-Identifier: MIT
#pragma once
// The sized bit-vector facility: 4-state bit vectors, two's-complement numbers, truth values,
// tuples and Either, each of which may be undefined, their packed forms, the user's own records
// and enumerations (TOLVANE_RECORD, TOLVANE_ENUM), and the four-state operators on vectors. The
// waveform writer, <sized/bridges/Vcd.hpp>, and a record's trace, <sized/bridges/RecordVcd.hpp>, are not among
// them: the writer is a fifth of what this header costs the compiler, so only its users (and
// <Tolvane/Tolvane.hpp>) include it.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Hash.hpp>
#include <sized/Logic.hpp>
#include <sized/Record.hpp>
#include <sized/Signed.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/Width.hpp>
