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

// The same record by hand, from its plain form.
template <class T>
struct Hand {
  using Input = Plain<T>;
  using Word = hand::FourState;
  BENCH_INLINE static Word pack(const Input& r) { return hand::pack(r); }
  template <class Sink>
  BENCH_INLINE static void unpack(const Word& w, Sink& sink) {
    leaves(sink, hand::unpack<Input>(w));
  }
};

}  // namespace bench
