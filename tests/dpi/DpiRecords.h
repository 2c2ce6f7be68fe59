// SPDX-License-Identifier: MIT
#pragma once
// The declarations of the functions that DpiRecords.cpp defines, for the tests that call them.
#include <svdpi.h>

extern "C" {
// Each width travels beside its vector so that a mismatch is caught: a declared width other than
// the record's 28 bits is reported on stderr and makes the output x.
void header_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits);
// Returns a mask with bit i set when member i is fully defined: 0b110111 means only member 3 came
// out x.
int header_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits);
int header_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value, int valueBits);
void header_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value, int valueBits,
                svLogicVecVal* result, int resultBits);
void wide_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits);
int wide_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits);
// value is 40 bits, the widest member's width; the 32-bit member 1 arrives with eight zeros above
// it. Returns 1 if the member is defined, else 0.
int wide_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value, int valueBits);
// Only the member's own low bits of value are used, so member 2 takes bit 0 alone.
void wide_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value, int valueBits,
              svLogicVecVal* result, int resultBits);
// An exception from a member's BitPack must not cross the C boundary; it becomes a stderr message
// and an all-x output.
void fragile_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits);
int fragile_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits);
int fragile_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value, int valueBits);
void fragile_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value, int valueBits,
                 svLogicVecVal* result, int resultBits);
// value spans the whole 6-bit array, not one 3-bit element.
int codes_get_element(const svLogicVecVal* word, int wordBits, int member, int index, svLogicVecVal* value,
                      int valueBits);
void codes_set_element(const svLogicVecVal* word, int wordBits, int member, int index, const svLogicVecVal* value,
                       int valueBits, svLogicVecVal* result, int resultBits);
void burst_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits);
int burst_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits);
int burst_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value, int valueBits);
void burst_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value, int valueBits,
               svLogicVecVal* result, int resultBits);
// Element 0 is lowest: member 1 starts at bit 21 with 8-bit elements, so index 2 reads bits 44 to
// 37.
int burst_get_element(const svLogicVecVal* word, int wordBits, int member, int index, svLogicVecVal* value,
                      int valueBits);
// A bad member or index leaves result equal to word, whereas a null vector or wrong width makes it
// x.
void burst_set_element(const svLogicVecVal* word, int wordBits, int member, int index, const svLogicVecVal* value,
                       int valueBits, svLogicVecVal* result, int resultBits);
}
