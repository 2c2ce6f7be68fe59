// SPDX-License-Identifier: MIT
#pragma once
// `TOLVANE_DPI_RECORD(Type, prefix);` defines a declared record's packing as DPI-C functions in the
// user's own translation unit (write it once, at global scope, after TOLVANE_RECORD, with the `;`):
//
//   void <prefix>_pack(input <prefix>_t fields, output logic [W-1:0] word)
//   int  <prefix>_unpack(input logic [W-1:0] word, output <prefix>_t fields)
//   int  <prefix>_get(input logic [W-1:0] word, input int member, output logic [M-1:0] value)
//   void <prefix>_set(input logic [W-1:0] word, input int member, input logic [M-1:0] value,
//                     output logic [W-1:0] result)
//
// W is the record's width, M its widest member's, and <prefix>_t the struct that
// sized::svPackage<Type>(prefix) writes, whose bits are the packed word. _pack and _unpack decode
// every member from its own bits, x and z making it undefined, and write it back as Type packs it:
// x for an undefined member, zeros for reserved bits. _unpack returns a mask with bit k set when
// member k (0 the first declared) came out with no x bit. _get reads member `member` (its index in
// declaration order) as Packed<Type>::get does, zero-extended to M bits, and returns 1 when it had
// no x bit; _set replaces it with the low bits of `value` as Packed<Type>::set does, every other
// bit, x bits included, as it was. An index that names no member is reported on stderr and gives
// all x. The outputs follow Tolvane/Dpi.hpp's policy for x bits and count them.

#include <Tolvane/Dpi.hpp>
#include <sized/Record.hpp>
#include <sized/bridges/SvPackage.hpp>

#include <cstddef>
#include <cstdio>
#include <utility>

namespace Tolvane::dpi {

template <sized::DeclaredRecord T>
struct RecordFunctions {
  static constexpr std::size_t width = sized::Packed<T>::width;
  static constexpr std::size_t widest = sized::widestMember<T>;
  static constexpr const auto& fields = sized::fieldsOf<T>;
  using Layout = sized::detail::MembersOf<T>;
  using Indices = std::make_index_sequence<Layout::count>;

  static void pack(const svLogicVecVal* fieldBits, svLogicVecVal* word) {
    out(word, sized::pack(sized::unpack<T>(in<width>(fieldBits))));
  }

  static int unpack(const svLogicVecVal* word, svLogicVecVal* fieldBits) {
    const sized::BitVector<width> bits = sized::pack(sized::unpack<T>(in<width>(word)));
    out(fieldBits, bits);
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (0 | ... | (memberKnown<i>(bits) ? 1 << i : 0));
    }(Indices{});
  }

  static int get(const svLogicVecVal* word, int member, svLogicVecVal* value) {
    const sized::Packed<T> p(in<width>(word));
    bool known = false;
    if (!pick(member, "get", [&]<std::size_t i>() {
          constexpr std::size_t w = fields[i].width;
          const sized::BitVector<w> packed = sized::pack(p.template get<Layout::template pointer<i>>());
          const sized::BitVector<w> bits = isUndefined(packed) ? sized::undefined<w>() : packed;
          known = out(value, sized::concat(sized::BitVector<widest - w>{}, bits));
        }))
      out(value, sized::undefined<widest>());
    return known ? 1 : 0;
  }

  static void set(const svLogicVecVal* word, int member, const svLogicVecVal* value, svLogicVecVal* result) {
    sized::Packed<T> p(in<width>(word));
    const sized::BitVector<widest> v = in<widest>(value);
    if (pick(member, "set", [&]<std::size_t i>() {
          using Member = typename Layout::template Member<i>;
          p.template set<Layout::template pointer<i>>(sized::unpack<Member>(sized::truncateB<fields[i].width>(v)));
        }))
      out(result, p.bits());
    else
      out(result, sized::undefined<width>());
  }

 private:
  template <std::size_t i>
  static bool memberKnown(const sized::BitVector<width>& bits) {
    constexpr sized::FieldLayout f = fields[i];
    if constexpr (f.width == 0) {
      return true;
    } else {
      const auto m = sized::slice<f.offset + f.width - 1, f.offset>(bits);
      return !m.hasUnknownBits();
    }
  }

  // Calls `body` for the member of index `member` that holds bits; false, with a message, for none.
  template <class F>
  static bool pick(int member, const char* operation, F&& body) {
    const bool found = [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (false || ... ||
              (member == static_cast<int>(i) && fields[i].width > 0 && (body.template operator()<i>(), true)));
    }(Indices{});
    if (!found)
      std::fprintf(stderr,  // NOLINT(cppcoreguidelines-pro-type-vararg): no exception may reach the simulator
                   "%.*s %s: member %d is none of the record's %zu members with bits; the output is all x\n",
                   static_cast<int>(sized::detail::RecordNames<T>::type.size()),
                   sized::detail::RecordNames<T>::type.data(), operation, member, Layout::count);
    return found;
  }
};

}  // namespace Tolvane::dpi

// Defines the DPI-C functions <prefix>_pack, _unpack, _get and _set of the declared record Type: a
// macro, since a C function's name cannot come from a template.
// NOLINTBEGIN(bugprone-macro-parentheses, cppcoreguidelines-macro-usage): Type and prefix are a type and a name
#define TOLVANE_DPI_RECORD(Type, prefix)                                                          \
  extern "C" void prefix##_pack(const svLogicVecVal* fields, svLogicVecVal* word) {               \
    ::Tolvane::dpi::RecordFunctions<Type>::pack(fields, word);                                    \
  }                                                                                               \
  extern "C" int prefix##_unpack(const svLogicVecVal* word, svLogicVecVal* fields) {              \
    return ::Tolvane::dpi::RecordFunctions<Type>::unpack(word, fields);                           \
  }                                                                                               \
  extern "C" int prefix##_get(const svLogicVecVal* word, int member, svLogicVecVal* value) {      \
    return ::Tolvane::dpi::RecordFunctions<Type>::get(word, member, value);                       \
  }                                                                                               \
  extern "C" void prefix##_set(const svLogicVecVal* word, int member, const svLogicVecVal* value, \
                               svLogicVecVal* result) {                                           \
    ::Tolvane::dpi::RecordFunctions<Type>::set(word, member, value, result);                      \
  }                                                                                               \
  static_assert(true, "TOLVANE_DPI_RECORD(...) is written with a semicolon after it")
// NOLINTEND(bugprone-macro-parentheses, cppcoreguidelines-macro-usage)
