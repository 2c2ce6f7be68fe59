// SPDX-License-Identifier: MIT
#pragma once
// A record's layout checked against its datasheet, with a compile error that says what differs:
//
//   static_assert(sized::layoutMatches<Ctrl>(datasheet));
//
// `datasheet` is a table of {name, offset, width} rows (sized::FieldLayout, as fieldsOf returns),
// most significant first. Rows are compared by name, offset and width, in order. On the first
// difference the check calls a function that cannot run at compile time and whose name states the
// fault; both g++ and clang then print that call with its arguments: the row's index, the
// declared member's name, offset and width, and the datasheet's.

#include <sized/record/Layout.hpp>

#include <cstddef>
#include <string_view>

namespace sized {
namespace detail {

// Not constexpr: calling it in constant evaluation is the error.
inline void layoutMismatch() noexcept {}

// Each of these fails constant evaluation when its first argument is true (the only way it is
// called); the compilers print the call with its arguments, which with the function's name are the
// message.
constexpr void the_field_differs_from_the_datasheet(bool differs, std::size_t /*row*/,
                                                    std::string_view /*declaredName*/, std::size_t /*declaredOffset*/,
                                                    std::size_t /*declaredWidth*/, std::string_view /*datasheetName*/,
                                                    std::size_t /*datasheetOffset*/,
                                                    std::size_t /*datasheetWidth*/) noexcept {
  if (differs) {
    layoutMismatch();
  }
}
constexpr void the_record_lacks_this_datasheet_member(bool lacks, std::size_t /*row*/, std::string_view /*name*/,
                                                      std::size_t /*offset*/, std::size_t /*width*/) noexcept {
  if (lacks) {
    layoutMismatch();
  }
}
constexpr void the_datasheet_lacks_this_declared_member(bool lacks, std::size_t /*row*/, std::string_view /*name*/,
                                                        std::size_t /*offset*/, std::size_t /*width*/) noexcept {
  if (lacks) {
    layoutMismatch();
  }
}

template <typename Rows>
constexpr bool namesMember(const Rows& rows, std::string_view name) noexcept {
  for (const FieldLayout& row : rows) {
    if (row.name == name) {
      return true;
    }
  }
  return false;
}

}  // namespace detail

// True when T's declared layout is the datasheet's, row by row; otherwise not a constant
// expression, failing at the first row that differs (see above). A datasheet row naming no
// declared member is reported as such, as is a declared member past the datasheet's last row.
template <DeclaredRecord T, typename Datasheet>
consteval bool layoutMatches(const Datasheet& datasheet) {
  const auto& declared = fieldsOf<T>;
  std::size_t row = 0;
  for (const FieldLayout& expected : datasheet) {
    if (!detail::namesMember(declared, expected.name)) {
      detail::the_record_lacks_this_datasheet_member(true, row, expected.name, expected.offset, expected.width);
      return false;
    }
    ++row;
  }
  row = 0;
  for (const FieldLayout& expected : datasheet) {
    const FieldLayout& actual = declared.at(row);
    if (actual.name != expected.name || actual.offset != expected.offset || actual.width != expected.width) {
      detail::the_field_differs_from_the_datasheet(true, row, actual.name, actual.offset, actual.width, expected.name,
                                                   expected.offset, expected.width);
      return false;
    }
    ++row;
  }
  if (row < declared.size()) {
    const FieldLayout& extra = declared.at(row);
    detail::the_datasheet_lacks_this_declared_member(true, row, extra.name, extra.offset, extra.width);
    return false;
  }
  return true;
}

}  // namespace sized
