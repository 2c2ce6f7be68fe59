#pragma once
// The library and the two hand-written contenders, as the harness takes them.

#include "baselines.hpp"
#include "consume.hpp"
#include "inputs.hpp"

#include <Tolvane/Quadrel.hpp>

namespace bench {

template <class T>
struct Library {
  using Input = Tolvane::Quadrel<T>;
  using Word = Tolvane::QuadrelPacked<T>;
  static Word pack(const Input& r) { return Tolvane::toPacked(r); }
  static void unpack(const Word& w) { consume(Tolvane::fromPacked(w)); }
};

struct TwoState {
  using Input = PlainRecord;
  using Word = std::uint64_t;
  static Word pack(const Input& r) { return hand::pack2(r); }
  static void unpack(Word w) {
    const PlainRecord r = hand::unpack2(w);
    sink(r.first);
    sink(r.secondHigh);
    sink(r.secondLow);
    sink(r.third);
    sink(r.fourth);
  }
};

struct FourStateHand {
  using Input = PlainRecord;
  using Word = FourState;
  static Word pack(const Input& r) { return hand::pack4(r); }
  static void unpack(const Word& w) { consume(hand::unpack4(w)); }
};

}  // namespace bench
