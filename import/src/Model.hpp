// SPDX-License-Identifier: MIT
#pragma once
// The types of SystemVerilog packages as tolvane-import models them: what the reader makes of
// Verilator's XML, what the ordering step sorts and what the writer turns into C++.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tolvane::import {

// A place in a SystemVerilog source: file as given to Verilator, line and column from 1.
struct Location {
  std::string file;
  int line = 0;
  int column = 0;
};

// A typedef of another package (or of the same one), by the package's and the typedef's names.
struct TypeName {
  std::string package;
  std::string name;
  friend bool operator==(const TypeName&, const TypeName&) = default;
};

// A plain integral vector: `logic [w-1:0]`, `bit`, `int`, `byte`, ..., signed or not.
struct Vector {
  std::size_t width = 1;
  bool isSigned = false;
};

// What a construct that cannot be imported is, in words ("an unpacked union").
struct Refusal {
  std::string construct;
};

struct ArrayOf;
struct UnionOf;
struct Member;

// The type of a member or the target of an alias: a vector, another typedef, a packed array or
// union, or something refused.
using TypeUse = std::variant<Vector, TypeName, Refusal, ArrayOf, UnionOf>;

// A packed dimension `[l:r]` before `element` (which may have dimensions of its own): |l-r|+1
// elements, the one in the lowest bits first, whatever the range's bounds.
struct ArrayOf {
  std::vector<TypeUse> element;  // one
  std::size_t count = 0;
};

// `union packed { ... }`, named by a typedef or a member's own: its members in the order of the
// source, all of one width.
struct UnionOf {
  std::vector<Member> members;
};

struct Enumerator {
  std::string name;
  std::uint64_t code = 0;  // the bits of the code, zero-extended from the enum's width
};

// `typedef enum <base> { ... } name;`
struct Enumeration {
  std::size_t width = 0;
  std::vector<Enumerator> items;
};

struct Member {
  std::string name;
  TypeUse type;
  Location where;
};

// `typedef struct packed { ... } name;`, members most significant first.
struct Record {
  std::vector<Member> members;
};

// `typedef <type> name;` where the type is a vector, another typedef, a packed array or a packed
// union.
struct Alias {
  TypeUse target;
};

struct Typedef {
  TypeName name;
  Location where;
  std::variant<Alias, Enumeration, Record> body;
};

// An integer `parameter` or `localparam` of a package, its value as Verilator folded it.
struct Parameter {
  std::string name;
  std::size_t width = 32;
  bool isSigned = false;
  std::uint64_t bits = 0;  // the value's bits, sign-extended to 64 when signed
  Location where;
};

struct Package {
  std::string name;
  Location where;
  std::vector<Typedef> types;  // in the order of the source
  std::vector<Parameter> parameters;
};

// A construct left out of the header, and why: its own refusal or a left-out type it needs.
struct LeftOut {
  Location where;
  std::string package;
  std::string what;  // "a_pkg::un_t", "parameter a_pkg::R"
  std::string why;   // "an unpacked union", "its member u needs a_pkg::un_t, which is left out"
};

struct Design {
  std::vector<Package> packages;  // in the order of the XML
  std::vector<LeftOut> leftOut;
};

}  // namespace tolvane::import
