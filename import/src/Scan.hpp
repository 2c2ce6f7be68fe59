// SPDX-License-Identifier: MIT
#pragma once
// A light scan of preprocessed SystemVerilog for the names of packages and of their typedefs and
// parameters: Verilator elaborates only the packages that something alive refers to, so the top
// module that tolvane-import writes refers to each one by a name found here.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::import {

struct ScannedParameter {
  std::string name;
  std::string type;  // "string", "real", "shortreal" or "realtime", else "": what the top must declare
};

struct ScannedPackage {
  std::string name;
  std::vector<std::string> typedefs;         // typedefs of a type, not forward declarations of classes
  std::vector<ScannedParameter> parameters;  // value parameters, not type parameters
};

// The packages in `text`, in order. Comments must be gone (Verilator's -E removes them).
std::vector<ScannedPackage> scanPackages(std::string_view text);

// The top module `name`: a variable of one typedef of each package keeps the package alive, and a
// package without typedefs gives its parameters to localparams of the top, `<package>__<name>`.
std::string topModule(const std::vector<ScannedPackage>& packages, std::string_view name);

}  // namespace tolvane::import
