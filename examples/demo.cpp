// SPDX-License-Identifier: MIT
// A tour: one record of each packable fourth-field type goes into its 49-bit word and back.
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/Reproducer.hpp>
#include <sized/sized.hpp>

#include <ios>
#include <iostream>
#include <string_view>

namespace {

using namespace sized;
using namespace Tolvane;

// Packs the record, unpacks the word and prints the decoded fields rather than the ones passed in,
// so whatever the round trip changes shows in the output.
template <class T>
void show(std::string_view title, const Quadrel<T>& record) {
  const QuadrelPacked<T> word = toPacked(record);
  const auto [first, second, third, fourth] = fromPacked(word);
  // std::hex stays set on the stream, so std::dec must follow the word or later output would
  // inherit it.
  std::cout << title << '\n'
            << "  packed  " << word << '\n'
            << "  in hex  " << std::hex << word << std::dec << '\n'
            << "  first   " << first << '\n'
            << "  second  " << second << '\n'
            << "  third   " << third << '\n'
            << "  fourth  " << fourth << "\n\n";
}

}  // namespace

int main() {
  using S4 = Signed<4>;
  // -3 is 1101 and 5 is 0101, so bits 47..40 read D5 in the hexadecimal form, and -1 fills the low
  // twelve bits as FFF.
  show("Signed<12> fourth field: (true, (-3, 5), -32, -1)",
       Quadrel<SignedFourth>{true, {S4{-3}, S4{5}}, Signed<6>{-32}, Signed<12>{-1}});

  // Under a Right tag the six payload bits sit in 31..26, which leaves 25..0 unknown.
  show("Either fourth field, Right value with unknown padding: (false, (7, -8), 31, Right(31))",
       Quadrel<EitherFourth>{false, {S4{7}, S4{-8}}, Signed<6>{31}, Right{Signed<6>{31}}});

  show("Triple fourth field with undefined parts: (true, (undefined, 2), undefined, (true, undefined, false))",
       Quadrel<TripleFourth>{
           true, {S4{undefinedValue}, S4{2}}, Signed<6>{undefinedValue}, TripleFourth{true, undefinedValue, false}});

  // The fields given as 1 come back undefined too, since nothing of them survives in the word.
  show("An undefined first field makes the whole word undefined",
       Quadrel<SignedFourth>{undefinedValue, {S4{1}, S4{1}}, Signed<6>{1}, Signed<12>{1}});

  // Reading a value decoded from unknown bits says where they were.
  const auto back = fromPacked(toPacked(Quadrel<SignedFourth>{false, {S4{0}, S4{0}}, undefinedValue, Signed<12>{0}}));
  // Unpacking yields an undefined third field without throwing; the exception comes only from
  // value().
  try {
    std::cout << back.third.value() << '\n';
  } catch (const UndefinedValue& e) {
    std::cout << "UndefinedValue: " << e.what() << '\n';
  }

  std::cout << "topEntity(" << Signed<6>{-5} << ") = " << topEntity(Signed<6>{-5}) << '\n';
}
