// SPDX-License-Identifier: MIT
#pragma once
// QuadrelTrace<T>: a record in a value change dump, the RecordTrace of the word's declaration
// (layout::Fields<T>) with the slot shown as the fourth field it holds: a scope of its own with one
// variable per field, each holding the field's bits in the packed word and named as in the
// declaration,
//
//   $scope module <name>
//     first, second, third   as wide as the declaration's members (the pair's first element high)
//     fourth                 packedWidth<T> bits, T's packed form in the slot's low bits
//
// An undefined field is x bits in its own variable; an undefined `first` makes every field x, as
// it makes the whole word undefined.

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <Tolvane/QuadrelPorts.hpp>
#include <sized/bridges/RecordVcd.hpp>
#include <sized/bridges/Vcd.hpp>

#include <cstddef>
#include <string_view>

namespace Tolvane {

template <PackableFourth T>
class QuadrelTrace {
 public:
  static constexpr std::size_t fourthWidth = sized::packedWidth<T>;

  // Declares the scope `name` and its four variables in the writer's current scope. Throws as
  // VcdWriter::scope and declare do.
  QuadrelTrace(sized::VcdWriter& vcd, std::string_view name) : trace_(vcd, name) {}

  // Sets the four variables to the fields of `w` in the writer's current time step.
  void change(const QuadrelPacked<T>& w) { trace_.changeBits(w.bits()); }

  // Sets the four variables to the fields of `r`, as packed.
  void change(const Quadrel<T>& r) { change(toPacked(r)); }

  // The trace of the declaration, as sized::writeGtkwSave lists it.
  [[nodiscard]] const sized::RecordTrace<layout::Fields<T>, FourthInSlot<T>>& recordTrace() const noexcept {
    return trace_;
  }

 private:
  sized::RecordTrace<layout::Fields<T>, FourthInSlot<T>> trace_;
};

}  // namespace Tolvane
