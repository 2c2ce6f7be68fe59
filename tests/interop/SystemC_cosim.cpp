// SPDX-License-Identifier: MIT
// Co-simulation: records of each of the three fourth-field types cross a SystemC signal as
// sc_lv<49> words. For every type a producer thread packs its records with toPacked and drives
// the words, one a clock cycle, with the record's index beside them; a consumer method samples
// them, converts them back and unpacks them with fromPacked. The consumer checks the word against
// the one the producer packed, unknown bits included, and every field against the record that
// must come back: the one sent, or, where a field was undefined as a whole, the value its unknown
// bits decode to.
//
// Exits 0 when every record arrived once, in order and intact; prints a summary either way.

#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/SystemC.hpp>

#include <systemc>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sized;
using Tolvane::EitherFourth;
using Tolvane::Quadrel;
using Tolvane::QuadrelPacked;
using Tolvane::SignedFourth;
using Tolvane::TripleFourth;

using Lv49 = sc_dt::sc_lv<49>;

template <class T>
struct Case {
  Quadrel<T> sent;
  Quadrel<T> back;  // what the consumer must decode
};

template <class T>
Case<T> same(const Quadrel<T>& r) {
  return {r, r};
}

using P4 = Pair<Signed<4>, Signed<4>>;
const P4 undefinedPair = undefinedValue;
const P4 unknownPair{undefinedValue, undefinedValue};  // what 8 unknown bits decode to

// The cases of each type: defined records at the ends of every field, then each field undefined
// in part and as a whole. An undefined first field makes the whole word unknown bits.
std::vector<Case<SignedFourth>> signedCases() {
  using R = Quadrel<SignedFourth>;
  return {
      same(R{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{-32}, Signed<12>{-1}}),
      same(R{false, {Signed<4>{0}, Signed<4>{0}}, Signed<6>{0}, Signed<12>{0}}),
      same(R{true, {Signed<4>{-1}, Signed<4>{-1}}, Signed<6>{-1}, Signed<12>{2047}}),
      same(R{false, {Signed<4>{-8}, Signed<4>{7}}, Signed<6>{31}, Signed<12>{-2048}}),
      same(R{true, {Signed<4>{undefinedValue}, Signed<4>{7}}, Signed<6>{3}, Signed<12>{-5}}),
      same(R{false, {Signed<4>{2}, Signed<4>{undefinedValue}}, Signed<6>{undefinedValue}, Signed<12>{100}}),
      same(R{true, {Signed<4>{1}, Signed<4>{1}}, Signed<6>{1}, Signed<12>{undefinedValue}}),
      {R{true, undefinedPair, Signed<6>{1}, Signed<12>{1}}, R{true, unknownPair, Signed<6>{1}, Signed<12>{1}}},
      {R{undefinedValue, {Signed<4>{1}, Signed<4>{1}}, Signed<6>{1}, Signed<12>{1}},
       R{undefinedValue, unknownPair, undefinedValue, undefinedValue}},
  };
}

std::vector<Case<EitherFourth>> eitherCases() {
  using R = Quadrel<EitherFourth>;
  const P4 p{Signed<4>{-3}, Signed<4>{5}};
  const Signed<6> t{-32};
  return {
      same(R{true, p, t, Left{Signed<32>{0}}}),
      same(R{false, p, t, Left{Signed<32>{-1}}}),
      same(R{true, p, t, Left{Signed<32>{Signed<32>::min}}}),
      same(R{false, p, t, Left{Signed<32>{Signed<32>::max}}}),
      same(R{true, p, t, Right{Signed<6>{-32}}}),  // the padding below it is unknown bits
      same(R{false, p, t, Right{Signed<6>{31}}}),
      same(R{true, p, t, Left{Signed<32>{undefinedValue}}}),
      same(R{false, p, t, Right{Signed<6>{undefinedValue}}}),
      same(R{true, p, t, EitherFourth{undefinedValue}}),
      same(R{false, p, Signed<6>{undefinedValue}, Right{Signed<6>{7}}}),
      {R{undefinedValue, p, t, Left{Signed<32>{5}}},
       R{undefinedValue, unknownPair, undefinedValue, EitherFourth{undefinedValue}}},
  };
}

std::vector<Case<TripleFourth>> tripleCases() {
  using R = Quadrel<TripleFourth>;
  const P4 p{Signed<4>{7}, Signed<4>{-8}};
  const Signed<6> t{5};
  const Bool u = undefinedValue;
  const TripleFourth unknownTriple{u, u, u};  // what 3 unknown bits decode to
  return {
      same(R{true, p, t, TripleFourth{true, false, false}}),
      same(R{false, p, t, TripleFourth{false, false, true}}),
      same(R{true, p, t, TripleFourth{true, true, true}}),
      same(R{false, p, t, TripleFourth{false, false, false}}),
      same(R{true, p, t, TripleFourth{true, u, true}}),
      same(R{false, p, t, TripleFourth{u, false, u}}),
      {R{true, p, t, TripleFourth{undefinedValue}}, R{true, p, t, unknownTriple}},
      {R{undefinedValue, p, t, TripleFourth{true, true, false}},
       R{undefinedValue, unknownPair, undefinedValue, unknownTriple}},
  };
}

