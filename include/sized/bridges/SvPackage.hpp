// SPDX-License-Identifier: MIT
#pragma once
// svPackage<T>(prefix): the SystemVerilog side of a declared record (TOLVANE_RECORD) as text, a
// package `<prefix>_dpi` of the record's types, as svTypes writes them, and of the functions that
// call the DPI-C functions TOLVANE_DPI_RECORD (Tolvane/DpiRecord.hpp) defines: pack, unpack, get
// and set of a member by its index or by its name, and of an array member's element. Its comment
// below lists what it declares.
//
// svTypes<Ts...>(package) writes a package of typedefs alone, for records whose SystemVerilog side
// needs no DPI-C (a simulator without DPI-C reads it too): each record's struct, and the structs,
// enums and unions of its members. svPackage<T>(prefix, package) imports such a package rather than
// writing the types again, so that several records' DPI-C packages and the design share them.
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

// The widest member of T: the width of the value that <prefix>_get, _set, _get_element and
// _set_element pass.
template <DeclaredRecord T>
inline constexpr std::size_t widestMember = [] {
  std::size_t w = 0;
  for (const FieldLayout& f : fieldsOf<T>) w = std::max(w, f.width);
  return w;
}();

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
  // A writer whose refusals start with `head` (`svTypes(package): ` by default).
  explicit SvTypesWriter(std::string_view package, std::string head = {})
      : package_(package), head_(head.empty() ? joined({"svTypes(", package, "): "}) : std::move(head)) {
    if (!svIdentifier(package, true) || svReserved(package))
      refuse(joined(
          {"the package's name ", quotedStart(package), " is no SystemVerilog identifier, or is a reserved word"}));
  }

  [[noreturn]] void refuse(std::string_view why) const { throw std::invalid_argument(joined({head_, why})); }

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

  // Writes the typedefs into `s`, an empty line between two.
  void write(SvPackageText& s) const {
    for (std::size_t k = 0; k < typedefs_.size(); ++k) {
      if (k > 0) s.line("");
      s.line(typedefs_[k]);
    }
  }

  [[nodiscard]] std::string finish(std::string_view above) const {
    SvPackageText s(package_, above);
    write(s);
    return s.finish();
  }

  // Each name that the typedefs declare, a typedef's or an enumerator's, with what it names.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> declared() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [n, k] : names_) all.emplace_back(n, "a typedef");
    for (const std::string& e : enumerators_) all.emplace_back(e, "an enumerator");
    return all;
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
  std::string head_;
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

namespace detail {

// The names that a package declares, each with what it names, refused when declared twice.
class SvNames {
 public:
  explicit SvNames(std::string head) : head_(std::move(head)) {}

  void add(std::string name, std::string what) {
    for (const auto& [n, w] : names_)
      if (n == name)
        throw std::invalid_argument(
            joined({head_, "the package would declare ", name, " twice, as ", w, " and as ", what, "; rename one"}));
    names_.emplace_back(std::move(name), std::move(what));
  }

 private:
  std::string head_;
  std::vector<std::pair<std::string, std::string>> names_;
};

// The type of the argument of a per-member function that passes a value of type M: the package's
// own for vectors, records, enumerations and arrays of them; the bits for a union or an array of
// unions, whose views are the record struct's.
template <class M>
SvType svValueType(SvTypesWriter& types) {
  SvType t = types.type<M>();
  if (t.base.starts_with("union")) return {"logic", SvTypesWriter::dimension(widthOrZero<M>())};
  return t;
}

// The lines of a function `int <name>(input <word> word, <more>output <type> value)` that reads
// a value of `width` bits through `call`, which writes the widest member's bits into v: a vector
// takes v's low bits, any other type the same bits through a packed struct whose low member is of
// that type (a struct takes any vector of its width, an enumeration no other type).
inline void svGetter(SvPackageText& s, std::string_view name, std::string_view word, std::string_view more,
                     const SvType& type, std::size_t width, std::size_t widest, std::string_view call) {
  const std::string value = svVector(widest);
  s.line(
      joined({"function automatic int ", name, "(input ", word, " word, ", more, "output ", type.text(), " value);"}));
  s.line(joined({"  ", value, " v;"}));
  const bool vector = type.base.starts_with("logic");
  if (!vector)
    s.line(joined({"  struct packed {", width == widest ? "" : joined({" ", svVector(widest - width), " high;"}), " ",
                   type.text(), " low; } view;"}));
  s.line(joined({"  ", name, " = ", call, ";"}));
  if (vector) {
    s.line(joined({"  value = v[", std::to_string(width - 1), ":0];"}));
  } else {
    s.line("  view = v;");
    s.line("  value = view.low;");
  }
  s.line("endfunction");
}

// `value`, zero-extended from `width` to `widest` bits.
inline std::string svWidened(std::size_t width, std::size_t widest) {
  return width == widest ? std::string("value") : joined({"{", std::to_string(widest - width), "'b0, value}"});
}

}  // namespace detail

