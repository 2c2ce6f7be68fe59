// SPDX-License-Identifier: MIT
#pragma once
// QuadrelTrace<T>: a record in a value change dump, its four fields as variables of a scope of
// their own, each holding the field's bits in the packed word:
//
//   $scope module <name>
//     first   1 bit                 bit 48
//     second  8 bits                bits 47..40, the pair's first element high
//     third   6 bits                bits 39..34
//     fourth  packedWidth<T> bits   T's packed form, the slot's low bits
//
// An undefined field is x bits in its own variable; an undefined `first` makes every field x, as
// it makes the whole word undefined.

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <sized/bridges/Vcd.hpp>
#include <sized/sized.hpp>

#include <string_view>

namespace Tolvane {

template <PackableFourth T>
class QuadrelTrace {
 public:
  static constexpr std::size_t fourthWidth = sized::packedWidth<T>;

  // Declares the scope `name` and its four variables in the writer's current scope. Throws as
  // VcdWriter::scope and declare do.
  QuadrelTrace(sized::VcdWriter& vcd, std::string_view name)
      : vcd_(vcd),
        first_(declare<1>(vcd, name, "first")),
        second_(vcd.declare<layout::secondWidth>("second")),
        third_(vcd.declare<layout::thirdWidth>("third")),
        fourth_(vcd.declare<fourthWidth>("fourth")) {
    vcd.upscope();
  }

  // Sets the four variables to the fields of `w` in the writer's current time step.
  void change(const QuadrelPacked<T>& w) {
    const auto bits = sized::pack(w.bits());  // 49 unknown bits for an undefined word
    vcd_.change(first_, sized::slice<layout::firstPosition, layout::firstPosition>(bits));
    vcd_.change(second_, sized::slice<layout::secondHigh, layout::secondLow>(bits));
    vcd_.change(third_, sized::slice<layout::thirdHigh, layout::thirdLow>(bits));
    vcd_.change(fourth_, sized::slice<fourthWidth - 1, 0>(bits));
  }

  // Sets the four variables to the fields of `r`, as packed.
  void change(const Quadrel<T>& r) { change(toPacked(r)); }

 private:
  // Opens the scope before the first variable, so that all four land in it.
  template <std::size_t n>
  static sized::VcdVar<n> declare(sized::VcdWriter& vcd, std::string_view scope, std::string_view name) {
    vcd.scope(scope);
    return vcd.declare<n>(name);
  }

  sized::VcdWriter& vcd_;
  sized::VcdVar<1> first_;
  sized::VcdVar<layout::secondWidth> second_;
  sized::VcdVar<layout::thirdWidth> third_;
  sized::VcdVar<fourthWidth> fourth_;
};

}  // namespace Tolvane
