// SPDX-License-Identifier: MIT
#pragma once
// Declared records (TOLVANE_RECORD) as Python classes, through nanobind. One line per record in
// the module's source:
//
//   NB_MODULE(netmodel, m) {
//     tolvane::python::bindRecord<net::Header>(m, "Header");
//     m.def("step", &net::step);   // a model function over records, callable from Python
//   }
//
// gives `netmodel.Header`, with
//
//   Header(valid=True, kind=-3, tag=0x2D)   keywords, each member optional (as `T{}` has it)
//   h.kind, h.kind = -3                     one attribute per member (reserved bits have none)
//   Header.from_logic_array(la), h.to_logic_array()   cocotb.types.LogicArray of the packed word
//   Header.from_words(value, mask), h.words()         plain ints, mask bits unknown
//   str(h), repr(h), Header.parse(text)     the record text
//   Header.fields, Header.width             (name, offset, width) per member, the packed width
//   ==, hash()                              by the packed word, unknown bits included
//   Header.Packed                           the packed word, one member read or replaced in place
//   copy.copy(h), copy.deepcopy(h)          a record of its own
//
// Members read as: `int` for a defined Signed or a BitVector with every bit known, `bool` for a
// Bool, a member of an `enum.IntEnum` (the module's attribute named as the enumeration) for an
// Enum, the nested record's class for a nested record (a view into the outer one), `None` for an
// undefined member, and for a BitVector with unknown bits a cocotb LogicArray, or the library's
// text (`"4'b10x1"`) when cocotb cannot be imported. Each takes those forms back on assignment, a
// leaf member also a LogicArray of its width (decoded as unpacking decodes its bits) and a
// BitVector its text. From a LogicArray, 0/1 (and the weak L/H) are known bits, every other value
// (X, Z, U, W, -) an unknown bit.
//
// An array member (std::array<E, n>, element 0 least significant) reads as a view, a Python
// sequence of its elements, each as a member of type E reads, that writes through: `h.lanes[3] =
// 0x7F` and `h.lanes[1:3] = (1, 2)` change h; negative indices count from the end. It takes any
// sequence of n such values (ValueError for another length, IndexError for an index outside the
// array), or a LogicArray of its width. A union member (sized::Union<A, B, ...>) reads as a view
// of the union's class: one attribute per alternative, named as sized::svTypes names them
// (`as_Jump` for a record, `as_Op` for an enumeration, `as_signed`, `as_bits`), each decoded from
// the bits as Union::as decodes them (a copy) and assigned as a whole, and `bits`. It takes a
// union, any value that exactly one alternative takes (or several, packing to the same bits), a
// LogicArray, or None (unknown bits throughout). The packed word's array members are views too,
// each element read and replaced through Packed's element form; its other members read as values.
//
// A nested record's, array's or union's class is bound with the outer record unless it was bound
// before: a record's named as TOLVANE_RECORD names it, an array's after its element
// (`Array4_BitVector8`), a union's after its alternatives (`Union_Signed11_Jump`). Bind a record
// or union first (bindRecord, bindUnion) to choose its name.
//
// Every attribute, constructor and conversion has a signature naming its Python types, so that
// nanobind.stubgen writes a type stub a checker can use (tolvane_add_python_module(... STUB)).
//
// Each kind of member crosses by one specialisation of detail::Converter (toPython, fromPython);
// the record's class, its packed word's and the words and LogicArray conversions work on any
// member that has one.

#include <nanobind/nanobind.h>
#include <Tolvane/python/RecordAccess.hpp>
#include <sized/Record.hpp>
#include <sized/Text.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The tables and words below are indexed by loop variables within their bounds.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace tolvane::python {

namespace detail {

namespace nb = nanobind;

// cocotb's LogicArray and a Range per width, looked up once; null when cocotb is not importable.
struct Cocotb {
  PyObject* logicArray = nullptr;
  PyObject* range = nullptr;

  static const Cocotb& get() {
    // Leaked on purpose: released at interpreter exit they would outlive the interpreter.
    static const Cocotb c = [] {
      Cocotb found;
      PyObject* types = PyImport_ImportModule("cocotb.types");
      if (types == nullptr) {
        PyErr_Clear();
        return found;
      }
      found.logicArray = PyObject_GetAttrString(types, "LogicArray");
      found.range = PyObject_GetAttrString(types, "Range");
      Py_DECREF(types);
      if (found.logicArray == nullptr || found.range == nullptr) {
        PyErr_Clear();
        found = {};
      }
      return found;
    }();
    return c;
  }

  // True when `h` is a LogicArray.
  static bool isLogicArray(nb::handle h) {
    const Cocotb& c = get();
    if (c.logicArray == nullptr) return false;
    const int is = PyObject_IsInstance(h.ptr(), c.logicArray);
    if (is < 0) throw nb::python_error();
    return is == 1;
  }

  // The Range `width - 1 downto 0`, made once per width.
  template <std::size_t width>
  static nb::handle rangeOf() {
    static const nb::handle r = nb::handle(get().range)(static_cast<int>(width) - 1, "downto", 0).release();
    return r;
  }
};

// Raises TypeError or ValueError with `what` and the offending value's repr.
[[noreturn]] inline void refuse(PyObject* kind, std::string_view where, std::string_view expected, nb::handle got) {
  const nb::str shown = nb::repr(got);
  std::string message(where);
  message.append(": expected ").append(expected).append(", got ").append(shown.c_str());
  PyErr_SetString(kind, message.c_str());
  throw nb::python_error();
}

// The n bits of a LogicArray, most significant first in its text.
template <std::size_t n>
sized::BitVector<n> bitsOfText(std::string_view text, std::string_view where, nb::handle from) {
  using Words = typename sized::BitVector<n>::Words;
  if (text.size() != n) refuse(PyExc_ValueError, where, "a LogicArray of " + std::to_string(n) + " bits", from);
  Words value{}, unknown{};
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t bit = n - 1 - k;
    const std::uint64_t one = std::uint64_t{1} << (bit % 64);
    switch (text[k]) {
      case '0':
      case 'L':
      case 'l':
        break;
      case '1':
      case 'H':
      case 'h':
        value[bit / 64] |= one;
        break;
      default:
        unknown[bit / 64] |= one;
    }
  }
  return sized::BitVector<n>::fromWords(value, typename sized::BitVector<n>::UnknownWords{unknown});
}

template <std::size_t n>
sized::BitVector<n> bitsOfLogicArray(nb::handle la, std::string_view where) {
  PyObject* text = PyObject_Str(la.ptr());
  if (text == nullptr) throw nb::python_error();
  const nb::object owned = nb::steal(text);
  Py_ssize_t size = 0;
  const char* chars = PyUnicode_AsUTF8AndSize(text, &size);
  if (chars == nullptr) throw nb::python_error();
  return bitsOfText<n>(std::string_view(chars, static_cast<std::size_t>(size)), where, la);
}

template <std::size_t k>
nb::object intOfWords(const std::array<std::uint64_t, k>& words);

