// SPDX-License-Identifier: MIT
#pragma once
// The sized bit-vector facility: 4-state bit vectors, two's-complement numbers, truth values,
// tuples and Either, each of which may be undefined, their packed forms, and the four-state
// operators on vectors. The waveform writer, <sized/Vcd.hpp>, is not among them: it is a fifth of
// what this header costs the compiler, so only its users (and <Tolvane/Tolvane.hpp>) include it.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Hash.hpp>
#include <sized/Logic.hpp>
#include <sized/Resolution.hpp>
#include <sized/Signed.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/Vecval.hpp>
#include <sized/Width.hpp>
