#pragma once
// Consuming a decoded record: every field's definedness and value reaches benchmark::DoNotOptimize,
// so no contender's decoding is dead code. Every contender hands over the same information per
// field, a flag and a number (0 for an undefined field), and reads it without a branch of its own.

#include "inputs.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

inline void sink(std::int64_t v) { benchmark::DoNotOptimize(v); }

// One field of the plain form: its flag, then its number.
inline void consumeField(bool undefined, std::int64_t value) {
  sink(undefined);
  sink(undefined ? 0 : value);
}

inline void consume(const PlainRecord& r) {
  consumeField(r.undefined & PlainRecord::firstUndefined, r.first);
  consumeField(r.undefined & PlainRecord::secondHighUndefined, r.secondHigh);
  consumeField(r.undefined & PlainRecord::secondLowUndefined, r.secondLow);
  consumeField(r.undefined & PlainRecord::thirdUndefined, r.third);
  consumeField(r.undefined & PlainRecord::fourthUndefined, r.fourth);
}

// The library's values. `outer` is true when a value holding this one is undefined.
inline void consume(const sized::Bool& b, bool outer = false) {
  const bool u = outer || isUndefined(b);
  consumeField(u, !u && b.value());
}

template <std::size_t n>
void consume(const sized::Signed<n>& s, bool outer = false) {
  const bool u = outer || isUndefined(s);
  consumeField(u, u ? 0 : s.value());
}

template <class... Ts>
void consume(const sized::Tuple<Ts...>& t, bool outer = false) {
  const bool u = outer || isUndefined(t);
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    // An undefined tuple has no elements to read; its elements count as undefined.
    (consume(u ? std::tuple_element_t<i, sized::Tuple<Ts...>>(sized::undefinedValue) : t.template get<i>(), u), ...);
  }
  (std::index_sequence_for<Ts...>{});
}

// An Either: its flag, its alternative, then the held value's flag and number.
template <class L, class R>
void consume(const sized::Either<L, R>& e) {
  const bool u = isUndefined(e);
  const bool right = !u && e.isRight();
  sink(u);
  sink(right);
  const bool heldUndefined = u || (right ? isUndefined(e.right()) : isUndefined(e.left()));
  consumeField(heldUndefined, heldUndefined ? 0 : right ? e.right().value() : e.left().value());
}

template <class T>
void consume(const Tolvane::Quadrel<T>& r) {
  consume(r.first);
  consume(r.second);
  consume(r.third);
  consume(r.fourth);
}

}  // namespace bench
