// SPDX-License-Identifier: MIT
// A user file that declares a record of 64 members and packs and unpacks it.
#include <sized/Record.hpp>

namespace probe {

// Packs a 64-member record into one 432-bit vector and unpacks it again, as a large counterpart to
// a record of a few members. The struct fixes the widths, the macro makes its members known to the
// library, and the two functions at the end use pack and unpack on it.
struct Wide {
  // The members repeat a pattern of eight types, m00 to m07 being the first round: 1 + 5 + 7 + 12
  // + 3 + 1 + 9 + 16 = 54 bits.
  sized::Bool m00;
  sized::Signed<5> m01;
  sized::BitVector<7> m02;
  sized::Signed<12> m03;
  sized::BitVector<3> m04;
  sized::Bool m05;
  sized::Signed<9> m06;
  sized::BitVector<16> m07;
  sized::Bool m08;
  sized::Signed<5> m09;
  sized::BitVector<7> m10;
  sized::Signed<12> m11;
  sized::BitVector<3> m12;
  sized::Bool m13;
  sized::Signed<9> m14;
  sized::BitVector<16> m15;
  sized::Bool m16;
  sized::Signed<5> m17;
  sized::BitVector<7> m18;
  sized::Signed<12> m19;
  sized::BitVector<3> m20;
  sized::Bool m21;
  sized::Signed<9> m22;
  sized::BitVector<16> m23;
  sized::Bool m24;
  sized::Signed<5> m25;
  sized::BitVector<7> m26;
  sized::Signed<12> m27;
  sized::BitVector<3> m28;
  sized::Bool m29;
  sized::Signed<9> m30;
  sized::BitVector<16> m31;
  sized::Bool m32;
  sized::Signed<5> m33;
  sized::BitVector<7> m34;
  sized::Signed<12> m35;
  sized::BitVector<3> m36;
  sized::Bool m37;
  sized::Signed<9> m38;
  sized::BitVector<16> m39;
  sized::Bool m40;
  sized::Signed<5> m41;
  sized::BitVector<7> m42;
  sized::Signed<12> m43;
  sized::BitVector<3> m44;
  sized::Bool m45;
  sized::Signed<9> m46;
  sized::BitVector<16> m47;
  sized::Bool m48;
  sized::Signed<5> m49;
  sized::BitVector<7> m50;
  sized::Signed<12> m51;
  sized::BitVector<3> m52;
  sized::Bool m53;
  sized::Signed<9> m54;
  sized::BitVector<16> m55;
  sized::Bool m56;
  sized::Signed<5> m57;
  sized::BitVector<7> m58;
  sized::Signed<12> m59;
  sized::BitVector<3> m60;
  sized::Bool m61;
  sized::Signed<9> m62;
  sized::BitVector<16> m63;
};
// Lists all 64 members in declaration order; a member added to the struct has to be named here
// too.
TOLVANE_RECORD(Wide, m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40,
               m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61,
               m62, m63);

}  // namespace probe

auto packWide(const probe::Wide& w) { return sized::pack(w); }

// Eight rounds of 54 bits make 432. The width is written out by hand, so it must change with any
// member's width.
probe::Wide unpackWide(const sized::BitVector<432>& bits) { return sized::unpack<probe::Wide>(bits); }
