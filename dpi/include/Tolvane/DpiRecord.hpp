// SPDX-License-Identifier: MIT
#pragma once
// `TOLVANE_DPI_RECORD(Type, prefix);` defines a declared record's packing as DPI-C functions in the
// user's own translation unit (write it once, at global scope, after TOLVANE_RECORD, with the `;`):
//
//   void <prefix>_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits)
//   int  <prefix>_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits)
//   int  <prefix>_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value, int valueBits)
//   void <prefix>_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value,
//                     int valueBits, svLogicVecVal* result, int resultBits)
//   int  <prefix>_get_element(const svLogicVecVal* word, int wordBits, int member, int index,
//                             svLogicVecVal* value, int valueBits)
//   void <prefix>_set_element(const svLogicVecVal* word, int wordBits, int member, int index,
//                             const svLogicVecVal* value, int valueBits, svLogicVecVal* result, int resultBits)
//
// Each vector is followed by its width as the caller declares it, which the package that
// sized::svPackage<Type>(prefix) writes passes as `$bits` of the argument from a SystemVerilog
// function of the same name: `<prefix>_pack(fields, word)` and so on. W is the record's width, M
// its widest member's (the width of `value`), and <prefix>_t the package's struct, whose bits are
// the packed word.
//
// _pack and _unpack decode every member from its own bits, x and z making it undefined, and write
// it back as Type packs it: x for an undefined member, zeros for reserved bits. _unpack returns a
// mask with bit k set when member k (0 the first declared) came out with no x bit. _get reads
// member `member` (its index in declaration order) as Packed<Type>::get does, zero-extended to M
// bits, and returns 1 when it had no x bit; _set replaces it with the low bits of `value` as
// Packed<Type>::set does, every other bit, x bits included, as it was. _get_element and
// _set_element do the same for element `index` of the array member `member` (element 0 in the
// lowest bits), as Packed<Type>::get(index) and set(index, v) do, with `value` M bits wide too.
// Every member, an array, a nested record or a union among them, goes through _get and _set whole,
// as its bits. The outputs follow Tolvane/Dpi.hpp's policy for x bits and count them.
//
// What a call gets that the record cannot take, each said on stderr:
//   a null pointer, or a width that is not the record's   every output x, as much of it as both
//                                                        widths hold; nothing is read; 0
//   an exception from a member's BitPack                  every output x; 0
//   _get of an index that names no member with bits       `value` x; 0
//   _set of such an index                                 `result` the word as it was
//   _get_element of a member that is no array with       `value` x; 0
//     bits, or of an index past the array's end
//   _set_element of such a member or index                `result` the word as it was
// A declaration of these functions by hand must pass the widths too. Compiling Verilator's
// V<top>__Dpi.h, which declares each import as the model calls it, in the same translation unit as
// TOLVANE_DPI_RECORD makes a declaration of another shape (a missing width, an open array, a
// scalar) an error at compile time: tests/dpi/DpiRecords.cpp does.

#include <sized/detail/Cxx20.hpp>

#include <Tolvane/Dpi.hpp>
#include <sized/Record.hpp>
#include <sized/bridges/SvPackage.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

// The record functions are noexcept at the C boundary: guarded catches what a member's packing throws.
// NOLINTBEGIN(bugprone-exception-escape)

namespace Tolvane::dpi {

template <sized::DeclaredRecord T>
struct RecordFunctions {
  static constexpr std::size_t width = sized::Packed<T>::width;
  static constexpr std::size_t widest = sized::widestMember<T>;
  static constexpr const auto& fields = sized::fieldsOf<T>;
  using Layout = sized::detail::MembersOf<T>;
  using Indices = std::make_index_sequence<Layout::count>;

  TOLVANE_INLINE static void pack(const svLogicVecVal* fieldChunks, int fieldsBits, svLogicVecVal* word, int wordBits) {
    constexpr auto v = [](const svLogicVecVal* fieldChunks, int fieldsBits, svLogicVecVal* word, int wordBits) {
      return Call<2>{"pack", {{{"fields", fieldChunks, fieldsBits, width}, {"word", word, wordBits, width, word}}}};
    };
    if (!admitted(v, fieldChunks, fieldsBits, word, wordBits)) return;
    guard([&] { return v(fieldChunks, fieldsBits, word, wordBits); },
          [&]() TOLVANE_DPI_BODY { out(word, sized::pack(sized::unpack<T>(in<width>(fieldChunks)))); });
  }

