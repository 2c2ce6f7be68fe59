// SPDX-License-Identifier: MIT
// Instantiates the templates a user reaches for, at widths that take each branch of the word code,
// so that the warnings in their bodies are seen.
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/Version.hpp>
#include <sized/bridges/RecordVcd.hpp>
#include <sized/bridges/Resolution.hpp>
#include <sized/bridges/Vecval.hpp>
#include <sized/sized.hpp>

#ifdef TOLVANE_WARNINGS_SYSTEMC
#include <sized/bridges/SystemC.hpp>
#endif
#ifdef TOLVANE_WARNINGS_FMT
#include <sized/bridges/fmt.hpp>
#endif

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

namespace warned {
TOLVANE_ENUM(Op, 3, load, store, branch = 5);
// 3 + 2 + 6 + 12 + 1 = 24 bits, so the packed record fits in one 64-bit word.
struct Narrow {
  sized::Enum<Op> op;
  sized::Reserved<2> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
  sized::Bool last;
};
TOLVANE_RECORD(Narrow, op, zero, tag, payload, last);
// 24 + 70 + 64 = 158 bits, which takes three 64-bit words; data alone is already wider than one.
struct Wide {
  Narrow head;
  sized::BitVector<70> data;
  sized::Signed<64> count;
};
TOLVANE_RECORD(Wide, head, data, count);
}  // namespace warned

namespace {

using namespace sized;

// A chunk as VPI lays it out, signed members.
struct Chunk {
  int aval;
  int bval;
};

// The results are folded into h so that they count as used. The total itself has no meaning, and
// nothing here checks it.
template <std::size_t n>
std::size_t useVector() {
  const auto v = BitVector<n>::parse(toString(undefined<n>(), Radix::hexadecimal));
  std::ostringstream os;
  os << v << std::hex << v << BitVector<n>::parse("undefined");
  std::size_t h = std::hash<BitVector<n>>{}(v) + os.str().size();
  // At n = 0 the bound n - 1 would wrap to the largest std::size_t, so the slicing calls are kept
  // out of that instantiation.
  if constexpr (n > 0) {
    // w is 2n bits wide, so setSlice can overwrite its low half with v, and split<n> leaves n bits
    // on either side: 49 gives 98, then 49 and 49.
    const auto w = concat(slice<n - 1, 0>(v), replaceBit<0>(v, high));
    const auto [upper, lower] = split<n>(setSlice<n - 1, 0>(w, v));
    h += static_cast<std::size_t>(index<0>(truncateB<1>(lower)) == low) + upper.hasUnknownBits();
    h += BitVector<n>::parse(std::to_string(n) + "'d0").hasUnknownBits();
  }
  // The value has to fit a single integer, so the 130-bit instantiation skips this call.
  if constexpr (n <= 64) h += static_cast<std::size_t>(BitVector<n>{}.toUnsigned());
  h += static_cast<std::size_t>(fromVecval<n>(toVecval<Chunk>(v)).hasUnknownBits()) +
       static_cast<std::size_t>(resolve(v, Resolution::random(n)).hasUnknownBits());
#ifdef TOLVANE_WARNINGS_SYSTEMC
  if constexpr (n > 0) {
    h += fromSystemC(toSystemC(v)).hasUnknownBits();
    h += fromSystemC(toSystemC<sc_dt::sc_bv<static_cast<int>(n)>>(BitVector<n>{})).hasUnknownBits();
    h += fromSystemC(toSystemC<sc_dt::sc_biguint<static_cast<int>(n)>>(BitVector<n>{})).hasUnknownBits();
    // sc_uint holds at most 64 bits; wider vectors go through the other SystemC types only.
    if constexpr (n <= 64)
      h += fromSystemC(toSystemC<sc_dt::sc_uint<static_cast<int>(n)>>(BitVector<n>{})).hasUnknownBits();
  }
#endif
#ifdef TOLVANE_WARNINGS_FMT
  h += fmt::format("{} {:b} {:x}", v, v, v).size();
#endif
  return h;
}

template <class T>
std::size_t useRecord(const Tolvane::Quadrel<T>& r) {
  // The second field is written back where it was read, so both accessors are instantiated while
  // word still holds the packing of r.
  const auto word = Tolvane::setSecondField(Tolvane::secondField(Tolvane::toPacked(r)), Tolvane::toPacked(r));
  const auto [first, second, third, fourth] = Tolvane::fromPacked(word);
  std::ostringstream os;
  os << first << second << third << fourth << std::hex << word;
  return std::hash<Tolvane::QuadrelPacked<T>>{}(word) + os.str().size();
}

// A declared record, narrow and wider than a word: packing, the packed word, text and the trace.
template <class T, auto member>
std::size_t useDeclared(const T& r) {
  Packed<T> p(r);
  p.template set<member>(p.template get<member>());
  const T back = unpack<T>(Packed<T>::fromWords(p.valueWords(), p.unknownWords()).bits());
  std::ostringstream os;
  os << back;
  // The stream must hold the text of back alone at this point. Were p written to it first, parse
  // would be handed two texts in one string.
  const T parsed = parse<T>(os.str());
  os << p;
  // Locals are destroyed in reverse order, so the stream declared here outlives the writer, and
  // the writer outlives the record's trace.
  std::ostringstream trace;
  VcdWriter vcd(trace);
  RecordTrace<T> t(vcd, "record");
  vcd.at(0);
  t.change(parsed);
  t.change(p);
#ifdef TOLVANE_WARNINGS_FMT
  os << fmt::format("{} {}", r, p);
#endif
  return std::hash<Packed<T>>{}(p) + os.str().size() + fieldsOf<T>.size();
}

template <std::size_t n>
std::size_t useSigned() {
  const auto s = Signed<n>::wrap(-1);
  std::size_t h = std::hash<Signed<n>>{}(s) + std::hash<Signed<n>>{}(undefinedValue);
  // The comparison is evaluated before +=, so h grows by 1 when the round trip gives s back and by
  // 0 otherwise.
  h += unpack<Signed<n>>(pack(s)) == s;
#ifdef TOLVANE_WARNINGS_SYSTEMC
  h += fromSystemC(toSystemC(s)) == s;
  h += fromSystemC(toSystemC<sc_dt::sc_bigint<static_cast<int>(n)>>(s)) == s;
#endif
#ifdef TOLVANE_WARNINGS_FMT
  h += fmt::format("{}", s).size();
#endif
  return h;
}

}  // namespace

