// SPDX-License-Identifier: MIT
#pragma once
// The record's fields as arguments of the simulators' calls (the VPI module, the DPI-C library and
// its SystemVerilog package), taken from the word's declaration, layout::Fields<T>: its members by
// their names and types, the pair as its two elements, and in place of the 34-bit slot the fourth
// field, T, as CrossingOf<T> has it (an Either's tag and alternatives, any other T whole).

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <sized/Record.hpp>
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/RecordVcd.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace Tolvane {

namespace detail {
template <class T, std::size_t i>
using FieldType = typename sized::detail::MembersOf<layout::Fields<T>>::template Member<i>;
}  // namespace detail

// The slot of the word's declaration holds the record's fourth field, T, which the calls and the
// waveform trace show as T, under the slot's name.
inline constexpr std::string_view fourthName = layout::fields[3].name;
template <class T>
using FourthInSlot = sized::HeldIn<&layout::Fields<T>::fourth, T, fourthName>;

// The name of each fourth-field type in the names of the calls: tolvane_pack_<name>.
template <PackableFourth T>
inline constexpr std::string_view fourthKind = "";
template <>
inline constexpr std::string_view fourthKind<EitherFourth> = "either";
template <>
inline constexpr std::string_view fourthKind<TripleFourth> = "triple";
template <>
inline constexpr std::string_view fourthKind<SignedFourth> = "signed12";

template <PackableFourth T>
struct RecordPorts {
  using First = sized::Whole<detail::FieldType<T, 0>>;
  using Second = sized::Elements<detail::FieldType<T, 1>>;
  using Third = sized::Whole<detail::FieldType<T, 2>>;
  using Fourth = sized::CrossingOf<typename FourthInSlot<T>::Value>;
  using List = sized::Ports<First, Second, Third, Fourth>;
  static_assert(layout::fields.size() == List::members, "every field of the word crosses");
  static_assert(sized::detail::MembersOf<layout::Fields<T>>::template pointer<3> == FourthInSlot<T>::member,
                "the fourth field crosses in place of the slot");

  // The members' names: the declaration's.
  static constexpr std::array<std::string_view, List::members> names{layout::fields[0].name, layout::fields[1].name,
                                                                     layout::fields[2].name, layout::fields[3].name};
  static constexpr auto ports = List::list(names);

  // The record read from the ports `in` gives, each field from its own (see sized::Ports).
  template <class In>
  TOLVANE_INLINE static constexpr Quadrel<T> read(const In& in) {
    return std::make_from_tuple<Quadrel<T>>(List::read(in));
  }

  // Writes the fields of `r` to `out`; returns the mask of the ports written without an x bit.
  template <class Out>
  TOLVANE_INLINE static int write(const Quadrel<T>& r, Out& out) {
    const auto& [first, second, third, fourth] = r;
    return List::write(out, first, second, third, fourth);
  }
};

}  // namespace Tolvane
