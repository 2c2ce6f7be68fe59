// SPDX-License-Identifier: MIT
#pragma once
// A record's layout checked against its datasheet, with a compile error that says what differs:
//
//   constexpr std::array<sized::FieldLayout, 3> datasheet{{{"enable", 13, 1}, ...}};
//   static_assert(sized::layoutMatches<Ctrl, datasheet>());
//
// `datasheet` is a table of {name, offset, width} rows (sized::FieldLayout, as fieldsOf returns),
// most significant first, in a constexpr variable. Rows are compared by name, offset and width, in
// order. On the first difference the check instantiates a class template named for the fault, whose
// template arguments are the row's index, the declared member's name, offset and width, and the
// datasheet's; g++ and clang both print them:
//
//   the_field_differs_from_the_datasheet<2, Chars<'t', 'a', 'g'>, 0, 6, Chars<'t', 'a', 'g'>, 0, 5>
//
// `layoutMatches<Ctrl>(datasheet)` takes the table as an argument (a temporary will do); when it
// fails, clang prints the values of the failing call's arguments, g++ only the call.

#include <sized/record/Layout.hpp>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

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

// A member's name as a template argument, which the compilers print as its characters:
// Chars<'t', 'a', 'g'>.
template <char... c>
struct Chars {};

// Chars of the text `Text{}()` returns (a lambda that returns a constant string_view).
template <class Text, std::size_t... i>
constexpr Chars<Text{}()[i]...> charsOf(Text /*text*/, std::index_sequence<i...> /*places*/) noexcept {
  return {};
}

template <class>
inline constexpr bool reported = false;

// Instantiated for the first fault only; the template arguments are the message.
namespace fault {
template <std::size_t row, class declaredName, std::size_t declaredOffset, std::size_t declaredWidth,
          class datasheetName, std::size_t datasheetOffset, std::size_t datasheetWidth>
struct the_field_differs_from_the_datasheet {
  static_assert(reported<declaredName>,
                "this row of the datasheet differs from the declared member: the template arguments are the row, "
                "the declared member's name, offset and width, and the datasheet's");
};
template <std::size_t row, class name, std::size_t offset, std::size_t width>
struct the_record_lacks_this_datasheet_member {
  static_assert(reported<name>,
                "the datasheet names a member the record does not declare: the template arguments are the row, "
                "and the name, offset and width the datasheet gives it");
};
template <std::size_t row, class name, std::size_t offset, std::size_t width>
struct the_datasheet_lacks_this_declared_member {
  static_assert(reported<name>,
                "the record declares a member past the datasheet's last row: the template arguments are its "
                "place, name, offset and width");
};
}  // namespace fault

enum class LayoutFault { none, lacksDatasheetMember, fieldDiffers, lacksDeclaredMember };

// The first fault of T's layout against the rows, and the row it is at.
struct FoundFault {
  LayoutFault fault = LayoutFault::none;
  std::size_t row = 0;
};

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

namespace detail {

// A datasheet row naming no declared member comes first, then the first row that differs, then a
// declared member past the last row.
template <DeclaredRecord T, typename Datasheet>
constexpr FoundFault findLayoutFault(const Datasheet& datasheet) noexcept {
  const auto& declared = fieldsOf<T>;
  std::size_t row = 0;
  for (const FieldLayout& expected : datasheet) {
    if (!namesMember(declared, expected.name)) return {LayoutFault::lacksDatasheetMember, row};
    ++row;
  }
  row = 0;
  for (const FieldLayout& expected : datasheet) {
    const FieldLayout& actual = declared.at(row);
    if (actual.name != expected.name || actual.offset != expected.offset || actual.width != expected.width)
      return {LayoutFault::fieldDiffers, row};
    ++row;
  }
  if (row < declared.size()) return {LayoutFault::lacksDeclaredMember, row};
  return {};
}

}  // namespace detail

// True when T's declared layout is the datasheet's, row by row; otherwise not a constant
// expression, failing at the first row that differs (see above). A datasheet row naming no
// declared member is reported as such, as is a declared member past the datasheet's last row.
template <DeclaredRecord T, typename Datasheet>
consteval bool layoutMatches(const Datasheet& datasheet) {
  const auto& declared = fieldsOf<T>;
  const auto [fault, row] = detail::findLayoutFault<T>(datasheet);
  switch (fault) {
    case detail::LayoutFault::none:
      return true;
    case detail::LayoutFault::lacksDatasheetMember: {
      const FieldLayout& expected = datasheet.at(row);
      detail::the_record_lacks_this_datasheet_member(true, row, expected.name, expected.offset, expected.width);
      return false;
    }
    case detail::LayoutFault::fieldDiffers: {
      const FieldLayout& actual = declared.at(row);
      const FieldLayout& expected = datasheet.at(row);
      detail::the_field_differs_from_the_datasheet(true, row, actual.name, actual.offset, actual.width, expected.name,
                                                   expected.offset, expected.width);
      return false;
    }
    case detail::LayoutFault::lacksDeclaredMember: {
      const FieldLayout& extra = declared.at(row);
      detail::the_datasheet_lacks_this_declared_member(true, row, extra.name, extra.offset, extra.width);
      return false;
    }
  }
  return false;
}

// The same check of a datasheet held in a constexpr variable: the error names the fault in a class
// template whose arguments are the row's values, which both g++ and clang print (see above).
template <DeclaredRecord T, const auto& datasheet>
consteval bool layoutMatches() {
  constexpr detail::FoundFault found = detail::findLayoutFault<T>(datasheet);
  constexpr std::size_t row = found.row;
  if constexpr (found.fault == detail::LayoutFault::lacksDatasheetMember) {
    constexpr const FieldLayout& expected = datasheet.at(row);
    using Name = decltype(detail::charsOf([] { return datasheet.at(row).name; },
                                          std::make_index_sequence<expected.name.size()>{}));
    (void)detail::fault::the_record_lacks_this_datasheet_member<row, Name, expected.offset, expected.width>{};
    return false;
  } else if constexpr (found.fault == detail::LayoutFault::fieldDiffers) {
    constexpr const FieldLayout& actual = fieldsOf<T>.at(row);
    constexpr const FieldLayout& expected = datasheet.at(row);
    using DeclaredName = decltype(detail::charsOf([] { return fieldsOf<T>.at(row).name; },
                                                  std::make_index_sequence<actual.name.size()>{}));
    using DatasheetName = decltype(detail::charsOf([] { return datasheet.at(row).name; },
                                                   std::make_index_sequence<expected.name.size()>{}));
    (void)detail::fault::the_field_differs_from_the_datasheet<row, DeclaredName, actual.offset, actual.width,
                                                              DatasheetName, expected.offset, expected.width>{};
    return false;
  } else if constexpr (found.fault == detail::LayoutFault::lacksDeclaredMember) {
    constexpr const FieldLayout& extra = fieldsOf<T>.at(row);
    using Name = decltype(detail::charsOf([] { return fieldsOf<T>.at(row).name; },
                                          std::make_index_sequence<extra.name.size()>{}));
    (void)detail::fault::the_datasheet_lacks_this_declared_member<row, Name, extra.offset, extra.width>{};
    return false;
  } else {
    return true;
  }
}

}  // namespace sized
