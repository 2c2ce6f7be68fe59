// SPDX-License-Identifier: MIT
// error: packXWith: the converter must return a BitVector of the given width
#include <sized/Packing.hpp>

#ifndef VALID
auto misuse() { return sized::packXWith<5>(sized::packer<sized::Signed<4>>, sized::Signed<4>{1}); }
#else
auto misuse() { return sized::packXWith<4>(sized::packer<sized::Signed<4>>, sized::Signed<4>{1}); }
#endif
