// SPDX-License-Identifier: MIT
#pragma once
// A declared record's layout as a table: fieldsOf, the {name, offset, width} of each member (the
// offsets and widths themselves are the member description's, Members.hpp).

#include <sized/record/Members.hpp>

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

// One member of a record's layout: its name, the position of its least significant bit, and its
// width. An array member (std::array<E, n>) is one field, `offset` that of element 0, `width` that
// of all n elements, with `count` n and `elementWidth` E's packed width: element k sits at
// offset + k * elementWidth. Any other member has count 0 and elementWidth 0.
struct FieldLayout {
  std::string_view name;
  std::size_t offset = 0;
  std::size_t width = 0;
  std::size_t elementWidth = 0;
  std::size_t count = 0;
  friend constexpr bool operator==(const FieldLayout&, const FieldLayout&) noexcept = default;
};

// The layout of T's members, most significant first: a register map checks it against its
// datasheet with static_assert.
template <DeclaredRecord T>
inline constexpr auto fieldsOf = [] {
  using Layout = detail::MembersOf<T>;
  return []<std::size_t... i>(std::index_sequence<i...>) {
    return std::array<FieldLayout, Layout::count>{
        FieldLayout{detail::RecordNames<T>::template member<i>, Layout::offsets[i], Layout::widths[i],
                    detail::ArrayShape<typename Layout::template Member<i>>::isArray
                        ? detail::widthOrZero<detail::ElementOf<typename Layout::template Member<i>>>()
                        : 0,
                    detail::ArrayShape<typename Layout::template Member<i>>::count}...};
  }(std::make_index_sequence<Layout::count>{});
}();

}  // namespace sized

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
