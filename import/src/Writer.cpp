// SPDX-License-Identifier: MIT
#include "Writer.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace tolvane::import {

std::string cppName(const std::string& name) {
  static const std::set<std::string_view> keywords = {
      "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
      "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
      "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
      "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
      "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
      "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
      "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
      "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
      "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
      "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
      "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
      "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
      "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
      "xor_eq"};
  return keywords.count(name) != 0 ? name + "_" : name;
}

namespace {
// An enumerator's name: as cppName, and `undefined_` for `undefined`, which is the text of an
// undefined sized::Enum and so no enumerator's name.
std::string enumeratorName(const std::string& name) { return name == "undefined" ? name + "_" : cppName(name); }
}  // namespace

std::string typeName(const WriteOptions& options, const std::string& name) {
  const std::string& suffix = options.stripSuffix;
  const bool strip = !suffix.empty() && name.size() > suffix.size() &&
                     name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  return cppName(strip ? name.substr(0, name.size() - suffix.size()) : name);
}

std::string namespaceOf(const WriteOptions& options, const std::string& package) {
  const auto n = options.namespaceOf.find(package);
  if (n != options.namespaceOf.end()) return n->second;
  return options.namespaceForAll.empty() ? cppName(package) : options.namespaceForAll;
}

namespace {

// Codes of 5 bits and more, and large unsigned values, in hexadecimal: as a datasheet gives them.
std::string literal(std::uint64_t value, std::size_t width) {
  if (width < 5 || value < 10) return std::to_string(value);
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text;
  for (; value != 0; value >>= 4) text.insert(text.begin(), digits[value & 0xF]);
  return "0x" + text;
}

bool isEnum(const Ordered& ordered, const TypeName& name) {
  const auto t = ordered.byKey.find(keyOf(name));
  if (t == ordered.byKey.end()) return false;
  if (std::holds_alternative<Enumeration>(t->second->body)) return true;
  if (const Alias* a = std::get_if<Alias>(&t->second->body))
    if (const TypeName* n = std::get_if<TypeName>(&a->target)) return isEnum(ordered, *n);
  return false;
}

bool hasArray(const TypeUse& use) {
  if (std::holds_alternative<ArrayOf>(use)) return true;
  if (const UnionOf* u = std::get_if<UnionOf>(&use))
    return std::any_of(u->members.begin(), u->members.end(), [](const Member& m) { return hasArray(m.type); });
  return false;
}

bool hasArray(const Typedef& t) {
  if (const Alias* a = std::get_if<Alias>(&t.body)) return hasArray(a->target);
  if (const Record* r = std::get_if<Record>(&t.body))
    return std::any_of(r->members.begin(), r->members.end(), [](const Member& m) { return hasArray(m.type); });
  return false;
}

class Writer {
 public:
  Writer(const Ordered& ordered, const WriteOptions& options) : ordered_(ordered), options_(options) {}

  std::string write() {
    out_ += "// Written by tolvane-import from";
    for (const std::string& s : options_.sources) out_ += " " + s;
    out_ +=
        "; do not edit.\n"
        "// Each record is followed by its width and its members' offsets, and each array or union by its\n"
        "// width, from the widths Verilator elaborated: compiling the header checks that the types pack\n"
        "// as SystemVerilog lays them out.\n"
        "#pragma once\n\n"
        "#include <sized/sized.hpp>\n\n";
    if (std::any_of(ordered_.types.begin(), ordered_.types.end(), [](const Typedef* t) { return hasArray(*t); }))
      out_ += "#include <array>\n";
    out_ += "#include <cstdint>\n";
    std::set<std::string> opened;
    for (const Typedef* t : ordered_.types) {
      enter(t->name.package, opened);
      type(*t);
    }
    for (const Package* p : ordered_.packages)
      if (opened.count(p->name) == 0) enter(p->name, opened);
    leave();
    return out_;
  }

