// SPDX-License-Identifier: MIT
#pragma once
// svPackage<T>(prefix): the SystemVerilog side of a declared record (TOLVANE_RECORD) as text, a
// package `<prefix>_dpi` with
//
//   typedef struct packed { ... } <prefix>_t;   the members in order, first the most significant,
//                                               each `logic [w-1:0]`, so that the struct's bits
//                                               are the record's packed word
//   import "DPI-C" <prefix>_pack, _unpack, _get, _set   the functions that TOLVANE_DPI_RECORD
//                                               (Tolvane/DpiRecord.hpp) defines in C++, under
//                                               the names <prefix>_pack_widths and so on: each
//                                               vector followed by an int, its width
//   <prefix>_pack, _unpack, _get, _set          functions that call them with `$bits` of each
//                                               vector, so that C++ refuses a package that is
//                                               out of step with the record
//   <PREFIX>_<MEMBER>                           each member's index, for _get and _set
//   <prefix>_get_<member>, <prefix>_set_<member>   one function pair per member, by name
//
// Write the text to a .sv file and compile it before the testbench: `import <prefix>_dpi::*;`.
// Members of width 0 hold no bits and are left out of the struct and of the functions.
//
// svTypes<Ts...>(package) writes a package of typedefs alone, for records whose SystemVerilog side
// needs no DPI-C: each record's struct, and the structs, enums and unions of its members.
//
// svPackage is written with SvPackageText, which writes any package line by line and its DPI-C
// imports from their arguments; svArguments gives the arguments of a value's ports (sized::Ports),
// for functions that take a record's members one by one.

#include <sized/Record.hpp>
#include <sized/bridges/Ports.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sized {

// One argument of an imported function: `input logic [3:0] second0`.
struct SvArgument {
  std::string_view direction;  // input, output or inout
  std::string type;
  std::string name;
};

// Returns the type of a port of `width` bits: `logic` for one bit, `logic [width-1:0]` otherwise,
// which svdpi.h passes as svLogic and as svLogicVecVal* respectively.
[[nodiscard]] inline std::string svPortType(std::size_t width) {
  return width == 1 ? std::string("logic") : detail::joined({"logic [", std::to_string(width - 1), ":0]"});
}

// Returns one argument per port (sized/bridges/Ports.hpp), each of its port's type.
[[nodiscard]] inline std::vector<SvArgument> svArguments(std::string_view direction, std::span<const Port> ports) {
  std::vector<SvArgument> arguments;
  arguments.reserve(ports.size());
  for (const Port& p : ports) arguments.push_back({direction, svPortType(p.width), p.name()});
  return arguments;
}

// A SystemVerilog package as text, written declaration by declaration: the lines above it (a
// comment, say), then `package <name>;`, the declarations, each indented by two spaces, and
// `endpackage`. An import whose line would be wider than `lineWidth` columns (0: no limit) is
// written with its arguments on the lines after it, indented by four and filled up to the width.
class SvPackageText {
 public:
  SvPackageText(std::string_view name, std::string_view above, std::size_t lineWidth = 0)
      : text_(detail::joined({above, "package ", name, ";\n"})), lineWidth_(lineWidth) {}

  // A line of the package as given, indented; an empty line for empty text.
  void line(std::string_view text) {
    if (!text.empty()) text_.append("  ").append(text);
    text_ += '\n';
  }

  // Each line of `text` as a comment.
  void comment(std::string_view text) {
    while (!text.empty()) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      line(detail::joined({"//", end == 0 ? "" : " ", text.substr(0, end)}));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }

  // `import "DPI-C" function <result> <function>(<arguments>);`, or with `<cName> = ` before
  // `function` where the C function's name is another than the SystemVerilog one.
  void import(std::string_view result, std::string_view function, const std::vector<SvArgument>& arguments,
              std::string_view cName = {}) {
    std::vector<std::string> parts;
    parts.reserve(arguments.size());
    for (const SvArgument& a : arguments) parts.push_back(detail::joined({a.direction, " ", a.type, " ", a.name}));
    wrapped(2,
            detail::joined(
                {"import \"DPI-C\" ", cName, cName.empty() ? "" : " = ", "function ", result, " ", function, "("}),
            parts, ");");
  }

