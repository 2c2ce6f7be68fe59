// SPDX-License-Identifier: MIT
// The package that sized::svTypes writes, checked under a simulator: `write` writes it and a
// testbench that prints `$bits` of every typedef and, for every member of every struct, the
// struct with that member's bits alone set; `check` compares what the simulator printed with
// fieldsOf, line by line.
#include <sized/bridges/SvPackage.hpp>
#include <sized/sized.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace link {

// At least one enumerator needs the code of all ones, here data = 3 in 2 bits: checkRecord sets an
// enumeration member through that name and throws when there is none.
TOLVANE_ENUM(Kind, 2, idle, data = 3, last = 1);

// A record nested in another, alone, in an array and in a union.
struct Head {
  sized::BitVector<4> id;
  sized::Enum<Kind> kind;
};
TOLVANE_RECORD(Head, id, kind);

struct Beat {
  sized::Bool valid;
  sized::Signed<6> delta;
  sized::Reserved<2> spare;
  std::array<sized::BitVector<8>, 3> data;
  std::array<sized::Bool, 5> flags;
  Head head;
  std::array<Head, 2> heads;
  sized::Union<Head, sized::BitVector<6>, sized::Signed<6>> either;
  std::array<sized::Enum<Kind>, 2> kinds;
  sized::Enum<Kind> kind;
};
TOLVANE_RECORD(Beat, valid, delta, spare, data, flags, head, heads, either, kinds, kind);

}  // namespace link

namespace {

// The two parts grow together: each $fdisplay the testbench executes needs its line in expected at
// the same position, since run compares by index and one line out of step shifts those after it.
struct Checked {
  std::string tb;
  std::vector<std::string> expected;
};

// For Head, the declaration of v_Head goes to tb at once while the statements gather in body, so
// the variable stands at module level ahead of the task print_Head that uses it. Head yields three
// expected lines: its width, then id, then kind.
template <class T>
void checkRecord(std::string_view name, Checked& c) {
  constexpr std::size_t width = sized::Packed<T>::width;
  const std::string type = sized::detail::joined({name, "_t"});
  const std::string v = sized::detail::joined({"v_", name});
  c.tb.append("  ").append(type).append(" ").append(v).append(";\n");
  c.expected.push_back(sized::detail::joined({"bits ", type, " ", std::to_string(width)}));
  std::string body = sized::detail::joined({"    $fdisplay(f, \"bits ", type, " %0d\", $bits(", type, "));\n"});
  const auto& fields = sized::fieldsOf<T>;
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    // The unnamed M* only carries the member's type into the lambda: the caller passes a null
    // pointer, and nothing reads through it. The comma fold below runs left to right, so the lines
    // come out in field order.
    const auto one = [&]<class M>(const sized::FieldLayout& field, M*) {
      if (field.width == 0) return;
      using Shape = sized::detail::ArrayShape<M>;
      using E = typename Shape::Element;
      // An enumeration takes all ones as its enumerator of that code (the simulator casts no
      // integer to it). An array of structs, unions or enumerations is set element by element,
      // which the simulator takes where a whole assignment fails.
      std::string ones = "'1";
      if constexpr (sized::detail::SvEnumOf<E>::value) {
        using Info = sized::detail::EnumInfo<typename E::Enumeration>;
        // With a width of 2 the code sought is (1 << 2) - 1 = 3, so for Kind `ones` becomes
        // "data", which the testbench resolves through its import of svtypes_pkg.
        for (std::size_t k = 0; k < Info::count; ++k)
          if (Info::codes.at(k) == (std::uint64_t{1} << Info::width) - 1) ones = std::string(Info::names.at(k));
        if (ones == "'1") throw std::logic_error("the test's enumerations must have a code of all ones");
      }
      constexpr bool byElement = Shape::isArray && (sized::DeclaredRecord<E> || sized::detail::SvEnumOf<E>::value ||
                                                    sized::detail::SvUnionOf<E>::value);
      const auto print = [&](const std::string& label, const std::vector<std::string>& targets, std::size_t offset,
                             std::size_t bitsSet) {
        // Clearing the whole struct first drops the bits of the member printed before, so the ones
        // in the output belong to these targets alone.
        body.append(sized::detail::joined({"    ", v, " = '0;\n"}));
        for (const std::string& t : targets)
          body.append(sized::detail::joined({"    ", v, ".", t, " = ", ones, ";\n"}));
        body.append(sized::detail::joined({"    $fdisplay(f, \"field ", type, ".", label, " %b\", ", v, ");\n"}));
        std::string bits(width, '0');
        // Offsets count from the least significant bit, but %b prints the most significant digit
        // first, hence the mirrored index. With width 6, offset 0 and bitsSet 2, k = 0 and 1 set
        // characters 5 and 4, giving 000011.
        for (std::size_t k = offset; k < offset + bitsSet; ++k) bits[width - 1 - k] = '1';
        c.expected.push_back(sized::detail::joined({"field ", type, ".", label, " ", bits}));
      };
      const std::string name(field.name);
      if constexpr (Shape::isArray) {
        std::vector<std::string> all;
        for (std::size_t k = 0; k < Shape::count; ++k) all.push_back(name + "[" + std::to_string(k) + "]");
        print(name, byElement ? all : std::vector<std::string>{name}, field.offset, field.width);
        // Setting element 0 alone checks the order of the elements, since the line for the whole
        // array would read the same if they were reversed. For data that line has 24 ones, and
        // this one has 8, at the field's lowest bits.
        print(all[0], {all[0]}, field.offset, field.elementWidth);
      } else {
        print(name, {name}, field.offset, field.width);
      }
    };
    (one(fields[i], static_cast<typename sized::detail::MembersOf<T>::template Member<i>*>(nullptr)), ...);
  }(std::make_index_sequence<fields.size()>{});
  c.tb.append("  task automatic print_").append(name).append("(input int f);\n").append(body).append("  endtask\n");
}

