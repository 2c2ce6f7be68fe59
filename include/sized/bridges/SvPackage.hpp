// SPDX-License-Identifier: MIT
#pragma once
// svPackage<T>(prefix): the SystemVerilog side of a declared record (TOLVANE_RECORD) as text, a
// package `<prefix>_dpi` with
//
//   typedef struct packed { ... } <prefix>_t;   the members in order, first the most significant,
//                                               each `logic [w-1:0]`, so that the struct's bits
//                                               are the record's packed word
//   import "DPI-C" <prefix>_pack, _unpack, _get, _set   the functions that TOLVANE_DPI_RECORD
//                                               (Tolvane/DpiRecord.hpp) defines in C++
//   <PREFIX>_<MEMBER>                           each member's index, for _get and _set
//   <prefix>_get_<member>, <prefix>_set_<member>   one function pair per member, by name
//
// Write the text to a .sv file and compile it before the testbench: `import <prefix>_dpi::*;`.
// Members of width 0 hold no bits and are left out of the struct and of the functions.

#include <sized/Record.hpp>
#include <sized/detail/Strings.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sized {

namespace detail {

inline std::string svUpper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

inline std::string svVector(std::size_t width) { return "logic [" + std::to_string(width - 1) + ":0]"; }

}  // namespace detail

// The widest member of T: the width of the value that <prefix>_get and <prefix>_set pass.
template <DeclaredRecord T>
inline constexpr std::size_t widestMember = [] {
  std::size_t w = 0;
  for (const FieldLayout& f : fieldsOf<T>) w = std::max(w, f.width);
  return w;
}();

// Returns the SystemVerilog package of T's struct and DPI-C functions, named from `prefix`, which
// must be the prefix given to TOLVANE_DPI_RECORD.
template <DeclaredRecord T>
[[nodiscard]] std::string svPackage(std::string_view prefix) {
  static_assert(Packed<T>::width > 0, "svPackage: a record of no bits has no SystemVerilog struct");
  std::string s;
  const auto add = [&s](std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) s.append(part);
  };
  const std::string upper = detail::svUpper(prefix);
  const std::string word = detail::svVector(Packed<T>::width);
  const std::string value = detail::svVector(widestMember<T>);
  const std::string bits = std::to_string(Packed<T>::width);
  add({"// The SystemVerilog side of the C++ record ", detail::RecordNames<T>::type, ", ", bits,
       " bits, written by sized::svPackage.\n"});
  add({"package ", prefix, "_dpi;\n  typedef struct packed {\n"});
  for (const FieldLayout& f : fieldsOf<T>)
    if (f.width > 0) add({"    ", detail::svVector(f.width), " ", f.name, ";\n"});
  add({"  } ", prefix, "_t;\n\n"});
  add({"  import \"DPI-C\" function void ", prefix, "_pack(input ", prefix, "_t fields, output ", word, " word);\n"});
  add({"  import \"DPI-C\" function int ", prefix, "_unpack(input ", word, " word, output ", prefix, "_t fields);\n"});
  add({"  import \"DPI-C\" function int ", prefix, "_get(input ", word, " word, input int member, output ", value,
       " value);\n"});
  add({"  import \"DPI-C\" function void ", prefix, "_set(input ", word, " word, input int member, input ", value,
       " value, output ", word, " result);\n"});
  // A getter reads the low bits of the widest member's value; a linter need not say so.
  add({"\n  /* verilator lint_off UNUSEDSIGNAL */"});
  std::size_t index = 0;
  for (const FieldLayout& f : fieldsOf<T>) {
    const std::string i = std::to_string(index++);
    if (f.width == 0) continue;
    const std::string member = upper + "_" + detail::svUpper(f.name);
    const std::string field = detail::svVector(f.width);
    const std::string top = std::to_string(f.width - 1);
    const std::string widened = f.width == widestMember<T>
                                    ? std::string("value")
                                    : detail::joined({"{", std::to_string(widestMember<T> - f.width), "'b0, value}"});
    add({"\n  localparam int ", member, " = ", i, ";\n"});
    add({"  function automatic int ", prefix, "_get_", f.name, "(input ", word, " word, output ", field, " value);\n"});
    add({"    ", value, " v;\n"});
    add({"    ", prefix, "_get_", f.name, " = ", prefix, "_get(word, ", member, ", v);\n"});
    add({"    value = v[", top, ":0];\n  endfunction\n"});
    add({"  function automatic void ", prefix, "_set_", f.name, "(input ", word, " word, input ", field,
         " value, output ", word, " result);\n"});
    add({"    ", prefix, "_set(word, ", member, ", ", widened, ", result);\n  endfunction\n"});
  }
  add({"  /* verilator lint_on UNUSEDSIGNAL */\nendpackage\n"});
  return s;
}

}  // namespace sized