// The bits as a LogicArray: from their number when every bit is known (LogicArray's quickest
// constructor), else from their text, each bit 0, 1 or X.
template <std::size_t n>
nb::object logicArrayOf(const sized::BitVector<n>& bits) {
  const Cocotb& c = Cocotb::get();
  if (c.logicArray == nullptr) {
    PyErr_SetString(PyExc_ImportError, "a LogicArray needs cocotb, which could not be imported");
    throw nb::python_error();
  }
  nb::object from;
  if (!isUndefined(bits) && !bits.hasUnknownBits()) {
    from = intOfWords(bits.valueWords());
  } else {
    std::array<char, n> text{};
    const bool undefined = isUndefined(bits);
    for (std::size_t bit = 0; bit < n; ++bit) {
      const std::uint64_t one = std::uint64_t{1} << (bit % 64);
      char& ch = text[n - 1 - bit];
      if (undefined || (bits.unknownWords()[bit / 64] & one) != 0)
        ch = 'X';
      else
        ch = (bits.valueWords()[bit / 64] & one) != 0 ? '1' : '0';
    }
    from = nb::steal(PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(n)));
    if (!from.is_valid()) throw nb::python_error();
  }
  std::array<PyObject*, 2> args{from.ptr(), Cocotb::rangeOf<n>().ptr()};
  PyObject* la = PyObject_Vectorcall(c.logicArray, args.data(), args.size(), nullptr);
  if (la == nullptr) throw nb::python_error();
  return nb::steal(la);
}

// A Python int from words, the least significant first.
template <std::size_t k>
nb::object intOfWords(const std::array<std::uint64_t, k>& words) {
  if constexpr (k == 0) {
    return nb::int_(0);
  } else {
    PyObject* v = PyLong_FromUnsignedLongLong(words[k - 1]);
    if (v == nullptr) throw nb::python_error();
    nb::object result = nb::steal(v);
    const nb::object shift = nb::int_(64);
    for (std::size_t i = k - 1; i-- > 0;) {
      const nb::object low = nb::steal(PyLong_FromUnsignedLongLong(words[i]));
      result = nb::steal(PyNumber_Or(nb::steal(PyNumber_Lshift(result.ptr(), shift.ptr())).ptr(), low.ptr()));
      if (!result.is_valid()) throw nb::python_error();
    }
    return result;
  }
}

// The n-bit words of the non-negative Python int `h`; ValueError when it is negative or wider.
template <std::size_t n>
typename sized::BitVector<n>::Words wordsOfInt(nb::handle h, std::string_view where, std::string_view expected) {
  typename sized::BitVector<n>::Words words{};
  if (!PyLong_Check(h.ptr())) refuse(PyExc_TypeError, where, expected, h);
  if constexpr (n <= 64) {
    const unsigned long long v = PyLong_AsUnsignedLongLong(h.ptr());
    if (PyErr_Occurred() != nullptr) {
      PyErr_Clear();
      refuse(PyExc_ValueError, where, expected, h);
    }
    if (n < 64 && (v >> (n % 64)) != 0) refuse(PyExc_ValueError, where, expected, h);
    if constexpr (n > 0) words[0] = v;
    return words;
  } else {
    const int negative = PyObject_RichCompareBool(h.ptr(), nb::int_(0).ptr(), Py_LT);
    const nb::object bits = nb::borrow(h).attr("bit_length")();
    if (negative != 0 || PyLong_AsSize_t(bits.ptr()) > n) refuse(PyExc_ValueError, where, expected, h);
    nb::object rest = nb::borrow(h);
    const nb::object shift = nb::int_(64);
    for (std::uint64_t& w : words) {
      w = PyLong_AsUnsignedLongLongMask(rest.ptr());
      rest = nb::steal(PyNumber_Rshift(rest.ptr(), shift.ptr()));
      if (!rest.is_valid()) throw nb::python_error();
    }
    return words;
  }
}

// The text of anything with operator<<.
template <class V>
nb::str textOf(const V& v) {
  std::ostringstream os;
  os << v;
  const std::string text = os.str();
  return nb::str(text.data(), text.size());
}

using access::joined;

// `cocotb.types.LogicArray`, as the stubs name it.
inline constexpr std::string_view logicArrayType = "cocotb.types.LogicArray";

// The name of a Python class with its module's, `tolvane_records.Header.Packed`, as stubs refer to it.
inline std::string qualifiedName(nb::handle type) {
  const nb::str module = nb::str(type.attr("__module__"));
  const nb::str name = nb::str(type.attr("__qualname__"));
  return joined({module.c_str(), ".", name.c_str()});
}
template <class C>
std::string boundName() {
  return qualifiedName(nb::type<C>());
}

// `a | b | ...`: the types the texts name, split where no bracket is open, each once, None last.
inline std::string anyOf(std::initializer_list<std::string_view> types) {
  std::vector<std::string_view> parts;
  bool none = false;
  const auto add = [&](std::string_view part) {
    if (part == "None")
      none = true;
    else if (std::find(parts.begin(), parts.end(), part) == parts.end())
      parts.push_back(part);
  };
  for (const std::string_view t : types) {
    std::size_t depth = 0, start = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
      if (t[k] == '[') ++depth;
      if (t[k] == ']') --depth;
      if (depth == 0 && t.substr(k, 3) == " | ") {
        add(t.substr(start, k - start));
        start = k + 3;
      }
    }
    add(t.substr(start));
  }
  std::string out;
  for (const std::string_view part : parts) out.append(out.empty() ? "" : " | ").append(part);
  return none ? out.append(" | None") : out;
}

// The signatures of the conversions that every class of a record, packed word or union has, for
// the stubs; `self` is the class's qualified name.
struct Conversions {
  std::string fromWords, words, fromLogicArray, toLogicArray;
  explicit Conversions(std::string_view self)
      : fromWords(joined({"def from_words(value: int, mask: int = 0) -> ", self})),
        words("def words(self) -> tuple[int, int]"),
        fromLogicArray(joined({"def from_logic_array(la: ", logicArrayType, ") -> ", self})),
        toLogicArray(joined({"def to_logic_array(self) -> ", logicArrayType})) {}
};

// How a member's type crosses to Python: `toPython` and `fromPython` (`where` names the member in
// messages), and for the classes made over it and the stubs: `name()`, a part of a class name
// (`BitVector6`), `readType()`, the Python type it reads as, `argType()`, the types it takes, and
// `mayTake(h)`, false when fromPython refuses h for its Python type alone (a LogicArray and None
// aside). One specialisation per kind of member.
template <class M>
struct Converter {
  static_assert(sizeof(M) == 0, "tolvane::python: this member type has no Python form yet");
};

template <class T>
void bindRecordOnce(nb::module_& m);

// Binds the classes a member of type M reads as (a nested record's, an enumeration's, an array's
// view, a union's), each once.
template <class M>
void bindTypeOf(nb::module_& m);

// The undefined value or the bits decoded, for a leaf member given a LogicArray.
template <class M>
bool fromLogicArray(nb::handle h, std::string_view where, M& out) {
  if (!Cocotb::isLogicArray(h)) return false;
  out = sized::unpack<M>(bitsOfLogicArray<sized::BitPack<M>::width>(h, where));
  return true;
}

template <>
struct Converter<sized::Bool> {
  static nb::object toPython(const sized::Bool& b) {
    if (isUndefined(b)) return nb::none();
    return nb::bool_(b.valueUnchecked());
  }
  static sized::Bool fromPython(nb::handle h, std::string_view where) {
    if (h.is_none()) return sized::undefinedValue;
    if (PyBool_Check(h.ptr())) return sized::Bool(h.ptr() == Py_True);
    sized::Bool b;
    if (fromLogicArray(h, where, b)) return b;
    refuse(PyExc_TypeError, where, "a bool, None or a LogicArray of 1 bit", h);
  }
  static bool mayTake(nb::handle h) { return PyBool_Check(h.ptr()); }
  static std::string name() { return "Bool"; }
  static std::string readType() { return "bool | None"; }
  static std::string argType() { return joined({"bool | ", logicArrayType, " | None"}); }
};

