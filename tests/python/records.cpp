// SPDX-License-Identifier: MIT
// The records the binding's tests use: one of every kind of member, a nested record, an enumeration
// and a record wider than one word.
#include <Tolvane/Python.hpp>
#include <sized/sized.hpp>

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

// A model function over records: the header with its payload negated and its tag's bits inverted
// (unknown bits stay unknown).
inline Header negated(const Header& h) {
  Header out = h;
  out.payload = isUndefined(h.payload) ? sized::Signed<12>(sized::undefinedValue)
                                       : sized::Signed<12>::wrap(-h.payload.valueOr(0));
  out.tag = ~h.tag;
  return out;
}

}  // namespace pyt

NB_MODULE(tolvane_records, m) {
  tolvane::python::bindRecord<pyt::Header>(m, "Header");
  tolvane::python::bindRecord<pyt::Instr>(m, "Instr");
  tolvane::python::bindRecord<pyt::Wide>(m, "Wide");
  m.def("negated", &pyt::negated);
}