// Returns the SystemVerilog package `<prefix>_dpi` of T's DPI-C functions, named from `prefix`,
// which must be the prefix given to TOLVANE_DPI_RECORD. It declares, in this order:
//
//   - the types that svTypes writes for T: its struct <Name>_t, whose bits are the record's packed
//     word, and the types of its members; or, with `types` given, `import <types>::*;` of the
//     package that svTypes<..., T>(types) writes;
//   - `typedef <Name>_t <prefix>_t;`, the struct under the prefix's name as well;
//   - the `import "DPI-C"` of <prefix>_pack, _unpack, _get and _set, and of _get_element and
//     _set_element for a record with an array member: the functions that TOLVANE_DPI_RECORD
//     (Tolvane/DpiRecord.hpp) defines in C++, under the names <prefix>_pack_widths and so on, each
//     vector followed by an int, its width;
//   - functions of the C names that call them with `$bits` of each vector, so that C++ refuses a
//     package that is out of step with the record;
//   - per member, the localparam <PREFIX>_<MEMBER>, its index, and <prefix>_get_<member> and
//     _set_<member>, which pass the member's type (a union as its bits); per array member also
//     <prefix>_get_<member>_at and _set_<member>_at, the same for one element, its index after
//     the word.
//
// The word is of the struct's type, so that `w.head.id` reads a member of a nested record. Write
// the text to a .sv file and compile it before the testbench: `import <prefix>_dpi::*;`. Members
// of width 0 hold no bits and are left out of the struct and of the functions.
//
// Throws std::invalid_argument, with a sentence naming the record, for a prefix that is no C
// identifier, for a member's name that would make the package invalid (a reserved word, `widths`,
// or the same as another member's when upper-cased), for what svTypes refuses, for a types
// package of the DPI-C package's own name, and for a name that the package would declare twice
// (an enumerator and a member's index, say).
template <DeclaredRecord T>
[[nodiscard]] std::string svPackage(std::string_view prefix, std::string_view types = {}) {
  static_assert(Packed<T>::width > 0, "svPackage: a record of no bits has no SystemVerilog struct");
  detail::svCheckNames<T>(prefix);
  const std::string head = detail::joined({"svPackage<", detail::RecordNames<T>::type, ">: "});
  const std::string package = detail::joined({prefix, "_dpi"});
  if (types == package)
    throw std::invalid_argument(
        detail::joined({head, "the types package ", types, " cannot be the DPI-C package itself, which imports it"}));
  detail::SvTypesWriter typesWriter(types.empty() ? std::string_view(package) : types, head);
  const std::string word = typesWriter.record<T>();
  detail::SvNames names(head);
  for (auto& [n, what] : typesWriter.declared()) names.add(n, what);

  constexpr std::size_t widest = widestMember<T>;
  constexpr bool arrays = [] {
    for (const FieldLayout& f : fieldsOf<T>)
      if (f.count > 0 && f.width > 0) return true;
    return false;
  }();
  const std::string upper = detail::svUpper(prefix);
  const std::string value = detail::svVector(widest);
  const std::string alias = detail::joined({prefix, "_t"});
  SvPackageText s(package,
                  detail::joined({"// The SystemVerilog side of the C++ record ", detail::RecordNames<T>::type, ", ",
                                  std::to_string(Packed<T>::width), " bits, written by sized::svPackage.\n"}));
  if (types.empty())
    typesWriter.write(s);
  else
    s.line(detail::joined({"import ", types, "::*;"}));
  if (alias != word) {
    names.add(alias, "the struct's name from the prefix");
    s.line(detail::joined({"typedef ", word, " ", alias, ";"}));
  }
  s.line("");

  // The C functions take each vector's width after it; the functions of the same name below give
  // them `$bits` of each.
  const auto c = [&](std::string_view name) { return detail::joined({prefix, "_", name}); };
  const auto widths = [&](std::string_view name) { return detail::joined({prefix, "_", name, "_widths"}); };
  const SvArgument wordIn{"input", word, "word"}, member{"input", "int", "member"}, index{"input", "int", "index"},
      valueIn{"input", value, "value"}, valueOut{"output", value, "value"}, result{"output", word, "result"};
  struct Function {
    std::string_view result, name;
    std::vector<SvArgument> arguments;
  };
  std::vector<Function> imports{
      {"void", "pack", {{"input", word, "fields"}, {"output", word, "word"}}},
      {"int", "unpack", {wordIn, {"output", word, "fields"}}},
      {"int", "get", {wordIn, member, valueOut}},
      {"void", "set", {wordIn, member, valueIn, result}},
  };
  if (arrays) {
    imports.push_back({"int", "get_element", {wordIn, member, index, valueOut}});
    imports.push_back({"void", "set_element", {wordIn, member, index, valueIn, result}});
  }
  for (const Function& f : imports) {
    names.add(c(f.name), "one of the package's functions");
    names.add(widths(f.name), "one of the package's DPI-C imports");
  }
  for (const Function& f : imports) s.importWithWidths(f.result, c(f.name), f.arguments);
  s.line("");
  for (const Function& f : imports) s.passWidths(f.result, c(f.name), f.arguments);

  // A getter reads the low bits of the widest member's value; a linter need not say so.
  s.line("");
  s.line("/* verilator lint_off UNUSEDSIGNAL */");
  const auto& fields = fieldsOf<T>;
  std::size_t written = 0;
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    const auto one = [&]<class M>(const FieldLayout& f, std::size_t k, M*) {
      if (f.width == 0) return;
      const std::string_view name = f.name;
      const std::string constant = detail::joined({upper, "_", detail::svUpper(name)});
      const std::string get = detail::joined({prefix, "_get_", name}), set = detail::joined({prefix, "_set_", name});
      names.add(constant, detail::joined({"the index of the member ", name}));
      names.add(get, detail::joined({"the getter of the member ", name}));
      names.add(set, detail::joined({"the setter of the member ", name}));
      if (written++ > 0) s.line("");
      s.line(detail::joined({"localparam int ", constant, " = ", std::to_string(k), ";"}));
      detail::svGetter(s, get, word, "", detail::svValueType<M>(typesWriter), f.width, widest,
                       detail::joined({prefix, "_get(word, ", constant, ", v)"}));
      s.line(detail::joined({"function automatic void ", set, "(input ", word, " word, input ",
                             detail::svValueType<M>(typesWriter).text(), " value, output ", word, " result);"}));
      s.line(detail::joined(
          {"  ", prefix, "_set(word, ", constant, ", ", detail::svWidened(f.width, widest), ", result);"}));
      s.line("endfunction");
      if constexpr (detail::ArrayShape<M>::isArray) {
        using E = detail::ElementOf<M>;
        const std::string getAt = detail::joined({get, "_at"}), setAt = detail::joined({set, "_at"});
        names.add(getAt, detail::joined({"the element getter of the member ", name}));
        names.add(setAt, detail::joined({"the element setter of the member ", name}));
        detail::svGetter(s, getAt, word, "input int index, ", detail::svValueType<E>(typesWriter), f.elementWidth,
                         widest, detail::joined({prefix, "_get_element(word, ", constant, ", index, v)"}));
        s.line(detail::joined({"function automatic void ", setAt, "(input ", word, " word, input int index, input ",
                               detail::svValueType<E>(typesWriter).text(), " value, output ", word, " result);"}));
        s.line(detail::joined({"  ", prefix, "_set_element(word, ", constant, ", index, ",
                               detail::svWidened(f.elementWidth, widest), ", result);"}));
        s.line("endfunction");
      }
    };
    (one(fields[i], i, static_cast<typename detail::MembersOf<T>::template Member<i>*>(nullptr)), ...);
  }(std::make_index_sequence<fields.size()>{});
  s.line("/* verilator lint_on UNUSEDSIGNAL */");
  return s.finish();
}

}  // namespace sized
