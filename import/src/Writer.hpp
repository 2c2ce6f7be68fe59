// SPDX-License-Identifier: MIT
#pragma once
// Writes the C++ header of the ordered types: TOLVANE_ENUM for an enum, a struct with
// TOLVANE_RECORD for a packed struct, `using` for a typedef of a vector, of another typedef, of a
// packed array (std::array, element 0 the least significant) or of a packed union (sized::Union), and
// `inline constexpr` integers for the parameters; after each record, static_asserts of its width
// and of each member's offset as the import computed them from Verilator's elaborated widths.

#include "Model.hpp"
#include "Order.hpp"

#include <map>
#include <string>
#include <vector>

namespace tolvane::import {

struct WriteOptions {
  std::vector<std::string> sources;                // named in the header's first comment
  std::string namespaceForAll;                     // when not empty, every package's namespace
  std::map<std::string, std::string> namespaceOf;  // package -> namespace, before namespaceForAll
  std::string stripSuffix;                         // when not empty, left off the typedefs' names
};

// A SystemVerilog name as C++ spells it: a C++ keyword gets a trailing underscore.
std::string cppName(const std::string& name);

// The C++ name of a typedef: without WriteOptions::stripSuffix at its end (unless that is all of
// it), then as cppName spells it.
std::string typeName(const WriteOptions& options, const std::string& name);

// The C++ namespace of a package.
std::string namespaceOf(const WriteOptions& options, const std::string& package);

// The names that two packages would both declare in one C++ namespace, each as a sentence
// ("a::t and b::t are both hw::t"); the header is written only when there is none.
std::vector<std::string> clashes(const Ordered& ordered, const WriteOptions& options);

std::string writeHeader(const Ordered& ordered, const WriteOptions& options);

}  // namespace tolvane::import