template <std::size_t n>
struct Converter<sized::Signed<n>> {
  static nb::object toPython(const sized::Signed<n>& s) {
    if (isUndefined(s)) return nb::none();
    return nb::steal(PyLong_FromLongLong(s.valueUnchecked()));
  }
  static sized::Signed<n> fromPython(nb::handle h, std::string_view where) {
    if (h.is_none()) return sized::undefinedValue;
    if (PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr())) {
      int overflow = 0;
      const long long v = PyLong_AsLongLongAndOverflow(h.ptr(), &overflow);
      if (overflow == 0 && v >= sized::Signed<n>::min && v <= sized::Signed<n>::max) return sized::Signed<n>(v);
      refuse(PyExc_ValueError, where, range(), h);
    }
    sized::Signed<n> s;
    if (fromLogicArray(h, where, s)) return s;
    refuse(PyExc_TypeError, where, range() + ", None or a LogicArray of " + std::to_string(n) + " bits", h);
  }
  static std::string range() {
    return "an int from " + std::to_string(sized::Signed<n>::min) + " to " + std::to_string(sized::Signed<n>::max);
  }
  static bool mayTake(nb::handle h) { return PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr()); }
  static std::string name() { return joined({"Signed", std::to_string(n)}); }
  static std::string readType() { return "int | None"; }
  static std::string argType() { return joined({"int | ", logicArrayType, " | None"}); }
};

template <std::size_t n>
struct Converter<sized::BitVector<n>> {
  static nb::object toPython(const sized::BitVector<n>& v) {
    if (isUndefined(v)) return nb::none();
    if (v.hasUnknownBits()) {
      if (Cocotb::get().logicArray != nullptr) return logicArrayOf<n>(v);
      return nb::str(sized::toString(v).c_str());
    }
    if constexpr (n <= 64)
      return nb::steal(PyLong_FromUnsignedLongLong(n == 0 ? 0 : v.valueWords()[0]));
    else
      return intOfWords(v.valueWords());
  }
  static sized::BitVector<n> fromPython(nb::handle h, std::string_view where) {
    if (h.is_none()) return sized::undefinedValue;
    if (PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr()))
      return sized::BitVector<n>::fromWords(wordsOfInt<n>(h, where, range()));
    if (PyUnicode_Check(h.ptr())) {
      try {
        return sized::BitVector<n>::parse(nb::borrow<nb::str>(h).c_str());
      } catch (const std::invalid_argument& e) {
        refuse(PyExc_ValueError, where, "the text of a BitVector<" + std::to_string(n) + "> (" + e.what() + ")", h);
      }
    }
    sized::BitVector<n> v;
    if (fromLogicArray(h, where, v)) return v;
    refuse(PyExc_TypeError, where, range() + ", its text, None or a LogicArray of " + std::to_string(n) + " bits", h);
  }
  static std::string range() { return "an int from 0 to 2**" + std::to_string(n) + " - 1"; }
  static bool mayTake(nb::handle h) {
    return (PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr())) || PyUnicode_Check(h.ptr());
  }
  static std::string name() { return joined({"BitVector", std::to_string(n)}); }
  static std::string readType() { return joined({"int | ", logicArrayType, " | str | None"}); }
  static std::string argType() { return joined({"int | str | ", logicArrayType, " | None"}); }
};

// The IntEnum class of a declared enumeration, made once, and its members by declaration order.
template <access::DeclaredEnum E>
struct PyEnum {
  using Info = access::Enumerators<E>;

  // Makes the class, of the module `m` when it is first made there, and sets it as m's attribute
  // of the enumeration's name unless m has one.
  static void bind(nb::module_& m) {
    const std::string name(Info::type);
    if (!nb::hasattr(m, name.c_str())) m.attr(name.c_str()) = nb::borrow(made(m.attr("__name__")).type);
  }
  // The IntEnum class.
  static nb::handle type() { return made().type; }
  static nb::object member(E e) {
    const auto code = static_cast<std::uint64_t>(e);
    for (std::size_t k = 0; k < Info::count; ++k)
      if (Info::codes[k] == code) return nb::borrow(made().members[k]);
    return nb::none();  // no enumerator has the code; an Enum never holds one
  }

 private:
  struct Made {
    PyObject* type = nullptr;
    std::array<PyObject*, Info::count> members{};
  };
  // Leaked on purpose, as Cocotb's.
  static const Made& made(nb::handle module = {}) {
    static const Made m = [module] {
      Made out;
      nb::list items;
      for (std::size_t k = 0; k < Info::count; ++k)
        items.append(nb::make_tuple(nb::str(Info::names[k].data(), Info::names[k].size()), Info::codes[k]));
      const nb::object intEnum = nb::module_::import_("enum").attr("IntEnum");
      const nb::str name(Info::type.data(), Info::type.size());
      nb::object cls = module.is_valid() ? intEnum(name, items, nb::arg("module") = module) : intEnum(name, items);
      for (std::size_t k = 0; k < Info::count; ++k)
        out.members[k] = nb::object(cls.attr(nb::str(Info::names[k].data(), Info::names[k].size()))).release().ptr();
      out.type = cls.release().ptr();
      return out;
    }();
    return m;
  }
};

template <class E>
struct Converter<sized::Enum<E>> {
  using Info = access::Enumerators<E>;
  static nb::object toPython(const sized::Enum<E>& e) {
    if (isUndefined(e)) return nb::none();
    return PyEnum<E>::member(e.valueOr(E{}));
  }
  static sized::Enum<E> fromPython(nb::handle h, std::string_view where) {
    if (h.is_none()) return sized::undefinedValue;
    if (PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr())) {
      int overflow = 0;
      const long long v = PyLong_AsLongLongAndOverflow(h.ptr(), &overflow);
      for (std::size_t k = 0; k < Info::count && overflow == 0 && v >= 0; ++k)
        if (Info::codes[k] == static_cast<std::uint64_t>(v)) return static_cast<E>(v);
      refuse(PyExc_ValueError, where, "an enumerator of " + std::string(Info::type), h);
    }
    if (PyUnicode_Check(h.ptr())) {
      const std::string_view name = nb::borrow<nb::str>(h).c_str();
      for (std::size_t k = 0; k < Info::count; ++k)
        if (Info::names[k] == name) return static_cast<E>(Info::codes[k]);
      refuse(PyExc_ValueError, where, "an enumerator's name of " + std::string(Info::type), h);
    }
    sized::Enum<E> e;
    if (fromLogicArray(h, where, e)) return e;
    refuse(PyExc_TypeError, where, "an enumerator of " + std::string(Info::type) + ", its name, None or a LogicArray",
           h);
  }
  static bool mayTake(nb::handle h) {
    return (PyLong_Check(h.ptr()) && !PyBool_Check(h.ptr())) || PyUnicode_Check(h.ptr());
  }
  static std::string name() { return std::string(Info::type); }
  static std::string readType() { return joined({qualifiedName(PyEnum<E>::type()), " | None"}); }
  static std::string argType() {
    return joined({qualifiedName(PyEnum<E>::type()), " | int | str | ", logicArrayType, " | None"});
  }
};

// A nested record: its bound class, by value here (the outer record's attribute is a view).
template <sized::DeclaredRecord M>
struct Converter<M> {
  static nb::object toPython(const M& r) { return nb::cast(r, nb::rv_policy::copy); }
  static M fromPython(nb::handle h, std::string_view where) {
    if (nb::isinstance<M>(h)) return nb::cast<const M&>(h);
    if (Cocotb::isLogicArray(h)) return sized::unpack<M>(bitsOfLogicArray<sized::BitPack<M>::width>(h, where));
    refuse(PyExc_TypeError, where, "a " + std::string(access::Members<M>::type) + " or a LogicArray", h);
  }
  static bool mayTake(nb::handle h) { return nb::isinstance<M>(h); }
  static std::string name() { return std::string(access::Members<M>::type); }
  static std::string readType() { return boundName<M>(); }
  static std::string argType() { return joined({boundName<M>(), " | ", logicArrayType}); }
};

