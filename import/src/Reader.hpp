// SPDX-License-Identifier: MIT
#pragma once
// Reads the packages of Verilator's XML (`--xml-only`) into the model.
//
// Verilator's XML gives a typedef's or a member's elaborated type: for an enum the vector
// underneath, for a typedef used by name what that typedef names. The name is found again in the
// type table, where a reference to a typedef, or the enum itself, sits in the source between the
// previous declaration and the declared name; so is the name of an array's element type, which
// the array's dimension follows. Whether a struct or a union is packed is read from the source
// after its keyword, which the XML does not say.

#include "Model.hpp"
#include "Scan.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::import {

struct ReadInput {
  std::string_view xml;                                        // Verilator's XML output
  std::string_view topModule;                                  // the name of tolvane-import's top
  const std::vector<ScannedPackage>* scanned = nullptr;        // the packages the scan found
  std::function<std::string(const std::string& file)> source;  // a source's text, "" when unreadable
};

// The packages of the XML; throws std::runtime_error when it is not Verilator's XML.
Design readDesign(const ReadInput& input);

}  // namespace tolvane::import