  // The C function `function`, whose every vector argument is followed by an int, its width: the
  // import `<function>_widths`, with an `input int <name>_bits` after each vector of `arguments`.
  // A vector is an argument of any type but those that cross by value (svByValue).
  void importWithWidths(std::string_view result, std::string_view function, const std::vector<SvArgument>& arguments) {
    std::vector<SvArgument> withWidths;
    for (const SvArgument& a : arguments) {
      withWidths.push_back(a);
      if (!svByValue(a.type)) withWidths.push_back({"input", "int", detail::joined({a.name, "_bits"})});
    }
    import(result, detail::joined({function, "_widths"}), withWidths, function);
  }

  // The SystemVerilog function `function` of `arguments` that calls importWithWidths' import of
  // the same with `$bits` of each vector, so that the C function refuses a call whose vectors are
  // not as wide as it takes.
  void passWidths(std::string_view result, std::string_view function, const std::vector<SvArgument>& arguments) {
    std::vector<std::string> declared, passed;
    for (const SvArgument& a : arguments) {
      declared.push_back(detail::joined({a.direction, " ", a.type, " ", a.name}));
      passed.push_back(a.name);
      if (!svByValue(a.type)) passed.push_back(detail::joined({"$bits(", a.name, ")"}));
    }
    wrapped(2, detail::joined({"function automatic ", result, " ", function, "("}), declared, ");");
    wrapped(4, detail::joined({result == "void" ? "" : "return ", function, "_widths("}), passed, ");");
    line("endfunction");
  }

  // True for the types that an import passes to C by value: a scalar `logic` or `bit` and C's own
  // types. Any other, a packed vector or struct, crosses as a pointer to its chunks.
  [[nodiscard]] static bool svByValue(std::string_view type) {
    for (const std::string_view t :
         {"logic", "bit", "byte", "shortint", "int", "longint", "real", "shortreal", "chandle", "string"})
      if (type == t) return true;
    return false;
  }

  // The package, ended.
  [[nodiscard]] std::string finish() const { return detail::joined({text_, "endpackage\n"}); }

 private:
  // `head`, the parts joined by ", " and `end` on one line `indent` columns in, where it fits in the
  // width; otherwise `head` alone, then the parts filled on lines two columns further in.
  void wrapped(std::size_t indent, std::string_view head, const std::vector<std::string>& parts, std::string_view end) {
    const std::string in(indent, ' '), further(indent + 2, ' ');
    std::string all;
    for (const std::string& part : parts) all.append(all.empty() ? "" : ", ").append(part);
    if (lineWidth_ == 0 || indent + head.size() + all.size() + end.size() <= lineWidth_) {
      text_.append(in).append(head).append(all).append(end).append("\n");
      return;
    }
    text_.append(in).append(head).append("\n");
    std::string row;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const std::string_view last = k + 1 == parts.size() ? end : ",";
      if (!row.empty() && further.size() + row.size() + 1 + parts[k].size() + last.size() > lineWidth_) {
        text_.append(further).append(row).append("\n");
        row.clear();
      }
      row.append(row.empty() ? "" : " ").append(parts[k]).append(last);
    }
    text_.append(further).append(row).append("\n");
  }

  std::string text_;
  std::size_t lineWidth_;
};

