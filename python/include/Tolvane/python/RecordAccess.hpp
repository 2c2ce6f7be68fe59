// SPDX-License-Identifier: MIT
#pragma once
// The one place where the Python binding reaches into the record machinery: a declared record's
// members (their types, member pointers and names) and a declared enumeration's enumerators. The
// binding uses nothing else of sized::detail, so that a change there is mended here alone.

#include <sized/Record.hpp>
#include <sized/detail/Strings.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane::python::access {

// Text joined from pieces, for messages and signatures.
using sized::detail::joined;

// The members of the declared record T, most significant first.
template <sized::DeclaredRecord T>
struct Members {
  using Layout = sized::detail::MembersOf<T>;
  static constexpr std::size_t count = Layout::count;
  template <std::size_t i>
  using Member = typename Layout::template Member<i>;
  template <std::size_t i>
  static constexpr auto pointer = Layout::template pointer<i>;
  template <std::size_t i>
  static constexpr std::string_view name = sized::detail::RecordNames<T>::template member<i>;
  // The record's name as TOLVANE_RECORD spells it.
  static constexpr std::string_view type = sized::detail::RecordNames<T>::type;
};

// True for reserved bits, which hold no value.
template <class M>
inline constexpr bool isReserved = sized::detail::isReserved<M>;

// True for an enumeration declared with TOLVANE_ENUM.
template <class E>
concept DeclaredEnum = sized::detail::HasEnumDeclaration<E>;

// The enumerators of E in declaration order: names and codes.
template <DeclaredEnum E>
struct Enumerators {
  using Info = sized::detail::EnumInfo<E>;
  static constexpr std::size_t count = Info::count;
  static constexpr std::string_view type = Info::type;
  static constexpr const auto& names = Info::names;
  static constexpr const auto& codes = Info::codes;
};

}  // namespace tolvane::python::access
