// SPDX-License-Identifier: MIT
// toPacked, then fromPacked, on records built from fuzz bytes with any field, element or held value
// undefined, for the three fourth-field types. The packed word must be the one the rules give (an
// undefined value becomes unknown bits in its own place; an undefined `first` makes the word
// undefined), and unpacking must give back every defined value and the undefined ones as undefined.

#include "Fuzz.hpp"
#include "Reference.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace reliability;

// Reads a lifted value: undefined when `undefined`, else built from `bits`.
template <class V, class F>
V lifted(bool undefined, F&& make) {
  if (undefined) return undefinedValue;
  return make();
}

struct Choices {
  std::uint8_t flags;  // which values are undefined
  std::uint8_t inner;  // which inner values are undefined
  std::uint64_t bits;
};

template <class T>
T fourthFrom(const Choices& c);

template <>
SignedFourth fourthFrom<SignedFourth>(const Choices& c) {
  return lifted<SignedFourth>(c.flags & 32, [&] { return SignedFourth::wrap(c.bits >> 20); });
}
template <>
TripleFourth fourthFrom<TripleFourth>(const Choices& c) {
  return lifted<TripleFourth>(c.flags & 32, [&] {
    const auto element = [&](int i) {
      return lifted<Bool>(c.inner >> i & 1, [&] { return Bool((c.bits >> (20 + i) & 1) != 0); });
    };
    return TripleFourth(element(0), element(1), element(2));
  });
}
template <>
EitherFourth fourthFrom<EitherFourth>(const Choices& c) {
  return lifted<EitherFourth>(c.flags & 32, [&]() -> EitherFourth {
    const bool undefinedPayload = c.inner & 8;
    if (c.bits >> 63 & 1)
      return Right{lifted<Signed<6>>(undefinedPayload, [&] { return Signed<6>::wrap(c.bits >> 20); })};
    return Left{lifted<Signed<32>>(undefinedPayload, [&] { return Signed<32>::wrap(c.bits >> 20); })};
  });
}

template <class T>
Quadrel<T> recordFrom(const Choices& c) {
  const auto element = [&](int flag, unsigned shift) {
    return lifted<Signed<4>>(c.flags & flag, [&] { return Signed<4>::wrap(c.bits >> shift); });
  };
  return Quadrel<T>(lifted<Bool>(c.flags & 1, [&] { return Bool((c.bits & 1) != 0); }),
                    lifted<Pair<Signed<4>, Signed<4>>>(
                        c.flags & 2, [&] { return Pair<Signed<4>, Signed<4>>(element(4, 1), element(8, 5)); }),
                    lifted<Signed<6>>(c.flags & 16, [&] { return Signed<6>::wrap(c.bits >> 9); }), fourthFrom<T>(c));
}

// What unpacking gives back for `r`: every defined value as it was; an undefined pair as a pair
// of undefined elements and an undefined triple as three undefined elements, since the pair and
// the triple always exist; for an undefined `first`, what a wholly undefined word reads as.
template <class T>
Quadrel<T> expectedBack(const Quadrel<T>& r) {
  const Signed<4> u4 = undefinedValue;
  if (isUndefined(r.first)) {
    T fourth = undefinedValue;
    if constexpr (std::same_as<T, TripleFourth>) fourth = TripleFourth(undefinedValue, undefinedValue, undefinedValue);
    return Quadrel<T>(undefinedValue, {u4, u4}, undefinedValue, fourth);
  }
  T fourth = r.fourth;
  if constexpr (std::same_as<T, TripleFourth>)
    if (isUndefined(r.fourth)) fourth = TripleFourth(undefinedValue, undefinedValue, undefinedValue);
  return Quadrel<T>(r.first, isUndefined(r.second) ? Pair<Signed<4>, Signed<4>>(u4, u4) : r.second, r.third, fourth);
}

template <class T>
void check(const Choices& c, const char* type) {
  const Quadrel<T> r = recordFrom<T>(c);
  const auto fail = [&](const std::string& what) {
    fuzz::fail(std::string(type) + ": record " + show(r) + ": " + what);
  };
  const QuadrelPacked<T> w = toPacked(r);
  if (rawOf(w) != encode(r)) fail("packs to " + show(rawOf(w)) + ", not " + show(encode(r)));
  const Quadrel<T> back = fromPacked(w);
  const Quadrel<T> want = expectedBack(r);
  if (const char* f = firstDifference(back, want))
    fail(std::string("field ") + f + " comes back as " + show(back) + ", not " + show(want));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  Choices c{};
  c.flags = in.byte();
  c.inner = in.byte();
  c.bits = in.number(8);
  check<EitherFourth>(c, "Either");
  check<TripleFourth>(c, "Triple");
  check<SignedFourth>(c, "Signed<12>");
  return 0;
}