// Declaring the function ahead of its definition keeps -Wmissing-declarations quiet about a
// function with external linkage. That linkage also matters for the templates above: they sit in
// an unnamed namespace and are instantiated only through the calls made here.
std::size_t useEverything();
std::size_t useEverything() {
  using S4 = Signed<4>;
  // The widths cover no bits, a single bit, part of a word (49), exactly one word (64) and two
  // words plus 2 bits (130). The record values include the limits of their types, such as -8 in 4
  // bits and -32 and 31 in 6, as well as undefined members.
  return useVector<0>() + useVector<1>() + useVector<49>() + useVector<64>() + useVector<130>() + useSigned<1>() +
         useSigned<12>() + useSigned<64>() + std::hash<Bool>{}(true) + std::hash<Bit>{}(high) + TOLVANE_VERSION +
         useRecord(Tolvane::Quadrel<Tolvane::SignedFourth>{true, {S4{-3}, S4{5}}, Signed<6>{-32}, Signed<12>{-1}}) +
         useRecord(
             Tolvane::Quadrel<Tolvane::EitherFourth>{false, {S4{7}, S4{-8}}, Signed<6>{31}, Right{Signed<6>{31}}}) +
         useRecord(Tolvane::Quadrel<Tolvane::TripleFourth>{
             true, {S4{undefinedValue}, S4{2}}, undefinedValue, Tolvane::TripleFourth{true, undefinedValue, false}}) +
         useDeclared<warned::Narrow, &warned::Narrow::payload>(warned::Narrow{}) +
         useDeclared<warned::Wide, &warned::Wide::data>(warned::Wide{});
}