namespace detail {

inline std::string svUpper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

inline std::string svVector(std::size_t width) { return joined({"logic [", std::to_string(width - 1), ":0]"}); }

// The reserved words of SystemVerilog (IEEE 1800-2017), sorted: none of them is an identifier.
// clang-format off
inline constexpr std::string_view svReservedWords[] = {
    "accept_on", "alias", "always", "always_comb", "always_ff", "always_latch", "and", "assert", "assign",
    "assume", "automatic", "before", "begin", "bind", "bins", "binsof", "bit", "break", "buf", "bufif0",
    "bufif1", "byte", "case", "casex", "casez", "cell", "chandle", "checker", "class", "clocking", "cmos",
    "config", "const", "constraint", "context", "continue", "cover", "covergroup", "coverpoint", "cross",
    "deassign", "default", "defparam", "design", "disable", "dist", "do", "edge", "else", "end", "endcase",
    "endchecker", "endclass", "endclocking", "endconfig", "endfunction", "endgenerate", "endgroup",
    "endinterface", "endmodule", "endpackage", "endprimitive", "endprogram", "endproperty", "endsequence",
    "endspecify", "endtable", "endtask", "enum", "event", "eventually", "expect", "export", "extends",
    "extern", "final", "first_match", "for", "force", "foreach", "forever", "fork", "forkjoin", "function",
    "generate", "genvar", "global", "highz0", "highz1", "if", "iff", "ifnone", "ignore_bins", "illegal_bins",
    "implements", "implies", "import", "incdir", "include", "initial", "inout", "input", "inside", "instance",
    "int", "integer", "interconnect", "interface", "intersect", "join", "join_any", "join_none", "large",
    "let", "liblist", "library", "local", "localparam", "logic", "longint", "macromodule", "matches", "medium",
    "modport", "module", "nand", "negedge", "nettype", "new", "nexttime", "nmos", "nor", "noshowcancelled",
    "not", "notif0", "notif1", "null", "or", "output", "package", "packed", "parameter", "pmos", "posedge",
    "primitive", "priority", "program", "property", "protected", "pull0", "pull1", "pulldown", "pullup",
    "pulsestyle_ondetect", "pulsestyle_onevent", "pure", "rand", "randc", "randcase", "randsequence", "rcmos",
    "real", "realtime", "ref", "reg", "reject_on", "release", "repeat", "restrict", "return", "rnmos", "rpmos",
    "rtran", "rtranif0", "rtranif1", "s_always", "s_eventually", "s_nexttime", "s_until", "s_until_with",
    "scalared", "sequence", "shortint", "shortreal", "showcancelled", "signed", "small", "soft", "solve",
    "specify", "specparam", "static", "string", "strong", "strong0", "strong1", "struct", "super", "supply0",
    "supply1", "sync_accept_on", "sync_reject_on", "table", "tagged", "task", "this", "throughout", "time",
    "timeprecision", "timeunit", "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior",
    "trireg", "type", "typedef", "union", "unique", "unique0", "unsigned", "until", "until_with", "untyped",
    "use", "uwire", "var", "vectored", "virtual", "void", "wait", "wait_order", "wand", "weak", "weak0",
    "weak1", "while", "wildcard", "wire", "with", "within", "wor", "xnor", "xor",
};
// clang-format on

// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index): a binary search inside the table
constexpr bool svReserved(std::string_view name) noexcept {
  std::size_t low = 0, high = std::size(svReservedWords);
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (svReservedWords[mid] < name)
      low = mid + 1;
    else
      high = mid;
  }
  return low < std::size(svReservedWords) && svReservedWords[low] == name;
}
// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)

// True for a simple identifier of ASCII letters, digits and _ (and $ where `dollar`), not first a
// digit or $: a SystemVerilog identifier with `dollar`, a C one without.
constexpr bool svIdentifier(std::string_view name, bool dollar) noexcept {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '$') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          (dollar && c == '$')))
      return false;
  return true;
}

// Throws std::invalid_argument, naming the record, unless `prefix` and the names of T's members
// with bits make a package that compiles: the prefix a C identifier, since the DPI-C functions'
// names start with it, and each member's name a SystemVerilog identifier that is no reserved word,
// not `widths` (<prefix>_get_widths and _set_widths are the imports behind <prefix>_get and _set),
// and not the same as another's when both are upper-cased for their localparams.
template <DeclaredRecord T>
void svCheckNames(std::string_view prefix) {
  const std::string_view record = RecordNames<T>::type;
  const auto refuse = [&](std::string_view why) {
    throw std::invalid_argument(joined({"svPackage<", record, ">: ", why}));
  };
  if (!svIdentifier(prefix, false))
    refuse(joined({"the prefix ", quotedStart(prefix),
                   " is no C identifier (letters, digits and _, not first a digit), as the names of the DPI-C "
                   "functions made from it must be"}));
  const auto& fields = fieldsOf<T>;
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index): k and j below fields.size()
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string_view name = fields[k].name;
    if (fields[k].width == 0) continue;
    if (!svIdentifier(name, true))
      refuse(joined({"the member ", quotedStart(name),
                     " has a name that is no SystemVerilog identifier (ASCII letters, digits, _ and $)"}));
    if (svReserved(name))
      refuse(joined({"the member ", name, " has a SystemVerilog reserved word for its name; rename it"}));
    if (name == "widths")
      refuse(joined({"the member widths would give the functions ", prefix, "_get_widths and ", prefix,
                     "_set_widths, which are already the DPI-C imports behind ", prefix, "_get and ", prefix,
                     "_set; rename it"}));
    for (std::size_t j = 0; j < k; ++j)
      if (fields[j].width > 0 && svUpper(fields[j].name) == svUpper(name))
        refuse(joined({"the members ", fields[j].name, " and ", name, " both give the localparam ", svUpper(prefix),
                       "_", svUpper(name), "; rename one of them"}));
  }
  // NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
}

}  // namespace detail

