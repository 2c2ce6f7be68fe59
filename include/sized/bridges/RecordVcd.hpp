// SPDX-License-Identifier: MIT
#pragma once
// RecordTrace<T>: a declared record in a value change dump, one scope with a variable per member,
// so that a viewer shows `header.payload` rather than one wide vector; writeGtkwSave, a GTKWave
// save file that opens the dump with every member shown under its full name.
//
//   sized::VcdWriter vcd(file, "1ns");
//   vcd.scope("top");
//   sized::RecordTrace<net::Header> header(vcd, "header");   // $scope module header ... $upscope
//   vcd.upscope();
//   vcd.at(0);
//   header.change(h);                                       // or a Packed<net::Header>, or its bits
//   sized::writeGtkwSave("trace.gtkw", "trace.vcd", header); // and trace.net.Op.txt for Enum<net::Op>
//
// What each member type is in the dump:
//   a leaf (Bool, BitVector, Signed, Enum, ...)   a variable holding its packed bits (x where unknown)
//   a record                                       a scope, its members inside it
//   std::array<E, n>                               a scope with one element per index, named 0, 1, ...
//                                                  (element 0 the lowest bits); a record element is a
//                                                  scope, as any record
//   sized::Union<A, B, ...>                        a scope with every alternative over the same bits,
//                                                  laid out as as<B>() reads them: a record alternative
//                                                  is a scope named for its type, with its members; an
//                                                  enumeration is a variable named for its type; any
//                                                  other alternative a variable (or scope) named for
//                                                  its position, 0 first
//   sized::Reserved<n>, nothing at all             left out (and so is an array or union of them)
//
// For a member of an enumeration, GTKWave shows the enumerator's name through a translate filter
// file (lines `code name`, the code in hexadecimal). Its name is the enumeration's qualified C++
// name, the namespaces joined by dots (`trace.net.Op.txt` for net::Op, with the prefix "trace."),
// so that two enumerations of one name in two namespaces get a file each.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Record.hpp>
#include <sized/Signed.hpp>
#include <sized/bridges/Vcd.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ios>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sized {

namespace detail {

// E's qualified name as the compiler spells it in a function's signature, "net::Op".
template <class E>
constexpr std::string_view qualifiedName() noexcept {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view key = "E = ";
  constexpr std::size_t from = signature.find(key) + key.size();
  constexpr std::size_t to = signature.find_first_of(";]", from);
  return signature.substr(from, to - from);
}

// The name of E's translate filter file: its qualified name with "::" as ".".
constexpr std::size_t filterNameLength(std::string_view name) noexcept {
  std::size_t length = name.size();
  for (std::size_t i = 0; i + 1 < name.size(); ++i)
    if (name[i] == ':' && name[i + 1] == ':') --length, ++i;
  return length;
}
template <class E>
inline constexpr auto filterName = [] {
  constexpr std::string_view name = qualifiedName<E>();
  FixedText<filterNameLength(name)> text{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool separator = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
    text.text[at++] = separator ? '.' : name[i];
    i += separator ? 1 : 0;
  }
  return text;
}();

}  // namespace detail

// Writes E's translate filter: one line per enumerator, its code in hexadecimal (as many digits
// as the width takes) and its name.
template <class E>
  requires detail::HasEnumDeclaration<E>
void writeTranslateFilter(std::ostream& os) {
  using Info = detail::EnumInfo<E>;
  constexpr std::size_t digits = (Info::width + 3) / 4;
  for (std::size_t k = 0; k < Info::count; ++k) {
    std::string code;
    for (std::size_t d = digits; d-- > 0;)
      code += std::string_view("0123456789abcdef").at((Info::codes.at(k) >> (4 * d)) & 0xF);
    os << code << ' ' << Info::names.at(k) << '\n';
  }
}

// A member of a record traced as the value it holds, under the name of that value: a slot member,
// a vector that holds another type's packed form in its low bits, is shown as V, as wide as V's
// packed form, and named `name` (RecordTrace<T, HeldIn<&T::slot, V, name>>). V's packed form is no
// wider than the member.
template <auto memberPointer, HasBitPack V, const std::string_view& heldName>
struct HeldIn {
  static constexpr auto member = memberPointer;
  using Value = V;
  static constexpr std::string_view name = heldName;
};

template <class T, class... Held>
class RecordTrace;

