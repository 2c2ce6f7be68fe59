// SPDX-License-Identifier: MIT
// The C++ half of the cross-check with the hardware-language model in quadrel.sv: `write` writes
// the cases in the form quadrel_tb.sv reads, `check` compares the simulator's lines with toPacked
// and fromPacked (Driver.hpp has the command line). A record's packed word must match toPacked bit for bit (x for an
// unknown bit, every bit x for an undefined word); each field the simulator unpacks must match the field fromPacked
// gives, an all-x field standing for an undefined value.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include "Bits.hpp"
#include "Driver.hpp"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sized;
using namespace Tolvane;
using crosscheck::bitsText;

using Word = BitVector<layout::wordWidth>;
using S4 = Signed<4>;
using S6 = Signed<6>;
using S32 = Signed<32>;
using Second = Pair<S4, S4>;

// --- Text in the testbench's form -------------------------------------------------------------------

std::string text(const Bool& b) { return isUndefined(b) ? "x" : b.value() ? "1" : "0"; }

template <std::size_t n>
std::string text(const Signed<n>& s) {
  // An undefined number has no bits to read, so this test comes before bits(). Such a number
  // becomes n x characters, which keeps the column at full width.
  if (isUndefined(s)) return std::string(n, 'x');
  return bitsText(BitVector<n>::fromBits(s.bits()));
}

// A pair and a triple always come out of fromPacked defined; an undefined one is written as all x
// when it goes into the simulator, and as a token no simulator line holds when it is expected.
enum class Role { input, expected };
inline constexpr const char* undefinedAggregate = "(undefined-aggregate)";

// One field (or element) of a record as the testbench writes it.
struct Field {
  // Points at string literals, so a Field can be copied and returned freely. Only mismatch
  // messages use the name; cases and results are matched by position.
  const char* name;
  std::string bits;
};

// The order of the pushes is the column order of a case line and of a result line, since checkWord
// compares by index. Both branches for the pair push two columns, so the columns after it do not
// shift when the pair is undefined.
template <class T>
std::vector<Field> commonFields(const Quadrel<T>& r, Role role) {
  std::vector<Field> f{{"first", text(r.first)}};
  if (isUndefined(r.second)) {
    const std::string x = role == Role::input ? std::string(4, 'x') : undefinedAggregate;
    f.push_back({"second.0", x});
    f.push_back({"second.1", x});
  } else {
    f.push_back({"second.0", text(get<0>(r.second))});
    f.push_back({"second.1", text(get<1>(r.second))});
  }
  f.push_back({"third", text(r.third)});
  return f;
}

// Three columns come out whichever side is held, so the token count stays fixed: the side not held
// is written as all x, 32 characters for the left and 6 for the right. The role is ignored because
// an undefined value has the same x form in both directions.
void appendFourth(std::vector<Field>& f, const EitherFourth& e, Role) {
  if (isUndefined(e)) {
    f.push_back({"fourth.tag", "x"});
    f.push_back({"fourth.left", std::string(32, 'x')});
    f.push_back({"fourth.right", std::string(6, 'x')});
  } else if (e.isLeft()) {
    f.push_back({"fourth.tag", "0"});
    f.push_back({"fourth.left", text(e.left())});
    f.push_back({"fourth.right", std::string(6, 'x')});
  } else {
    f.push_back({"fourth.tag", "1"});
    f.push_back({"fourth.left", std::string(32, 'x')});
    f.push_back({"fourth.right", text(e.right())});
  }
}

void appendFourth(std::vector<Field>& f, const TripleFourth& t, Role role) {
  const char* names[] = {"fourth.1", "fourth.2", "fourth.3"};
  // The elements may be read only from a defined triple, hence the early return, which still
  // pushes all three columns.
  if (isUndefined(t)) {
    for (const char* name : names) f.push_back({name, role == Role::input ? "x" : undefinedAggregate});
    return;
  }
  f.push_back({names[0], text(get<0>(t))});
  f.push_back({names[1], text(get<1>(t))});
  f.push_back({names[2], text(get<2>(t))});
}

void appendFourth(std::vector<Field>& f, const SignedFourth& s, Role) { f.push_back({"fourth", text(s)}); }

// Joins the shared columns to those of the fourth field, picked by overload on its type. An Either
// or Triple record has seven columns, a Signed<12> record five.
template <class T>
std::vector<Field> fields(const Quadrel<T>& r, Role role) {
  std::vector<Field> f = commonFields(r, role);
  appendFourth(f, r.fourth, role);
  return f;
}