 private:
  // Opens the namespace of `package` unless it is open; the first time, writes its parameters.
  void enter(const std::string& package, std::set<std::string>& opened) {
    const std::string ns = namespaceOf(options_, package);
    if (ns != namespace_) {
      leave();
      out_ += "\nnamespace " + ns + " {\n";
      namespace_ = ns;
    }
    if (!opened.insert(package).second) return;
    const auto p = std::find_if(ordered_.packages.begin(), ordered_.packages.end(),
                                [&](const Package* q) { return q->name == package; });
    if (p == ordered_.packages.end()) return;
    if (!(*p)->parameters.empty()) out_ += "\n";
    for (const Parameter& parameter : (*p)->parameters) {
      const bool wide = parameter.width > 32;
      const std::string type = std::string(parameter.isSigned ? "std::int" : "std::uint") + (wide ? "64_t" : "32_t");
      std::string value;
      if (parameter.isSigned && static_cast<std::int64_t>(parameter.bits) < 0) {
        // The most negative value has no literal of its own.
        const std::uint64_t magnitude = ~parameter.bits + 1;
        if (magnitude == (std::uint64_t{1} << 63)) {
          value = "(-9223372036854775807 - 1)";
        } else {
          // Appended, not "-" + std::to_string(...): g++ 12 at -O3 takes a literal prefixed to a
          // temporary string for an overlapping copy (-Wrestrict, a false positive).
          value = "-";
          value += std::to_string(magnitude);
        }
      } else if (parameter.isSigned || parameter.bits <= 0xFFFF) {
        value = std::to_string(parameter.bits);
      } else {
        value = literal(parameter.bits, parameter.width);
      }
      out_ += "inline constexpr ";
      out_ += type;
      out_ += ' ';
      out_ += cppName(parameter.name);
      out_ += " = ";
      out_ += value;
      out_ += ";\n";
    }
  }

  void leave() {
    if (namespace_.empty()) return;
    out_ += "\n}  // namespace " + namespace_ + "\n";
    namespace_.clear();
  }

  // The type `use` is in C++, through every alias: two uses of one C++ type give the same text.
  std::string canonical(const TypeUse& use) const {
    if (std::holds_alternative<Vector>(use)) return spelled(use, false);
    // Appended, not "[" + std::to_string(...): g++ 12 at -O3 takes a literal prefixed to a
    // temporary string for an overlapping copy (-Wrestrict, a false positive).
    std::string text;
    if (const ArrayOf* a = std::get_if<ArrayOf>(&use)) {
      text += '[';
      text += std::to_string(a->count);
      text += ']';
      text += canonical(a->element.front());
      return text;
    }
    if (const UnionOf* u = std::get_if<UnionOf>(&use)) {
      text += "union{";
      for (const Member& m : u->members) {
        text += canonical(m.type);
        text += ';';
      }
      text += '}';
      return text;
    }
    const TypeName& n = std::get<TypeName>(use);
    const Typedef* t = ordered_.byKey.at(keyOf(n));
    if (const Alias* a = std::get_if<Alias>(&t->body)) return canonical(a->target);
    return keyOf(n);
  }

  // The C++ type of an alias target, or of a member (an enum then lifted to sized::Enum, and
  // `members` the names that would hide a type's); an array's elements and a union's alternatives
  // are members too. A union's alternatives are its members' types, each once (as the first member
  // of that C++ type names it): sized::Union holds bits that read as any of them, by type, and two
  // members of one type read them alike.
  std::string spelled(const TypeUse& use, bool member, const std::set<std::string>& members = {}) const {
    if (const Vector* v = std::get_if<Vector>(&use))
      return (v->isSigned ? "sized::Signed<" : "sized::BitVector<") + std::to_string(v->width) + ">";
    if (const ArrayOf* a = std::get_if<ArrayOf>(&use)) {
      std::string text = "std::array<";  // appended: see canonical
      text += spelled(a->element.front(), true, members);
      text += ", ";
      text += std::to_string(a->count);
      text += '>';
      return text;
    }
    if (const UnionOf* u = std::get_if<UnionOf>(&use)) {
      std::vector<std::string> alternatives, seen;
      for (const Member& m : u->members) {
        std::string type = canonical(m.type);
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        seen.push_back(std::move(type));
        alternatives.push_back(spelled(m.type, true, members));
      }
      std::string text = "sized::Union<";
      for (const std::string& a : alternatives) text += (&a == &alternatives.front() ? "" : ", ") + a;
      return text + ">";
    }
    const TypeName& n = std::get<TypeName>(use);
    const std::string ns = namespaceOf(options_, n.package), name = typeName(options_, n.name);
    std::string type = ns == namespace_ && members.count(name) == 0 ? name : "::" + ns + "::" + name;
    return member && isEnum(ordered_, n) ? "sized::Enum<" + type + ">" : type;
  }