template <class M>
inline constexpr bool isEnumMember = false;
template <class E>
inline constexpr bool isEnumMember<sized::Enum<E>> = true;

template <class M>
inline constexpr bool isArray = false;
template <class E, std::size_t n>
inline constexpr bool isArray<std::array<E, n>> = true;

template <class M>
inline constexpr bool isUnion = false;
template <class A, class... Bs>
inline constexpr bool isUnion<sized::Union<A, Bs...>> = true;

// Members whose type is a class of its own in memory, a record or a union: read from a record in
// memory (or an array of them), they are views into it.
template <class M>
inline constexpr bool isBoundClass = sized::DeclaredRecord<M> || isUnion<M>;

// The default of a parameter left out: an object of its own, never a member's value.
inline nb::handle absent() {
  static const nb::handle a = nb::module_::import_("builtins").attr("object")().release();
  return a;
}

// "Header.lanes[3]", for messages: made without allocating for names that fit 64 characters, as
// every element's conversion makes one whether it refuses its value or not.
class ElementWhere {
 public:
  ElementWhere(std::string_view where, std::size_t k) {
    const std::string digits = std::to_string(k);  // short enough for the string's own buffer
    if (where.size() + digits.size() + 2 <= buffer_.size()) {
      std::size_t size = 0;
      for (const std::string_view piece :
           {where, std::string_view("["), std::string_view(digits), std::string_view("]")})
        for (const char c : piece) buffer_[size++] = c;
      text_ = std::string_view(buffer_.data(), size);
    } else {
      long_ = joined({where, "[", digits, "]"});
      text_ = long_;
    }
  }
  ElementWhere(const ElementWhere&) = delete;
  ElementWhere& operator=(const ElementWhere&) = delete;
  ElementWhere(ElementWhere&&) = delete;
  ElementWhere& operator=(ElementWhere&&) = delete;
  ~ElementWhere() = default;

  operator std::string_view() const { return text_; }  // NOLINT(google-explicit-constructor): a name to pass on
  [[nodiscard]] std::string text() const { return std::string(text_); }

 private:
  std::array<char, 64> buffer_{};
  std::string long_;
  std::string_view text_;
};

// The position of `index` among n elements, a negative one counted from the end; IndexError when
// it is outside them.
inline std::size_t positionOf(nb::handle index, std::size_t n, std::string_view where) {
  if (!PyIndex_Check(index.ptr())) refuse(PyExc_TypeError, where, "an int index or a slice", index);
  const Py_ssize_t i = PyNumber_AsSsize_t(index.ptr(), nullptr);  // clipped to the range of Py_ssize_t
  if (i == -1 && PyErr_Occurred() != nullptr) throw nb::python_error();
  const auto size = static_cast<Py_ssize_t>(n);
  const Py_ssize_t k = i < 0 ? i + size : i;
  if (k < 0 || k >= size)
    refuse(PyExc_IndexError, where, joined({"an index from ", std::to_string(-size), " to ", std::to_string(size - 1)}),
           index);
  return static_cast<std::size_t>(k);
}

// The positions a slice picks among n elements, in its order.
inline std::vector<std::size_t> slicePositions(nb::handle slice, std::size_t n) {
  Py_ssize_t start = 0, stop = 0, step = 0;
  if (PySlice_Unpack(slice.ptr(), &start, &stop, &step) < 0) throw nb::python_error();
  const Py_ssize_t length = PySlice_AdjustIndices(static_cast<Py_ssize_t>(n), &start, &stop, step);
  std::vector<std::size_t> out;
  for (Py_ssize_t k = 0; k < length; ++k) out.push_back(static_cast<std::size_t>(start + k * step));
  return out;
}

// The n items of a sequence (not a str or bytes), read in place from a list or tuple, copied into
// a list from any other sequence; TypeError for anything else, ValueError for another length.
// `bits`, the width of the array, is named in the message; 0 for a slice's items.
class Items {
 public:
  Items(nb::handle h, std::size_t n, std::string_view where, std::size_t bits) {
    if (PyUnicode_Check(h.ptr()) || PyBytes_Check(h.ptr()) || PySequence_Check(h.ptr()) == 0)
      refuse(PyExc_TypeError, where, expected(n, bits), h);
    items_ = nb::steal(PySequence_Fast(h.ptr(), "a sequence"));
    if (!items_.is_valid()) throw nb::python_error();
    if (static_cast<std::size_t>(PySequence_Fast_GET_SIZE(items_.ptr())) != n)
      refuse(PyExc_ValueError, where, expected(n, bits), h);
  }
  nb::handle operator[](std::size_t k) const {
    return PySequence_Fast_GET_ITEM(items_.ptr(), static_cast<Py_ssize_t>(k));
  }

 private:
  static std::string expected(std::size_t n, std::size_t bits) {
    return joined(
        {"a sequence of ", std::to_string(n), " elements",
         bits == 0 ? std::string(" for the slice") : joined({" or a LogicArray of ", std::to_string(bits), " bits"})});
  }
  nb::object items_;
};

// The Python object an element of type E in memory reads as: a view into it for a record, a
// union or an array (kept alive by `parent`), else its value.
template <class E>
nb::object elementInMemory(E& e, nb::handle parent, std::string_view where);

// An array member as a Python sequence that writes through: `h.lanes[3] = 0x7F` changes h. Its
// elements are either in memory (a record's array member, or the view's own copy) or behind a
// packed word's element form; Access says which.
template <class A>
struct ArrayView {
  using E = typename A::value_type;
  static constexpr std::size_t count = std::tuple_size_v<A>;

  struct Access {
    nb::object (*get)(ArrayView& v, nb::handle self, std::size_t k);
    void (*set)(ArrayView& v, std::size_t k, nb::handle value);
    A (*read)(const ArrayView& v);
    void (*write)(ArrayView& v, const A& a);
  };

  nb::object owner;        // what holds the elements, kept alive by the view
  void* target = nullptr;  // where they are, as Access reads it; null for the view's own
  const Access* access = nullptr;
  std::string where;  // "Header.lanes", for messages
  A own{};

  A& elements() { return target != nullptr ? *static_cast<A*>(target) : own; }
  const A& elements() const { return target != nullptr ? *static_cast<const A*>(target) : own; }

  static const Access inMemory;

  // A view of the array `a` in memory, which `owner` holds.
  static nb::object of(nb::object owner, A* a, std::string where) {
    return nb::cast(ArrayView{std::move(owner), a, &inMemory, std::move(where), {}}, nb::rv_policy::move);
  }
  // A view of elements reached through `access`, which `owner` holds at `target`.
  static nb::object through(nb::object owner, void* target, const Access* access, std::string where) {
    return nb::cast(ArrayView{std::move(owner), target, access, std::move(where), {}}, nb::rv_policy::move);
  }
  // A view of its own copy of `a`.
  static nb::object copyOf(const A& a) {
    return nb::cast(ArrayView{nb::none(), nullptr, &inMemory, Converter<A>::name(), a}, nb::rv_policy::move);
  }

