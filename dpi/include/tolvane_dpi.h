// SPDX-License-Identifier: MIT
#ifndef TOLVANE_DPI_H
#define TOLVANE_DPI_H
// The C functions behind the SystemVerilog package tolvane_dpi (dpi/tolvane_dpi.sv), one for each
// of its `import "DPI-C"` declarations, with the argument types that svdpi.h gives them: svLogic
// for an argument of one bit, svLogicVecVal* for a vector. The package gives each argument's width,
// which is its part of the record's declaration (Tolvane/QuadrelPorts.hpp).
//
// A null pointer argument is refused with a message on stderr that names its place, and every
// other output is written all x; an exception never leaves a function (see Tolvane/Dpi.hpp).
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

void tolvane_pack_either(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                         const svLogicVecVal* third, svLogic tag, const svLogicVecVal* left, const svLogicVecVal* right,
                         svLogicVecVal* word);
void tolvane_pack_triple(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                         const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word);
void tolvane_pack_signed12(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                           const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word);

int tolvane_unpack_either(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right);
int tolvane_unpack_triple(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogicVecVal* fourth);
int tolvane_unpack_signed12(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                            svLogicVecVal* third, svLogicVecVal* fourth);

// One field of a word: get_* reads it (and returns the mask of its outputs), set_* writes `result`,
// the word with that field replaced and every other bit, x bits included, as it was; but an x or
// z `first` is an undefined first, and makes the whole word x.
int tolvane_get_first(const svLogicVecVal* word, svLogic* first);
void tolvane_set_first(const svLogicVecVal* word, svLogic first, svLogicVecVal* result);
int tolvane_get_second(const svLogicVecVal* word, svLogicVecVal* second0, svLogicVecVal* second1);
void tolvane_set_second(const svLogicVecVal* word, const svLogicVecVal* second0, const svLogicVecVal* second1,
                        svLogicVecVal* result);
int tolvane_get_third(const svLogicVecVal* word, svLogicVecVal* third);
void tolvane_set_third(const svLogicVecVal* word, const svLogicVecVal* third, svLogicVecVal* result);
int tolvane_get_fourth_either(const svLogicVecVal* word, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right);
void tolvane_set_fourth_either(const svLogicVecVal* word, svLogic tag, const svLogicVecVal* left,
                               const svLogicVecVal* right, svLogicVecVal* result);
int tolvane_get_fourth_triple(const svLogicVecVal* word, svLogicVecVal* fourth);
void tolvane_set_fourth_triple(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result);
int tolvane_get_fourth_signed12(const svLogicVecVal* word, svLogicVecVal* fourth);
void tolvane_set_fourth_signed12(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result);

#ifdef __cplusplus
}
#endif

#endif