// The widest member of T: the width of the value that <prefix>_get and <prefix>_set pass.
template <DeclaredRecord T>
inline constexpr std::size_t widestMember = [] {
  std::size_t w = 0;
  for (const FieldLayout& f : fieldsOf<T>) w = std::max(w, f.width);
  return w;
}();

// Returns the SystemVerilog package of T's struct and DPI-C functions, named from `prefix`, which
// must be the prefix given to TOLVANE_DPI_RECORD. Throws std::invalid_argument, with a sentence
// naming the record, for a prefix that is no C identifier and for a member's name that would make
// the package invalid: a reserved word, `widths`, or the same as another member's when upper-cased.
template <DeclaredRecord T>
[[nodiscard]] std::string svPackage(std::string_view prefix) {
  static_assert(Packed<T>::width > 0, "svPackage: a record of no bits has no SystemVerilog struct");
  detail::svCheckNames<T>(prefix);
  const std::string upper = detail::svUpper(prefix);
  const std::string word = detail::svVector(Packed<T>::width);
  const std::string value = detail::svVector(widestMember<T>);
  const std::string bits = std::to_string(Packed<T>::width);
  const std::string type = detail::joined({prefix, "_t"});
  SvPackageText s(detail::joined({prefix, "_dpi"}),
                  detail::joined({"// The SystemVerilog side of the C++ record ", detail::RecordNames<T>::type, ", ",
                                  bits, " bits, written by sized::svPackage.\n"}));
  s.line("typedef struct packed {");
  for (const FieldLayout& f : fieldsOf<T>)
    if (f.width > 0) s.line(detail::joined({"  ", detail::svVector(f.width), " ", f.name, ";"}));
  s.line(detail::joined({"} ", type, ";"}));
  s.line("");
  // The C functions take each vector's width after it; the functions of the same name below give
  // them `$bits` of each.
  const auto c = [&](std::string_view name) { return detail::joined({prefix, "_", name}); };
  const struct {
    std::string_view result, name;
    std::vector<SvArgument> arguments;
  } functions[] = {
      {"void", "pack", {{"input", type, "fields"}, {"output", word, "word"}}},
      {"int", "unpack", {{"input", word, "word"}, {"output", type, "fields"}}},
      {"int", "get", {{"input", word, "word"}, {"input", "int", "member"}, {"output", value, "value"}}},
      {"void",
       "set",
       {{"input", word, "word"}, {"input", "int", "member"}, {"input", value, "value"}, {"output", word, "result"}}},
  };
  for (const auto& f : functions) s.importWithWidths(f.result, c(f.name), f.arguments);
  s.line("");
  for (const auto& f : functions) s.passWidths(f.result, c(f.name), f.arguments);
  // A getter reads the low bits of the widest member's value; a linter need not say so.
  s.line("");
  s.line("/* verilator lint_off UNUSEDSIGNAL */");
  std::size_t index = 0, written = 0;
  for (const FieldLayout& f : fieldsOf<T>) {
    const std::string i = std::to_string(index++);
    if (f.width == 0) continue;
    const std::string member = detail::joined({upper, "_", detail::svUpper(f.name)});
    const std::string field = detail::svVector(f.width);
    const std::string top = std::to_string(f.width - 1);
    const std::string get = detail::joined({prefix, "_get_", f.name});
    const std::string widened = f.width == widestMember<T>
                                    ? std::string("value")
                                    : detail::joined({"{", std::to_string(widestMember<T> - f.width), "'b0, value}"});
    if (written++ > 0) s.line("");
    s.line(detail::joined({"localparam int ", member, " = ", i, ";"}));
    s.line(detail::joined({"function automatic int ", get, "(input ", word, " word, output ", field, " value);"}));
    s.line(detail::joined({"  ", value, " v;"}));
    s.line(detail::joined({"  ", get, " = ", prefix, "_get(word, ", member, ", v);"}));
    s.line(detail::joined({"  value = v[", top, ":0];"}));
    s.line("endfunction");
    s.line(detail::joined({"function automatic void ", prefix, "_set_", f.name, "(input ", word, " word, input ", field,
                           " value, output ", word, " result);"}));
    s.line(detail::joined({"  ", prefix, "_set(word, ", member, ", ", widened, ", result);"}));
    s.line("endfunction");
  }
  s.line("/* verilator lint_on UNUSEDSIGNAL */");
  return s.finish();
}