  static void bindOnce(nb::module_& m) {
    bindTypeOf<E>(m);
    if (nb::type<ArrayView>().is_valid()) return;
    static const std::string name = Converter<A>::name();
    nb::class_<ArrayView> cls(m, name.c_str());
    const std::string element = Converter<E>::readType();
    const std::string taken = Converter<E>::argType();
    cls.def("__len__", [](const ArrayView&) { return count; })
        .def("__getitem__", &getItem, nb::arg("index"),
             nb::sig(joined({"def __getitem__(self, index: int, /) -> ", element}).c_str()))
        .def("__getitem__", &getItem, nb::arg("index"),
             nb::sig(joined({"def __getitem__(self, index: slice, /) -> list[", element, "]"}).c_str()))
        .def("__setitem__", &setItem, nb::arg("index"), nb::arg("value").none(),
             nb::sig(joined({"def __setitem__(self, index: int, value: ", taken, ", /) -> None"}).c_str()))
        .def("__setitem__", &setItem, nb::arg("index"), nb::arg("value").none(),
             nb::sig(joined({"def __setitem__(self, index: slice, value: collections.abc.Sequence[", taken,
                             "], /) -> None"})
                         .c_str()))
        .def("__iter__", &iter,
             nb::sig(joined({"def __iter__(self, /) -> collections.abc.Iterator[", element, "]"}).c_str()))
        .def("__eq__", &equals, nb::arg("other").none(), nb::sig("def __eq__(self, other: object, /) -> bool"))
        .def("__repr__", &repr);
    cls.attr("__hash__") = nb::none();  // a view changes with what it shows
    nb::module_::import_("collections.abc").attr("Sequence").attr("register")(cls);
  }

 private:
  static nb::object getInMemory(ArrayView& v, nb::handle self, std::size_t k) {
    E& e = v.elements()[k];
    if constexpr (isArray<E>)
      return ArrayView<E>::of(nb::borrow(self), &e, ElementWhere(v.where, k).text());
    else
      return elementInMemory(e, self, v.where);
  }
  static void setInMemory(ArrayView& v, std::size_t k, nb::handle value) {
    v.elements()[k] = Converter<E>::fromPython(value, ElementWhere(v.where, k));
  }
  static A readInMemory(const ArrayView& v) { return v.elements(); }
  static void writeInMemory(ArrayView& v, const A& a) { v.elements() = a; }

  // An int index or a slice; defined twice in the class, once with each signature, for the stub
  // (the first definition takes both).
  static nb::object getItem(nb::handle self, nb::handle index) {
    ArrayView& v = *nb::inst_ptr<ArrayView>(self);
    if (PySlice_Check(index.ptr()) != 0) {
      nb::list out;
      for (const std::size_t k : slicePositions(index, count)) out.append(v.access->get(v, self, k));
      return out;
    }
    return v.access->get(v, self, positionOf(index, count, v.where));
  }
  // A slice takes a sequence of as many elements as it picks, all checked before any is written.
  static void setItem(ArrayView& v, nb::handle index, nb::handle value) {
    if (PySlice_Check(index.ptr()) != 0) {
      const std::vector<std::size_t> positions = slicePositions(index, count);
      const Items items(value, positions.size(), v.where, 0);
      A a = v.access->read(v);
      for (std::size_t j = 0; j < positions.size(); ++j)
        a[positions[j]] = Converter<E>::fromPython(items[j], ElementWhere(v.where, positions[j]));
      v.access->write(v, a);
      return;
    }
    v.access->set(v, positionOf(index, count, v.where), value);
  }
  static nb::iterator iter(nb::handle self) {
    ArrayView& v = *nb::inst_ptr<ArrayView>(self);
    nb::list items;
    for (std::size_t k = 0; k < count; ++k) items.append(v.access->get(v, self, k));
    return nb::iter(items);
  }
  // Equal to any sequence of elements that pack as its elements do.
  static bool equals(const ArrayView& v, nb::handle other) {
    if (nb::isinstance<ArrayView>(other)) {
      const ArrayView& w = nb::cast<const ArrayView&>(other);
      return sized::pack(v.access->read(v)) == sized::pack(w.access->read(w));
    }
    if (PyUnicode_Check(other.ptr()) || PySequence_Check(other.ptr()) == 0) return false;
    try {
      return sized::pack(v.access->read(v)) == sized::pack(Converter<A>::fromPython(other, v.where));
    } catch (const nb::python_error& e) {
      if (e.matches(PyExc_TypeError) || e.matches(PyExc_ValueError)) return false;
      throw;
    }
  }
  static nb::str repr(nb::handle self) {
    ArrayView& v = *nb::inst_ptr<ArrayView>(self);
    std::string text = "[";
    for (std::size_t k = 0; k < count; ++k)
      text.append(k == 0 ? "" : ", ").append(nb::repr(v.access->get(v, self, k)).c_str());
    text.append("]");
    return nb::str(text.data(), text.size());
  }
};

template <class A>
const typename ArrayView<A>::Access ArrayView<A>::inMemory{&getInMemory, &setInMemory, &readInMemory, &writeInMemory};

template <class E>
nb::object elementInMemory(E& e, nb::handle parent, std::string_view where) {
  if constexpr (isBoundClass<E>)
    return nb::cast(&e, nb::rv_policy::reference_internal, parent);
  else if constexpr (isArray<E>)
    return ArrayView<E>::of(nb::borrow(parent), &e, std::string(where));
  else
    return Converter<E>::toPython(e);
}

// An array: a view of its own copy when read by value (from a packed word, say); from any sequence
// of its elements' Python forms, another view of its type or a LogicArray of its width.
template <class E, std::size_t n>
struct Converter<std::array<E, n>> {
  using A = std::array<E, n>;
  static constexpr std::size_t width = sized::BitPack<A>::width;

  static nb::object toPython(const A& a) { return ArrayView<A>::copyOf(a); }
  static A fromPython(nb::handle h, std::string_view where) {
    if (nb::isinstance<ArrayView<A>>(h)) {
      const ArrayView<A>& v = nb::cast<const ArrayView<A>&>(h);
      return v.access->read(v);
    }
    // A list or a tuple is no LogicArray; only other values pay for the test.
    if (!PyList_Check(h.ptr()) && !PyTuple_Check(h.ptr()) && Cocotb::isLogicArray(h))
      return sized::unpack<A>(bitsOfLogicArray<width>(h, where));
    const Items items(h, n, where, width);
    A a{};
    for (std::size_t k = 0; k < n; ++k) a[k] = Converter<E>::fromPython(items[k], ElementWhere(where, k));
    return a;
  }
  static bool mayTake(nb::handle h) {
    return nb::isinstance<ArrayView<A>>(h) ||
           (!PyUnicode_Check(h.ptr()) && !PyBytes_Check(h.ptr()) && PySequence_Check(h.ptr()) != 0);
  }
  static std::string name() { return joined({"Array", std::to_string(n), "_", Converter<E>::name()}); }
  static std::string readType() { return boundName<ArrayView<A>>(); }
  static std::string argType() {
    return joined({readType(), " | collections.abc.Sequence[", Converter<E>::argType(), "] | ", logicArrayType});
  }
};

template <class M>
inline constexpr bool isSigned = false;
template <std::size_t n>
inline constexpr bool isSigned<sized::Signed<n>> = true;

// A union's class: one attribute per alternative, named as sized::svTypes names them (as_Header,
// as_Op, as_signed for a Signed, as_bits otherwise), decoded from the bits as Union::as decodes
// them, and assigned as a whole; its bits; construction from any alternative.
template <class U>
struct UnionBinding;

template <class A, class... Bs>
struct UnionBinding<sized::Union<A, Bs...>> {
  using U = sized::Union<A, Bs...>;
  static constexpr std::size_t count = 1 + sizeof...(Bs);
  static constexpr std::size_t width = U::width;
  template <std::size_t j>
  using Alternative = std::tuple_element_t<j, std::tuple<A, Bs...>>;

