// SPDX-License-Identifier: MIT
#pragma once
// RecordTrace<T>: a declared record in a value change dump, one scope with a variable per member,
// so that a viewer shows `header.payload` rather than one wide vector.
//
//   sized::VcdWriter vcd(file, "1ns");
//   vcd.scope("top");
//   sized::RecordTrace<net::Header> header(vcd, "header");   // $scope module header ... $upscope
//   vcd.upscope();
//   vcd.at(0);
//   header.change(h);                                       // or a Packed<net::Header>, or its bits
//   header.writeTranslateFilters("trace.");                  // trace.Op.txt for each Enum<Op> member
//
// A nested record is a scope of its own inside its member's; reserved bits are not traced. Each
// member's variable holds its packed bits, so an undefined member is x. For a member of an
// enumeration, GTKWave shows the enumerator's name through a translate filter file (lines `code
// name`, the code in hexadecimal): show the signal in hexadecimal and choose the file under Data
// Format > Translate Filter File. The file is named for the enumeration's qualified C++ name, the
// namespaces joined by dots (`trace.net.Op.txt` for net::Op), so that two enumerations of one name
// in two namespaces get a file each.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Record.hpp>
#include <sized/bridges/Vcd.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>

#include <cstddef>
#include <fstream>
#include <ios>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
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

  template <class M>
  static constexpr bool skipped = detail::isReserved<M> || BitPack<M>::width == 0;
  template <std::size_t i, class M = Traced<i>>
  using SlotOf = std::conditional_t<skipped<M>, std::monostate,
                                    std::conditional_t<DeclaredRecord<M>, RecordTrace<M>, VcdVar<BitPack<M>::width>>>;
  template <class Seq>
  struct SlotsFor;
  template <std::size_t... i>
  struct SlotsFor<std::index_sequence<i...>> {
    using type = std::tuple<SlotOf<i>...>;
  };
  using Slots = typename SlotsFor<std::make_index_sequence<Layout::count>>::type;

 public:
  // Declares the scope `name`, with the members' variables, inside vcd's current scope. When a
  // declaration throws (a member name the dump refuses), the scope is closed again before the
  // exception leaves, so that the writer's next declaration lands where it would have.
  RecordTrace(VcdWriter& vcd, std::string_view name) : vcd_(&vcd), slots_(declare(vcd, name)) {}

  // Writes each member's value at the current time step.
  void change(const T& record) { changeBits(sized::pack(record)); }
  void change(const Packed<T>& packed) { changeBits(packed.bits()); }
  // Writes each member's value from the record's bits (all x for the undefined vector).
  void changeBits(const BitVector<width>& bits) {
    const BitVector<width> known = unknownIf(isUndefined(bits), bits);
    changeEach(known, std::make_index_sequence<Layout::count>{});
  }

  // Writes a translate filter for each enumeration among the members, nested records' included,
  // to `prefix` + the enumeration's qualified name + ".txt", each once however many members use
  // it, and returns the paths written. Throws std::invalid_argument for a prefix holding a NUL
  // (the file written would not be the path returned), std::runtime_error when a file cannot be
  // written.
  std::vector<std::string> writeTranslateFilters(std::string_view prefix) const {
    if (prefix.find('\0') != std::string_view::npos)
      throw std::invalid_argument("RecordTrace::writeTranslateFilters: the prefix " + detail::quotedStart(prefix) +
                                  " holds a NUL character");
    std::vector<std::string> paths;
    addFilters(prefix, paths, std::make_index_sequence<Layout::count>{});
    return paths;
  }

 private:
  template <class U, class... H>
  friend class RecordTrace;

  template <class M>
  static constexpr bool isEnum = requires { typename M::Enumeration; };

  static Slots declare(VcdWriter& vcd, std::string_view name) {
    vcd.scope(name);
    try {
      Slots slots = declareEach(vcd, std::make_index_sequence<Layout::count>{});
      vcd.upscope();
      return slots;
    } catch (...) {
      vcd.upscope();
      throw;
    }
  }
  template <std::size_t... i>
  static Slots declareEach(VcdWriter& vcd, std::index_sequence<i...>) {
    // A braced list runs its initializers in order: the variables are declared as the members are.
    return Slots{declareMember<i>(vcd)...};
  }
  template <std::size_t i>
  static auto declareMember(VcdWriter& vcd) {
    using M = Traced<i>;
    constexpr std::string_view name = [] {
      if constexpr (std::is_void_v<HeldAt<i>>)
        return detail::RecordNames<T>::template member<i>;
      else
        return HeldAt<i>::name;
    }();
    if constexpr (skipped<M>)
      return std::monostate{};
    else if constexpr (DeclaredRecord<M>)
      return RecordTrace<M>(vcd, name);
    else
      return vcd.template declare<BitPack<M>::width>(name);
  }

  template <std::size_t... i>
  void changeEach(const BitVector<width>& bits, std::index_sequence<i...>) {
    (changeMember<i>(bits), ...);
  }
  template <std::size_t i>
  void changeMember(const BitVector<width>& bits) {
    using M = Traced<i>;
    if constexpr (!skipped<M>) {
      constexpr std::size_t w = BitPack<M>::width, lo = Layout::offsets[i];
      const BitVector<w> field = slice<lo + w - 1, lo>(bits);
      if constexpr (DeclaredRecord<M>)
        std::get<i>(slots_).changeBits(field);
      else
        vcd_->change(std::get<i>(slots_), field);
    }
  }

  template <std::size_t... i>
  void addFilters(std::string_view prefix, std::vector<std::string>& paths, std::index_sequence<i...>) const {
    (addFilter<i>(prefix, paths), ...);
  }
  template <std::size_t i>
  void addFilter(std::string_view prefix, std::vector<std::string>& paths) const {
    using M = Traced<i>;
    if constexpr (DeclaredRecord<M>) {
      std::get<i>(slots_).addFilters(prefix, paths, std::make_index_sequence<detail::MembersOf<M>::count>{});
    } else if constexpr (isEnum<M>) {
      using E = typename M::Enumeration;
      const std::string path = detail::joined({prefix, detail::filterName<E>.view(), ".txt"});
      for (const std::string& p : paths)
        if (p == path) return;
      std::ofstream file(path);
      writeTranslateFilter<E>(file);
      file.close();
      if (!file)
        throw std::runtime_error("RecordTrace::writeTranslateFilters: cannot write " + detail::quotedStart(path, 256));
      paths.push_back(path);
    }
  }

  VcdWriter* vcd_;
  Slots slots_;
};

}  // namespace sized