namespace detail {

template <class M>
struct SvUnionOf : std::false_type {};
template <class A, class... Bs>
struct SvUnionOf<Union<A, Bs...>> : std::true_type {};

template <class M>
struct SvSignedOf : std::false_type {};
template <std::size_t n>
struct SvSignedOf<Signed<n>> : std::true_type {};

template <class M>
struct SvVectorOf : std::false_type {};
template <std::size_t n>
struct SvVectorOf<BitVector<n>> : std::true_type {};

template <class M>
struct SvEnumOf : std::false_type {};
template <class E>
struct SvEnumOf<Enum<E>> : std::true_type {};

// A type of the package as written before a name: the base (`logic signed`, `Head_t`, `union
// packed { ... }`) and its packed dimensions, the outermost first.
struct SvType {
  std::string base;
  std::string dimensions;
  [[nodiscard]] std::string text() const { return dimensions.empty() ? base : joined({base, " ", dimensions}); }
};

// Writes the typedefs of a types-only package, each once and after every typedef it names.
class SvTypesWriter {
 public:
  explicit SvTypesWriter(std::string_view package) : package_(package) {
    if (!svIdentifier(package, true) || svReserved(package))
      refuse(joined(
          {"the package's name ", quotedStart(package), " is no SystemVerilog identifier, or is a reserved word"}));
  }

  [[noreturn]] void refuse(std::string_view why) const {
    throw std::invalid_argument(joined({"svTypes(", package_, "): ", why}));
  }

  // The type of a member of type M, whose typedefs are written first.
  template <class M>
  SvType type() {
    constexpr std::size_t w = widthOrZero<M>();
    if constexpr (ArrayShape<M>::isArray) {
      SvType t = type<ElementOf<M>>();
      t.dimensions = joined({"[", std::to_string(ArrayShape<M>::count - 1), ":0]", t.dimensions});
      return t;
    } else if constexpr (DeclaredRecord<M>) {
      return {record<M>(), ""};
    } else if constexpr (SvEnumOf<M>::value) {
      return {enumeration<M>(), ""};
    } else if constexpr (SvUnionOf<M>::value) {
      return {unionOf(static_cast<M*>(nullptr)), ""};
    } else if constexpr (SvSignedOf<M>::value) {
      return {"logic signed", dimension(w)};
    } else {
      return {"logic", dimension(w)};
    }
  }

  // `[w-1:0]`, or nothing for one bit.
  static std::string dimension(std::size_t w) {
    return w == 1 ? std::string() : joined({"[", std::to_string(w - 1), ":0]"});
  }

