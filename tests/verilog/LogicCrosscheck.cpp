// SPDX-License-Identifier: MIT
// The C++ half of the cross-check of the four-state operators with logic_tb.sv: `write` writes
// the operand pairs in the form logic_tb.sv reads, `check` compares the simulator's results with
// the library's (Driver.hpp has the command line).
//
// The pairs: every pair of 0/1/x vectors at widths 1, 2 and 3, and at 31, 49, 64, 65 and 130 the
// edge values and random pairs with unknown bits at several densities. Each pair goes through
// every operator, each shift at the amounts 0, 1, n-1, n and n+1 and at an 8-bit vector amount.
// Results are compared bit for bit; the summary gives the cases and mismatches of each operator.

#include <sized/sized.hpp>

#include "../sized/BitModel.hpp"
#include "Driver.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace sized;
using crosscheck::Stream;

using Amount = BitVector<8>;

template <std::size_t n>
struct Case {
  BitVector<n> a, b;
  Amount c;
};

template <std::size_t n>
using Cases = std::vector<Case<n>>;

// --- Text in the testbench's form -------------------------------------------------------------------

// The bits most significant first, x for an unknown bit. An undefined vector has no bits: it is
// written as a token no simulator line holds, since no operator here may give one.
template <std::size_t n>
std::string text(const BitVector<n>& v) {
  if (isUndefined(v)) return "(undefined)";
  std::string s;
  for (std::size_t i = n; i-- > 0;) {
    const Bit b = v.bit(i);
    s += isUndefined(b) ? 'x' : b == high ? '1' : '0';
  }
  return s;
}

std::string text(const Bit& b) { return isUndefined(b) ? "x" : b == high ? "1" : "0"; }
std::string text(const Bool& b) { return isUndefined(b) ? "x" : b.value() ? "1" : "0"; }

// A number from an operand with unknown bits is undefined, where the simulator gives all x.
template <std::size_t n>
std::string text(const Signed<n>& s) {
  return isUndefined(s) ? std::string(n, 'x') : text(toBitVector(s));
}

// --- The cases --------------------------------------------------------------------------------------

constexpr std::size_t randomPairs = 800;

template <std::size_t n>
using Words = typename BitVector<n>::Words;

