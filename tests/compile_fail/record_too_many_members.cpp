// SPDX-License-Identifier: MIT
// error: TOLVANE_RECORD takes at most 256 members
#include <sized/Record.hpp>

// 256 names, m00 to mff, and a 257th when the snippet is the misuse.
#define SIXTEEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9, p##a, p##b, p##c, p##d, p##e, p##f
#define NAMES                                                                                                          \
  SIXTEEN(m0), SIXTEEN(m1), SIXTEEN(m2), SIXTEEN(m3), SIXTEEN(m4), SIXTEEN(m5), SIXTEEN(m6), SIXTEEN(m7), SIXTEEN(m8), \
      SIXTEEN(m9), SIXTEEN(ma), SIXTEEN(mb), SIXTEEN(mc), SIXTEEN(md), SIXTEEN(me), SIXTEEN(mf)
#ifndef VALID
#define MEMBERS NAMES, one_more
#else
#define MEMBERS NAMES
#endif
// The names expanded before TOLVANE_RECORD sees them.
#define DECLARE(...) TOLVANE_RECORD(__VA_ARGS__)

namespace user {
struct Crowd {
  sized::Bool MEMBERS;
};
DECLARE(Crowd, MEMBERS);
}  // namespace user

static_assert(sized::packedWidth<user::Crowd> == 256);