namespace detail {

// How a GTKWave save file shows a variable: the flags of its `@` line (right-justified, and
// hexadecimal, binary, signed decimal or hexadecimal through a translate filter file).
inline constexpr unsigned gtkwHex = 0x22, gtkwBinary = 0x28, gtkwSignedDecimal = 0x420, gtkwTranslated = 0x2022;

// A variable as a GTKWave save file lists it.
struct GtkwSignal {
  std::string name;         // its full name, with a vector's bit range: "top.beat.op[2:0]"
  unsigned flags = 0;       // one of the gtkw* flags
  std::string_view filter;  // an enumeration's filterName, else empty
};

template <class M>
inline constexpr bool isSignedType = false;
template <std::size_t n>
inline constexpr bool isSignedType<Signed<n>> = true;

template <class M>
concept EnumMember = requires { typename M::Enumeration; };

template <class M>
struct UnionShape {
  static constexpr bool isUnion = false;
};
template <class A, class... Bs>
struct UnionShape<Union<A, Bs...>> {
  static constexpr bool isUnion = true;
  template <class F>
  static constexpr bool all(F f) {
    return f.template operator()<A>() && (f.template operator()<Bs>() && ...);
  }
};

// True for what a trace leaves out: reserved bits, no bits at all, and an array or a union of
// nothing else.
template <class M>
constexpr bool untraced() noexcept {
  if constexpr (isReserved<M> || BitPack<M>::width == 0)
    return true;
  else if constexpr (ArrayShape<M>::isArray)
    return untraced<ElementOf<M>>();
  else if constexpr (UnionShape<M>::isUnion)
    return UnionShape<M>::all([]<class X>() { return untraced<X>(); });
  else
    return false;
}

// Writes E's translate filter to `prefix` + its filterName + ".txt" unless `paths` has it already,
// and adds the path to `paths`. Throws std::runtime_error, naming `operation`, when the file
// cannot be written.
template <class E>
void writeFilterOnce(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) {
  std::string path = joined({prefix, filterName<E>.view(), ".txt"});
  if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
  std::ofstream file(path);
  writeTranslateFilter<E>(file);
  file.close();
  if (!file) throw std::runtime_error(joined({operation, ": cannot write ", quotedStart(path, 256)}));
  paths.push_back(std::move(path));
}

// Declares the scope `name` with what `declareInside` declares in it, and closes it again, also
// when a declaration inside throws (so that the writer's next declaration lands where it would
// have). Returns what `declareInside` returns.
template <class F>
auto inScope(VcdWriter& vcd, std::string_view name, F declareInside) {
  vcd.scope(name);
  try {
    auto declared = declareInside();
    vcd.upscope();
    return declared;
  } catch (...) {
    vcd.upscope();
    throw;
  }
}

// What a traced value of type M is in the dump, by what M is: a leaf here, a record, an array and
// a union below. Each node declares itself under a name in the writer's current scope, sets its
// variables from M's packed bits, writes its enumerations' translate filters, and lists its
// variables for a save file under the path it is given.
template <class M>
class TraceNode {
 public:
  static constexpr std::size_t width = BitPack<M>::width;

  TraceNode(VcdWriter& vcd, std::string_view name) : var_(vcd.template declare<width>(name)) {}

  void change(VcdWriter& vcd, const BitVector<width>& bits) const { vcd.change(var_, bits); }

  void addFilters(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) const {
    if constexpr (EnumMember<M>) writeFilterOnce<typename M::Enumeration>(operation, prefix, paths);
  }

  void addSignals(std::string path, std::vector<GtkwSignal>& out) const {
    if constexpr (width > 1) path += joined({"[", std::to_string(width - 1), ":0]"});
    if constexpr (EnumMember<M>)
      out.push_back({std::move(path), gtkwTranslated, filterName<typename M::Enumeration>.view()});
    else
      out.push_back({std::move(path), isSignedType<M> ? gtkwSignedDecimal : width == 1 ? gtkwBinary : gtkwHex, {}});
  }

 private:
  VcdVar<width> var_;
};

template <class M>
using TraceSlot = std::conditional_t<untraced<M>(), std::monostate, TraceNode<M>>;

template <DeclaredRecord M>
class TraceNode<M> {
 public:
  TraceNode(VcdWriter& vcd, std::string_view name) : trace_(vcd, name) {}

