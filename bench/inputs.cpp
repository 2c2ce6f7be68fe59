// SPDX-License-Identifier: MIT
#include "inputs.hpp"

#include <random>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

// All draws come from the one engine rng_, so the order and number of calls decide the data: an
// extra draw anywhere changes each value drawn after it.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  // Both ends are included: between(0, 6) has seven outcomes, and number() can return
  // Signed<n>::min and Signed<n>::max themselves.
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
  }
  bool coin() { return between(0, 1) == 1; }

  template <std::size_t n>
  Signed<n> number() {
    return Signed<n>(between(Signed<n>::min, Signed<n>::max));
  }

  // Declared without a general body; a new fourth type needs its own specialisation below, ahead
  // of the code that instantiates record() for it.
  template <class T>
  T fourth();

  template <class T>
  Quadrel<T> record() {
    return Quadrel<T>(Bool(coin()), {number<4>(), number<4>()}, number<6>(), fourth<T>());
  }

  // `r` with one field, chosen at random, undefined: the first field, the pair, one of its
  // elements, the third field, the fourth field, or a part of it.
  template <class T>
  Quadrel<T> withOneUndefined(Quadrel<T> r) {
    // Outcomes 5 and 6 both reach the default, so the fourth field is hit in 3 of 7 draws: once as
    // a whole (4) and twice through partlyUndefined().
    switch (between(0, 6)) {
      case 0:
        r.first = undefinedValue;
        break;
      case 1:
        r.second = undefinedValue;
        break;
      case 2:
        r.second = {undefinedValue, r.second.template get<1>()};
        break;
      case 3:
        r.third = undefinedValue;
        break;
      case 4:
        r.fourth = undefinedValue;
        break;
      default:
        r.fourth = partlyUndefined(r.fourth);
        break;
    }
    return r;
  }

 private:
  // A fourth value with an undefined part where it has parts, else undefined.
  static SignedFourth partlyUndefined(const SignedFourth&) { return undefinedValue; }
  static EitherFourth partlyUndefined(const EitherFourth& e) {
    // The side survives and only the number held is lost, so toPlain() still records `right` and
    // sets heldUndefined alone. Asking for the side relies on `e` being defined, as it is in a
    // fresh record().
    if (e.isRight()) return Right{Signed<6>(undefinedValue)};
    return Left{Signed<32>(undefinedValue)};
  }
  // Not static like the other overloads, because it draws which of the three elements to lose.
  TripleFourth partlyUndefined(const TripleFourth& t) {
    switch (between(0, 2)) {
      case 0:
        return {undefinedValue, t.get<1>(), t.get<2>()};
      case 1:
        return {t.get<0>(), undefinedValue, t.get<2>()};
      default:
        return {t.get<0>(), t.get<1>(), undefinedValue};
    }
  }

  std::mt19937_64 rng_;
};

template <>
SignedFourth Generator::fourth<SignedFourth>() {
  return number<12>();
}
template <>
EitherFourth Generator::fourth<EitherFourth>() {
  if (coin()) return Right{number<6>()};
  return Left{number<32>()};
}
template <>
TripleFourth Generator::fourth<TripleFourth>() {
  return TripleFourth(Bool(coin()), Bool(coin()), Bool(coin()));
}

template <class T>
void fill(Generator& g, Sets<T>& sets) {
  for (std::size_t i = 0; i < recordCount; ++i) {
    sets.defined.push_back(g.record<T>());
    // Starts from a fresh record, so entry i here is unrelated to entry i of the defined set.
    sets.undefined.push_back(g.withOneUndefined(g.record<T>()));
  }
  // Converting draws nothing and keeps the order, so plain entry i matches library entry i.
  for (const auto& r : sets.defined) sets.plainDefined.push_back(toPlain(r));
  for (const auto& r : sets.undefined) sets.plainUndefined.push_back(toPlain(r));
}

Inputs generate() {
  // One generator feeds the three fills in turn, so changing what signed12 draws also changes
  // either and triple.
  Generator g(0x70'1A'5E'ED);
  Inputs in;
  fill(g, in.signed12);
  fill(g, in.either);
  fill(g, in.triple);
  return in;
}

// Writes a value's number into `out`, or sets `flag` when it is undefined.
template <class V, class Out>
void take(hand::Common& p, const V& v, hand::Flag flag, Out& out) {
  // When `v` is undefined, `out` keeps what it held before and only the flag tells the reader to
  // ignore it.
  if (isUndefined(v))
    p.undefined |= flag;
  else
    out = static_cast<Out>(v.value());
}

template <class T>
void takeCommon(hand::Common& p, const Quadrel<T>& r) {
  take(p, r.first, hand::firstUndefined, p.first);
  // The plain record has no flag for the pair as a whole, so an undefined pair becomes both
  // element flags, and its elements are not read.
  if (isUndefined(r.second)) {
    p.undefined |= hand::secondHighUndefined | hand::secondLowUndefined;
  } else {
    take(p, r.second.template get<0>(), hand::secondHighUndefined, p.secondHigh);
    take(p, r.second.template get<1>(), hand::secondLowUndefined, p.secondLow);
  }
  take(p, r.third, hand::thirdUndefined, p.third);
}

}  // namespace

const Inputs& inputs() {
  // Built once and kept until exit; the loops set up by registerContender() hold references into
  // these sets.
  static const Inputs in = generate();
  return in;
}

hand::Signed12Record toPlain(const Quadrel<SignedFourth>& r) {
  hand::Signed12Record p;
  takeCommon<SignedFourth>(p, r);
  take(p, r.fourth, hand::fourthUndefined, p.fourth);
  return p;
}

hand::EitherRecord toPlain(const Quadrel<EitherFourth>& r) {
  hand::EitherRecord p;
  takeCommon<EitherFourth>(p, r);
  // A wholly undefined fourth sets two flags and leaves `right` alone, while a known side with an
  // undefined number sets only heldUndefined.
  if (isUndefined(r.fourth)) {
    p.undefined |= hand::fourthUndefined | hand::heldUndefined;
  } else if (r.fourth.isRight()) {
    p.right = true;
    take(p, r.fourth.right(), hand::heldUndefined, p.held);
  } else {
    take(p, r.fourth.left(), hand::heldUndefined, p.held);
  }
  return p;
}

hand::TripleRecord toPlain(const Quadrel<TripleFourth>& r) {
  hand::TripleRecord p;
  takeCommon<TripleFourth>(p, r);
  if (isUndefined(r.fourth)) {
    p.undefined |= hand::fourthUndefined | hand::heldUndefined | hand::lastUndefined;
  } else {
    // Here the three flags stand for elements 0, 1 and 2, so fourthUndefined alone means just e1
    // is undefined; all three together also cover an undefined whole.
    take(p, r.fourth.get<0>(), hand::fourthUndefined, p.e1);
    take(p, r.fourth.get<1>(), hand::heldUndefined, p.e2);
    take(p, r.fourth.get<2>(), hand::lastUndefined, p.e3);
  }
  return p;
}

}  // namespace bench