  TOLVANE_INLINE static int unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fieldChunks,
                                   int fieldsBits) {
    constexpr auto v = [](const svLogicVecVal* word, int wordBits, svLogicVecVal* fieldChunks, int fieldsBits) {
      return Call<2>{"unpack",
                     {{{"word", word, wordBits, width}, {"fields", fieldChunks, fieldsBits, width, fieldChunks}}}};
    };
    if (!admitted(v, word, wordBits, fieldChunks, fieldsBits)) return 0;
    return guard([&] { return v(word, wordBits, fieldChunks, fieldsBits); },
                 [&]() TOLVANE_DPI_BODY {
                   const sized::BitVector<width> bits = sized::pack(sized::unpack<T>(in<width>(word)));
                   // The mask first, handed to the output's path for x bits, which returns it.
                   return detail::outReturning(fieldChunks, bits, knownMembers(bits, Indices{}));
                 });
  }

  TOLVANE_INLINE static int get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value,
                                int valueBits) {
    constexpr auto v = [](const svLogicVecVal* word, int wordBits, int /*member*/, svLogicVecVal* value,
                          int valueBits) {
      return Call<2>{"get", {{{"word", word, wordBits, width}, {"value", value, valueBits, widest, value}}}};
    };
    if (!admitted(v, word, wordBits, member, value, valueBits)) return 0;
    return guard([&] { return v(word, wordBits, member, value, valueBits); },
                 [&]() TOLVANE_DPI_BODY {
                   const sized::Packed<T> p(in<width>(word));
                   bool known = false;
                   if (!pick(member, "get", "the value is x", [&]<std::size_t i>() {
                         constexpr std::size_t w = fields[i].width;
                         const sized::BitVector<w> packed = sized::pack(p.template get<Layout::template pointer<i>>());
                         const sized::BitVector<w> bits = isUndefined(packed) ? sized::undefined<w>() : packed;
                         known = out(value, sized::concat(sized::BitVector<widest - w>{}, bits));
                       }))
                     out(value, sized::undefined<widest>());
                   return known ? 1 : 0;
                 });
  }

  TOLVANE_INLINE static void set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value,
                                 int valueBits, svLogicVecVal* result, int resultBits) {
    constexpr auto v = [](const svLogicVecVal* word, int wordBits, int /*member*/, const svLogicVecVal* value,
                          int valueBits, svLogicVecVal* result, int resultBits) {
      return Call<3>{"set",
                     {{{"word", word, wordBits, width},
                       {"value", value, valueBits, widest},
                       {"result", result, resultBits, width, result}}}};
    };
    if (!admitted(v, word, wordBits, member, value, valueBits, result, resultBits)) return;
    guard(
        [&] { return v(word, wordBits, member, value, valueBits, result, resultBits); },
        [&]() TOLVANE_DPI_BODY {
          sized::Packed<T> p(in<width>(word));
          const sized::BitVector<widest> bits = in<widest>(value);
          pick(member, "set", "the result is the word as it was", [&]<std::size_t i>() {
            using Member = typename Layout::template Member<i>;
            p.template set<Layout::template pointer<i>>(sized::unpack<Member>(sized::truncateB<fields[i].width>(bits)));
          });
          out(result, p.bits());
        });
  }

  TOLVANE_INLINE static int getElement(const svLogicVecVal* word, int wordBits, int member, int index,
                                       svLogicVecVal* value, int valueBits) {
    constexpr auto v = [](const svLogicVecVal* word, int wordBits, int /*member*/, int /*index*/, svLogicVecVal* value,
                          int valueBits) {
      return Call<2>{"get_element", {{{"word", word, wordBits, width}, {"value", value, valueBits, widest, value}}}};
    };
    if (!admitted(v, word, wordBits, member, index, value, valueBits)) return 0;
    return guard([&] { return v(word, wordBits, member, index, value, valueBits); },
                 [&]() TOLVANE_DPI_BODY {
                   const sized::Packed<T> p(in<width>(word));
                   bool known = false;
                   if (!pickElement(member, index, "get_element", "the value is x", [&]<std::size_t i>(std::size_t k) {
                         constexpr std::size_t w = fields[i].elementWidth;
                         const sized::BitVector<w> packed = sized::pack(p.template get<Layout::template pointer<i>>(k));
                         const sized::BitVector<w> bits = isUndefined(packed) ? sized::undefined<w>() : packed;
                         known = out(value, sized::concat(sized::BitVector<widest - w>{}, bits));
                       }))
                     out(value, sized::undefined<widest>());
                   return known ? 1 : 0;
                 });
  }

  TOLVANE_INLINE static void setElement(const svLogicVecVal* word, int wordBits, int member, int index,
                                        const svLogicVecVal* value, int valueBits, svLogicVecVal* result,
                                        int resultBits) {
    constexpr auto v = [](const svLogicVecVal* word, int wordBits, int /*member*/, int /*index*/,
                          const svLogicVecVal* value, int valueBits, svLogicVecVal* result, int resultBits) {
      return Call<3>{"set_element",
                     {{{"word", word, wordBits, width},
                       {"value", value, valueBits, widest},
                       {"result", result, resultBits, width, result}}}};
    };
    if (!admitted(v, word, wordBits, member, index, value, valueBits, result, resultBits)) return;
    guard([&] { return v(word, wordBits, member, index, value, valueBits, result, resultBits); },
          [&]() TOLVANE_DPI_BODY {
            sized::Packed<T> p(in<width>(word));
            const sized::BitVector<widest> bits = in<widest>(value);
            pickElement(member, index, "set_element", "the result is the word as it was",
                        [&]<std::size_t i>(std::size_t k) {
                          using Element = sized::detail::ElementOf<typename Layout::template Member<i>>;
                          p.template set<Layout::template pointer<i>>(
                              k, sized::unpack<Element>(sized::truncateB<fields[i].elementWidth>(bits)));
                        });
            out(result, p.bits());
          });
  }

 private:
  // Whether member i is an array with bits, whose elements _get_element and _set_element take.
  template <std::size_t i>
  static constexpr bool elements =
      sized::detail::ArrayShape<typename Layout::template Member<i>>::isArray && fields[i].width > 0;
  static constexpr std::size_t arrayMembers = []<std::size_t... i>(std::index_sequence<i...>) {
    return (std::size_t{0} + ... + (elements<i> ? 1 : 0));
  }(Indices{});
  // The mask of the members that `bits` holds with no x bit, bit k for member k.
  template <std::size_t... i>
  TOLVANE_INLINE static int knownMembers(const sized::BitVector<width>& bits, std::index_sequence<i...>) {
    return (0 | ... | (memberKnown<i>(bits) ? 1 << i : 0));
  }

  template <std::size_t i>
  TOLVANE_INLINE static bool memberKnown(const sized::BitVector<width>& bits) {
    constexpr sized::FieldLayout f = fields[i];
    if constexpr (f.width == 0) {
      return true;
    } else {
      const auto m = sized::slice<f.offset + f.width - 1, f.offset>(bits);
      return !m.hasUnknownBits();
    }
  }

  // A vector argument: its pointer, the width its caller declares, the width the record takes,
  // and the same pointer again for an output.
  struct Vector {
    std::string_view name;
    const svLogicVecVal* chunks = nullptr;
    int given = 0;
    std::size_t width = 0;
    svLogicVecVal* output = nullptr;
  };

  static std::string_view typeName() { return sized::detail::RecordNames<T>::type; }

  // Writes every output all x, as many bits as both its caller's width and the record's hold.
  static void undefineOutputs(const auto& vectors) noexcept {
    std::size_t place = 0;
    for (const Vector& v : vectors)
      if (v.output != nullptr) {
        const std::size_t given = v.given > 0 ? static_cast<std::size_t>(v.given) : 0;
        detail::undefine(v.output, std::min(given, v.width), place++);
      }
  }

  // A call's operation and its vector arguments.
  template <std::size_t k>
  struct Call {
    std::string_view operation;
    std::array<Vector, k> vectors;
  };

  // Whether every vector that `describe(parameters...)` gives is there and of the record's width,
  // in one test of them all; says what is not, and writes the outputs x, otherwise. `describe`
  // captures nothing, so that the refusal makes the vectors again from the function's parameters
  // alone, in the registers and stack slots they came in, and the path of an admitted call does
  // not build them in memory.
  template <class D, class... A>
  TOLVANE_INLINE static bool admitted(D describe, A... parameters) noexcept {
    bool all = true;
    for (const Vector& v : describe(parameters...).vectors)
      all &= (v.chunks != nullptr) & (static_cast<long long>(v.given) == static_cast<long long>(v.width));
    if (all) [[likely]]
      return true;
    refuse<D>(parameters...);
    return false;
  }

  template <class D, class... A>
  [[gnu::cold]] [[gnu::noinline]] static void refuse(A... parameters) noexcept {
    const auto [operation, vectors] = D{}(parameters...);
    for (const Vector& v : vectors) {
      const detail::Decimal given(v.given), wanted(static_cast<long long>(v.width));
      if (v.chunks == nullptr)
        detail::say(
            {typeName(), " ", operation, ": ", v.name, " is a null pointer; nothing is read, every output is x"});
      else if (v.given < 0 || static_cast<std::size_t>(v.given) != v.width)
        detail::say({typeName(), " ", operation, ": ", v.name, " is declared ", given.digits,
                     " bits wide, the record takes ", wanted.digits, "; nothing is read, every output is x"});
    }
    undefineOutputs(vectors);
  }

  // Runs `body` under detail::guarded, the outputs that `call()` describes written x if it throws.
  template <class C, class F>
  TOLVANE_INLINE static int guard(const C& call, F&& body) noexcept {
    return detail::guarded(typeName(), call().operation, std::forward<F>(body),
                           [&] { undefineOutputs(call().vectors); });
  }

  // Calls `body` for the member of index `member` that holds bits; false, with a message that ends
  // in `otherwise`, for none.
  template <class F>
  static bool pick(int member, std::string_view operation, std::string_view otherwise, F&& body) {
    const bool found = [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (false || ... ||
              (member == static_cast<int>(i) && fields[i].width > 0 && (body.template operator()<i>(), true)));
    }(Indices{});
    if (!found) {
      const detail::Decimal index(member), count(static_cast<long long>(Layout::count));
      detail::say({typeName(), " ", operation, ": member ", index.digits, " is none of the record's ", count.digits,
                   " members with bits; ", otherwise});
    }
    return found;
  }

  // Calls `body` with element `index` of the array member of index `member`; false, with a message
  // that ends in `otherwise`, for a member that is no array with bits and for an index past its end.
  template <class F>
  static bool pickElement(int member, int index, std::string_view operation, std::string_view otherwise, F&& body) {
    std::size_t count = 0;
    std::string_view name;
    const bool found = [&]<std::size_t... i>(std::index_sequence<i...>) {
      return (false || ... || pickElementOf<i>(member, index, count, name, body));
    }(Indices{});
    if (!found) {
      const detail::Decimal m(member), k(index), n(static_cast<long long>(count)),
          arrays(static_cast<long long>(arrayMembers));
      if (count == 0)
        detail::say({typeName(), " ", operation, ": member ", m.digits, " is none of the record's ", arrays.digits,
                     " array members with bits; ", otherwise});
      else
        detail::say({typeName(), " ", operation, ": element ", k.digits, " is none of the ", n.digits,
                     " elements of the member ", name, "; ", otherwise});
    }
    return found;
  }

  // pickElement's step for member i: its element count and name in `count` and `name` when it is
  // the array member `member`, and true when `index` names one of its elements, after `body`.
  template <std::size_t i, class F>
  static bool pickElementOf(int member, int index, std::size_t& count, std::string_view& name, F& body) {
    if constexpr (elements<i>) {
      if (member != static_cast<int>(i)) return false;
      count = fields[i].count;
      name = fields[i].name;
      if (index < 0 || static_cast<std::size_t>(index) >= count) return false;
      body.template operator()<i>(static_cast<std::size_t>(index));
      return true;
    } else {
      return false;
    }
  }
};

}  // namespace Tolvane::dpi

