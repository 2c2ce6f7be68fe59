// SPDX-License-Identifier: MIT
#ifndef TOLVANE_DPI_H
#define TOLVANE_DPI_H
// The C functions behind the SystemVerilog package tolvane_dpi (dpi/tolvane_dpi.sv), with the
// argument types that svdpi.h gives them: svLogic for an argument of one bit, svLogicVecVal* for a
// vector, and after each vector an int, the width its caller declares. The package imports each
// as <name>_widths and calls it from its function <name> with `$bits` of each vector; the width
// each takes is its part of the record's declaration (Tolvane/QuadrelPorts.hpp). A declaration by
// hand must pass the widths too.
//
// A null pointer, or a vector of another width, is refused with a message on stderr that names its
// place: nothing is read, and every output is written all x (as far as both its widths reach,
// nothing past the word), and a function that reads returns 0. An exception never leaves a
// function (see Tolvane/Dpi.hpp).
//
// A field with an x or z bit is an undefined value: it packs to x bits in its own place, and an
// undefined first makes the whole word x. Reading gives x for an undefined field, and x for the
// alternative of an Either that its tag did not pick. The functions that read fields return a
// mask with bit k set when their k-th output (0 the first) came out with no x bit, which is how a
// two-state simulator learns what its outputs cannot show. An output may be the variable that an
// input came from: every input is read before any output is written.

#include <svdpi.h>

#ifdef __cplusplus
extern "C" {
#endif

// The policy for x bits on outputs (see Tolvane/Dpi.hpp): kind 0 keeps them x, 1 writes zeros, 2
// ones, 3 pseudo-random bits from `seed`. Returns 1, or 0 and changes nothing for another kind.
svBit tolvane_dpi_set_resolution(int kind, long long seed);
// The x bits written to outputs since the library was loaded or last reset.
long long tolvane_dpi_x_bits(void);
void tolvane_dpi_reset_x_bits(void);

void tolvane_pack_either(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                         int second1Bits, const svLogicVecVal* third, int thirdBits, svLogic tag,
                         const svLogicVecVal* left, int leftBits, const svLogicVecVal* right, int rightBits,
                         svLogicVecVal* word, int wordBits);
void tolvane_pack_triple(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                         int second1Bits, const svLogicVecVal* third, int thirdBits, const svLogicVecVal* fourth,
                         int fourthBits, svLogicVecVal* word, int wordBits);
void tolvane_pack_signed12(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                           int second1Bits, const svLogicVecVal* third, int thirdBits, const svLogicVecVal* fourth,
                           int fourthBits, svLogicVecVal* word, int wordBits);

int tolvane_unpack_either(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                          int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third, int thirdBits,
                          svLogic* tag, svLogicVecVal* left, int leftBits, svLogicVecVal* right, int rightBits);
int tolvane_unpack_triple(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                          int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third, int thirdBits,
                          svLogicVecVal* fourth, int fourthBits);
int tolvane_unpack_signed12(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                            int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third,
                            int thirdBits, svLogicVecVal* fourth, int fourthBits);

// One field of a word: get_* reads it (and returns the mask of its outputs), set_* writes `result`,
// the word with that field replaced and every other bit, x bits included, as it was; but an x or
// z `first` is an undefined first, and makes the whole word x.
int tolvane_get_first(const svLogicVecVal* word, int wordBits, svLogic* first);
void tolvane_set_first(const svLogicVecVal* word, int wordBits, svLogic first, svLogicVecVal* result, int resultBits);
int tolvane_get_second(const svLogicVecVal* word, int wordBits, svLogicVecVal* second0, int second0Bits,
                       svLogicVecVal* second1, int second1Bits);
void tolvane_set_second(const svLogicVecVal* word, int wordBits, const svLogicVecVal* second0, int second0Bits,
                        const svLogicVecVal* second1, int second1Bits, svLogicVecVal* result, int resultBits);
int tolvane_get_third(const svLogicVecVal* word, int wordBits, svLogicVecVal* third, int thirdBits);
void tolvane_set_third(const svLogicVecVal* word, int wordBits, const svLogicVecVal* third, int thirdBits,
                       svLogicVecVal* result, int resultBits);
int tolvane_get_fourth_either(const svLogicVecVal* word, int wordBits, svLogic* tag, svLogicVecVal* left, int leftBits,
                              svLogicVecVal* right, int rightBits);
void tolvane_set_fourth_either(const svLogicVecVal* word, int wordBits, svLogic tag, const svLogicVecVal* left,
                               int leftBits, const svLogicVecVal* right, int rightBits, svLogicVecVal* result,
                               int resultBits);
int tolvane_get_fourth_triple(const svLogicVecVal* word, int wordBits, svLogicVecVal* fourth, int fourthBits);
void tolvane_set_fourth_triple(const svLogicVecVal* word, int wordBits, const svLogicVecVal* fourth, int fourthBits,
                               svLogicVecVal* result, int resultBits);
int tolvane_get_fourth_signed12(const svLogicVecVal* word, int wordBits, svLogicVecVal* fourth, int fourthBits);
void tolvane_set_fourth_signed12(const svLogicVecVal* word, int wordBits, const svLogicVecVal* fourth, int fourthBits,
                                 svLogicVecVal* result, int resultBits);

#ifdef __cplusplus
}
#endif

#endif
