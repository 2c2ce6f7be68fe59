// SPDX-License-Identifier: MIT
// tolvane.vpi: the record's packing as system functions for a Verilog testbench under Icarus
// Verilog (`vvp -M <dir> -m tolvane`). For each fourth-field type, one function packs a record's
// fields into the 49-bit word and one task unpacks a word into variables:
//
//   $tolvane_pack_either(first, second0, second1, third, tag, left, right)      -> [48:0]
//   $tolvane_pack_triple(first, second0, second1, third, fourth)                -> [48:0]
//   $tolvane_pack_signed12(first, second0, second1, third, fourth)              -> [48:0]
//   $tolvane_unpack_either(word, first, second0, second1, third, tag, left, right);
//   $tolvane_unpack_triple(word, first, second0, second1, third, fourth);
//   $tolvane_unpack_signed12(word, first, second0, second1, third, fourth);
//
// Each argument is as wide as its part of the word's declaration (Tolvane/QuadrelPorts.hpp): first 1,
// second0 and second1 4 (the pair's elements), third 6, word 49; for the Either,
// tag 1, left 32, right 6; the triple's fourth 3 (its first element in bit 2); signed12's fourth
// 12. Every argument must be a vector of exactly its width; the unpack tasks' outputs must be
// variables. A field with an x or z bit is an undefined value and packs to x bits in its own
// place; an undefined `first` makes the whole word x. Unpacking gives x for an undefined field;
// the Either's tag picks the alternative, and the other one comes back x, never a defined 0.
//
// A call with the wrong number of arguments, a wrong width or an argument that is no vector is
// refused when the simulation loads, and so is a pack call compiled without the module, which the
// compiler sizes as an unknown function's 32 bits: a message names the call, and the run ends
// with status 1.

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPorts.hpp>
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/Vecval.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/sized.hpp>

#include <sv_vpi_user.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <iterator>
#include <span>
#include <string>