  template <class X>
  static std::string alternativeName() {
    if constexpr (sized::DeclaredRecord<X>)
      return joined({"as_", access::Members<X>::type});
    else if constexpr (isEnumMember<X>)
      return joined({"as_", access::Enumerators<typename X::Enumeration>::type});
    else if constexpr (isSigned<X>)
      return "as_signed";
    else
      return "as_bits";
  }
  static const std::array<std::string, count>& names() {
    static const std::array<std::string, count> n{alternativeName<A>(), alternativeName<Bs>()...};
    return n;
  }
  // The class's name once bound, `Arg`, and an alternative's, `Arg.as_Jump`, for messages.
  static std::string& typeName() {
    static std::string t;
    return t;
  }
  template <std::size_t j>
  static const std::string& where() {
    static const std::string w = joined({typeName(), ".", names()[j]});
    return w;
  }

  // The union of a value that an alternative takes; when several take it, their bits must agree.
  static U fromPython(nb::handle h, std::string_view where) {
    if (nb::isinstance<U>(h)) return nb::cast<const U&>(h);
    if (h.is_none()) return U::fromBits(sized::undefinedValue);
    // An int or a str is no LogicArray; only other values pay for the test.
    if (!PyLong_Check(h.ptr()) && !PyUnicode_Check(h.ptr()) && Cocotb::isLogicArray(h))
      return U::fromBits(bitsOfLogicArray<width>(h, where));
    std::optional<U> taken;
    bool disagree = false;
    // Only the alternatives that may take a value of h's type are tried: a refusal costs an exception.
    const auto tryOne = [&]<class X>(X*) {
      if (!Converter<X>::mayTake(h)) return;
      try {
        const U u(Converter<X>::fromPython(h, where));
        disagree = disagree || (taken.has_value() && *taken != u);
        taken = u;
      } catch (const nb::python_error& e) {
        if (!e.matches(PyExc_TypeError) && !e.matches(PyExc_ValueError)) throw;
      }
    };
    tryOne(static_cast<A*>(nullptr));
    (tryOne(static_cast<Bs*>(nullptr)), ...);
    if (disagree)
      refuse(PyExc_TypeError, where,
             joined({"a value whose alternative is plain; name it, as in ", typeName(), "(", names()[0], "=...)"}), h);
    if (!taken.has_value())
      refuse(PyExc_TypeError, where,
             joined({"a value of an alternative (", altTypes(), "), a ", typeName(), " itself, a LogicArray of ",
                     std::to_string(width), " bits or None"}),
             h);
    return *taken;
  }
  static std::string altTypes() {
    std::string t;
    [&]<std::size_t... j>(std::index_sequence<j...>) {
      ((t.append(j == 0 ? "" : ", ").append(Converter<Alternative<j>>::name())), ...);
    }(std::make_index_sequence<count>{});
    return t;
  }

  template <std::size_t j>
  static nb::object get(const U& u) {
    return Converter<Alternative<j>>::toPython(u.template as<Alternative<j>>());
  }
  template <std::size_t j>
  static void set(U& u, nb::handle v) {
    u = U(Converter<Alternative<j>>::fromPython(v, where<j>()));
  }

  // U(value) from any alternative, or U(as_X=value) naming one; nothing gives all bits 0.
  template <std::size_t j>
  using Parameter = nb::handle;
  template <std::size_t... j>
  static void init(U* self, nb::handle value, Parameter<j>... alternatives) {
    std::size_t given = value.ptr() != absent().ptr() ? 1 : 0;
    ((given += alternatives.ptr() != absent().ptr() ? 1 : 0), ...);
    if (given > 1) {
      PyErr_SetString(PyExc_TypeError, joined({typeName(), "(): give one value or one alternative"}).c_str());
      throw nb::python_error();
    }
    U u;
    if (value.ptr() != absent().ptr()) u = fromPython(value, typeName());
    ((alternatives.ptr() != absent().ptr()
          ? void(u = U(Converter<Alternative<j>>::fromPython(alternatives, where<j>())))
          : void()),
     ...);
    new (self) U(u);
  }

  static void bindOnce(nb::module_& m) {
    if (!nb::type<U>().is_valid()) bindAs(m, Converter<U>::name());
  }

  static nb::class_<U> bindAs(nb::module_& m, const std::string& name) {
    bindTypeOf<A>(m);
    (bindTypeOf<Bs>(m), ...);
    for (std::size_t j = 0; j < count; ++j)
      for (std::size_t k = 0; k < j; ++k)
        if (names()[j] == names()[k])
          throw std::invalid_argument(joined({"tolvane::python: the union ", name, " has two alternatives named ",
                                              names()[j], "; make them distinct types"}));
    typeName() = name;  // kept for the life of the module, as Python keeps the class's name
    nb::class_<U> cls(m, typeName().c_str());
    const std::string self = boundName<U>();
    const Conversions signatures(self);
    const std::string bits = Converter<sized::BitVector<width>>::readType();
    [&]<std::size_t... j>(std::index_sequence<j...>) {
      std::string signature =
          joined({"def __init__(self, value: ", anyOf({self, Converter<A>::argType(), Converter<Bs>::argType()...}),
                  " = ..., *"});
      ((signature.append(", ")
            .append(names()[j])
            .append(": ")
            .append(Converter<Alternative<j>>::argType())
            .append(" = ...")),
       ...);
      signature.append(") -> None");
      cls.def("__init__", &init<j...>, nb::arg("value").none() = nb::borrow(absent()), nb::kw_only(),
              (nb::arg(names()[j].c_str()).none() = nb::borrow(absent()))..., nb::sig(signature.c_str()));
      (cls.def_prop_rw(
           names()[j].c_str(), &get<j>, &set<j>,
           nb::for_getter(
               nb::sig(joined({"def ", names()[j], "(self, /) -> ", Converter<Alternative<j>>::readType()}).c_str())),
           nb::for_setter(nb::sig(
               joined({"def ", names()[j], "(self, value: ", Converter<Alternative<j>>::argType(), ", /) -> None"})
                   .c_str())),
           nb::for_setter(nb::arg("value").none())),
       ...);
    }(std::make_index_sequence<count>{});
    nb::list alternatives;
    for (const std::string& n : names()) alternatives.append(nb::str(n.data(), n.size()));
    cls.attr("alternatives") = nb::tuple(alternatives);
    cls.attr("width") = width;
    cls.def_prop_rw(
           "bits", [](const U& u) { return Converter<sized::BitVector<width>>::toPython(u.bits()); },
           [](U& u, nb::handle v) {
             u = U::fromBits(Converter<sized::BitVector<width>>::fromPython(v, joined({typeName(), ".bits"})));
           },
           nb::for_getter(nb::sig(joined({"def bits(self, /) -> ", bits}).c_str())),
           nb::for_setter(
               nb::sig(joined({"def bits(self, value: ", Converter<sized::BitVector<width>>::argType(), ", /) -> None"})
                           .c_str())),
           nb::for_setter(nb::arg("value").none()))
        .def_static(
            "from_words",
            [](nb::handle value, nb::handle mask) {
              return U::fromBits(sized::BitVector<width>::fromWords(
                  wordsOfInt<width>(value, "value", Converter<sized::BitVector<width>>::range()),
                  typename sized::BitVector<width>::UnknownWords{
                      wordsOfInt<width>(mask, "mask", Converter<sized::BitVector<width>>::range())}));
            },
            nb::arg("value"), nb::arg("mask") = 0, nb::sig(signatures.fromWords.c_str()))
        .def(
            "words",
            [](const U& u) {
              return nb::make_tuple(intOfWords(u.bits().valueWords()), intOfWords(u.bits().unknownWords()));
            },
            nb::sig(signatures.words.c_str()))
        .def_static(
            "from_logic_array", [](nb::handle la) { return U::fromBits(bitsOfLogicArray<width>(la, typeName())); },
            nb::arg("la"), nb::sig(signatures.fromLogicArray.c_str()))
        .def(
            "to_logic_array", [](const U& u) { return logicArrayOf<width>(u.bits()); },
            nb::sig(signatures.toLogicArray.c_str()))
        .def("__eq__", [](const U& a, nb::handle b) { return nb::isinstance<U>(b) && a == nb::cast<const U&>(b); })
        .def("__hash__", [](const U& u) { return std::hash<U>{}(u); })
        .def("__repr__", [](const U& u) { return textOf(u); })
        .def("__str__", [](const U& u) { return textOf(u); })
        .def("__copy__", [](const U& u) { return u; })
        .def(
            "__deepcopy__", [](const U& u, nb::handle) { return u; }, nb::arg("memo"));
    return cls;
  }
};