// The record in the library's own text, for messages.
template <class T>
std::string describe(const Quadrel<T>& r) {
  std::ostringstream os;
  os << "{first " << r.first << ", second " << r.second << ", third " << r.third << ", fourth " << r.fourth << '}';
  return os.str();
}

// The number that follows the 0 or 1 at the start of a case line. The primary template serves
// EitherFourth, so a new fourth type without its own specialization would silently be written as
// kind 0; nameOf falls back in the same way.
template <class T>
constexpr int kindOf = 0;
template <>
constexpr int kindOf<TripleFourth> = 1;
template <>
constexpr int kindOf<SignedFourth> = 2;

template <class T>
constexpr const char* nameOf = "Either";
template <>
constexpr const char* nameOf<TripleFourth> = "Triple";
template <>
constexpr const char* nameOf<SignedFourth> = "Signed<12>";

// --- The cases --------------------------------------------------------------------------------------

using crosscheck::Stream;

constexpr std::uint64_t wordMask = (std::uint64_t{1} << layout::wordWidth) - 1;

// Bits hi down to lo, both included: bitsMask(47, 44) is (2 << 3) - 1 = 15, moved up by 44.
// Starting from 2 rather than shifting 1 by hi - lo + 1 keeps the shift below 64 even for a full
// 64-bit range.
constexpr std::uint64_t bitsMask(unsigned hi, unsigned lo) { return ((std::uint64_t{2} << (hi - lo)) - 1) << lo; }

// Takes raw 64-bit draws: both arguments are cut to the word's 49 bits. Value bits under an
// unknown bit are cleared, so a position is never given as both one and unknown.
Word wordOf(std::uint64_t value, std::uint64_t unknown = 0) {
  return Word::fromBits(value & ~unknown & wordMask, Unknown{unknown & wordMask});
}

template <std::size_t n>
Signed<n> randomSigned(Stream& s) {
  return Signed<n>::wrap(s.next());
}

// Left without a definition, so a fourth type needs its own specialization before makeRecords can
// be linked for it.
template <class T>
T randomFourth(Stream& s);
template <>
EitherFourth randomFourth<EitherFourth>(Stream& s) {
  if (s.coin()) return Left{randomSigned<32>(s)};
  return Right{randomSigned<6>(s)};
}
template <>
TripleFourth randomFourth<TripleFourth>(Stream& s) {
  // Separate declarators fix the order of the draws. Calls placed directly in the constructor's
  // argument list could be evaluated in any order, and the cases would then depend on the
  // compiler.
  const Bool e1 = s.coin(), e2 = s.coin(), e3 = s.coin();
  return TripleFourth(e1, e2, e3);
}
template <>
SignedFourth randomFourth<SignedFourth>(Stream& s) {
  return randomSigned<12>(s);
}

// The fourth value with some of its parts undefined, when the stream says so.
EitherFourth spoilFourth(const EitherFourth& e, Stream& s) {
  // The side is kept and only its payload becomes undefined, so the tag stays known. A wholly
  // undefined fourth value comes from makeRecords instead.
  if (s.oneIn(4)) return e.isLeft() ? EitherFourth(Left{S32(undefinedValue)}) : EitherFourth(Right{S6(undefinedValue)});
  return e;
}
TripleFourth spoilFourth(const TripleFourth& t, Stream& s) {
  const auto spoil = [&s](const Bool& b) { return s.oneIn(4) ? Bool(undefinedValue) : b; };
  const Bool e1 = spoil(get<0>(t)), e2 = spoil(get<1>(t)), e3 = spoil(get<2>(t));
  return TripleFourth(e1, e2, e3);
}
// A number has no inner parts to spoil, and no draw is taken from the stream.
SignedFourth spoilFourth(const SignedFourth& x, Stream&) { return x; }

// The values at the ends of each range, and a few in between.
template <class T>
std::vector<T> edgeFourths();
template <>
std::vector<EitherFourth> edgeFourths<EitherFourth>() {
  std::vector<EitherFourth> v;
  for (std::int64_t x : {S32::min, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, S32::max,
                         std::int64_t{0x55555555}, -std::int64_t{0x2AAAAAAB}})
    v.push_back(Left{S32(x)});
  // 21 and -22 are the alternating six-bit patterns 010101 and 101010.
  for (std::int64_t x : {-32, -1, 0, 1, 31, 21, -22}) v.push_back(Right{S6(x)});
  return v;
}
template <>
std::vector<TripleFourth> edgeFourths<TripleFourth>() {
  std::vector<TripleFourth> v;
  // Counts through all eight triples with the first element as the highest bit: bits = 6 gives
  // true, true, false.
  for (unsigned bits = 0; bits < 8; ++bits)
    v.push_back(TripleFourth(Bool((bits & 4) != 0), Bool((bits & 2) != 0), Bool((bits & 1) != 0)));
  return v;
}
template <>
std::vector<SignedFourth> edgeFourths<SignedFourth>() {
  std::vector<SignedFourth> v;
  // 0x555 and -0x556 are the alternating twelve-bit patterns 010101010101 and 101010101010.
  for (int x : {-2048, -2047, -1, 0, 1, 2046, 2047, 0x555, -0x556}) v.push_back(SignedFourth(x));
  return v;
}