// Defines the DPI-C functions <prefix>_pack, _unpack, _get, _set, _get_element and _set_element of
// the declared record Type: a macro, since a C function's name cannot come from a template.
// NOLINTBEGIN(bugprone-macro-parentheses, cppcoreguidelines-macro-usage): Type and prefix are a type and a name
#define TOLVANE_DPI_RECORD(Type, prefix)                                                                           \
  extern "C" void prefix##_pack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits) {  \
    ::Tolvane::dpi::RecordFunctions<Type>::pack(fields, fieldsBits, word, wordBits);                               \
  }                                                                                                                \
  extern "C" int prefix##_unpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits) { \
    return ::Tolvane::dpi::RecordFunctions<Type>::unpack(word, wordBits, fields, fieldsBits);                      \
  }                                                                                                                \
  extern "C" int prefix##_get(const svLogicVecVal* word, int wordBits, int member, svLogicVecVal* value,           \
                              int valueBits) {                                                                     \
    return ::Tolvane::dpi::RecordFunctions<Type>::get(word, wordBits, member, value, valueBits);                   \
  }                                                                                                                \
  extern "C" void prefix##_set(const svLogicVecVal* word, int wordBits, int member, const svLogicVecVal* value,    \
                               int valueBits, svLogicVecVal* result, int resultBits) {                             \
    ::Tolvane::dpi::RecordFunctions<Type>::set(word, wordBits, member, value, valueBits, result, resultBits);      \
  }                                                                                                                \
  extern "C" int prefix##_get_element(const svLogicVecVal* word, int wordBits, int member, int index,              \
                                      svLogicVecVal* value, int valueBits) {                                       \
    return ::Tolvane::dpi::RecordFunctions<Type>::getElement(word, wordBits, member, index, value, valueBits);     \
  }                                                                                                                \
  extern "C" void prefix##_set_element(const svLogicVecVal* word, int wordBits, int member, int index,             \
                                       const svLogicVecVal* value, int valueBits, svLogicVecVal* result,           \
                                       int resultBits) {                                                           \
    ::Tolvane::dpi::RecordFunctions<Type>::setElement(word, wordBits, member, index, value, valueBits, result,     \
                                                      resultBits);                                                 \
  }                                                                                                                \
  static_assert(true, "TOLVANE_DPI_RECORD(...) is written with a semicolon after it")
// NOLINTEND(bugprone-macro-parentheses, cppcoreguidelines-macro-usage)
// NOLINTEND(bugprone-exception-escape)
