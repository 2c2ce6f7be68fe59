// SPDX-License-Identifier: MIT
// One small record's attribute read, bound by nanobind (CALL_COST_PYBIND11 undefined) or by
// pybind11, the same getter in both: call_cost.py times `r.tag` under each.
#include <sized/sized.hpp>

#include <cstdint>

namespace cost {
struct Small {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::BitVector<6> tag;
};
TOLVANE_RECORD(Small, valid, kind, tag);

inline std::uint64_t tagOf(const Small& s) { return s.tag.valueWords()[0]; }
}  // namespace cost

#ifdef CALL_COST_PYBIND11
#include <pybind11/pybind11.h>
PYBIND11_MODULE(call_cost_pybind11, m) {
  pybind11::class_<cost::Small>(m, "Small")
      .def(pybind11::init([](std::uint64_t tag) {
        return cost::Small{true, -3, sized::BitVector<6>::fromBits(tag)};
      }))
      .def_property_readonly("tag", &cost::tagOf);
}
#else
#include <nanobind/nanobind.h>
NB_MODULE(call_cost_nanobind, m) {
  nanobind::class_<cost::Small>(m, "Small")
      .def("__init__",
           [](cost::Small* s, std::uint64_t tag) {
             new (s) cost::Small{true, -3, sized::BitVector<6>::fromBits(tag)};
           })
      .def_prop_ro("tag", &cost::tagOf);
}
#endif