// A union: its bound class, by value here (a record's attribute is a view).
template <class A, class... Bs>
struct Converter<sized::Union<A, Bs...>> {
  using U = sized::Union<A, Bs...>;
  using Binding = UnionBinding<U>;
  static nb::object toPython(const U& u) { return nb::cast(u, nb::rv_policy::copy); }
  static U fromPython(nb::handle h, std::string_view where) { return Binding::fromPython(h, where); }
  static bool mayTake(nb::handle h) {
    return nb::isinstance<U>(h) || Converter<A>::mayTake(h) || (Converter<Bs>::mayTake(h) || ...);
  }
  static std::string name() { return joined({"Union_", joinedNames()}); }
  static std::string readType() { return boundName<U>(); }
  static std::string argType() { return anyOf({boundName<U>(), Converter<A>::argType(), Converter<Bs>::argType()...}); }

 private:
  static std::string joinedNames() {
    std::string t = Converter<A>::name();
    ((t.append("_").append(Converter<Bs>::name())), ...);
    return t;
  }
};

template <class M>
void bindTypeOf(nb::module_& m) {
  if constexpr (sized::DeclaredRecord<M>)
    bindRecordOnce<M>(m);
  else if constexpr (isEnumMember<M>)
    PyEnum<typename M::Enumeration>::bind(m);
  else if constexpr (isArray<M>)
    ArrayView<M>::bindOnce(m);
  else if constexpr (isUnion<M>)
    UnionBinding<M>::bindOnce(m);
}

// Names that Python keeps as `const char*` for the life of the module: a record's and its
// members', NUL-terminated.
template <class T>
struct Names {
  using Members = access::Members<T>;
  static const std::string& type() {
    static const std::string t(Members::type);
    return t;
  }
  static const std::array<std::string, Members::count>& members() {
    static const auto names = []<std::size_t... i>(std::index_sequence<i...>) {
      return std::array<std::string, Members::count>{std::string(Members::template name<i>)...};
    }(std::make_index_sequence<Members::count>{});
    return names;
  }
  // "Header.kind", for messages.
  template <std::size_t i>
  static const std::string& where() {
    static const std::string w = type() + "." + members()[i];
    return w;
  }
};

template <class T>
using Words = typename sized::Packed<T>::Words;

template <class T>
Words<T> recordWordsOf(nb::handle h, std::string_view where) {
  constexpr std::size_t n = sized::Packed<T>::width;
  const auto words = wordsOfInt<n>(h, where, "an int from 0 to 2**" + std::to_string(n) + " - 1");
  if constexpr (n <= 64)
    return n == 0 ? 0 : words[0];
  else
    return words;
}

template <class T>
nb::object intOfRecordWords(const Words<T>& w) {
  if constexpr (sized::Packed<T>::width <= 64)
    return nb::steal(PyLong_FromUnsignedLongLong(w));
  else
    return intOfWords(w);
}

// Construction by keyword: one keyword-only parameter per member that holds a value, whose default
// (`absent`) leaves the member as `T{}` has it. Named parameters rather than **kwargs: nanobind
// matches them without building a dictionary, which halves the cost of a call.
template <class T>
struct KeywordInit {
  using Members = access::Members<T>;

  // The indices of the members that hold values (not reserved bits), and how many.
  static constexpr auto held = [] {
    std::array<std::size_t, Members::count> out{};
    std::size_t k = 0;
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      ((access::isReserved<typename Members::template Member<i>> ? void() : void(out[k++] = i)), ...);
    }(std::make_index_sequence<Members::count>{});
    return out;
  }();
  static constexpr std::size_t heldCount = [] {
    std::size_t k = 0;
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      ((k += access::isReserved<typename Members::template Member<i>> ? 0 : 1), ...);
    }(std::make_index_sequence<Members::count>{});
    return k;
  }();

  template <std::size_t i>
  static void set(T& r, nb::handle v) {
    using M = typename Members::template Member<i>;
    if (v.ptr() != absent().ptr())
      r.*Members::template pointer<i> = Converter<M>::fromPython(v, Names<T>::template where<i>());
  }

  template <std::size_t j>
  using Parameter = nb::handle;

  template <std::size_t... j>
  static void init(T* self, Parameter<j>... values) {
    T r{};
    (set<held[j]>(r, values), ...);
    new (self) T(r);
  }

  template <std::size_t... j>
  static void define(nb::class_<T>& cls, std::index_sequence<j...>) {
    if constexpr (sizeof...(j) == 0) {
      cls.def(nb::init<>());
    } else {
      std::string signature = "def __init__(self, *";
      ((signature.append(", ")
            .append(Names<T>::members()[held[j]])
            .append(": ")
            .append(Converter<typename Members::template Member<held[j]>>::argType())
            .append(" = ...")),
       ...);
      signature.append(") -> None");
      cls.def("__init__", &init<j...>, nb::kw_only(),
              (nb::arg(Names<T>::members()[held[j]].c_str()).none() = nb::borrow(absent()))...,
              nb::sig(signature.c_str()));
    }
  }
};

// Member i of T: its class (a nested record's, an enumeration's, ...) and its attribute on the
// record's class and on the packed word's. Functions rather than lambdas, each over one member.
template <class T, std::size_t i>
struct MemberBinding {
  using Members = access::Members<T>;
  using M = typename Members::template Member<i>;
  using P = sized::Packed<T>;
  static constexpr auto ptr = Members::template pointer<i>;

  static void type(nb::module_& m) { bindTypeOf<M>(m); }

  // A nested record, union or array is a view: `outer.inner.tag = 5` and `h.lanes[3] = 1` change
  // the outer record.
  static nb::object get(nb::handle self) {
    return elementInMemory(nb::inst_ptr<T>(self)->*ptr, self, Names<T>::template where<i>());
  }
  static void set(nb::handle self, nb::handle v) {
    nb::inst_ptr<T>(self)->*ptr = Converter<M>::fromPython(v, Names<T>::template where<i>());
  }
  // An array member of the packed word is a view whose elements are read and replaced through
  // the word's element form; any other member is read as a value.
  static nb::object getPacked(nb::handle self) {
    if constexpr (isArray<M>)
      return ArrayView<M>::through(nb::borrow(self), nb::inst_ptr<P>(self), &packedElements,
                                   Names<T>::template where<i>());
    else
      return Converter<M>::toPython(nb::inst_ptr<P>(self)->template get<ptr>());
  }
  static void setPacked(nb::handle self, nb::handle v) {
    nb::inst_ptr<P>(self)->template set<ptr>(Converter<M>::fromPython(v, Names<T>::template where<i>()));
  }

