#include "inputs.hpp"

#include <random>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
  }
  bool coin() { return between(0, 1) == 1; }

  template <std::size_t n>
  Signed<n> number() {
    return Signed<n>(between(Signed<n>::min, Signed<n>::max));
  }

  template <class T>
  T fourth();

  template <class T>
  Quadrel<T> record() {
    return Quadrel<T>(Bool(coin()), {number<4>(), number<4>()}, number<6>(), fourth<T>());
  }

  // `r` with one field, chosen at random, undefined.
  template <class T>
  Quadrel<T> withOneUndefined(Quadrel<T> r) {
    switch (between(0, 3)) {
      case 0:
        r.first = undefinedValue;
        break;
      case 1:
        r.second = undefinedValue;
        break;
      case 2:
        r.third = undefinedValue;
        break;
      default:
        r.fourth = undefinedValue;
        break;
    }
    return r;
  }

 private:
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
void fill(Generator& g, Records<T>& defined, Records<T>& undefined) {
  defined.reserve(recordCount);
  undefined.reserve(recordCount);
  for (std::size_t i = 0; i < recordCount; ++i) {
    defined.push_back(g.record<T>());
    undefined.push_back(g.withOneUndefined(g.record<T>()));
  }
}

Inputs generate() {
  Generator g(0x70'1A'5E'ED);
  Inputs in;
  fill(g, in.signedDefined, in.signedUndefined);
  fill(g, in.eitherDefined, in.eitherUndefined);
  fill(g, in.tripleDefined, in.tripleUndefined);
  for (const auto& r : in.signedDefined) in.plainDefined.push_back(toPlain(r));
  for (const auto& r : in.signedUndefined) in.plainUndefined.push_back(toPlain(r));
  return in;
}

}  // namespace

const Inputs& inputs() {
  static const Inputs in = generate();
  return in;
}

PlainRecord toPlain(const Quadrel<SignedFourth>& r) {
  PlainRecord p;
  auto take = [&p]<class V>(const V& v, std::uint8_t flag, auto& out) {
    if (isUndefined(v))
      p.undefined |= flag;
    else
      out = static_cast<std::remove_reference_t<decltype(out)>>(v.value());
  };
  take(r.first, PlainRecord::firstUndefined, p.first);
  if (isUndefined(r.second)) {
    p.undefined |= PlainRecord::secondHighUndefined | PlainRecord::secondLowUndefined;
  } else {
    take(r.second.get<0>(), PlainRecord::secondHighUndefined, p.secondHigh);
    take(r.second.get<1>(), PlainRecord::secondLowUndefined, p.secondLow);
  }
  take(r.third, PlainRecord::thirdUndefined, p.third);
  take(r.fourth, PlainRecord::fourthUndefined, p.fourth);
  return p;
}

}  // namespace bench