namespace {

using namespace sized;
using namespace Tolvane;

// --- Values through VPI ---------------------------------------------------------------------------

// Prints `text` through the simulator, which has only a printf-like entry point.
void say(const std::string& text) {
  vpi_printf("%s\n", text.c_str());  // NOLINT(cppcoreguidelines-pro-type-vararg): VPI's C interface
}

// s_vpi_value is VPI's C union; with the format vpiVectorVal, the member `vector` is the one in use.
// NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
template <std::size_t n>
BitVector<n> read(vpiHandle h) {
  s_vpi_value v{};
  v.format = vpiVectorVal;
  vpi_get_value(h, &v);
  if (v.format != vpiVectorVal || v.value.vector == nullptr) return undefinedValue;
  return fromVecval<n>(std::span(v.value.vector, vecvalChunks<n>));
}

template <std::size_t n>
void write(vpiHandle h, const BitVector<n>& bits) {
  std::array<s_vpi_vecval, vecvalChunks<n>> chunks = toVecval<s_vpi_vecval>(bits);
  s_vpi_value v{};
  v.format = vpiVectorVal;
  v.value.vector = chunks.data();
  vpi_put_value(h, &v, nullptr, vpiNoDelay);
}
// NOLINTEND(cppcoreguidelines-pro-type-union-access)

// The handles of a call's arguments, in order; at most `size` of them are kept.
template <std::size_t size>
struct Arguments {
  std::array<vpiHandle, size> handles{};
  std::size_t count = 0;
};

template <std::size_t size>
Arguments<size> argumentsOf(vpiHandle call) {
  Arguments<size> a;
  vpiHandle it = vpi_iterate(vpiArgument, call);
  if (it == nullptr) return a;
  while (vpiHandle h = vpi_scan(it)) {
    if (a.count < size) a.handles.at(a.count) = h;
    ++a.count;
  }
  return a;
}

// --- The record's arguments ----------------------------------------------------------------------

// The ports of RecordPorts (Tolvane/QuadrelPorts.hpp) as the call's argument handles.
struct HandlesIn {
  std::span<const vpiHandle> handles;
  template <std::size_t k, std::size_t w>
  BitVector<w> get() const {
    return read<w>(handles[k]);
  }
};
struct HandlesOut {
  std::span<const vpiHandle> handles;
  template <std::size_t k, std::size_t w>
  bool put(const BitVector<w>& bits) {
    write(handles[k], bits);
    return !isUndefined(bits) && !bits.hasUnknownBits();
  }
};

struct Param {
  std::string name;
  int width = 0;
};

// The record's arguments, one per port.
template <class T>
constexpr std::size_t packSize = RecordPorts<T>::List::count;

template <class T>
std::array<Param, packSize<T>> recordParams() {
  std::array<Param, packSize<T>> params;
  std::ranges::transform(RecordPorts<T>::ports, params.begin(), [](const Port& p) {
    return Param{p.name(), static_cast<int>(p.width)};
  });
  return params;
}

// --- Checking a call ------------------------------------------------------------------------------

// True for the objects of integral type that a procedure can write whole.
bool isVariable(int type) {
  switch (type) {
    case vpiReg:  // and vpiLogicVar
    case vpiIntegerVar:
    case vpiMemoryWord:
    case vpiBitVar:
    case vpiByteVar:
    case vpiShortIntVar:
    case vpiIntVar:
    case vpiLongIntVar:
      return true;
    default:
      return false;
  }
}

// What an argument is, in a Verilog user's words, when it is not a vector; nullptr for a vector.
const char* notAVector(vpiHandle h) {
  const int type = vpi_get(vpiType, h);
  if (isVariable(type)) return nullptr;
  switch (type) {
    case vpiNet:
    case vpiPartSelect:
    case vpiRegBit:
    case vpiNetBit:
    case vpiSysFuncCall:
      return nullptr;
    case vpiConstant:
    case vpiParameter:
      switch (vpi_get(vpiConstType, h)) {
        case vpiRealConst:
          return "a real constant";
        case vpiStringConst:
          return "a string";
        default:
          return nullptr;
      }
    case vpiRealVar:
      return "a real variable";
    case vpiNamedEvent:
      return "an event";
    case vpiMemory:
      return "an array";
    case vpiModule:
      return "a module";
    default:
      return "an object of another kind";
  }
}

// What an output argument is when it is not a variable that can be written; nullptr for one.
const char* notAVariable(vpiHandle h) {
  const int type = vpi_get(vpiType, h);
  if (isVariable(type)) return nullptr;
  switch (type) {
    case vpiPartSelect:
    case vpiRegBit: {
      const vpiHandle parent = vpi_handle(vpiParent, h);
      return parent != nullptr && vpi_get(vpiType, parent) != vpiNet ? nullptr : "a select of a net";
    }
    case vpiNet:
    case vpiNetBit:
      return "a net";
    case vpiConstant:
    case vpiParameter:
      return "a constant";
    default:
      return notAVector(h) != nullptr ? notAVector(h) : "an expression";
  }
}

// A call's signature: its name, its arguments, from which one on they are outputs, and the width
// of a function's result (0 for a task).
template <std::size_t size>
struct Signature {
  std::string name;
  std::array<Param, size> params;
  std::size_t firstOutput = 0;
  int resultWidth = 0;
};

// "1 bit", "4 bits".
std::string bits(int n) { return sized::detail::joined({std::to_string(n), n == 1 ? " bit" : " bits"}); }

template <std::size_t size>
std::string parameterNames(const Signature<size>& s) {
  std::string text;
  for (const Param& p : s.params) {
    if (!text.empty()) text += ", ";
    text += p.name;
  }
  return text;
}

// Prints every fault of `call` and returns true when there is none.
template <std::size_t size>
bool check(vpiHandle call, const Signature<size>& s) {
  const std::string where =
      sized::detail::joined({vpi_get_str(vpiFile, call), ":", std::to_string(vpi_get(vpiLineNo, call)), ": ERROR: "});
  const Arguments<size> a = argumentsOf<size>(call);
  if (a.count != size) {
    say(sized::detail::joined({where, s.name, " takes ", std::to_string(size), " arguments (", parameterNames(s),
                               "), not ", std::to_string(a.count)}));
    return false;
  }
  bool ok = true;
  // A call compiled without the module loaded is sized as an unknown function, 32 bits, and would
  // keep only the low bits of the result.
  if (const int width = s.resultWidth == 0 ? 0 : vpi_get(vpiSize, call); width != s.resultWidth) {
    say(sized::detail::joined({where, s.name, " returns ", bits(s.resultWidth), ", but this call was compiled for ",
                               bits(width),
                               ": compile with the module loaded too (iverilog -L <its folder> -m tolvane)"}));
    ok = false;
  }
  for (std::size_t i = 0; i < size; ++i) {
    const Param& p = s.params.at(i);
    const vpiHandle h = a.handles.at(i);
    const bool output = i >= s.firstOutput;
    const char* fault = output ? notAVariable(h) : notAVector(h);
    const std::string what = sized::detail::joined({"argument ", std::to_string(i + 1), " (", p.name, ") of ", s.name});
    if (fault != nullptr) {
      say(sized::detail::joined({where, what, " must be a ", std::to_string(p.width), "-bit ",
                                 output ? "variable" : "vector", ", not ", fault}));
      ok = false;
    } else if (const int width = vpi_get(vpiSize, h); width != p.width) {
      say(sized::detail::joined({where, what, " must be ", bits(p.width), " wide, not ", std::to_string(width)}));
      ok = false;
    }
  }
  return ok;
}

// Ends the run with status 1 once the simulation has loaded.
void refuse() {
  vpip_set_return_value(1);
  vpi_control(vpiFinish, 1);  // NOLINT(cppcoreguidelines-pro-type-vararg): VPI's C interface
}

// --- The calls ------------------------------------------------------------------------------------

constexpr int wordWidth = static_cast<int>(layout::wordWidth);

template <class T>
Signature<packSize<T>> packSignature() {
  return {sized::detail::joined({"$tolvane_pack_", fourthKind<T>}), recordParams<T>(), packSize<T>, wordWidth};
}

template <class T>
Signature<packSize<T> + 1> unpackSignature() {
  Signature<packSize<T> + 1> s{sized::detail::joined({"$tolvane_unpack_", fourthKind<T>}), {}, 1};
  s.params.front() = Param{"word", wordWidth};
  std::ranges::move(recordParams<T>(), std::next(s.params.begin()));
  return s;
}

template <class T>
PLI_INT32 checkPack(PLI_BYTE8*) {
  if (!check(vpi_handle(vpiSysTfCall, nullptr), packSignature<T>())) refuse();
  return 0;
}

template <class T>
PLI_INT32 checkUnpack(PLI_BYTE8*) {
  if (!check(vpi_handle(vpiSysTfCall, nullptr), unpackSignature<T>())) refuse();
  return 0;
}

PLI_INT32 wordSize(PLI_BYTE8*) { return wordWidth; }

// Runs `body`; an exception, which would otherwise unwind into the simulator, ends the run instead.
template <class F>
PLI_INT32 guarded(const char* name, F body) {
  try {
    body();
  } catch (const std::exception& e) {
    say(sized::detail::joined({"ERROR: ", name, ": ", e.what()}));
    refuse();
  }
  return 0;
}

// Reads the record from the arguments, each field on its own, and returns its word.
template <class T>
void packRecord() {
  const vpiHandle call = vpi_handle(vpiSysTfCall, nullptr);
  const auto a = argumentsOf<packSize<T>>(call);
  write(call, toPacked(RecordPorts<T>::read(HandlesIn{a.handles})).bits());
}

// Writes the fields of the record in the word to the output arguments.
template <class T>
void unpackWord() {
  const auto a = argumentsOf<packSize<T> + 1>(vpi_handle(vpiSysTfCall, nullptr));
  const std::span<const vpiHandle> h(a.handles);
  HandlesOut out{h.subspan(1)};
  RecordPorts<T>::write(fromPacked(QuadrelPacked<T>(read<layout::wordWidth>(h[0]))), out);
}

template <class T>
PLI_INT32 callPack(PLI_BYTE8*) {
  return guarded("$tolvane_pack", packRecord<T>);
}

template <class T>
PLI_INT32 callUnpack(PLI_BYTE8*) {
  return guarded("$tolvane_unpack", unpackWord<T>);
}

template <class T>
void registerKind() {
  // The names must outlive the registration: Icarus keeps the pointer.
  static const std::string packName = packSignature<T>().name;
  static const std::string unpackName = unpackSignature<T>().name;
  s_vpi_systf_data packData{};
  packData.type = vpiSysFunc;
  packData.sysfunctype = vpiSizedFunc;
  packData.tfname = packName.c_str();
  packData.calltf = callPack<T>;
  packData.compiletf = checkPack<T>;
  packData.sizetf = wordSize;
  vpi_register_systf(&packData);

  s_vpi_systf_data unpackData{};
  unpackData.type = vpiSysTask;
  unpackData.tfname = unpackName.c_str();
  unpackData.calltf = callUnpack<T>;
  unpackData.compiletf = checkUnpack<T>;
  vpi_register_systf(&unpackData);
}

// Runs once, though the module may be loaded twice: by the compiler's -m and by vvp's.
void registerAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerKind<EitherFourth>();
  registerKind<TripleFourth>();
  registerKind<SignedFourth>();
}

}  // namespace

// The simulator calls each routine in this list when it loads the module.
extern "C" {
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the simulator's entry point
void (*vlog_startup_routines[])() = {registerAll, nullptr};
}
