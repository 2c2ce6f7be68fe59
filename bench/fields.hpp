// SPDX-License-Identifier: MIT
#pragma once
// One field at a time: the library's getters and setters, and hand-written reads and replacements
// of the same bits, each a type with
//   template <class Sink> static void get(const Word&, Sink&);   // hands over the field's leaves
//   static Word set(const Value&, const Word&);

#include "consume.hpp"
#include "contenders.hpp"
#include "hand.hpp"
#include "inputs.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

using hand::FourState;
using hand::u64;

// --- The library -----------------------------------------------------------------------------------

// One field's getter and setter, called as users call them.
template <class Getter, class Setter>
struct LibField {
  template <class W, class Sink>
  BENCH_INLINE static void get(const W& w, Sink& sink) {
    leaves(sink, Getter{}(w));
  }
  template <class V, class W>
  BENCH_INLINE static W set(const V& v, const W& w) {
    return Setter{}(v, w);
  }
};

#define BENCH_ACCESSOR(Name, call)                      \
  struct Name {                                         \
    template <class... A>                               \
    BENCH_INLINE auto operator()(const A&... a) const { \
      return Tolvane::call(a...);                       \
    }                                                   \
  };
BENCH_ACCESSOR(GetFirst, firstField)
BENCH_ACCESSOR(SetFirst, setFirstField)
BENCH_ACCESSOR(GetSecond, secondField)
BENCH_ACCESSOR(SetSecond, setSecondField)
BENCH_ACCESSOR(GetThird, thirdField)
BENCH_ACCESSOR(SetThird, setThirdField)
BENCH_ACCESSOR(GetFourth, fourthField)
BENCH_ACCESSOR(SetFourth, setFourthField)
#undef BENCH_ACCESSOR

template <class T>
using LibFirst = LibField<GetFirst, SetFirst>;
template <class T>
using LibSecond = LibField<GetSecond, SetSecond>;
template <class T>
using LibThird = LibField<GetThird, SetThird>;
template <class T>
using LibFourth = LibField<GetFourth, SetFourth>;

// --- By hand: a flag and a number per value, as the plain records hold them -----------------------

struct Flagged {
  bool undefined = false;
  std::int64_t number = 0;
};

struct HandFirst {
  template <class Sink>
  BENCH_INLINE static void get(const FourState& w, Sink& sink) {
    sink((w.mask & hand::firstBit) != 0, (w.value >> 48) & 1);
  }
  BENCH_INLINE static FourState set(const Flagged& v, const FourState& w) {
    return hand::replaceFirst(w, v.number != 0, v.undefined);
  }
};

struct HandSecond {
  template <class Sink>
  BENCH_INLINE static void get(const FourState& w, Sink& sink) {
    sink((w.mask & hand::secondHighBits) != 0, hand::signedAt<44, 4>(w.value));
    sink((w.mask & hand::secondLowBits) != 0, hand::signedAt<40, 4>(w.value));
  }
  BENCH_INLINE static FourState set(const hand::Common& v, const FourState& w) {
    const unsigned u = v.undefined;
    const u64 mask = (hand::spread(u & hand::secondHighUndefined) & hand::secondHighBits) |
                     (hand::spread(u & hand::secondLowUndefined) & hand::secondLowBits);
    const u64 bits = hand::place<44, 4>(v.secondHigh) | hand::place<40, 4>(v.secondLow);
    const u64 field = hand::secondHighBits | hand::secondLowBits;
    return {(w.value & ~field) | (bits & ~mask), (w.mask & ~field) | mask};
  }
};

struct HandThird {
  template <class Sink>
  BENCH_INLINE static void get(const FourState& w, Sink& sink) {
    sink((w.mask & hand::thirdBits) != 0, hand::signedAt<34, 6>(w.value));
  }
  BENCH_INLINE static FourState set(const Flagged& v, const FourState& w) {
    return hand::replace(w, hand::thirdBits, hand::place<34, 6>(v.number), v.undefined);
  }
};