  void change(VcdWriter& /*vcd*/, const BitVector<packedWidth<M>>& bits) { trace_.changeBits(bits); }

  void addFilters(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) const {
    trace_.addFilters(operation, prefix, paths);
  }

  void addSignals(const std::string& path, std::vector<GtkwSignal>& out) const { trace_.addSignals(path, out); }

 private:
  RecordTrace<M> trace_;
};

template <class E, std::size_t n>
class TraceNode<std::array<E, n>> {
  static constexpr std::size_t elementWidth = BitPack<E>::width;

 public:
  TraceNode(VcdWriter& vcd, std::string_view name)
      : elements_(inScope(vcd, name, [&] { return declareElements(vcd, std::make_index_sequence<n>{}); })) {}

  void change(VcdWriter& vcd, const BitVector<n * elementWidth>& bits) {
    changeElements(vcd, bits, std::make_index_sequence<n>{});
  }

  void addFilters(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) const {
    elements_.front().addFilters(operation, prefix, paths);  // every element has the same
  }

  void addSignals(const std::string& path, std::vector<GtkwSignal>& out) const {
    for (std::size_t k = 0; k < n; ++k) elements_.at(k).addSignals(joined({path, ".", std::to_string(k)}), out);
  }

 private:
  template <std::size_t... k>
  static std::array<TraceNode<E>, n> declareElements(VcdWriter& vcd, std::index_sequence<k...>) {
    // A braced list runs its initializers in order: element 0 is declared first.
    return {TraceNode<E>(vcd, decimalText<k>.view())...};
  }
  template <std::size_t... k>
  void changeElements(VcdWriter& vcd, const BitVector<n * elementWidth>& bits, std::index_sequence<k...>) {
    (std::get<k>(elements_).change(vcd, slice<(k + 1) * elementWidth - 1, k * elementWidth>(bits)), ...);
  }

  std::array<TraceNode<E>, n> elements_;
};

// The name of alternative k, X, of a union in the dump: a record's type name, an enumeration's,
// else k.
template <class X, std::size_t k>
constexpr std::string_view alternativeName() noexcept {
  if constexpr (DeclaredRecord<X>)
    return RecordNames<X>::type;
  else if constexpr (EnumMember<X>)
    return EnumInfo<typename X::Enumeration>::type;
  else
    return decimalText<k>.view();
}

template <class A, class... Bs>
class TraceNode<Union<A, Bs...>> {
  static constexpr std::size_t width = Union<A, Bs...>::width, count = 1 + sizeof...(Bs);
  template <std::size_t k>
  using Alternative = std::tuple_element_t<k, std::tuple<A, Bs...>>;
  using Alternatives = std::tuple<TraceSlot<A>, TraceSlot<Bs>...>;

  static constexpr std::array<std::string_view, count> names = []<std::size_t... k>(std::index_sequence<k...>) {
    return std::array<std::string_view, count>{alternativeName<Alternative<k>, k>()...};
  }(std::make_index_sequence<count>{});
  static constexpr bool distinctNames = [] {
    for (std::size_t k = 0; k < count; ++k)
      for (std::size_t j = 0; j < k; ++j)
        if (names.at(j) == names.at(k)) return false;
    return true;
  }();
  static_assert(distinctNames,
                "RecordTrace: two alternatives of a union have one name in the dump (an alternative is named for "
                "its record or enumeration type, any other for its position)");

 public:
  TraceNode(VcdWriter& vcd, std::string_view name)
      : alternatives_(inScope(vcd, name, [&] { return declareAll(vcd, std::make_index_sequence<count>{}); })) {}

  void change(VcdWriter& vcd, const BitVector<width>& bits) {
    std::apply(
        [&](auto&... alternative) {
          (
              [&](auto& a) {
                if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(a)>, std::monostate>) a.change(vcd, bits);
              }(alternative),
              ...);
        },
        alternatives_);
  }

  void addFilters(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) const {
    eachTraced([&](std::size_t, const auto& a) { a.addFilters(operation, prefix, paths); });
  }

  void addSignals(const std::string& path, std::vector<GtkwSignal>& out) const {
    eachTraced([&](std::size_t k, const auto& a) { a.addSignals(joined({path, ".", names.at(k)}), out); });
  }

