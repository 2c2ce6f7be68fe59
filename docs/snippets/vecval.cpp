// SPDX-License-Identifier: MIT
// readme-begin
#include <svdpi.h>
#include <sized/Parse.hpp>
#include <sized/bridges/Vecval.hpp>
using namespace sized;

void roundTrip() {
  const auto word = BitVector<49>::parse("1_1101_0101_xxxxxx_0000000000000000000000_111111111111");
  svLogicVecVal chunks[vecvalChunks<49>];             // 2 chunks of 32 bits
  toVecval(word, chunks);                             // chunks[1] = {aval 0x1D5FC, bval 0xFC}: x is (1, 1)
  const BitVector<49> back = fromVecval<49>(chunks);  // z would come back as x
}
// readme-end
