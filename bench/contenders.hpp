// SPDX-License-Identifier: MIT
#pragma once
// The library and the hand-written four-state code, as the harness takes them.

#include "consume.hpp"
#include "hand.hpp"
#include "inputs.hpp"

#include <Tolvane/Quadrel.hpp>

namespace bench {

template <class T>
struct Library {
  using Input = Tolvane::Quadrel<T>;
  using Word = Tolvane::QuadrelPacked<T>;
  BENCH_INLINE static Word pack(const Input& r) { return Tolvane::toPacked(r); }
  template <class Sink>
  BENCH_INLINE static void unpack(const Word& w, Sink& sink) {
    leaves(sink, Tolvane::fromPacked(w));
  }
};

template <class T>
struct Hand;

template <>
struct Hand<Tolvane::SignedFourth> {
  using Input = hand::Signed12Record;
  using Word = hand::FourState;
  BENCH_INLINE static Word pack(const Input& r) { return hand::pack(r); }
  template <class Sink>
  BENCH_INLINE static void unpack(const Word& w, Sink& sink) {
    leaves(sink, hand::unpackSigned12(w));
  }
};

template <>
struct Hand<Tolvane::EitherFourth> {
  using Input = hand::EitherRecord;
  using Word = hand::FourState;
  BENCH_INLINE static Word pack(const Input& r) { return hand::pack(r); }
  template <class Sink>
  BENCH_INLINE static void unpack(const Word& w, Sink& sink) {
    leaves(sink, hand::unpackEither(w));
  }
};

template <>
struct Hand<Tolvane::TripleFourth> {
  using Input = hand::TripleRecord;
  using Word = hand::FourState;
  BENCH_INLINE static Word pack(const Input& r) { return hand::pack(r); }
  template <class Sink>
  BENCH_INLINE static void unpack(const Word& w, Sink& sink) {
    leaves(sink, hand::unpackTriple(w));
  }
};

}  // namespace bench