 private:
  template <std::size_t... k>
  static Alternatives declareAll(VcdWriter& vcd, std::index_sequence<k...>) {
    // In order, as a braced list runs its initializers.
    return Alternatives{declareAlternative<k>(vcd)...};
  }
  template <std::size_t k>
  static TraceSlot<Alternative<k>> declareAlternative(VcdWriter& vcd) {
    if constexpr (untraced<Alternative<k>>())
      return {};
    else
      return TraceNode<Alternative<k>>(vcd, names.at(k));
  }

  // Calls f(k, alternative k) for each traced alternative, in order.
  template <class F>
  void eachTraced(F f) const {
    [&]<std::size_t... k>(std::index_sequence<k...>) {
      (
          [&] {
            if constexpr (!untraced<Alternative<k>>()) f(k, std::get<k>(alternatives_));
          }(),
          ...);
    }(std::make_index_sequence<count>{});
  }

  Alternatives alternatives_;
};

struct TraceAccess;

}  // namespace detail

template <class T, class... Held>
class RecordTrace {
  static_assert(DeclaredRecord<T>, "RecordTrace<T>: T must be a record declared with TOLVANE_RECORD");
  using Layout = detail::MembersOf<T>;
  static constexpr std::size_t width = Layout::width;

  // The Held whose member is member i, or void.
  template <std::size_t i, class H>
  static constexpr bool holds = [] {
    // The pointer's type from the function that gives it: clang 14 takes decltype of the variable
    // template `pointer<i>` for `const auto`.
    using Pointer = decltype(detail::pointerAt<i>(typename Layout::Pointers{}));
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(H::member)>, Pointer>)
      return H::member == Layout::template pointer<i>;
    else
      return false;
  }();
  template <std::size_t i, class... Hs>
  struct HeldAtFor {
    using type = void;
  };
  template <std::size_t i, class H, class... Hs>
  struct HeldAtFor<i, H, Hs...> {
    using type = std::conditional_t<holds<i, H>, H, typename HeldAtFor<i, Hs...>::type>;
  };
  template <std::size_t i>
  using HeldAt = typename HeldAtFor<i, Held...>::type;

  // What member i is traced as: the value it holds, or its own type.
  template <std::size_t i>
  struct TracedFor {
    using type = typename Layout::template Member<i>;
  };
  template <std::size_t i>
    requires(!std::is_void_v<HeldAt<i>>)
  struct TracedFor<i> {
    using type = typename HeldAt<i>::Value;
    static_assert(BitPack<type>::width <= Layout::widths[i], "HeldIn: the value is wider than its member");
  };
  template <std::size_t i>
  using Traced = typename TracedFor<i>::type;

  // Member i's name in the dump: its own, or that of the value it holds.
  template <std::size_t i>
  static constexpr std::string_view memberName = [] {
    if constexpr (std::is_void_v<HeldAt<i>>)
      return detail::RecordNames<T>::template member<i>;
    else
      return HeldAt<i>::name;
  }();

  template <class Seq>
  struct SlotsFor;
  template <std::size_t... i>
  struct SlotsFor<std::index_sequence<i...>> {
    using type = std::tuple<detail::TraceSlot<Traced<i>>...>;
  };
  using Slots = typename SlotsFor<std::make_index_sequence<Layout::count>>::type;

 public:
  // Declares the scope `name`, with the members' variables, inside vcd's current scope. When a
  // declaration throws (a member name the dump refuses), the scope is closed again before the
  // exception leaves, so that the writer's next declaration lands where it would have.
  RecordTrace(VcdWriter& vcd, std::string_view name)
      : vcd_(&vcd), path_(pathIn(vcd.scopePath(), name)), slots_(detail::inScope(vcd, name, [&] {
          return declareEach(vcd, std::make_index_sequence<Layout::count>{});
        })) {}

  // Writes each member's value at the current time step.
  void change(const T& record) { changeBits(sized::pack(record)); }
  void change(const Packed<T>& packed) { changeBits(packed.bits()); }
  // Writes each member's value from the record's bits (all x for the undefined vector).
  void changeBits(const BitVector<width>& bits) {
    const BitVector<width> known = unknownIf(isUndefined(bits), bits);
    changeEach(known, std::make_index_sequence<Layout::count>{});
  }

  // The trace's scope as a viewer names it: the scopes open at its declaration and its name,
  // joined by dots ("top.beat").
  [[nodiscard]] const std::string& path() const noexcept { return path_; }

  // Writes a translate filter for each enumeration among the members, nested records', arrays'
  // and unions' included, to `prefix` + the enumeration's qualified name + ".txt", each once
  // however many members use it, and returns the paths written. Throws std::invalid_argument for a
  // prefix holding a NUL (the file written would not be the path returned), std::runtime_error
  // when a file cannot be written.
  std::vector<std::string> writeTranslateFilters(std::string_view prefix) const {
    if (prefix.find('\0') != std::string_view::npos)
      throw std::invalid_argument("RecordTrace::writeTranslateFilters: the prefix " + detail::quotedStart(prefix) +
                                  " holds a NUL character");
    std::vector<std::string> paths;
    addFilters("RecordTrace::writeTranslateFilters", prefix, paths);
    return paths;
  }

 private:
  template <class M>
  friend class detail::TraceNode;
  friend struct detail::TraceAccess;

  static std::string pathIn(const std::string& scope, std::string_view name) {
    return scope.empty() ? std::string(name) : detail::joined({scope, ".", name});
  }

  template <std::size_t... i>
  static Slots declareEach(VcdWriter& vcd, std::index_sequence<i...>) {
    // A braced list runs its initializers in order: the variables are declared as the members are.
    return Slots{declareMember<i>(vcd)...};
  }
  template <std::size_t i>
  static detail::TraceSlot<Traced<i>> declareMember(VcdWriter& vcd) {
    if constexpr (detail::untraced<Traced<i>>())
      return {};
    else
      return detail::TraceNode<Traced<i>>(vcd, memberName<i>);
  }

  template <std::size_t... i>
  void changeEach(const BitVector<width>& bits, std::index_sequence<i...>) {
    (changeMember<i>(bits), ...);
  }
  template <std::size_t i>
  void changeMember(const BitVector<width>& bits) {
    if constexpr (!detail::untraced<Traced<i>>()) {
      constexpr std::size_t w = BitPack<Traced<i>>::width, lo = Layout::offsets[i];
      std::get<i>(slots_).change(*vcd_, slice<lo + w - 1, lo>(bits));
    }
  }

  // Calls f(name, slot) for each traced member, in order.
  template <class F>
  void eachTraced(F f) const {
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      (
          [&] {
            if constexpr (!detail::untraced<Traced<i>>()) f(memberName<i>, std::get<i>(slots_));
          }(),
          ...);
    }(std::make_index_sequence<Layout::count>{});
  }

  void addFilters(std::string_view operation, std::string_view prefix, std::vector<std::string>& paths) const {
    eachTraced([&](std::string_view, const auto& slot) { slot.addFilters(operation, prefix, paths); });
  }

  void addSignals(const std::string& path, std::vector<detail::GtkwSignal>& out) const {
    eachTraced([&](std::string_view name, const auto& slot) {
      slot.addSignals(detail::joined({path, ".", name}), out);
    });
  }

  VcdWriter* vcd_;
  std::string path_;
  Slots slots_;
};

