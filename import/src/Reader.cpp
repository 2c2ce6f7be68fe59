// SPDX-License-Identifier: MIT
#include "Reader.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace tolvane::import {
namespace {

// `loc="c,5,32,5,33"`: the file's id, the first line and column, the last line and column.
struct Span {
  std::string file;
  int line = 0;
  int column = 0;
  int lastLine = 0;
  int lastColumn = 0;
  // Compares starting positions, which makes sense within one file only. The tuple holds
  // references, so it must not outlive the span.
  [[nodiscard]] auto key() const { return std::tie(line, column); }
};

Span spanOf(const pugi::xml_node& node) {
  Span s;
  const std::string_view loc = node.attribute("loc").as_string();
  std::size_t start = 0;
  std::vector<std::string_view> parts;
  for (std::size_t comma = loc.find(','); comma != std::string_view::npos; comma = loc.find(',', start)) {
    parts.push_back(loc.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(loc.substr(start));
  if (parts.size() != 5) return s;
  // Text that is not a number leaves 0, as `from_chars` does not touch the value when it fails.
  const auto number = [](std::string_view t) {
    int v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  };
  s.file = std::string(parts[0]);
  s.line = number(parts[1]);
  s.column = number(parts[2]);
  s.lastLine = number(parts[3]);
  s.lastColumn = number(parts[4]);
  return s;
}

// A constant as Verilator writes it, `32'sh8`, `3'h5`: its width and bits (zero-extended), or
// nothing when it has unknown bits or more than 64 significant bits.
struct Constant {
  std::size_t width = 0;
  std::uint64_t bits = 0;
};

// Takes the width before the tick, skips an optional `s`, then reads the base letter and the
// digits: `32'sh8` gives width 32 and bits 8. The sign mark is dropped; callers take signedness
// from the type.
std::optional<Constant> constantOf(std::string_view text) {
  const std::size_t tick = text.find('\'');
  if (tick == std::string_view::npos) return std::nullopt;
  Constant c;
  std::from_chars(text.data(), text.data() + tick, c.width);
  std::string_view digits = text.substr(tick + 1);
  if (!digits.empty() && (digits.front() == 's' || digits.front() == 'S')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  const char base = static_cast<char>(std::tolower(static_cast<unsigned char>(digits.front())));
  digits.remove_prefix(1);
  const unsigned radix = base == 'h' ? 16 : base == 'b' ? 2 : base == 'o' ? 8 : base == 'd' ? 10 : 0;
  if (radix == 0 || digits.empty()) return std::nullopt;
  for (const char ch : digits) {
    if (ch == '_') continue;
    const int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                  : std::isxdigit(static_cast<unsigned char>(ch))
                      ? std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10
                      : -1;
    if (d < 0 || static_cast<unsigned>(d) >= radix) return std::nullopt;  // x, z or a stray character
    // Checks before multiplying, so the sum cannot wrap. In hex, a next digit 0 is accepted while
    // the bits so far are at most 2^60-1; leading zeros cost nothing.
    if (c.bits > (~std::uint64_t{0} - static_cast<unsigned>(d)) / radix) return std::nullopt;
    c.bits = c.bits * radix + static_cast<unsigned>(d);
  }
  return c;
}

bool isIntegral(std::string_view basic) {
  static constexpr std::string_view names[] = {"logic", "bit",      "reg",     "int",  "integer",
                                               "byte",  "shortint", "longint", "time", "wire"};
  return std::find(std::begin(names), std::end(names), basic) != std::end(names);
}

// Goes by the first letter, in lower case: "event" becomes "an event", "string" becomes "a
// string".
std::string article(std::string_view word) {
  const bool vowel = !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(word);
}

// The constructor indexes the XML by id, name and source position; `read` then walks the packages
// and moves the design out, so one Reader serves one call. The type table gives elaborated types,
// while the names a declaration was written with are recovered from positions: most methods
// therefore pass along the span where a declaration starts and the one where its name stands.
class Reader {
 public:
  explicit Reader(const ReadInput& input) : input_(input) {
    // The nodes kept in the maps are handles into `document_` and stay valid as long as it does.
    const pugi::xml_parse_result parsed = document_.load_buffer(input.xml.data(), input.xml.size());
    root_ = document_.child("verilator_xml");
    if (!parsed || !root_) throw std::runtime_error("the XML is not Verilator's: " + std::string(parsed.description()));
    for (const pugi::xml_node& f : root_.child("files").children("file"))
      files_[f.attribute("id").as_string()] = f.attribute("filename").as_string();
    const pugi::xml_node netlist = root_.child("netlist");
    for (const pugi::xml_node& t : netlist.child("typetable").children()) {
      types_[t.attribute("id").as_string()] = t;
      const std::string_view kind = t.name();
      // These nodes carry a name the source may have used, so they are also filed by position for
      // `sitedName`.
      if (kind == "refdtype" || kind == "enumdtype") {
        const Span at = spanOf(t);
        sited_[at.file].push_back({at, t});
      }
    }
    // `sitedName` does a binary search and then scans forward, which needs this order; nodes at
    // the same position keep the table's order.
    for (auto& [file, nodes] : sited_)
      std::stable_sort(nodes.begin(), nodes.end(),
                       [](const Sited& a, const Sited& b) { return a.span.key() < b.span.key(); });
    // Packages may declare the same typedef name, so each name keeps a list, in the order of the
    // XML.
    for (const pugi::xml_node& p : netlist.children("package"))
      for (const pugi::xml_node& t : p.children("typedef"))
        typedefs_[t.attribute("name").as_string()].push_back(
            {p.attribute("name").as_string(), t.attribute("dtype_id").as_string()});
  }

  Design read() {
    const pugi::xml_node netlist = root_.child("netlist");
    for (const pugi::xml_node& p : netlist.children("package")) design_.packages.push_back(package(p));
    // Has to follow the loop above, as it skips the packages already in the design.
    packagesFromTop(netlist);
    // In the order of the sources, which Verilator's XML does not keep.
    if (input_.scanned != nullptr) {
      // A package's index in the scanned list. One that is not listed gets the list's size and so
      // goes last, and the stable sort keeps such packages in their order.
      const auto rank = [&](const Package& p) {
        const auto& s = *input_.scanned;
        return std::find_if(s.begin(), s.end(), [&](const ScannedPackage& q) { return q.name == p.name; }) - s.begin();
      };
      std::stable_sort(design_.packages.begin(), design_.packages.end(),
                       [&](const Package& a, const Package& b) { return rank(a) < rank(b); });
    }
    return std::move(design_);
  }

 private:
  // An id without a file entry is shown as it is, in place of a file name.
  Location locationOf(const Span& s) const {
    const auto f = files_.find(s.file);
    return {f == files_.end() ? s.file : f->second, s.line, s.column};
  }

  // A source's text and where each of its lines starts.
  struct Source {
    std::string text;
    std::vector<std::size_t> lines;
  };

  // Loads a file on first use and keeps it. The returned reference survives later loads, because
  // inserting into a `std::map` does not move its elements. Without a file entry or a `source`
  // callback the text stays empty, with one line start.
  const Source& source(const std::string& fileId) {
    auto [it, added] = sources_.try_emplace(fileId);
    if (added) {
      const auto f = files_.find(fileId);
      if (f != files_.end() && input_.source) it->second.text = input_.source(f->second);
      // "ab\ncd" gives the line starts 0 and 3.
      it->second.lines.push_back(0);
      for (std::size_t at = it->second.text.find('\n'); at != std::string::npos;
           at = it->second.text.find('\n', at + 1))
        it->second.lines.push_back(at + 1);
    }
    return it->second;
  }

  const std::string& sourceText(const std::string& fileId) { return source(fileId).text; }

  // The text of a source from just after `from` to just before `to`, the same file; "" if unknown.
  std::string_view between(const Span& from, const Span& to) {
    const Source& s = source(to.file);
    // Turns a line and column counted from 1 into an offset from 0. A place past the last line or
    // the end of the text becomes the end of the text.
    const auto offset = [&](int line, int column) -> std::size_t {
      if (line < 1 || static_cast<std::size_t>(line) > s.lines.size()) return s.text.size();
      return std::min(s.text.size(),
                      s.lines[static_cast<std::size_t>(line - 1)] + static_cast<std::size_t>(column - 1));
    };
    if (s.text.empty() || from.file != to.file) return {};
    // The last column counts as one past the construct: a span over columns 32 to 33 covers one
    // character, and the text starts at offset 32 of that line. Spans in the wrong order give an
    // empty view.
    const std::size_t a = offset(from.lastLine, from.lastColumn), b = offset(to.line, to.column);
    return a < b ? std::string_view(s.text).substr(a, b - a) : std::string_view{};
  }

  // An unknown id gives a null node, which callers can test and whose attributes read as empty.
  pugi::xml_node type(std::string_view id) const {
    const auto t = types_.find(std::string(id));
    return t == types_.end() ? pugi::xml_node{} : t->second;
  }

  // A reference to a typedef or an enum in the source after `from` and before `to`, of the
  // elaborated type `id`: the first, as an anonymous type's own references come after it.
  pugi::xml_node sitedName(const Span& from, const Span& to, std::string_view id) const {
    const auto nodes = sited_.find(to.file);
    if (nodes == sited_.end()) return {};
    const auto& all = nodes->second;
    auto n = all.begin();
    // Starts after everything at or before `from`. When `from` lies in another file, the scan
    // starts at the top of the file of `to`.
    if (from.file == to.file)
      n = std::upper_bound(all.begin(), all.end(), from.key(),
                           [](const auto& key, const Sited& s) { return key < s.span.key(); });
    // Comparing ids passes over names that belong to other types within the same stretch of
    // source.
    for (; n != all.end() && n->span.key() < to.key(); ++n)
      if (std::string_view(n->node.attribute("sub_dtype_id").as_string()) == id) return n->node;
    return {};
  }

  // The typedef a reference names: in its own package first, else the one whose type it is.
  TypeUse named(std::string_view name, std::string_view id) const {
    const auto found = typedefs_.find(std::string(name));
    if (found != typedefs_.end()) {
      const auto& in = found->second;
      for (const auto& [package, typedefId] : in)
        if (package == package_) return TypeName{package, std::string(name)};
      // Reached when the current package has no typedef of that name: among equal names in other
      // packages, the type id tells which one is meant.
      for (const auto& [package, typedefId] : in)
        if (typedefId == id) return TypeName{package, std::string(name)};
      // Neither the package nor the id matched, so the first declaration in the XML is taken. The
      // list has at least one entry, since entries are created by adding to them.
      return TypeName{in.front().first, std::string(name)};
    }
    return Refusal{"a reference to " + std::string(name) + ", a typedef of no package read"};
  }

  // `pkg::name` of a named enum, struct or union.
  static std::optional<TypeName> scopedName(const pugi::xml_node& t) {
    // "a_pkg::e_t" gives package `a_pkg` and name `e_t`. A name without "::" gives nothing, which
    // is how callers recognise a type with no typedef of its own.
    const std::string_view full = t.attribute("name").as_string();
    const std::size_t colons = full.find("::");
    if (colons == std::string_view::npos) return std::nullopt;
    return TypeName{std::string(full.substr(0, colons)), std::string(full.substr(colons + 2))};
  }

  // Decides from the source text, by the word that follows the type's span. Without the text the
  // type counts as unpacked, and callers refuse it.
  bool packed(const pugi::xml_node& t) {
    const Span s = spanOf(t);
    // Column 1 two lines further on ends the window, so it holds the rest of the span's last line
    // and the whole next line.
    std::string_view after = between(s, Span{s.file, s.lastLine + 2, 1, 0, 0});
    while (!after.empty() && std::isspace(static_cast<unsigned char>(after.front()))) after.remove_prefix(1);
    // The seventh character must not continue the word, so `packed2` does not match.
    return after.substr(0, 6) == "packed" && (after.size() == 6 || !std::isalnum(static_cast<unsigned char>(after[6])));
  }

  // The type `t` as a member, an element or an alias target uses it, declared in the source
  // between `from` and `to` (where the names of an array's element types are found).
  TypeUse use(const pugi::xml_node& t, const Span& from, const Span& to) {
    const std::string_view kind = t.name();
    if (kind == "basicdtype") {
      const std::string_view basic = t.attribute("name").as_string();
      if (!isIntegral(basic))
        return Refusal{basic == "real" || basic == "shortreal" || basic == "realtime" ? std::string("a real")
                                                                                      : article(basic)};
      Vector v;
      v.isSigned = t.attribute("signed").as_bool();
      // `[7:0]` and `[0:7]` both give 8. Without both bounds the width stays 1.
      if (t.attribute("left") && t.attribute("right"))
        v.width = static_cast<std::size_t>(std::abs(t.attribute("left").as_int() - t.attribute("right").as_int())) + 1;
      if (v.isSigned && v.width > 64)
        return Refusal{"a signed vector wider than 64 bits (" + std::to_string(v.width) + ")"};
      return v;
    }
    // Kept as a reference by name, not expanded, so that the typedef survives into the model.
    if (kind == "refdtype") return named(t.attribute("name").as_string(), t.attribute("sub_dtype_id").as_string());
    if (kind == "packarraydtype") {
      const pugi::xml_node range = t.child("range");
      const auto left = constantOf(range.first_child().attribute("name").as_string());
      const auto right = constantOf(range.last_child().attribute("name").as_string());
      if (!left || !right || left->width > 32 || right->width > 32)
        return Refusal{"a packed dimension whose bounds Verilator did not fold"};
      // The bounds are 32-bit integers, signed or not: their difference is the same either way.
      const auto l = static_cast<std::int32_t>(static_cast<std::uint32_t>(left->bits));
      const auto r = static_cast<std::int32_t>(static_cast<std::uint32_t>(right->bits));
      ArrayOf a;
      // The subtraction is done in 64 bits because two 32-bit bounds can lie further apart than 32
      // bits can hold. `[3:0]` gives 4.
      a.count = static_cast<std::size_t>(std::abs(std::int64_t{l} - std::int64_t{r})) + 1;
      // The element is searched for in the same stretch of source, since its name stands in front
      // of the dimensions.
      a.element.push_back(declared(from, to, t.attribute("sub_dtype_id").as_string()));
      // A refused element refuses the whole array, with the element's own words.
      if (const Refusal* refused = std::get_if<Refusal>(&a.element.front())) return *refused;
      return a;
    }
    if (kind == "enumdtype" || kind == "structdtype" || kind == "uniondtype") {
      // A type with a scoped name is referred to by that name. Of the nameless ones, a packed
      // union is expanded in place and the others are refused.
      if (const auto name = scopedName(t)) return *name;
      if (kind == "uniondtype") {
        if (!packed(t)) return Refusal{"an unpacked union"};
        return UnionOf{members(t)};
      }
      const std::string noun = kind == "enumdtype" ? "an enum" : "a struct";
      return Refusal{noun + " without a typedef of its own"};
    }
    static const std::map<std::string_view, std::string> constructs = {{"unpackarraydtype", "an unpacked array"},
                                                                       {"classrefdtype", "a class"},
                                                                       {"ifacerefdtype", "an interface"},
                                                                       {"queuedtype", "a queue"},
                                                                       {"dynarraydtype", "a dynamic array"},
                                                                       {"assocarraydtype", "an associative array"},
                                                                       {"voiddtype", "void"}};
    // A kind that is not in the table is still refused, under Verilator's own word for it.
    const auto c = constructs.find(kind);
    return Refusal{c != constructs.end() ? c->second : "a type Verilator calls " + std::string(kind)};
  }

  // The type declared between `from` and the name at `at`, whose elaborated type is `id`.
  TypeUse declared(const Span& from, const Span& at, std::string_view id) {
    const pugi::xml_node t = type(id);
    if (!t) return Refusal{"a type missing from Verilator's type table"};
    // The name written in the source wins over the elaborated type, which would lose the typedef;
    // the table's node serves when no name is found there.
    if (const pugi::xml_node name = sitedName(from, at, id)) return use(name, from, at);
    return use(t, from, at);
  }

  // The members of a struct or a union, in the order of the source.
  std::vector<Member> members(const pugi::xml_node& s) {
    std::vector<Member> all;
    // The search for the first member's type starts at the struct itself, for each later one at
    // the member before it, so that a member does not pick up an earlier one's type name.
    Span previous = spanOf(s);
    for (const pugi::xml_node& m : s.children("memberdtype")) {
      const Span at = spanOf(m);
      const std::string_view id = m.attribute("sub_dtype_id").as_string();
      // `e_t a, b;` or `e_t [1:0] a, b;`: b's type is named before a, in the same declaration,
      // which no `;` ends between the two names.
      const std::string_view since = between(previous, at);
      // For `e_t a, b;` the text between the names is ", ", so b copies a's type. An empty text
      // may mean that the source is unknown, and then b is looked up by itself.
      const bool sameDeclaration = !all.empty() && !since.empty() && since.find(';') == std::string_view::npos;
      TypeUse used = sameDeclaration ? all.back().type : declared(previous, at, id);
      all.push_back({m.attribute("name").as_string(), std::move(used), locationOf(at)});
      previous = at;
    }
    return all;
  }

  // Tells a definition from an alias. If the node found carries the typedef's own scoped name, its
  // body is read here; anything else becomes an alias through `use`.
  Typedef typedefOf(const pugi::xml_node& node, const Span& from) {
    const Span at = spanOf(node);
    Typedef td{{package_, node.attribute("name").as_string()}, locationOf(at), Alias{}};
    const std::string_view id = node.attribute("dtype_id").as_string();
    const pugi::xml_node t = type(id);
    pugi::xml_node own = sitedName(from, at, id);
    // With no name in the source before the typedef, the table's node is taken, which may be null.
    if (!own) own = t;
    const std::optional<TypeName> ownName = own ? scopedName(own) : std::nullopt;
    // Without this comparison, `use` would turn the definition into a reference to its own name,
    // which the ordering step reports as a type that needs itself.
    if (own && ownName && *ownName == td.name) {
      const std::string_view kind = own.name();
      if (kind == "enumdtype") {
        td.body = enumeration(own);
        return td;
      }
      if (kind == "structdtype") {
        if (packed(own))
          td.body = Record{members(own)};
        else
          td.body = Alias{Refusal{"an unpacked struct"}};
        return td;
      }
      // The model has no union body for a typedef, so a union is held as the target of an alias.
      td.body = Alias{packed(own) ? TypeUse{UnionOf{members(own)}} : TypeUse{Refusal{"an unpacked union"}}};
      return td;
    }
    td.body = Alias{own ? use(own, from, at) : Refusal{"a type missing from Verilator's type table"}};
    return td;
  }

  // A refusal comes back as an alias to it, so the typedef stays in the design and the ordering
  // step reports it.
  std::variant<Alias, Enumeration, Record> enumeration(const pugi::xml_node& e) {
    const Span at = spanOf(e);
    // Both ends are the same span, so no source name can lie between them and the base is resolved
    // from the type table alone.
    const TypeUse base = use(type(e.attribute("sub_dtype_id").as_string()), at, at);
    const Vector* v = std::get_if<Vector>(&base);
    // A base that is not a plain vector is refused here too, with the same words.
    if (v == nullptr || v->width > 64) return Alias{Refusal{"an enum wider than 64 bits"}};
    Enumeration en{v->width, {}};
    for (const pugi::xml_node& item : e.children("enumitem")) {
      const auto code = constantOf(item.child("const").attribute("name").as_string());
      if (!code)
        return Alias{
            Refusal{"an enum whose code for " + std::string(item.attribute("name").as_string()) + " has unknown bits"}};
      // Cuts the code to the enum's width: 32 one bits in a 3-bit enum become 7. Width 64 is
      // handled apart because shifting a 64-bit value by 64 is undefined.
      en.items.push_back({item.attribute("name").as_string(),
                          v->width < 64 ? code->bits & ((std::uint64_t{1} << v->width) - 1) : code->bits});
    }
    return en;
  }

  // An integer parameter; a refusal names what else it is.
  std::variant<Parameter, Refusal> parameter(const pugi::xml_node& var, std::string name) {
    const Span at = spanOf(var);
    const TypeUse t = use(type(var.attribute("dtype_id").as_string()), at, at);
    if (const Refusal* r = std::get_if<Refusal>(&t)) return *r;
    const Vector* v = std::get_if<Vector>(&t);
    // Typedefs, packed arrays and unions end here; only plain vectors go on.
    if (v == nullptr) return Refusal{"a parameter of a typedef's type"};
    if (v->width > 64) return Refusal{"an integer wider than 64 bits"};
    const auto value = constantOf(var.child("const").attribute("name").as_string());
    if (!value) return Refusal{"a value with unknown bits"};
    Parameter p{std::move(name), v->width, v->isSigned, value->bits, locationOf(at)};
    // Copies the sign bit upwards: width 8 with bits 0x80 becomes 0xFFFFFFFFFFFFFF80. At width 64
    // there is nothing to fill, and the shift would be undefined.
    if (p.isSigned && p.width < 64 && ((p.bits >> (p.width - 1)) & 1U) != 0) p.bits |= ~std::uint64_t{0} << p.width;
    return p;
  }

  Package package(const pugi::xml_node& p) {
    // Set before any child is read, because `named` and `typedefOf` use it as the current package.
    package_ = p.attribute("name").as_string();
    Package out{package_, locationOf(spanOf(p)), {}, {}};
    Span previous = spanOf(p);
    for (const pugi::xml_node& item : p.children()) {
      const std::string_view kind = item.name();
      if (kind == "typedef") {
        out.types.push_back(typedefOf(item, previous));
      } else if (kind == "var" && (item.attribute("param").as_bool() || item.attribute("localparam").as_bool())) {
        auto param = parameter(item, item.attribute("name").as_string());
        if (Parameter* v = std::get_if<Parameter>(&param)) {
          out.parameters.push_back(std::move(*v));
        } else {
          // Refused parameters are reported at once, while refused typedefs stay in the design
          // until the ordering step.
          design_.leftOut.push_back({locationOf(spanOf(item)), package_,
                                     "parameter " + package_ + "::" + item.attribute("name").as_string(),
                                     std::get<Refusal>(param).construct});
        }
      }
      // Moves past every child that has a position, imported or not, so that the next typedef's
      // search starts after it. A child without a position leaves the mark where it was.
      if (spanOf(item).line != 0) previous = spanOf(item);
    }
    return out;
  }

  // Where the source declares the parameter `name` of `package`, found by its text (the top module's
  // copy of it has the top's location): the first line after `package <package>` that has
  // `parameter` or `localparam` and the name.
  Location declarationOf(const std::string& package, const std::string& name) {
    // A match counts when no letter, digit, `_` or `$` touches it on either side; the ends of the
    // line count as borders. `W` is thus not found in `WIDTH`.
    const auto isWord = [](const std::string& line, std::size_t at, std::size_t size) {
      const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
      return (at == 0 || !part(line[at - 1])) && (at + size >= line.size() || !part(line[at + size]));
    };
    const auto hasWord = [&](const std::string& line, const std::string& word) {
      // Goes on one character later, as the first match may sit inside a longer word while a whole
      // one follows.
      for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1))
        if (isWord(line, at, word.size())) return true;
      return false;
    };
    for (const auto& [id, file] : files_) {
      // Files are searched in the order of their ids, and the first match wins.
      std::istringstream lines(sourceText(id));
      bool inPackage = false;
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (hasWord(line, "package") && hasWord(line, package)) inPackage = true;
        // Comes after the opening test, so a line with both words leaves the package closed.
        if (hasWord(line, "endpackage")) inPackage = false;
        if (inPackage && (hasWord(line, "parameter") || hasWord(line, "localparam")) && hasWord(line, name))
          return {file, number, 1};
      }
    }
    return {};
  }

  // Packages without typedefs, whose parameters the top module holds as `<package>__<name>`.
  void packagesFromTop(const pugi::xml_node& netlist) {
    // Without the scan there is no list of packages to look for in the top module.
    if (input_.scanned == nullptr) return;
    pugi::xml_node top;
    for (const pugi::xml_node& m : netlist.children("module"))
      if (std::string_view(m.attribute("name").as_string()) == input_.topModule) top = m;
    for (const ScannedPackage& s : *input_.scanned) {
      const bool read = std::any_of(design_.packages.begin(), design_.packages.end(),
                                    [&](const Package& p) { return p.name == s.name; });
      // Skips packages the XML already gave, and those with typedefs, whose types cannot be
      // rebuilt from the top module's variables.
      if (read || !s.typedefs.empty()) continue;
      package_ = s.name;
      Package out{s.name, {}, {}, {}};
      for (const ScannedParameter& scannedParameter : s.parameters) {
        const std::string& name = scannedParameter.name;
        for (const pugi::xml_node& var : top.children("var")) {
          // Parameter `W` of package `p` is looked for as `p__W`.
          if (std::string_view(var.attribute("name").as_string()) != s.name + "__" + name) continue;
          auto param = parameter(var, name);
          const Location where = declarationOf(s.name, name);
          if (Parameter* v = std::get_if<Parameter>(&param)) {
            // Replaces the place that `parameter` took from the top module's variable.
            v->where = where;
            out.parameters.push_back(std::move(*v));
          } else {
            design_.leftOut.push_back(
                {where, s.name, "parameter " + s.name + "::" + name, std::get<Refusal>(param).construct});
          }
        }
      }
      // Added even when none of its parameters was found, so the package still appears in the
      // design.
      design_.packages.push_back(std::move(out));
    }
  }

  // Held by reference: the input must outlive the Reader.
  const ReadInput& input_;
  pugi::xml_document document_;
  pugi::xml_node root_;
  std::map<std::string, std::string> files_;     // id -> file name
  std::map<std::string, pugi::xml_node> types_;  // id -> type node
  // A named use in the type table, where it sits in the source.
  struct Sited {
    Span span;
    pugi::xml_node node;
  };
  std::map<std::string, std::vector<Sited>> sited_;  // file id -> named uses, in the source's order
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> typedefs_;  // name -> (package, type id)
  std::map<std::string, Source> sources_;                                             // file id -> text
  // The package being read, set by `package` and `packagesFromTop` before they resolve any type.
  std::string package_;
  Design design_;
};

}  // namespace

Design readDesign(const ReadInput& input) { return Reader(input).read(); }

}  // namespace tolvane::import
