#include "check.hpp"

#include "baselines.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstdint>
#include <iomanip>
#include <string>
#include <utility>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

std::ostream& operator<<(std::ostream& os, const FourState& w) {
  return os << "value 0x" << std::hex << w.value << " mask 0x" << w.mask << std::dec;
}

std::ostream& operator<<(std::ostream& os, const PlainRecord& r) {
  return os << "first " << r.first << ", second (" << int{r.secondHigh} << ", " << int{r.secondLow} << "), third "
            << int{r.third} << ", fourth " << r.fourth << ", undefined flags 0x" << std::hex << int{r.undefined}
            << std::dec;
}

// `r` with the number of every undefined field set to 0.
PlainRecord normalized(PlainRecord r) {
  if (r.undefined & PlainRecord::firstUndefined) r.first = false;
  if (r.undefined & PlainRecord::secondHighUndefined) r.secondHigh = 0;
  if (r.undefined & PlainRecord::secondLowUndefined) r.secondLow = 0;
  if (r.undefined & PlainRecord::thirdUndefined) r.third = 0;
  if (r.undefined & PlainRecord::fourthUndefined) r.fourth = 0;
  return r;
}

// What decoding the packed `r` must give: `r` itself, but nothing at all when the first field is
// undefined, since that makes the whole word undefined.
PlainRecord expectedFields(const PlainRecord& r) {
  if (r.undefined & PlainRecord::firstUndefined) {
    PlainRecord none;
    none.undefined = 0x1F;
    return none;
  }
  return normalized(r);
}

Observation observeLibrary(const Quadrel<SignedFourth>& r) {
  const auto w = toPacked(r);
  return {toFourState(w), normalized(toPlain(fromPacked(w)))};
}

Observation observeFourState(const PlainRecord& r) {
  const FourState w = hand::pack4(r);
  return {w, normalized(hand::unpack4(w))};
}

Observation observeTwoState(const PlainRecord& r) {
  const std::uint64_t w = hand::pack2(r);
  return {{w, 0}, hand::unpack2(w)};
}

bool agree(std::ostream& report, const char* set, std::size_t i, const char* who, const Observation& seen,
           const Observation& library, const PlainRecord& expected) {
  if (seen.word == library.word && seen.fields == library.fields && library.fields == expected) return true;
  report << "check failed: " << set << " record " << i << ", " << who << ":\n"
         << "  word   " << seen.word << "\n  library word " << library.word << "\n"
         << "  fields " << seen.fields << "\n  library fields " << library.fields << "\n  expected fields " << expected
         << '\n';
  return false;
}

bool checkSignedSet(std::ostream& report, const char* set, const Records<SignedFourth>& records,
                    const std::vector<PlainRecord>& plain, bool twoState) {
#ifdef TOLVANE_BENCH_SYSTEMC
  const auto incumbent = observeIncumbent(plain);
#endif
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Observation library = observeLibrary(records[i]);
    const PlainRecord expected = expectedFields(plain[i]);
    if (!agree(report, set, i, "four-state baseline", observeFourState(plain[i]), library, expected)) return false;
    if (twoState && !agree(report, set, i, "two-state baseline", observeTwoState(plain[i]), library, expected))
      return false;
#ifdef TOLVANE_BENCH_SYSTEMC
    if (!agree(report, set, i, "sc_lv", incumbent[i], library, expected)) return false;
#endif
  }
  return true;
}

// --- Round trips of every record type, compared leaf by leaf ---------------------------------------

// A value flattened to its leaves, each a flag and a number; an undefined tuple or Either has all
// its leaves undefined, as decoding its unknown bits gives.
using Leaves = std::vector<std::pair<bool, std::int64_t>>;

void flatten(Leaves& out, const Bool& b, bool outer = false) {
  const bool u = outer || isUndefined(b);
  out.emplace_back(u, u ? 0 : b.value());
}
template <std::size_t n>
void flatten(Leaves& out, const Signed<n>& s, bool outer = false) {
  const bool u = outer || isUndefined(s);
  out.emplace_back(u, u ? 0 : s.value());
}
template <class... Ts>
void flatten(Leaves& out, const Tuple<Ts...>& t, bool outer = false) {
  const bool u = outer || isUndefined(t);
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (flatten(out, u ? std::tuple_element_t<i, Tuple<Ts...>>(undefinedValue) : t.template get<i>(), u), ...);
  }
  (std::index_sequence_for<Ts...>{});
}
template <class L, class R>
void flatten(Leaves& out, const Either<L, R>& e, bool outer = false) {
  const bool u = outer || isUndefined(e);
  out.emplace_back(u, u ? 0 : static_cast<std::int64_t>(e.index()));
  if (u)
    out.emplace_back(true, 0);
  else if (e.isLeft())
    flatten(out, e.left());
  else
    flatten(out, e.right());
}
template <class T>
Leaves flatten(const Quadrel<T>& r, bool outer = false) {
  Leaves out;
  flatten(out, r.first, outer);
  flatten(out, r.second, outer);
  flatten(out, r.third, outer);
  flatten(out, r.fourth, outer);
  return out;
}

template <class T>
bool checkRoundTrips(std::ostream& report, const char* set, const Records<T>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Leaves expected = flatten(records[i], isUndefined(records[i].first));
    if (flatten(fromPacked(toPacked(records[i]))) != expected) {
      report << "check failed: " << set << " record " << i << " does not come back from its word "
             << toFourState(toPacked(records[i])) << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

bool checkContenders(std::ostream& report) {
  const Inputs& in = inputs();
  return checkSignedSet(report, "Signed12/defined", in.signedDefined, in.plainDefined, true) &&
         checkSignedSet(report, "Signed12/undefined", in.signedUndefined, in.plainUndefined, false) &&
         checkRoundTrips(report, "Signed12/defined", in.signedDefined) &&
         checkRoundTrips(report, "Signed12/undefined", in.signedUndefined) &&
         checkRoundTrips(report, "Either/defined", in.eitherDefined) &&
         checkRoundTrips(report, "Either/undefined", in.eitherUndefined) &&
         checkRoundTrips(report, "Triple/defined", in.tripleDefined) &&
         checkRoundTrips(report, "Triple/undefined", in.tripleUndefined);
}

}  // namespace bench