// Head, Beat and Kind_t must be added to expected in the order in which the initial block prints
// them.
Checked checked() {
  Checked c;
  c.tb = "module svtypes_tb;\n  import svtypes_pkg::*;\n";
  checkRecord<link::Head>("Head", c);
  checkRecord<link::Beat>("Beat", c);
  c.expected.emplace_back("bits Kind_t 2");
  c.tb.append(
      "  initial begin\n"
      "    string path;\n"
      "    int f;\n"
      "    if (!$value$plusargs(\"results=%s\", path)) $fatal(1, \"no +results=\");\n"
      "    f = $fopen(path, \"w\");\n"
      "    print_Head(f);\n"
      "    print_Beat(f);\n"
      "    $fdisplay(f, \"bits Kind_t %0d\", $bits(Kind_t));\n"
      "    $fclose(f);\n"
      "    $finish;\n"
      "  end\n"
      "endmodule\n");
  return c;
}

int run(const std::vector<std::string_view>& args) {
  // Both modes build the same lines from the declarations above, so a results file is only
  // comparable if its testbench was written with those same declarations.
  const Checked c = checked();
  if (args.size() == 3 && args[0] == "write") {
    std::ofstream(std::string(args[1])) << sized::svTypes<link::Beat, link::Head>("svtypes_pkg");
    std::ofstream(std::string(args[2])) << "// SPDX-License-Identifier: MIT\n" << c.tb;
    return 0;
  }
  if (args.size() == 2 && args[0] == "check") {
    std::ifstream in{std::string(args[1])};
    std::vector<std::string> got;
    for (std::string line; std::getline(in, line);) got.push_back(line);
    std::size_t failures = 0;
    // Running to the longer length makes a missing or surplus line a failure. A results file that
    // is empty or cannot be opened leaves got empty, so every expected line fails.
    for (std::size_t k = 0; k < std::max(got.size(), c.expected.size()); ++k) {
      const std::string g = k < got.size() ? got[k] : "(nothing)";
      const std::string e = k < c.expected.size() ? c.expected[k] : "(nothing)";
      if (g != e) {
        std::cerr << "line " << k + 1 << ": the simulator printed\n  " << g << "\nwhere fieldsOf gives\n  " << e
                  << "\n";
        ++failures;
      }
    }
    std::cout << std::max(got.size(), c.expected.size()) - failures << " passed, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
  }
  std::cerr << "usage: sv_types_check write <package.sv> <testbench.sv> | check <results.txt>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    // Dropping the program name makes args[0] the mode. A difference exits with 1, wrong usage or
    // an exception with 2.
    return run(std::vector<std::string_view>(all.begin() + 1, all.end()));
  } catch (const std::exception& e) {
    std::cerr << "sv_types_check: " << e.what() << '\n';
    return 2;
  }
}