namespace detail {

struct TraceAccess {
  template <class T, class... Held>
  static void addFilters(const RecordTrace<T, Held...>& trace, std::string_view prefix,
                         std::vector<std::string>& paths) {
    trace.addFilters("writeGtkwSave", prefix, paths);
  }
  template <class T, class... Held>
  static void addSignals(const RecordTrace<T, Held...>& trace, std::vector<GtkwSignal>& out) {
    trace.addSignals(trace.path(), out);
  }
};

// The record trace of a trace: itself, or what its recordTrace() gives.
template <class T, class... Held>
const RecordTrace<T, Held...>& recordTraceOf(const RecordTrace<T, Held...>& trace) noexcept {
  return trace;
}
template <class X>
  requires requires(const X& x) { x.recordTrace(); }
decltype(auto) recordTraceOf(const X& trace) noexcept {
  return trace.recordTrace();
}

// The flags of a save file's `@` line, in hexadecimal.
inline std::string gtkwFlagsText(unsigned flags) {
  std::string digits;
  do {
    digits.insert(digits.begin(), std::string_view("0123456789abcdef").at(flags % 16));
    flags /= 16;
  } while (flags != 0);
  return digits;
}

// Throws std::invalid_argument unless `path`, as a save file writes it, reads back whole.
inline void checkSavedPath(std::string_view what, std::string_view path) {
  if (path.empty()) throw std::invalid_argument(joined({"writeGtkwSave: the ", what, " is empty"}));
  if (path.find_first_of(std::string_view("\"\n\r\0", 4)) != std::string_view::npos)
    throw std::invalid_argument(joined({"writeGtkwSave: the ", what, " ", quotedStart(path),
                                        " holds a quote, a line break or a NUL, which a save file cannot hold"}));
}

}  // namespace detail