  template <class Class>
  static void add(Class& cls, nb::object (*getter)(nb::handle), void (*setter)(nb::handle, nb::handle)) {
    const std::string& name = Names<T>::members()[i];
    cls.def_prop_rw(name.c_str(), getter, setter,
                    nb::for_getter(nb::sig(joined({"def ", name, "(self, /) -> ", Converter<M>::readType()}).c_str())),
                    nb::for_setter(nb::sig(
                        joined({"def ", name, "(self, value: ", Converter<M>::argType(), ", /) -> None"}).c_str())),
                    nb::for_setter(nb::arg("value").none()));
  }
  // Reserved bits have no attribute.
  static void add(nb::class_<T>& cls) {
    if constexpr (!access::isReserved<M>) add(cls, &get, &set);
  }
  static void add(nb::class_<P>& cls) {
    if constexpr (!access::isReserved<M>) add(cls, &getPacked, &setPacked);
  }

  template <std::size_t... k>
  static void types(nb::module_& m, std::index_sequence<k...>) {
    (MemberBinding<T, k>::type(m), ...);
  }
  template <class Class, std::size_t... k>
  static void all(Class& cls, std::index_sequence<k...>) {
    (MemberBinding<T, k>::add(cls), ...);
  }

 private:
  template <class A>
  struct PackedElements {
    using View = ArrayView<A>;
    static P& word(const View& v) { return *static_cast<P*>(v.target); }
    static nb::object get(View& v, nb::handle, std::size_t k) {
      return Converter<typename A::value_type>::toPython(word(v).template get<ptr>(k));
    }
    static void set(View& v, std::size_t k, nb::handle value) {
      word(v).template set<ptr>(k, Converter<typename A::value_type>::fromPython(value, ElementWhere(v.where, k)));
    }
    static A read(const View& v) { return word(v).template get<ptr>(); }
    static void write(View& v, const A& a) { word(v).template set<ptr>(a); }
  };
  static constexpr auto packedElements = [] {
    if constexpr (isArray<M>)
      return typename ArrayView<M>::Access{&PackedElements<M>::get, &PackedElements<M>::set, &PackedElements<M>::read,
                                           &PackedElements<M>::write};
    else
      return nullptr;
  }();
};

template <class T>
bool samePacked(const T& a, nb::handle b) {
  return nb::isinstance<T>(b) && sized::Packed<T>(a) == sized::Packed<T>(nb::cast<const T&>(b));
}

// The packed word's class, `Record.Packed`.
template <class T>
void bindPacked(nb::class_<T>& record) {
  using P = sized::Packed<T>;
  using Members = access::Members<T>;
  constexpr std::size_t n = P::width;
  nb::class_<P> cls(record, "Packed");
  const Conversions signatures(boundName<P>());
  cls.def(nb::init<const T&>(), nb::arg("record"))
      .def_static(
          "from_words",
          [](nb::handle value, nb::handle mask) {
            return P::fromWords(recordWordsOf<T>(value, "value"), recordWordsOf<T>(mask, "mask"));
          },
          nb::arg("value"), nb::arg("mask") = 0, nb::sig(signatures.fromWords.c_str()))
      .def_static(
          "from_logic_array", [](nb::handle la) { return P(bitsOfLogicArray<n>(la, Names<T>::type())); }, nb::arg("la"),
          nb::sig(signatures.fromLogicArray.c_str()))
      .def(
          "words",
          [](const P& p) {
            return nb::make_tuple(intOfRecordWords<T>(p.valueWords()), intOfRecordWords<T>(p.unknownWords()));
          },
          nb::sig(signatures.words.c_str()))
      .def(
          "to_logic_array", [](const P& p) { return logicArrayOf<n>(p.bits()); },
          nb::sig(signatures.toLogicArray.c_str()))
      .def("unpack", &P::unpack)
      .def("__eq__", [](const P& a, nb::handle b) { return nb::isinstance<P>(b) && a == nb::cast<const P&>(b); })
      .def("__hash__", [](const P& p) { return std::hash<P>{}(p); })
      .def("__repr__", [](const P& p) { return textOf(p); })
      .def("__str__", [](const P& p) { return textOf(p); });
  MemberBinding<T, 0>::all(cls, std::make_index_sequence<Members::count>{});
}

template <class T>
nb::class_<T> bindRecordAs(nb::module_& m, const char* name) {
  using Members = access::Members<T>;
  constexpr std::size_t n = sized::Packed<T>::width;
  // The members' own classes first: nested records, enumerations.
  MemberBinding<T, 0>::types(m, std::make_index_sequence<Members::count>{});

  nb::class_<T> cls(m, name);
  KeywordInit<T>::define(cls, std::make_index_sequence<KeywordInit<T>::heldCount>{});

  nb::list fields;
  for (const sized::FieldLayout& f : sized::fieldsOf<T>)
    fields.append(nb::make_tuple(nb::str(f.name.data(), f.name.size()), f.offset, f.width));
  cls.attr("fields") = nb::tuple(fields);
  cls.attr("width") = n;

  MemberBinding<T, 0>::all(cls, std::make_index_sequence<Members::count>{});

  const Conversions signatures(boundName<T>());
  cls.def_static(
         "from_logic_array", [](nb::handle la) { return sized::unpack<T>(bitsOfLogicArray<n>(la, Names<T>::type())); },
         nb::arg("la"), nb::sig(signatures.fromLogicArray.c_str()))
      .def(
          "to_logic_array", [](const T& r) { return logicArrayOf<n>(sized::pack(r)); },
          nb::sig(signatures.toLogicArray.c_str()))
      .def_static(
          "from_words",
          [](nb::handle value, nb::handle mask) {
            return sized::Packed<T>::fromWords(recordWordsOf<T>(value, "value"), recordWordsOf<T>(mask, "mask"))
                .unpack();
          },
          nb::arg("value"), nb::arg("mask") = 0, nb::sig(signatures.fromWords.c_str()))
      .def(
          "words",
          [](const T& r) {
            const sized::Packed<T> p(r);
            return nb::make_tuple(intOfRecordWords<T>(p.valueWords()), intOfRecordWords<T>(p.unknownWords()));
          },
          nb::sig(signatures.words.c_str()))
      .def_static(
          "parse", [](const char* text) { return sized::parse<T>(text); }, nb::arg("text"))
      .def("__repr__", [](const T& r) { return textOf(r); })
      .def("__str__", [](const T& r) { return textOf(r); })
      .def("__eq__", [](const T& a, nb::handle b) { return samePacked(a, b); })
      .def("__hash__", [](const T& r) { return std::hash<sized::Packed<T>>{}(sized::Packed<T>(r)); })
      .def("__copy__", [](const T& r) { return r; })
      .def(
          "__deepcopy__", [](const T& r, nb::handle) { return r; }, nb::arg("memo"));
  bindPacked<T>(cls);
  return cls;
}

template <class T>
void bindRecordOnce(nb::module_& m) {
  if (!nb::type<T>().is_valid()) bindRecordAs<T>(m, Names<T>::type().c_str());
}

}  // namespace detail

// Binds the declared record T to the module `m` as the class `name` (with its nested records and
// enumerations, see above), and returns the class, for more methods of the user's own.
template <sized::DeclaredRecord T>
nanobind::class_<T> bindRecord(nanobind::module_& m, const char* name) {
  return detail::bindRecordAs<T>(m, name);
}

// Binds the union U (a sized::Union) to the module `m` as the class `name`, with the classes of its
// alternatives, and returns the class. A union met as a member is bound with its record unless it
// was bound before, named after its alternatives (`Union_Signed11_Jump`): bind it first to choose
// its name.
template <class U>
  requires detail::isUnion<U>
nanobind::class_<U> bindUnion(nanobind::module_& m, const char* name) {
  return detail::UnionBinding<U>::bindAs(m, name);
}

}  // namespace tolvane::python

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
