// SPDX-License-Identifier: MIT
#pragma once
// The declarations of the functions that DpiRecords.cpp defines, for the tests that call them.
#include <svdpi.h>

extern "C" {
void header_pack(const svLogicVecVal* fields, svLogicVecVal* word);
int header_unpack(const svLogicVecVal* word, svLogicVecVal* fields);
int header_get(const svLogicVecVal* word, int member, svLogicVecVal* value);
void header_set(const svLogicVecVal* word, int member, const svLogicVecVal* value, svLogicVecVal* result);
void wide_pack(const svLogicVecVal* fields, svLogicVecVal* word);
int wide_unpack(const svLogicVecVal* word, svLogicVecVal* fields);
int wide_get(const svLogicVecVal* word, int member, svLogicVecVal* value);
void wide_set(const svLogicVecVal* word, int member, const svLogicVecVal* value, svLogicVecVal* result);
}