// Writes the GTKWave save file `path`, that opens the dump `dumpPath` with the variables of each
// trace (a RecordTrace, or a trace with a recordTrace() such as Tolvane::QuadrelTrace) listed in
// order under their full names (`top.beat.attr.prot`): a leaf in hexadecimal, a Signed in signed
// decimal, a single bit in binary, an enumeration through its translate filter, which it writes
// beside the save file (`path` without its extension, a dot, then as writeTranslateFilters names
// it: trace.gtkw holds trace.net.Op.txt). The save file names the dump and the filters by their
// absolute paths (GTKWave finds them again beside the save file when the directory moves).
//
// GTKWave shows a name's last part alone unless its `hier_max_level` is 0: the file's first line
// runs GTKWave with it, and the file is made executable, so that `./trace.gtkw` opens the dump
// with full names; `gtkwave trace.gtkw` opens it alike with the names cut to their last part.
//
// Returns the translate filter files written. Throws std::invalid_argument for an empty path, or
// one holding a quote, a line break or a NUL; std::runtime_error when a file cannot be written.
template <class... Traces>
std::vector<std::string> writeGtkwSave(std::string_view path, std::string_view dumpPath, const Traces&... traces) {
  namespace fs = std::filesystem;
  detail::checkSavedPath("save file's path", path);
  detail::checkSavedPath("dump's path", dumpPath);
  const std::string prefix = detail::joined({fs::path(path).replace_extension().string(), "."});
  std::vector<std::string> filters;
  std::vector<detail::GtkwSignal> signals;
  (detail::TraceAccess::addFilters(detail::recordTraceOf(traces), prefix, filters), ...);
  (detail::TraceAccess::addSignals(detail::recordTraceOf(traces), signals), ...);

  const auto absolute = [](std::string_view p) { return fs::absolute(fs::path(p)).lexically_normal().string(); };
  // The names' pane as wide as the longest name, at about 8 pixels a character.
  std::size_t longest = 0;
  for (const detail::GtkwSignal& s : signals) longest = std::max(longest, s.name.size());
  std::string text = detail::joined({"#!/usr/bin/env -S gtkwave --rcvar \"hier_max_level 0\"\n",
                                     "[*] written by sized::writeGtkwSave\n[dumpfile] \"", absolute(dumpPath),
                                     "\"\n[savefile] \"", absolute(path), "\"\n[timestart] 0\n[signals_width] ",
                                     std::to_string(8 * longest + 32), "\n[sst_expanded] 1\n"});
  // A filter is known by its position among the files installed, from 1, in the order met.
  std::vector<std::string_view> installed;
  unsigned flags = 0;
  for (const detail::GtkwSignal& s : signals) {
    if (s.flags != flags) {
      flags = s.flags;
      text += detail::joined({"@", detail::gtkwFlagsText(flags), "\n"});
    }
    if (!s.filter.empty()) {
      auto at = std::find(installed.begin(), installed.end(), s.filter);
      if (at == installed.end()) at = installed.insert(at, s.filter);
      text += detail::joined({"^", std::to_string(at - installed.begin() + 1), " ",
                              absolute(detail::joined({prefix, s.filter, ".txt"})), "\n"});
    }
    text += s.name;
    text += '\n';
  }

  std::ofstream file{std::string(path)};
  file << text;
  file.close();
  if (!file) throw std::runtime_error(detail::joined({"writeGtkwSave: cannot write ", detail::quotedStart(path, 256)}));
  std::error_code error;
  fs::permissions(fs::path(path), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
  if (error)
    throw std::runtime_error(detail::joined(
        {"writeGtkwSave: cannot make ", detail::quotedStart(path, 256), " executable: ", error.message()}));
  return filters;
}

}  // namespace sized
