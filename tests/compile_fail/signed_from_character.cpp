// SPDX-License-Identifier: MIT
// error: a character type is not a number.*not a number.*not a number.*not a number.*not a number
// Each of the five character types is refused with the sentence; signed and unsigned char are numbers.
#include <sized/Signed.hpp>

#ifndef VALID
sized::Signed<8> fromChar() { return 'a'; }
sized::Signed<8> fromWide() { return L'a'; }
sized::Signed<8> fromUtf8() { return u8'a'; }
sized::Signed<8> fromUtf16() { return u'a'; }
sized::Signed<8> fromUtf32() { return U'a'; }
#else
sized::Signed<8> fromSigned() { return static_cast<signed char>(-3); }
sized::Signed<9> fromUnsigned() { return static_cast<unsigned char>(200); }
sized::Signed<8> fromChar() { return static_cast<int>('a'); }
#endif
