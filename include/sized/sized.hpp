// SPDX-License-Identifier: MIT
#pragma once
// The sized bit-vector facility: 4-state bit vectors, two's-complement numbers, truth values,
// tuples and Either, each of which may be undefined, their text, parsing, literals and hashes,
// their packed forms, the user's own records and enumerations (TOLVANE_RECORD, TOLVANE_ENUM), and
// the four-state operators on vectors. The bridges, <sized/bridges/...> (the waveform writer, a
// record's trace, std::format), are not among them: only their users (and <Tolvane/Tolvane.hpp>)
// include them.

#include <sized/Bit.hpp>
#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bits.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Hash.hpp>
#include <sized/Literals.hpp>
#include <sized/Logic.hpp>
#include <sized/Packing.hpp>
#include <sized/Parse.hpp>
#include <sized/Record.hpp>
#include <sized/Signed.hpp>
#include <sized/Text.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/Width.hpp>
