// SPDX-License-Identifier: MIT
#pragma once
// The ordering step: which typedefs the header declares, each after the ones it needs, with their
// widths; a typedef that needs a refused or left-out type is left out too, saying which.

#include "Model.hpp"

#include <map>
#include <string>
#include <vector>

namespace tolvane::import {

struct Ordered {
  std::vector<const Typedef*> types;            // every type after those it needs
  std::vector<const Package*> packages;         // whose parameters are written, in design order
  std::map<std::string, const Typedef*> byKey;  // "package::name" of every typedef written
  std::map<std::string, std::size_t> widths;    // "package::name" -> width in bits
};

std::string keyOf(const TypeName& name);

// The typedefs of the packages named in `selected` (all when empty) and those they need, from any
// package. Each one left out is added to `leftOut`.
Ordered order(const Design& design, const std::vector<std::string>& selected, std::vector<LeftOut>& leftOut);

// The width of a member or alias target among the ordered types.
std::size_t widthOf(const Ordered& ordered, const TypeUse& use);

}  // namespace tolvane::import