// The fourth value with each of its inner parts undefined in turn.
template <class T>
std::vector<T> innerUndefined();
template <>
std::vector<EitherFourth> innerUndefined<EitherFourth>() {
  return {Left{S32(undefinedValue)}, Right{S6(undefinedValue)}};
}
template <>
std::vector<TripleFourth> innerUndefined<TripleFourth>() {
  const Bool u = undefinedValue;
  return {TripleFourth(u, true, false), TripleFourth(true, u, true), TripleFourth(false, true, u),
          TripleFourth(u, u, u)};
}
template <>
std::vector<SignedFourth> innerUndefined<SignedFourth>() {
  // Empty, so the loop in makeRecords adds nothing for this type.
  return {};
}

// The two directions of the check: records are packed by the simulator and words are unpacked by
// it. An index here is the number shown after # in a mismatch.
template <class T>
struct Cases {
  std::vector<Quadrel<T>> records;
  std::vector<Word> words;
};

template <class T>
std::vector<Quadrel<T>> makeRecords(Stream& s) {
  using R = Quadrel<T>;
  std::vector<R> out;

  // Edge values of the first three fields, the fourth cycling through its own edges.
  const std::vector<T> fourths = edgeFourths<T>();
  const std::pair<int, int> pairs[] = {{-8, 7}, {7, -8}, {-1, 0}, {0, -1}, {0, 0}, {-1, -1}};
  // Runs across all three loops, which make 2 * 6 * 4 = 48 records. The longest edge list has 14
  // values, so each edge value is used at least three times.
  std::size_t k = 0;
  for (bool first : {false, true})
    for (const auto& [a, b] : pairs)
      for (int third : {-32, 31, -1, 0})
        out.push_back(R{first, {S4(a), S4(b)}, S6(third), fourths[k++ % fourths.size()]});
  for (const T& f : fourths) out.push_back(R{false, {S4(0), S4(0)}, S6(0), f});

  // One part undefined at a time, around a random record.
  for (int i = 0; i < 3; ++i) {
    // Braces evaluate their initializers from left to right, so the draws have a fixed order here
    // too.
    const R bg{s.coin(), {randomSigned<4>(s), randomSigned<4>(s)}, randomSigned<6>(s), randomFourth<T>(s)};
    out.push_back(R{undefinedValue, bg.second, bg.third, bg.fourth});
    out.push_back(R{bg.first, undefinedValue, bg.third, bg.fourth});
    out.push_back(R{bg.first, {S4(undefinedValue), get<1>(bg.second)}, bg.third, bg.fourth});
    out.push_back(R{bg.first, {get<0>(bg.second), S4(undefinedValue)}, bg.third, bg.fourth});
    out.push_back(R{bg.first, bg.second, undefinedValue, bg.fourth});
    out.push_back(R{bg.first, bg.second, bg.third, undefinedValue});
    for (const T& f : innerUndefined<T>()) out.push_back(R{bg.first, bg.second, bg.third, f});
    out.push_back(R{bg.first, undefinedValue, undefinedValue, undefinedValue});
  }

  // Random records, each part undefined now and then.
  for (int i = 0; i < 160; ++i) {
    // The value is drawn before the call and the one-in-eight draw follows, so a value that ends
    // up undefined has still used up its own draw.
    const auto maybe = [&s](auto v) { return s.oneIn(8) ? decltype(v)(undefinedValue) : v; };
    const Bool first = s.oneIn(12) ? Bool(undefinedValue) : Bool(s.coin());
    const bool wholePair = s.oneIn(12);
    const S4 a = maybe(randomSigned<4>(s)), b = maybe(randomSigned<4>(s));
    // a and b have been drawn even when the whole pair is dropped, so this choice does not move
    // the draws that follow.
    const Second second = wholePair ? Second(undefinedValue) : Second(a, b);
    const S6 third = maybe(randomSigned<6>(s));
    const T fourth = s.oneIn(8) ? T(undefinedValue) : spoilFourth(randomFourth<T>(s), s);
    out.push_back(R{first, second, third, fourth});
  }
  return out;
}

