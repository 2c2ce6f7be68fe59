// SPDX-License-Identifier: MIT
// The C++ model of decoder.sv (decoder_records.hpp) as the Python module decoder_model.
#include "decoder_records.hpp"

#include <Tolvane/Python.hpp>

// readme-begin
NB_MODULE(decoder_model, m) {  // #include <Tolvane/Python.hpp>, which needs nanobind
  // A union met in a record is named after its alternatives unless bound first.
  tolvane::python::bindUnion<dec::Arg>(m, "Arg");
  tolvane::python::bindRecord<dec::Instr>(m, "Instr");
  tolvane::python::bindRecord<dec::Decoded>(m, "Decoded");
  m.def("decode", &dec::decode);  // any function over records
}
// readme-end