  // The name of the typedef of the record T, written with those of its members' types before it.
  template <DeclaredRecord T>
  std::string record() {
    std::string name = joined({RecordNames<T>::type, "_t"});
    if (seen(name, &typeKey<T>)) return name;
    static_assert(Packed<T>::width > 0, "svTypes: a record of no bits has no SystemVerilog struct");
    std::vector<std::string> lines;
    const auto& fields = fieldsOf<T>;
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      (member<typename MembersOf<T>::template Member<i>>(RecordNames<T>::type, fields[i].name, lines), ...);
    }(std::make_index_sequence<fields.size()>{});
    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index): k and j below fields.size()
    for (std::size_t k = 0; k < fields.size(); ++k)
      for (std::size_t j = 0; j < k; ++j)
        if (fields[j].width > 0 && fields[k].width > 0 && svUpper(fields[j].name) == svUpper(fields[k].name))
          refuse(joined({"the members ", fields[j].name, " and ", fields[k].name, " of ", RecordNames<T>::type,
                         " differ only in case; rename one of them"}));
    // NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
    std::string text = "typedef struct packed {\n";
    for (const std::string& l : lines) text.append("    ").append(l).append("\n");
    text.append("  } ").append(name).append(";");
    declare(name, &typeKey<T>, std::move(text));
    return name;
  }

  [[nodiscard]] std::string finish(std::string_view above) const {
    SvPackageText s(package_, above);
    for (std::size_t k = 0; k < typedefs_.size(); ++k) {
      if (k > 0) s.line("");
      s.line(typedefs_[k]);
    }
    return s.finish();
  }

 private:
  template <class T>
  static constexpr char typeKey = 0;

  void checkName(std::string_view what, std::string_view name) const {
    if (!svIdentifier(name, true))
      refuse(joined({what, " ", quotedStart(name),
                     " has a name that is no SystemVerilog identifier (ASCII letters, digits, _ and $)"}));
    if (svReserved(name))
      refuse(joined({what, " ", name, " has a SystemVerilog reserved word for its name; rename it"}));
  }

  template <class M>
  void member(std::string_view record, std::string_view name, std::vector<std::string>& lines) {
    if constexpr (widthOrZero<M>() > 0) {
      checkName(joined({"the member of ", record}), name);
      lines.push_back(joined({type<M>().text(), " ", name, ";"}));
    }
  }

  // True when `name` is written already for the type `key`; refuses it for another type.
  bool seen(std::string_view name, const void* key) const {
    for (const auto& [n, k] : names_)
      if (svUpper(n) == svUpper(name)) {
        if (k == key) return true;
        refuse(joined({"two types give the typedef ", name, " (or names that differ only in case); rename one"}));
      }
    return false;
  }

  void declare(std::string_view name, const void* key, std::string text) {
    names_.emplace_back(name, key);
    typedefs_.push_back(std::move(text));
  }

  template <class M>
  std::string enumeration() {
    using Info = EnumInfo<typename M::Enumeration>;
    std::string name = joined({Info::type, "_t"});
    if (seen(name, &typeKey<M>)) return name;
    std::string text = joined({"typedef enum ", svPortType(Info::width), " {"});
    // NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index): k below Info::count
    for (std::size_t k = 0; k < Info::count; ++k) {
      const std::string_view e = Info::names[k];
      checkName(joined({"the enumerator of ", Info::type}), e);
      for (const std::string& other : enumerators_)
        if (other == e) refuse(joined({"the enumerator ", e, " is named twice in the package; rename one"}));
      enumerators_.emplace_back(e);
      text.append(k == 0 ? "\n    " : ",\n    ")
          .append(e)
          .append(" = ")
          .append(std::to_string(Info::width))
          .append("'d")
          .append(std::to_string(Info::codes[k]));
    }
    // NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
    text.append("\n  } ").append(name).append(";");
    declare(name, &typeKey<M>, std::move(text));
    return name;
  }

  // The alternatives are named as_<type> (as_bits for a vector, as_signed for a Signed), after
  // Union::as<B>.
  template <class A, class... Bs>
  std::string unionOf(Union<A, Bs...>*) {
    std::vector<std::string> names;
    std::string text = "union packed {";
    const auto alternative = [&]<class X>(X*) {
      std::string n;
      if constexpr (DeclaredRecord<X>)
        n = joined({"as_", RecordNames<X>::type});
      else if constexpr (SvEnumOf<X>::value)
        n = joined({"as_", EnumInfo<typename X::Enumeration>::type});
      else if constexpr (SvSignedOf<X>::value)
        n = "as_signed";
      else
        n = "as_bits";
      for (const std::string& other : names)
        if (other == n) refuse(joined({"a union has two alternatives named ", n, "; make them distinct types"}));
      text.append(" ").append(type<X>().text()).append(" ").append(n).append(";");
      names.push_back(std::move(n));
    };
    alternative(static_cast<A*>(nullptr));
    (alternative(static_cast<Bs*>(nullptr)), ...);
    return text.append(" }");
  }

  std::string package_;
  std::vector<std::pair<std::string, const void*>> names_;
  std::vector<std::string> typedefs_;
  std::vector<std::string> enumerators_;
};

}  // namespace detail

// Returns a SystemVerilog package named `package` of types only: a `typedef struct packed` for
// each record Ts, named as in C++ with `_t` appended, whose bits are the record's packed word,
// first member in the highest bits. The types of its members are written as
//
//   Bool, Bit, BitVector<n>     logic, logic [n-1:0]
//   Signed<n>                   logic signed [n-1:0]
//   a declared record           its own typedef <Name>_t, written before the record that holds it
//   Enum<E>                     typedef enum logic [n-1:0] { every enumerator = its code } <E>_t
//   std::array<E, n>            a packed dimension [n-1:0] before E's, element 0 the lowest
//   Union<A, B, ...>            union packed { A_t as_A; ...; } (as_bits, as_signed for vectors)
//   any other packed type       logic [w-1:0]
//
// Members of width 0 are left out. Throws std::invalid_argument for a package name or a member's
// or enumerator's name that is no SystemVerilog identifier or a reserved word, for members of one
// record whose names differ only in case, for two types of one typedef name and for an enumerator
// named twice in the package.
template <DeclaredRecord... Ts>
[[nodiscard]] std::string svTypes(std::string_view package) {
  detail::SvTypesWriter w(package);
  (w.record<Ts>(), ...);
  return w.finish("// The types of C++ records, written by sized::svTypes.\n");
}

}  // namespace sized
