// SPDX-License-Identifier: MIT
#pragma once
// Four-state operators on BitVector<n>, and arithmetic and comparison on Signed<n>.
//
// Each result bit is what a four-state hardware simulator computes for `logic` vectors (the
// facility has no high impedance, so only 0, 1 and x occur):
//
//   ~ & | ^ xnor       bit by bit; 0 dominates &, 1 dominates |, x wherever ^ sees an x
//   reduce*            the same dominance over the bits of one vector, to a Bit
//   eq ne              false (true for ne) when two known bits differ, else undefined when a
//                      bit is unknown; the exact operator== compares the unknown marks instead
//   lt le gt ge        unsigned; undefined when a bit of either operand is unknown
//   << >> shifts       unknown marks move with their bits, zeros shift in; an arithmetic right
//                      shift copies the sign bit, x included; an amount with an x gives all x
//   + - * / %          modulo 2^n, unsigned; any x in an operand, or a zero divisor, gives all x
//   mux                an unknown select keeps the bits where both inputs agree, x elsewhere
//
// A built-in integer may stand beside a vector or a Signed<n> in each of them (`v + 1`, `eq(v, 5)`),
// taken at the other operand's width; one that does not fit throws std::out_of_range.
//
// An undefined operand (a vector with no bits, not one with unknown bits) gives an undefined
// result. Signed<n> arithmetic wraps modulo 2^n and keeps the width n; an undefined operand gives
// an undefined result and nothing throws.

#include <sized/logic/Arithmetic.hpp>
#include <sized/logic/Bitwise.hpp>
#include <sized/logic/Compare.hpp>
#include <sized/logic/Extend.hpp>
#include <sized/logic/Mux.hpp>
#include <sized/logic/Operands.hpp>
#include <sized/logic/Shift.hpp>
#include <sized/logic/Signed.hpp>
