// SPDX-License-Identifier: MIT
// A register and the model's step over it, bound for a testbench.
#include <Tolvane/Python.hpp>
#include <sized/sized.hpp>

namespace counter {
struct Reg {
  sized::Bool enable;
  sized::BitVector<7> count;
};
TOLVANE_RECORD(Reg, enable, count);

// Counts up by one while enabled, wrapping at 128.
inline Reg step(const Reg& r) {
  Reg next = r;
  if (r.enable.valueOr(false)) next.count = sized::BitVector<7>::fromBits((r.count.toUnsigned() + 1) % 128);
  return next;
}
}  // namespace counter

NB_MODULE(counter_model, m) {
  tolvane::python::bindRecord<counter::Reg>(m, "Reg");
  m.def("step", &counter::step);
}