// Returns the word to drive for `r`: its packed bits, and for an undefined word (an undefined
// first field) 49 unknown bits, since an undefined vector has no bits to convert.
template <class T>
BitVector<49> wordOf(const Quadrel<T>& r) {
  return sized::pack(Tolvane::toPacked(r).bits());
}

template <class T>
struct Producer : sc_core::sc_module {
  sc_core::sc_in<bool> clk;
  sc_core::sc_out<Lv49> word;
  sc_core::sc_out<int> index;
  sc_core::sc_out<bool> valid;

  SC_HAS_PROCESS(Producer);
  Producer(sc_core::sc_module_name name, const std::vector<Case<T>>& cases) : sc_module(name), cases_(cases) {
    SC_THREAD(run);
    sensitive << clk.pos();
  }

  void run() {
    for (std::size_t i = 0; i < cases_.size(); ++i) {
      wait();
      word.write(toSystemC(wordOf(cases_[i].sent)));
      index.write(static_cast<int>(i));
      valid.write(true);
    }
    wait();
    valid.write(false);
  }

 private:
  const std::vector<Case<T>>& cases_;
};

template <class T>
struct Consumer : sc_core::sc_module {
  sc_core::sc_in<bool> clk;
  sc_core::sc_in<Lv49> word;
  sc_core::sc_in<int> index;
  sc_core::sc_in<bool> valid;

  std::size_t received = 0;
  std::size_t withUnknownBits = 0;
  std::size_t mismatches = 0;

  SC_HAS_PROCESS(Consumer);
  Consumer(sc_core::sc_module_name name, const std::vector<Case<T>>& cases) : sc_module(name), cases_(cases) {
    SC_METHOD(sample);
    sensitive << clk.pos();
    dont_initialize();
  }

  void sample() {
    if (!valid.read()) return;
    const int i = index.read();
    if (i < 0 || static_cast<std::size_t>(i) != received || received >= cases_.size()) {
      fail(i, "index", i, received);
      ++received;
      return;
    }
    const Case<T>& c = cases_[received++];
    const BitVector<49> bits = fromSystemC(word.read());
    const BitVector<49> sent = wordOf(c.sent);
    if (bits != sent) fail(i, "word", bits, sent);
    if (bits.hasUnknownBits()) ++withUnknownBits;
    const auto [first, second, third, fourth] = Tolvane::fromPacked(QuadrelPacked<T>(bits));
    if (first != c.back.first) fail(i, "first", first, c.back.first);
    if (second != c.back.second) fail(i, "second", second, c.back.second);
    if (third != c.back.third) fail(i, "third", third, c.back.third);
    if (fourth != c.back.fourth) fail(i, "fourth", fourth, c.back.fourth);
  }

 private:
  template <class A, class B>
  void fail(int i, const char* what, const A& got, const B& expected) {
    ++mismatches;
    std::cerr << name() << ": record " << i << ": " << what << " is " << got << ", expected " << expected << '\n';
  }

  const std::vector<Case<T>>& cases_;
};

// A producer and a consumer joined by a word, an index and a valid signal.
template <class T>
struct Link {
  std::vector<Case<T>> cases;
  sc_core::sc_signal<Lv49> word;
  sc_core::sc_signal<int> index;
  sc_core::sc_signal<bool> valid;
  Producer<T> producer;
  Consumer<T> consumer;

  Link(const std::string& name, sc_core::sc_clock& clk, std::vector<Case<T>> cases_)
      : cases(std::move(cases_)),
        word((name + "_word").c_str()),
        index((name + "_index").c_str()),
        valid((name + "_valid").c_str()),
        producer((name + "_producer").c_str(), cases),
        consumer((name + "_consumer").c_str(), cases) {
    producer.clk(clk);
    producer.word(word);
    producer.index(index);
    producer.valid(valid);
    consumer.clk(clk);
    consumer.word(word);
    consumer.index(index);
    consumer.valid(valid);
  }

  // Prints a line for the link and returns true when everything arrived intact.
  bool report(const char* type) const {
    const bool ok = consumer.mismatches == 0 && consumer.received == cases.size();
    std::cout << "  " << type << ": " << consumer.received << " of " << cases.size() << " records received, "
              << consumer.withUnknownBits << " with unknown bits, " << consumer.mismatches << " mismatches"
              << (ok ? "" : "  FAILED") << '\n';
    return ok;
  }
};

}  // namespace

int sc_main(int, char*[]) {
  sc_core::sc_clock clk("clk", 10, sc_core::SC_NS);
  Link<SignedFourth> signedLink("signed", clk, signedCases());
  Link<EitherFourth> eitherLink("either", clk, eitherCases());
  Link<TripleFourth> tripleLink("triple", clk, tripleCases());

  // Every record takes one cycle; a few more let the last ones through.
  const std::size_t longest = std::max({signedLink.cases.size(), eitherLink.cases.size(), tripleLink.cases.size()});
  sc_core::sc_start(10.0 * static_cast<double>(longest + 3), sc_core::SC_NS);

  std::cout << "Records across sc_signal<sc_lv<49>>:\n";
  bool ok = signedLink.report("Signed<12>");
  ok = eitherLink.report("Either<Signed<32>, Signed<6>>") && ok;
  ok = tripleLink.report("Triple<Bool, Bool, Bool>") && ok;
  std::cout << (ok ? "all records intact" : "MISMATCH") << '\n';
  return ok ? 0 : 1;
}
