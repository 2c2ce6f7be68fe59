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
// A nested record's class is bound with the outer one (named as TOLVANE_RECORD names it) unless
// it was bound before; bind it first to choose its name.
//
// Each kind of member crosses by one specialisation of detail::Converter (toPython, fromPython);
// the record's class, its packed word's and the words and LogicArray conversions work on any
// member that has one.

#include <nanobind/nanobind.h>
#include <Tolvane/python/RecordAccess.hpp>
#include <sized/Record.hpp>
#include <sized/Text.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

// How a member's type crosses to Python: `toPython` and `fromPython` (`where` names the member in
// messages). One specialisation per kind of member.
template <class M>
struct Converter {
  static_assert(sizeof(M) == 0, "tolvane::python: this member type has no Python form yet");
};

template <class T>
void bindRecordOnce(nb::module_& m);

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
};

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

  // The default of every parameter: an object of its own, never a member's value.
  static nb::handle absent() {
    static const nb::handle a = nb::module_::import_("builtins").attr("object")().release();
    return a;
  }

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
    if constexpr (sizeof...(j) == 0)
      cls.def(nb::init<>());
    else
      cls.def("__init__", &init<j...>, nb::kw_only(),
              (nb::arg(Names<T>::members()[held[j]].c_str()).none().sig("...") = nb::borrow(absent()))...);
  }
};

template <class M>
inline constexpr bool isEnumMember = false;
template <class E>
inline constexpr bool isEnumMember<sized::Enum<E>> = true;

// Member i of T: its class (a nested record's, an enumeration's) and its attribute on the record's
// class and on the packed word's. Functions rather than lambdas, each over one member.
template <class T, std::size_t i>
struct MemberBinding {
  using Members = access::Members<T>;
  using M = typename Members::template Member<i>;
  using P = sized::Packed<T>;
  static constexpr auto ptr = Members::template pointer<i>;

  static void type(nb::module_& m) {
    if constexpr (sized::DeclaredRecord<M>) {
      bindRecordOnce<M>(m);
    } else if constexpr (isEnumMember<M>) {
      PyEnum<typename M::Enumeration>::bind(m);
    }
  }

  static nb::object get(nb::handle self) {
    if constexpr (sized::DeclaredRecord<M>)
      // A view: `outer.inner.tag = 5` changes the outer record.
      return nb::cast(&(nb::inst_ptr<T>(self)->*ptr), nb::rv_policy::reference_internal, self);
    else
      return Converter<M>::toPython(nb::inst_ptr<T>(self)->*ptr);
  }
  static void set(nb::handle self, nb::handle v) {
    nb::inst_ptr<T>(self)->*ptr = Converter<M>::fromPython(v, Names<T>::template where<i>());
  }
  static nb::object getPacked(nb::handle self) {
    return Converter<M>::toPython(nb::inst_ptr<P>(self)->template get<ptr>());
  }
  static void setPacked(nb::handle self, nb::handle v) {
    nb::inst_ptr<P>(self)->template set<ptr>(Converter<M>::fromPython(v, Names<T>::template where<i>()));
  }

  static void add(nb::class_<T>& cls) {
    if constexpr (!access::isReserved<M>)
      cls.def_prop_rw(Names<T>::members()[i].c_str(), &get, &set, nb::for_setter(nb::arg("value").none()));
  }
  static void add(nb::class_<P>& cls) {
    if constexpr (!access::isReserved<M>)
      cls.def_prop_rw(Names<T>::members()[i].c_str(), &getPacked, &setPacked, nb::for_setter(nb::arg("value").none()));
  }

  template <std::size_t... k>
  static void types(nb::module_& m, std::index_sequence<k...>) {
    (MemberBinding<T, k>::type(m), ...);
  }
  template <class Class, std::size_t... k>
  static void all(Class& cls, std::index_sequence<k...>) {
    (MemberBinding<T, k>::add(cls), ...);
  }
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
  cls.def(nb::init<const T&>(), nb::arg("record"))
      .def_static(
          "from_words",
          [](nb::handle value, nb::handle mask) {
            return P::fromWords(recordWordsOf<T>(value, "value"), recordWordsOf<T>(mask, "mask"));
          },
          nb::arg("value"), nb::arg("mask") = 0)
      .def_static(
          "from_logic_array", [](nb::handle la) { return P(bitsOfLogicArray<n>(la, Names<T>::type())); }, nb::arg("la"))
      .def("words",
           [](const P& p) {
             return nb::make_tuple(intOfRecordWords<T>(p.valueWords()), intOfRecordWords<T>(p.unknownWords()));
           })
      .def("to_logic_array", [](const P& p) { return logicArrayOf<n>(p.bits()); })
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

  cls.def_static(
         "from_logic_array", [](nb::handle la) { return sized::unpack<T>(bitsOfLogicArray<n>(la, Names<T>::type())); },
         nb::arg("la"))
      .def("to_logic_array", [](const T& r) { return logicArrayOf<n>(sized::pack(r)); })
      .def_static(
          "from_words",
          [](nb::handle value, nb::handle mask) {
            return sized::Packed<T>::fromWords(recordWordsOf<T>(value, "value"), recordWordsOf<T>(mask, "mask"))
                .unpack();
          },
          nb::arg("value"), nb::arg("mask") = 0)
      .def("words",
           [](const T& r) {
             const sized::Packed<T> p(r);
             return nb::make_tuple(intOfRecordWords<T>(p.valueWords()), intOfRecordWords<T>(p.unknownWords()));
           })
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

}  // namespace tolvane::python

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