std::vector<Word> makeWords(Stream& s) {
  // The last two are built differently, one as a vector of 49 unknown bits and one as an undefined
  // vector, yet bitsText writes both as 49 x characters.
  std::vector<Word> out{wordOf(0), wordOf(wordMask), wordOf(0, wordMask), Word(undefinedValue)};

  // One unknown bit at every position, over a word with the Either tag clear and one with it set.
  for (std::uint64_t tag : {std::uint64_t{0}, std::uint64_t{1} << 32}) {
    // The random draw has bit 32 cleared before the chosen tag is put in. At i = 32 the tag itself
    // is the unknown bit and wordOf drops its value.
    for (unsigned i = 0; i < layout::wordWidth; ++i)
      out.push_back(wordOf((s.next() & ~(std::uint64_t{1} << 32)) | tag, std::uint64_t{1} << i));
  }

  // Every bit of one field, element or encoding part unknown, the rest random.
  const std::pair<unsigned, unsigned> ranges[] = {{47, 44}, {43, 40}, {39, 34}, {33, 0}, {33, 33}, {31, 0},
                                                  {31, 26}, {25, 0},  {33, 12}, {11, 0}, {33, 3},  {2, 0}};
  for (const auto& [hi, lo] : ranges)
    for (int i = 0; i < 2; ++i) out.push_back(wordOf(s.next(), bitsMask(hi, lo)));

  // Random words: defined, with a few unknown bits, and with many.
  for (int i = 0; i < 60; ++i) out.push_back(wordOf(s.next()));
  for (int i = 0; i < 60; ++i) {
    const std::uint64_t value = s.next(), a = s.next(), b = s.next(), c = s.next();
    // A bit is unknown only where all three draws have a one, a chance of 1/8 or about six bits in
    // a word. The next loop joins two draws for 1/4, about twelve bits.
    out.push_back(wordOf(value, a & b & c));
  }
  for (int i = 0; i < 30; ++i) {
    const std::uint64_t value = s.next(), a = s.next(), b = s.next();
    out.push_back(wordOf(value, a & b));
  }
  return out;
}

// Records and words share one stream, so a draw added to or removed from makeRecords changes the
// words as well. Results obtained from earlier vectors then no longer fit.
template <class T>
Cases<T> makeCases(std::uint64_t seed) {
  Stream s(seed);
  Cases<T> c;
  c.records = makeRecords<T>(s);
  c.words = makeWords(s);
  return c;
}