  void type(const Typedef& t) {
    const std::string name = typeName(options_, t.name.name);
    if (const Alias* a = std::get_if<Alias>(&t.body)) {
      out_ += "\nusing " + name + " = " + spelled(a->target, false) + ";\n";
      // An array or a union, unlike a vector or a typedef's name, has a width of its own to check.
      if (std::holds_alternative<ArrayOf>(a->target) || std::holds_alternative<UnionOf>(a->target))
        out_ += "static_assert(sized::packedWidth<" + name + "> == " + std::to_string(widthOf(ordered_, a->target)) +
                ");\n";
    } else if (const Enumeration* e = std::get_if<Enumeration>(&t.body)) {
      // One enumerator a line when they do not fit on one.
      std::string items;
      for (const Enumerator& item : e->items)
        items += ", " + enumeratorName(item.name) + " = " + literal(item.code, e->width);
      const std::string head = "TOLVANE_ENUM(" + name + ", " + std::to_string(e->width);
      if (head.size() + items.size() + 2 > 100) {
        items.clear();
        for (const Enumerator& item : e->items)
          items += ",\n             " + enumeratorName(item.name) + " = " + literal(item.code, e->width);
      }
      out_ += "\n" + head + items + ");\n";
    } else {
      const Record& r = std::get<Record>(t.body);
      std::set<std::string> members;
      for (const Member& m : r.members) members.insert(cppName(m.name));
      out_ += "\nstruct " + name + " {\n";
      for (const Member& m : r.members) out_ += "  " + spelled(m.type, true, members) + " " + cppName(m.name) + ";\n";
      out_ += "\n  friend constexpr bool operator==(const " + name + "&, const " + name + "&) noexcept = default;\n";
      out_ += "};\nTOLVANE_RECORD(" + name;
      for (const Member& m : r.members) out_ += ", " + cppName(m.name);
      const std::size_t width = ordered_.widths.at(keyOf(t.name));
      out_ += ");\nstatic_assert(sized::packedWidth<" + name + "> == " + std::to_string(width) + ");\n";
      std::size_t offset = width;
      for (std::size_t i = 0; i < r.members.size(); ++i) {
        offset -= widthOf(ordered_, r.members[i].type);
        out_ += "static_assert(sized::fieldsOf<" + name + ">[" + std::to_string(i) +
                "].offset == " + std::to_string(offset) + ");\n";
      }
    }
  }

  const Ordered& ordered_;
  const WriteOptions& options_;
  std::string out_;
  std::string namespace_;
};

}  // namespace

std::vector<std::string> clashes(const Ordered& ordered, const WriteOptions& options) {
  std::map<std::string, std::string> declared;  // C++ name -> the SystemVerilog one
  std::vector<std::string> found;
  const auto declare = [&](const std::string& package, const std::string& name, const std::string& cppName) {
    const std::string cpp = namespaceOf(options, package) + "::" + cppName, sv = package + "::" + name;
    const auto [it, added] = declared.try_emplace(cpp, sv);
    if (!added && it->second != sv) found.push_back(it->second + " and " + sv + " are both " + cpp);
  };
  for (const Package* p : ordered.packages)
    for (const Parameter& parameter : p->parameters) declare(p->name, parameter.name, cppName(parameter.name));
  for (const Typedef* t : ordered.types) declare(t->name.package, t->name.name, typeName(options, t->name.name));
  return found;
}

std::string writeHeader(const Ordered& ordered, const WriteOptions& options) {
  return Writer(ordered, options).write();
}

}  // namespace tolvane::import
