// SPDX-License-Identifier: MIT
// The records the binding's tests use: one of every kind of member, a nested record, an
// enumeration, a record wider than one word, arrays of each kind of element and unions.
#include <Tolvane/Python.hpp>
#include <sized/sized.hpp>

#include <algorithm>
#include <array>

namespace pyt {

TOLVANE_ENUM(Op, 3, load, store, branch = 5);

struct Header {
  sized::Bool valid;
  sized::Signed<3> kind;
  sized::Reserved<2> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);

struct Instr {
  sized::Enum<Op> op;
  Header header;
  sized::BitVector<4> reg;
};
TOLVANE_RECORD(Instr, op, header, reg);

struct Wide {
  sized::BitVector<70> data;
  sized::Signed<64> big;
  sized::Bool flag;
};
TOLVANE_RECORD(Wide, data, big, flag);

// 12 bits, the width of a Signed<12> and of a BitVector<12>: the alternatives of Word.
struct Pair {
  sized::BitVector<4> hi;
  sized::Signed<8> lo;
};
TOLVANE_RECORD(Pair, hi, lo);

using Word = sized::Union<Pair, sized::Signed<12>, sized::BitVector<12>>;

// Arrays of each kind of element (element 0 in the lowest bits), an array of arrays, a union
// member and an array of unions.
struct Lanes {
  std::array<sized::BitVector<8>, 4> lanes;
  std::array<sized::Bool, 3> flags;
  std::array<sized::Enum<Op>, 2> ops;
  std::array<sized::Signed<5>, 2> deltas;
  std::array<Header, 2> headers;
  std::array<std::array<sized::BitVector<2>, 3>, 2> grid;
  Word word;
  std::array<sized::Union<sized::Signed<4>, sized::BitVector<4>>, 2> nibbles;
};
TOLVANE_RECORD(Lanes, lanes, flags, ops, deltas, headers, grid, word, nibbles);

// A model function over records: the header with its payload negated and its tag's bits inverted
// (unknown bits stay unknown).
inline Header negated(const Header& h) {
  Header out = h;
  out.payload = isUndefined(h.payload) ? sized::Signed<12>(sized::undefinedValue)
                                       : sized::Signed<12>::wrap(-h.payload.valueOr(0));
  out.tag = ~h.tag;
  return out;
}

// The lanes in the opposite order, each incremented (wrapping): a model over an array member.
inline Lanes rotated(const Lanes& in) {
  Lanes out = in;
  std::transform(in.lanes.rbegin(), in.lanes.rend(), out.lanes.begin(), [](const sized::BitVector<8>& v) {
    return sized::BitVector<8>::fromBits((v.toUnsigned() + 1) % 256);
  });
  return out;
}

}  // namespace pyt

NB_MODULE(tolvane_records, m) {
  tolvane::python::bindRecord<pyt::Header>(m, "Header");
  tolvane::python::bindRecord<pyt::Instr>(m, "Instr");
  tolvane::python::bindRecord<pyt::Wide>(m, "Wide");
  tolvane::python::bindUnion<pyt::Word>(m, "Word");
  tolvane::python::bindRecord<pyt::Lanes>(m, "Lanes");
  m.def("negated", &pyt::negated);
  m.def("rotated", &pyt::rotated);
}