// Built anew from the same seeds by write and by check, which is how the two runs agree on the
// cases without passing them along.
struct AllCases {
  Cases<EitherFourth> either = makeCases<EitherFourth>(0x51D1'7E57'0000'0001);
  Cases<TripleFourth> triple = makeCases<TripleFourth>(0x51D1'7E57'0000'0002);
  Cases<SignedFourth> number = makeCases<SignedFourth>(0x51D1'7E57'0000'0003);

  // The number of case lines after the header. Each kind has 276 words; the records number 249,
  // 249 and 238, which makes 1564 in all.
  std::size_t size() const {
    return either.records.size() + either.words.size() + triple.records.size() + triple.words.size() +
           number.records.size() + number.words.size();
  }
};

// --- Writing ----------------------------------------------------------------------------------------

template <class T>
void writeCases(std::ostream& os, const Cases<T>& c) {
  // A record of kind 2 holding true, (-3, 5), an undefined third field and -1 is written as: 0 2 1
  // 1101 0101 xxxxxx 111111111111. Records precede words, and Checker::check reads the results in
  // that order.
  for (const Quadrel<T>& r : c.records) {
    os << "0 " << kindOf<T>;
    for (const Field& f : fields(r, Role::input)) os << ' ' << f.bits;
    os << '\n';
  }
  for (const Word& w : c.words) os << "1 " << kindOf<T> << ' ' << bitsText(w) << '\n';
}

std::size_t write(std::ostream& os) {
  const AllCases all;
  // The count comes before any case. The kinds then follow in the order that check uses below,
  // since a result line carries no label to match it by.
  os << all.size() << '\n';
  writeCases(os, all.either);
  writeCases(os, all.triple);
  writeCases(os, all.number);
  return all.size();
}

// --- Checking ---------------------------------------------------------------------------------------

std::vector<std::string> tokens(const std::string& line) {
  // Splitting on whitespace ignores repeated spaces and a trailing carriage return; a blank line
  // gives no tokens.
  std::istringstream is(line);
  std::vector<std::string> out;
  for (std::string t; is >> t;) out.push_back(t);
  return out;
}

// The positions, most significant first, where two 49-character words differ.
std::string differingBits(std::string_view a, std::string_view b) {
  // Character i stands for bit size - 1 - i: between 10x and 11x the difference is at i = 1, which
  // is bit 1. With unequal lengths only the shared characters are compared, and positions follow
  // the length of a.
  std::string out;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) out += (out.empty() ? "" : ", ") + std::to_string(a.size() - 1 - i);
  return out;
}

// Reads one result line per case, so check must be called for the kinds in the order they were
// written, and finish once after them. The stream is held by reference and must outlive the
// checker.
class Checker {
 public:
  explicit Checker(std::istream& results) : results_(results) {}

  template <class T>
  void check(const Cases<T>& c) {
    for (std::size_t i = 0; i < c.records.size(); ++i) checkRecord<T>(i, c.records[i]);
    for (std::size_t i = 0; i < c.words.size(); ++i) checkWord<T>(i, c.words[i]);
  }

  // Returns the exit status, after the summary.
  int finish() {
    std::string extra;
    // Any line left over counts as one mismatch, even an empty one. The newline that ends the last
    // result does not make another line.
    if (std::getline(results_, extra)) fail() << "the results have more lines than there are cases\n";
    std::cout << packed_ << " records packed and " << unpacked_
              << " words unpacked by the simulator and the library: " << mismatches_ << " mismatches\n";
    return mismatches_ == 0 ? 0 : 1;
  }

 private:
  // Counts the mismatch and hands back the stream for the rest of the message, so it is called
  // once for each mismatch reported.
  std::ostream& fail() {
    ++mismatches_;
    return std::cout << "MISMATCH ";
  }

  bool nextLine(std::string& line, const char* what, std::size_t i) {
    // Once the results run out every later read fails too, so each remaining case is reported as a
    // mismatch of its own.
    if (std::getline(results_, line)) return true;
    fail() << "the results end before " << what << " #" << i << '\n';
    return false;
  }

  template <class T>
  void checkRecord(std::size_t i, const Quadrel<T>& r) {
    // Counted before the line is read, so the summary includes cases whose result is absent.
    ++packed_;
    std::string line;
    if (!nextLine(line, "record", i)) return;
    const std::string expected = bitsText(toPacked(r).bits());
    const std::vector<std::string> got = tokens(line);
    // Text is compared exactly: an x matches only an x, so a known bit where the other side has an
    // unknown one is a mismatch.
    if (got.size() == 1 && got[0] == expected) return;
    fail() << nameOf<T> << " record #" << i << ' ' << describe(r) << "\n  simulator packed " << line
           << "\n  library packed   " << expected << "\n  differing bits   "
           << (got.size() == 1 ? differingBits(got[0], expected) : "(malformed line)") << '\n';
  }

  template <class T>
  void checkWord(std::size_t i, const Word& w) {
    ++unpacked_;
    std::string line;
    if (!nextLine(line, "word", i)) return;
    const Quadrel<T> r = fromPacked(QuadrelPacked<T>(w));
    const std::vector<Field> expected = fields(r, Role::expected);
    const std::vector<std::string> got = tokens(line);
    // Protects the indexing below, which takes got and expected to have equal lengths.
    if (got.size() != expected.size()) {
      fail() << nameOf<T> << " word #" << i << ' ' << bitsText(w) << ": malformed line `" << line << "`\n";
      return;
    }
    // Every differing field is reported and counted, so one word can add several mismatches.
    for (std::size_t k = 0; k < expected.size(); ++k) {
      if (got[k] == expected[k].bits) continue;
      fail() << nameOf<T> << " word #" << i << ' ' << bitsText(w) << (isUndefined(w) ? " (undefined)" : "") << ", "
             << expected[k].name << ": simulator " << got[k] << ", library " << expected[k].bits << " (record "
             << describe(r) << ")\n";
    }
  }

  std::istream& results_;
  std::size_t packed_ = 0;
  std::size_t unpacked_ = 0;
  std::size_t mismatches_ = 0;
};

int check(std::istream& is) {
  const AllCases all;
  Checker checker(is);
  // Same order as in write; swapping two kinds would compare results with the wrong cases.
  checker.check(all.either);
  checker.check(all.triple);
  checker.check(all.number);
  return checker.finish();
}

}  // namespace

// Exit status 0 means the cases were written or all results matched, 1 that there were mismatches,
// and 2 a usage error, an unusable path or an exception.
int main(int argc, char** argv) { return crosscheck::drive(argc, argv, "verilog_crosscheck", write, check); }
