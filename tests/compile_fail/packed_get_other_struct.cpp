// SPDX-License-Identifier: MIT
// error: Packed<T>::get: the member pointer must name a member of the record T itself
#include <sized/Record.hpp>

namespace user {
struct Beat {
  sized::Bool valid;
  sized::BitVector<8> data;
};
TOLVANE_RECORD(Beat, valid, data);
struct Other {
  sized::BitVector<8> data;
};
}  // namespace user

#ifndef VALID
auto misuse(const sized::Packed<user::Beat>& p) { return p.get<&user::Other::data>(); }
#else
auto misuse(const sized::Packed<user::Beat>& p) { return p.get<&user::Beat::data>(); }
#endif
