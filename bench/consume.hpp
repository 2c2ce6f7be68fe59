// SPDX-License-Identifier: MIT
#pragma once
// Consuming a decoded record: every contender hands the same leaves, in the same order, to one
// sink. A leaf is a flag and a number (the number is not read when the flag says undefined): the
// first field, the pair's two elements, the third field, then the fourth field's leaves (the
// number; the Either's alternative and held value; the triple's three elements). An undefined
// tuple or Either has all its leaves undefined, since that is what decoding its unknown bits gives.

#include "hand.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bench {

// Every contender's wrappers and consumers are forced inline alike, so that what is compared is the
// code that packs and decodes, not how the compiler's inliner weighs the harness around it.
#define BENCH_INLINE [[gnu::always_inline]] inline

// Sums the leaves into one word, a fixed number standing in for an undefined one.
struct Sum {
  std::uint64_t sum = 0;
  BENCH_INLINE void operator()(bool undefined, std::int64_t number) {
    sum += undefined ? 0x55 : static_cast<std::uint64_t>(number);
  }
};

// Keeps the leaves, for the check that every contender reads the same ones.
struct Leaves {
  std::vector<std::pair<bool, std::int64_t>> leaves;
  void operator()(bool undefined, std::int64_t number) { leaves.emplace_back(undefined, undefined ? 0 : number); }
  friend bool operator==(const Leaves&, const Leaves&) = default;
};

// --- The library's values, read as a user reads them: isUndefined, then value() ----------------

template <class Sink>
BENCH_INLINE void leaves(Sink& sink, const sized::Bool& b, bool outer = false) {
  const bool u = outer || isUndefined(b);
  sink(u, u ? 0 : b.value());
}

template <class Sink, std::size_t n>
BENCH_INLINE void leaves(Sink& sink, const sized::Signed<n>& s, bool outer = false) {
  const bool u = outer || isUndefined(s);
  sink(u, u ? 0 : s.value());
}

template <class Sink, class A, class B>
BENCH_INLINE void leaves(Sink& sink, const sized::Tuple<A, B>& t, bool outer = false) {
  const bool u = outer || isUndefined(t);
  leaves(sink, u ? A(sized::undefinedValue) : t.template get<0>(), u);
  leaves(sink, u ? B(sized::undefinedValue) : t.template get<1>(), u);
}

template <class Sink, class A, class B, class C>
BENCH_INLINE void leaves(Sink& sink, const sized::Tuple<A, B, C>& t, bool outer = false) {
  const bool u = outer || isUndefined(t);
  leaves(sink, u ? A(sized::undefinedValue) : t.template get<0>(), u);
  leaves(sink, u ? B(sized::undefinedValue) : t.template get<1>(), u);
  leaves(sink, u ? C(sized::undefinedValue) : t.template get<2>(), u);
}

template <class Sink, class L, class R>
BENCH_INLINE void leaves(Sink& sink, const sized::Either<L, R>& e, bool outer = false) {
  const bool u = outer || isUndefined(e);
  const bool right = !u && e.isRight();
  sink(u, right);
  if (right)
    leaves(sink, e.right(), u);
  else
    leaves(sink, u ? L(sized::undefinedValue) : e.left(), u);
}

template <class Sink, class T>
BENCH_INLINE void leaves(Sink& sink, const Tolvane::Quadrel<T>& r, bool outer = false) {
  leaves(sink, r.first, outer);
  leaves(sink, r.second, outer);
  leaves(sink, r.third, outer);
  leaves(sink, r.fourth, outer);
}

// --- The plain records ----------------------------------------------------------------------------

template <class Sink>
BENCH_INLINE void commonLeaves(Sink& sink, const hand::Common& r) {
  const unsigned u = r.undefined;
  sink(u & hand::firstUndefined, r.first);
  sink(u & hand::secondHighUndefined, r.secondHigh);
  sink(u & hand::secondLowUndefined, r.secondLow);
  sink(u & hand::thirdUndefined, r.third);
}

template <class Sink>
BENCH_INLINE void leaves(Sink& sink, const hand::Signed12Record& r) {
  commonLeaves(sink, r);
  sink(r.undefined & hand::fourthUndefined, r.fourth);
}

template <class Sink>
BENCH_INLINE void leaves(Sink& sink, const hand::EitherRecord& r) {
  commonLeaves(sink, r);
  sink(r.undefined & hand::fourthUndefined, r.right);
  sink(r.undefined & hand::heldUndefined, r.held);
}

template <class Sink>
BENCH_INLINE void leaves(Sink& sink, const hand::TripleRecord& r) {
  commonLeaves(sink, r);
  sink(r.undefined & hand::fourthUndefined, r.e1);
  sink(r.undefined & hand::heldUndefined, r.e2);
  sink(r.undefined & hand::lastUndefined, r.e3);
}

}  // namespace bench