// The fourth field: the slot is replaced by the whole encoding, bits above it zero, as packing
// writes it; reading takes the plain record's fourth-field leaves.
template <class Record>
struct HandFourth {
  static constexpr u64 slot = hand::bitsAt<0, 34>;
  template <class Sink>
  BENCH_INLINE static void get(const FourState& w, Sink& sink) {
    if constexpr (std::is_same_v<Record, hand::Signed12Record>) {
      sink((w.mask & hand::bitsAt<0, 12>) != 0, hand::signedAt<0, 12>(w.value));
    } else if constexpr (std::is_same_v<Record, hand::EitherRecord>) {
      const bool tagUnknown = (w.mask & hand::tagBit) != 0;
      const bool right = (w.value & hand::tagBit) != 0;
      sink(tagUnknown, right);
      sink(tagUnknown || (w.mask & (right ? hand::rightBits : hand::leftBits)) != 0,
           right ? hand::signedAt<26, 6>(w.value) : hand::signedAt<0, 32>(w.value));
    } else {
      sink((w.mask & 4) != 0, (w.value >> 2) & 1);
      sink((w.mask & 2) != 0, (w.value >> 1) & 1);
      sink((w.mask & 1) != 0, w.value & 1);
    }
  }
  BENCH_INLINE static FourState set(const Record& v, const FourState& w) {
    // The record's own packing with its first three fields defined zeros gives the slot alone.
    Record fourthOnly = v;
    static_cast<hand::Common&>(fourthOnly) = hand::Common{};
    fourthOnly.undefined = v.undefined & static_cast<std::uint8_t>(~(hand::firstUndefined | hand::secondHighUndefined |
                                                                     hand::secondLowUndefined | hand::thirdUndefined));
    const FourState s = hand::pack(fourthOnly);
    return {(w.value & ~slot) | s.value, (w.mask & ~slot) | s.mask};
  }
};

template <class T, class F>
auto fieldsOf(const std::vector<T>& records, F pick) {
  std::vector<std::decay_t<decltype(pick(records[0]))>> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(pick(r));
  return out;
}

template <class T>
std::vector<Tolvane::QuadrelPacked<T>> libraryWords(const Sets<T>& sets) {
  std::vector<Tolvane::QuadrelPacked<T>> out;
  for (const auto& r : sets.defined) out.push_back(Library<T>::pack(r));
  return out;
}
template <class T>
std::vector<FourState> handWords(const Sets<T>& sets) {
  std::vector<FourState> out;
  for (const auto& r : sets.plainDefined) out.push_back(Hand<T>::pack(r));
  return out;
}

// Calls `visit.template operator()<Lib, Hand>(name, library words, hand words, library values,
// hand values)` for every field accessor: the first three fields on the Signed<12> record, the
// fourth on each record type. The words are the defined sets'; the values are the same records'
// fields.
template <class Visit>
void forEachAccessor(Visit&& visit) {
  using Tolvane::Quadrel;
  using Tolvane::SignedFourth;
  const auto& s = inputs().signed12;
  using R = Quadrel<SignedFourth>;
  using P = hand::Signed12Record;
  const auto lib = libraryWords(s);
  const auto byHand = handWords(s);
  visit.template operator()<LibFirst<SignedFourth>, HandFirst>("first/Signed12", lib, byHand,
                                                               fieldsOf(s.defined, [](const R& r) { return r.first; }),
                                                               fieldsOf(s.plainDefined, [](const P& r) {
                                                                 return Flagged{false, r.first};
                                                               }));
  visit.template operator()<LibSecond<SignedFourth>, HandSecond>(
      "second/Signed12", lib, byHand, fieldsOf(s.defined, [](const R& r) { return r.second; }),
      fieldsOf(s.plainDefined, [](const P& r) { return static_cast<hand::Common>(r); }));
  visit.template operator()<LibThird<SignedFourth>, HandThird>("third/Signed12", lib, byHand,
                                                               fieldsOf(s.defined, [](const R& r) { return r.third; }),
                                                               fieldsOf(s.plainDefined, [](const P& r) {
                                                                 return Flagged{false, r.third};
                                                               }));
  const auto fourth = [&visit]<class T>(const std::string& record, const Sets<T>& sets) {
    visit.template operator()<LibFourth<T>, HandFourth<Plain<T>>>(
        "fourth/" + record, libraryWords(sets), handWords(sets),
        fieldsOf(sets.defined, [](const Quadrel<T>& r) { return r.fourth; }), sets.plainDefined);
  };
  fourth("Signed12", s);
  fourth("Either", inputs().either);
  fourth("Triple", inputs().triple);
}

}  // namespace bench
