// SPDX-License-Identifier: MIT
#pragma once
// {fmt} formatters for the facility's types: `{}` prints what operator<< prints, and a vector also
// takes `{:b}` (binary, the same as `{}`), `{:x}` (hexadecimal) and `{:d}` (decimal):
//
//   fmt::format("{:x}", BitVector<49>::fromBits(0x1'D580'0000'0FFF))   // "49'h1_d580_0000_0fff"
//   fmt::format("{:d}", BitVector<8>::fromBits(0xA5))                  // "8'd165"
//
// Needs {fmt}: link the CMake target Tolvane::fmt.

#include <sized/sized.hpp>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <cstddef>

template <std::size_t n>
struct fmt::formatter<sized::BitVector<n>> : sized::detail::RadixFormat<fmt::format_error> {
  template <class Context>
  auto format(const sized::BitVector<n>& v, Context& ctx) const {
    return fmt::format_to(ctx.out(), "{}", sized::toString(v, radix));
  }
};

// The other types print as their operator<< does.
template <>
struct fmt::formatter<sized::Bit> : fmt::ostream_formatter {};
template <>
struct fmt::formatter<sized::Bool> : fmt::ostream_formatter {};
template <std::size_t n>
struct fmt::formatter<sized::Signed<n>> : fmt::ostream_formatter {};
template <class... Ts>
struct fmt::formatter<sized::Tuple<Ts...>> : fmt::ostream_formatter {};
template <class L, class R>
struct fmt::formatter<sized::Either<L, R>> : fmt::ostream_formatter {};
template <class T>
struct fmt::formatter<sized::Lifted<T>> : fmt::ostream_formatter {};

// Declared records, their packed words and declared enumerations print as their operator<< does:
// member by member with names, an enumerator by its name.
template <class T>
  requires sized::DeclaredRecord<T>
struct fmt::formatter<T> : fmt::ostream_formatter {};
template <class T>
struct fmt::formatter<sized::Packed<T>> : fmt::ostream_formatter {};
template <class E>
struct fmt::formatter<sized::Enum<E>> : fmt::ostream_formatter {};
template <class E>
  requires sized::detail::HasEnumDeclaration<E>
struct fmt::formatter<E> : fmt::ostream_formatter {};