template <std::size_t n>
BitVector<n> fromWords(Words<n> value, Words<n> unknown) {
  if constexpr (n % 64 != 0) {
    const std::uint64_t keep = (std::uint64_t{1} << (n % 64)) - 1;
    value.back() &= keep;
    unknown.back() &= keep;
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

// Random bits, each unknown with probability 2^-density (none for density 0).
template <std::size_t n>
BitVector<n> randomVector(Stream& s, int density) {
  Words<n> value{}, unknown{};
  for (auto& w : value) w = s.next();
  for (auto& w : unknown) {
    w = density == 0 ? 0 : ~std::uint64_t{0};
    for (int k = 0; k < density; ++k) w &= s.next();
  }
  return fromWords<n>(value, unknown);
}

int randomDensity(Stream& s) {
  constexpr std::array<int, 6> densities{0, 0, 0, 1, 3, 6};
  return densities.at(s.next() % densities.size());
}

// `v` with a few more bits unknown.
template <std::size_t n>
BitVector<n> sprinkled(const BitVector<n>& v, Stream& s) {
  Words<n> unknown = v.unknownWords();
  for (auto& w : unknown) w |= s.next() & s.next() & s.next() & s.next();
  return fromWords<n>(v.valueWords(), unknown);
}

// Random bits below a random length: small divisors and operands of unequal size. Either one
// word long or at most 40 bits short of n: Icarus Verilog 11 takes minutes for one division by a
// divisor wider than a word that leaves a quotient of more than about 60 bits (the unit tests
// check those divisions against the remainder identity instead).
template <std::size_t n>
BitVector<n> randomLength(Stream& s) {
  const std::size_t length =
      s.coin() ? 1 + s.next() % std::min<std::size_t>(n, 64) : n - s.next() % std::min<std::size_t>(n, 41);
  return shiftRight(randomVector<n>(s, 0), n - length);
}

template <std::size_t n>
std::vector<BitVector<n>> edgeVectors() {
  const BitVector<n> one = zeroExtend<n>(BitVector<1>::fromBits(1));
  const BitVector<n> sign = shiftLeft(one, n - 1);
  const BitVector<n> unknownSign = fromWords<n>({}, sign.valueWords());
  return {BitVector<n>(), one, ~BitVector<n>(), sign, ~sign, undefined<n>(), unknownSign};
}

Amount amountOf(std::size_t k) { return Amount::fromBits(k); }

// The vector amounts of the small widths: the edges, beyond the width, and with unknown bits.
template <std::size_t n>
std::vector<Amount> edgeAmounts() {
  return {amountOf(0),
          amountOf(1),
          amountOf(n - 1),
          amountOf(n),
          amountOf(n + 1),
          amountOf(255),
          amountOf(2 * n + 1),
          Amount::fromBits(0, Unknown{1}),
          Amount::fromBits(0x01, Unknown{0x80})};
}

template <std::size_t n>
Amount randomAmount(Stream& s) {
  const std::array<std::size_t, 7> picks{0, 1, n - 1, n, n + 1, s.next() % (n + 2), s.next() % 256};
  const Amount c = amountOf(picks.at(s.next() % picks.size()));
  if (!s.oneIn(8)) return c;
  return Amount::fromBits(c.toUnsigned(), Unknown{std::uint64_t{1} << (s.next() % 8)});
}

template <std::size_t n>
Cases<n> makeCases(Stream& s) {
  Cases<n> out;
  if constexpr (n <= 3) {
    const auto all = sized::testing::everyVector<n>();
    const auto amounts = edgeAmounts<n>();
    for (const auto& a : all)
      for (const auto& b : all) out.push_back({a, b, amounts[out.size() % amounts.size()]});
  } else {
    for (const auto& a : edgeVectors<n>())
      for (const auto& b : edgeVectors<n>()) out.push_back({a, b, randomAmount<n>(s)});
    for (std::size_t i = 0; i < randomPairs; ++i) {
      const BitVector<n> a = randomVector<n>(s, randomDensity(s));
      BitVector<n> b;
      switch (i % 8) {
        case 0:
          b = a;
          break;
        case 1:
          b = sprinkled(a, s);
          break;
        case 2:
          b = BitVector<n>();
          break;
        case 3:
          b = randomLength<n>(s);
          break;
        default:
          b = randomVector<n>(s, randomDensity(s));
          break;
      }
      out.push_back({a, b, randomAmount<n>(s)});
    }
  }
  return out;
}

template <std::size_t... widths>
struct CasesOf {
  explicit CasesOf(std::uint64_t seed) : stream(seed), cases{makeCases<widths>(stream)...} {}
  Stream stream;
  std::tuple<Cases<widths>...> cases;

  template <class F>
  void each(F f) const {
    std::apply([&](const auto&... c) { (f(c), ...); }, cases);
  }
  std::size_t size() const {
    std::size_t total = 0;
    each([&](const auto& c) { total += c.size(); });
    return total;
  }
};

using AllCases = CasesOf<1, 2, 3, 31, 49, 64, 65, 130>;
constexpr std::uint64_t seed = 0x10'61C5'0000'0001;

// --- Writing ----------------------------------------------------------------------------------------

std::size_t write(std::ostream& os) {
  const AllCases all(seed);
  os << all.size() << '\n';
  all.each([&](const auto& cases) {
    for (const auto& k : cases) os << k.a.width << ' ' << text(k.a) << ' ' << text(k.b) << ' ' << text(k.c) << '\n';
  });
  return all.size();
}

// --- The library's results --------------------------------------------------------------------------

// One expected result: the operator, the column of the simulator's line that holds it, its bits.
struct Expected {
  std::string op;
  std::size_t column;
  std::string bits;
};

class Row {
 public:
  // The next column.
  template <class T>
  void add(std::string op, const T& result) {
    items_.push_back({std::move(op), column_++, text(result)});
  }
  // The column just added, reached by another form of the operator.
  template <class T>
  void same(std::string op, const T& result) {
    items_.push_back({std::move(op), column_ - 1, text(result)});
  }
  void skip() { ++column_; }

  const std::vector<Expected>& items() const { return items_; }
  std::size_t columns() const { return column_; }

 private:
  std::vector<Expected> items_;
  std::size_t column_ = 0;
};

// The shifts by k, in each of their forms: constant, number and, where it fits, vector.
template <std::size_t k, std::size_t n>
void shiftsBy(Row& r, const BitVector<n>& a) {
  r.add("shiftLeft<k>", shiftLeft<k>(a));
  r.same("a << k", a << k);
  r.add("shiftRight<k>", shiftRight<k>(a));
  r.same("a >> k", a >> k);
  r.add("arithmeticShiftRight<k>", arithmeticShiftRight<k>(a));
  r.same("arithmeticShiftRight(a, k)", arithmeticShiftRight(a, k));
  r.add("rotateLeft<k>", rotateLeft<k>(a));
  r.same("rotateLeft(a, k)", rotateLeft(a, k));
  r.add("rotateRight<k>", rotateRight<k>(a));
  r.same("rotateRight(a, k)", rotateRight(a, k));
}

template <std::size_t n>
void signedResults(Row& r, const BitVector<n>& a, const BitVector<n>& b) {
  const Signed<n> sa = toSigned(a), sb = toSigned(b);
  r.add("Signed a + b", sa + sb);
  r.add("Signed a - b", sa - sb);
  r.add("Signed -a", -sa);
  r.add("Signed a * b", sa * sb);
  // An undefined number has no bits whose known part could differ: where the simulator may still
  // answer == from the known bits, there is nothing to compare.
  if (isUndefined(sa) || isUndefined(sb)) {
    r.skip();
    r.skip();
  } else {
    r.add("Signed eq", eq(sa, sb));
    r.add("Signed ne", ne(sa, sb));
  }
  r.add("Signed lt", lt(sa, sb));
  r.add("Signed le", le(sa, sb));
  r.add("Signed gt", gt(sa, sb));
  r.add("Signed ge", ge(sa, sb));
}

template <std::size_t n>
Row results(const Case<n>& k) {
  const auto& [a, b, c] = k;
  Row r;
  r.add("~a", ~a);
  r.add("a & b", a & b);
  r.add("a | b", a | b);
  r.add("a ^ b", a ^ b);
  r.add("xnor", xnor(a, b));
  r.add("reduceAnd", reduceAnd(a));
  r.add("reduceNand", reduceNand(a));
  r.add("reduceOr", reduceOr(a));
  r.add("reduceNor", reduceNor(a));
  r.add("reduceXor", reduceXor(a));
  r.add("reduceXnor", reduceXnor(a));
  r.add("eq", eq(a, b));
  r.add("ne", ne(a, b));
  r.add("lt", lt(a, b));
  r.add("le", le(a, b));
  r.add("gt", gt(a, b));
  r.add("ge", ge(a, b));
  r.add("a + b", a + b);
  r.add("a - b", a - b);
  r.add("-a", -a);
  r.add("a * b", a * b);
  r.add("a / b", a / b);
  r.add("a % b", a % b);
  r.add("mux(0, a, b)", mux(low, a, b));
  r.add("mux(1, a, b)", mux(high, a, b));
  r.add("mux(x, a, b)", mux(Bit(undefinedValue), a, b));
  r.add("zeroExtend", zeroExtend<n + 1>(a));
  r.add("zeroExtend", zeroExtend<n + 67>(a));
  r.add("signExtend", signExtend<n + 1>(a));
  r.add("signExtend", signExtend<n + 67>(a));
  shiftsBy<0>(r, a);
  shiftsBy<1>(r, a);
  shiftsBy<n - 1>(r, a);
  shiftsBy<n>(r, a);
  shiftsBy<n + 1>(r, a);

  const bool known = !c.hasUnknownBits();
  const std::size_t s = known ? c.toUnsigned() : 0;
  r.add("a << c", a << c);
  if (known) r.same("a << k", a << s);
  r.add("a >> c", a >> c);
  if (known) r.same("a >> k", a >> s);
  r.add("arithmeticShiftRight(a, c)", arithmeticShiftRight(a, c));
  if (known) r.same("arithmeticShiftRight(a, k)", arithmeticShiftRight(a, s));
  r.add("rotateLeft(a, c)", rotateLeft(a, c));
  if (known) r.same("rotateLeft(a, k)", rotateLeft(a, s));
  r.add("rotateRight(a, c)", rotateRight(a, c));
  if (known) r.same("rotateRight(a, k)", rotateRight(a, s));

  if constexpr (n <= 64) signedResults(r, a, b);
  return r;
}

// --- Checking ---------------------------------------------------------------------------------------

std::vector<std::string> tokens(const std::string& line) {
  std::istringstream is(line);
  std::vector<std::string> out;
  for (std::string t; is >> t;) out.push_back(t);
  return out;
}

class Checker {
 public:
  explicit Checker(std::istream& results) : results_(results) {}

  template <std::size_t n>
  void check(const Cases<n>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) checkCase(i, cases[i]);
  }

  // Returns the exit status, after the summary.
  int finish() {
    std::string extra;
    if (std::getline(results_, extra)) fail() << "the results have more lines than there are cases\n";
    std::cout << std::left << std::setw(30) << "operator" << std::right << std::setw(8) << "cases" << std::setw(12)
              << "mismatches" << '\n';
    for (const Tally& t : tallies_)
      std::cout << std::left << std::setw(30) << t.op << std::right << std::setw(8) << t.cases << std::setw(12)
                << t.mismatches << '\n';
    std::cout << cases_ << " operand pairs, " << compared_ << " results compared with the simulator's: " << mismatches_
              << " mismatches\n";
    return mismatches_ == 0 ? 0 : 1;
  }

 private:
  struct Tally {
    std::string op;
    std::size_t cases = 0;
    std::size_t mismatches = 0;
  };

  std::ostream& fail() {
    ++mismatches_;
    // Past the first hundred, only the count.
    return mismatches_ <= 100 ? std::cout << "MISMATCH " : quiet_;
  }

  Tally& tally(const std::string& op) {
    for (Tally& t : tallies_)
      if (t.op == op) return t;
    return tallies_.emplace_back(Tally{op});
  }

  template <std::size_t n>
  void checkCase(std::size_t i, const Case<n>& k) {
    ++cases_;
    std::string line;
    const std::string operands = "width " + std::to_string(n) + " case #" + std::to_string(i) + " a=" + text(k.a) +
                                 " b=" + text(k.b) + " c=" + text(k.c);
    if (!std::getline(results_, line)) {
      fail() << "the results end before " << operands << '\n';
      return;
    }
    const Row expected = results(k);
    const std::vector<std::string> got = tokens(line);
    if (got.size() != expected.columns()) {
      fail() << operands << ": " << got.size() << " results where " << expected.columns() << " were expected\n";
      return;
    }
    for (const Expected& e : expected.items()) {
      Tally& t = tally(e.op);
      ++t.cases;
      ++compared_;
      if (got[e.column] == e.bits) continue;
      ++t.mismatches;
      fail() << e.op << ", " << operands << ": simulator " << got[e.column] << ", library " << e.bits << '\n';
    }
  }

  std::istream& results_;
  std::ostringstream quiet_;
  std::vector<Tally> tallies_;
  std::size_t cases_ = 0;
  std::size_t compared_ = 0;
  std::size_t mismatches_ = 0;
};

int check(std::istream& is) {
  const AllCases all(seed);
  Checker checker(is);
  all.each([&](const auto& cases) { checker.check(cases); });
  return checker.finish();
}

}  // namespace

int main(int argc, char** argv) { return crosscheck::drive(argc, argv, "verilog_logic_crosscheck", write, check); }
