// SPDX-License-Identifier: MIT
// A record wider than a word: a 104-bit write beat whose 64-bit data member straddles the boundary
// between its two value words and its two mask words. Both contenders start from the same plain
// integers (each member's number and which of its bits are unknown, the data member's as one flag,
// as a model that computes whether it is defined holds it) and end in the two pairs of words, and
// back to the members' leaves. The words are read as a simulator hands them over, a value bit under
// a mask bit holding anything, so both clear the vector members' value bits under their marks, and
// both hand out value words that are 0 under the marks.
// Named pack/, unpack/, roundTrip/CONTENDER/WriteBeat/SET, getter/CONTENDER/id/WriteBeat and
// setter/CONTENDER/data/WriteBeat.

#include "consume.hpp"
#include "harness.hpp"

#include <sized/sized.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace benchwide {
struct WriteBeat {
  sized::Bool last;              // bit 103
  sized::BitVector<7> id;        // bits 102..96
  sized::BitVector<64> data;     // bits 95..32
  sized::BitVector<32> address;  // bits 31..0
};
TOLVANE_RECORD(WriteBeat, last, id, data, address);
}  // namespace benchwide

namespace bench {

namespace {

using benchwide::WriteBeat;
using u64 = std::uint64_t;

// A user's data: the members as numbers, and which of them are unknown.
struct Raw {
  bool last = false;
  bool lastUnknown = false;
  u64 id = 0;
  u64 idUnknown = 0;  // bit by bit
  u64 data = 0;
  bool dataUnknown = false;  // the whole member
  u64 address = 0;
  u64 addressUnknown = 0;  // bit by bit
};

// A simulator's value and mask words, the least significant first.
struct Words2 {
  u64 value[2] = {0, 0};
  u64 mask[2] = {0, 0};
  friend bool operator==(const Words2& a, const Words2& b) {
    return a.value[0] == b.value[0] && a.value[1] == b.value[1] && a.mask[0] == b.mask[0] && a.mask[1] == b.mask[1];
  }
};

struct Library {
  using Input = Raw;
  using Word = Words2;
  using Packed = sized::Packed<WriteBeat>;

  BENCH_INLINE static WriteBeat beat(const Raw& r) {
    using sized::BitVector;
    return {sized::Bool::definedIf(r.last, !r.lastUnknown), sized::fromInteger<7>(r.idUnknown, r.id),
            BitVector<64>::definedIf(BitVector<64>(r.data), !r.dataUnknown),
            sized::fromInteger<32>(r.addressUnknown, r.address)};
  }

  BENCH_INLINE static Words2 words(const Packed& p) {
    const auto v = p.valueWords(), m = p.unknownWords();
    return {{v[0], v[1]}, {m[0], m[1]}};
  }
  BENCH_INLINE static Packed packed(const Words2& w) {
    return Packed::fromWords({w.value[0], w.value[1]}, {w.mask[0], w.mask[1]});
  }

  BENCH_INLINE static Words2 pack(const Raw& r) { return words(Packed(beat(r))); }

  template <class Sink, std::size_t n>
  BENCH_INLINE static void vectorLeaves(Sink& sink, const sized::BitVector<n>& v) {
    sink(false, static_cast<std::int64_t>(v.valueWords()[0]));
    sink(false, static_cast<std::int64_t>(v.unknownWords()[0]));
  }

  template <class Sink>
  BENCH_INLINE static void unpack(const Words2& w, Sink& sink) {
    const WriteBeat b = packed(w).unpack();
    leaves(sink, b.last);
    vectorLeaves(sink, b.id);
    vectorLeaves(sink, b.data);
    vectorLeaves(sink, b.address);
  }

  template <class Sink>
  BENCH_INLINE static void getId(const Words2& w, Sink& sink) {
    vectorLeaves(sink, packed(w).get<&WriteBeat::id>());
  }
  BENCH_INLINE static Words2 setData(u64 data, const Words2& w) {
    return words(packed(w).set<&WriteBeat::data>(sized::BitVector<64>(data)));
  }
};

// The same layout by hand: last bit 39 of the high words, id 38..32 of them, data 31..0 of the high
// words and 63..32 of the low ones, address 31..0 of the low ones.
struct Hand {
  using Input = Raw;
  using Word = Words2;

  static constexpr u64 low32 = 0xFFFF'FFFF, idMask = 0x7F, lastBit = u64{1} << 39;
  static constexpr unsigned idShift = 32;

  BENCH_INLINE static Words2 pack(const Raw& r) {
    const u64 dataX = u64{0} - u64{r.dataUnknown};
    const u64 mask0 = (r.addressUnknown & low32) | (dataX << 32);
    const u64 mask1 = (dataX >> 32) | ((r.idUnknown & idMask) << idShift) | (r.lastUnknown ? lastBit : 0);
    const u64 value0 = (r.address & low32) | (r.data << 32);
    const u64 value1 = (r.data >> 32) | ((r.id & idMask) << idShift) | (r.last ? lastBit : 0);
    return {{value0 & ~mask0, value1 & ~mask1}, {mask0, mask1}};
  }

  template <class Sink>
  BENCH_INLINE static void unpack(const Words2& w, Sink& sink) {
    const u64 v0 = w.value[0] & ~w.mask[0], v1 = w.value[1] & ~w.mask[1];
    sink((w.mask[1] & lastBit) != 0, (w.value[1] & lastBit) != 0);
    getId(w, sink);
    sink(false, static_cast<std::int64_t>((v0 >> 32) | (v1 << 32)));
    sink(false, static_cast<std::int64_t>((w.mask[0] >> 32) | (w.mask[1] << 32)));
    sink(false, static_cast<std::int64_t>(v0 & low32));
    sink(false, static_cast<std::int64_t>(w.mask[0] & low32));
  }

  template <class Sink>
  BENCH_INLINE static void getId(const Words2& w, Sink& sink) {
    sink(false, static_cast<std::int64_t>(((w.value[1] & ~w.mask[1]) >> idShift) & idMask));
    sink(false, static_cast<std::int64_t>((w.mask[1] >> idShift) & idMask));
  }
  BENCH_INLINE static Words2 setData(u64 data, const Words2& w) {
    const u64 mask0 = w.mask[0] & low32, mask1 = w.mask[1] & ~low32;
    return {{((w.value[0] & low32) | (data << 32)) & ~mask0, ((w.value[1] & ~low32) | (data >> 32)) & ~mask1},
            {mask0, mask1}};
  }
};

// 1024 beats of random members; in the undefined set one member of each is unknown.
std::vector<Raw> inputs(bool oneUnknown) {
  std::vector<Raw> out;
  u64 s = oneUnknown ? 0x5EED'0012 : 0x5EED'0011;
  const auto next = [&s] { return nextRandom(s); };
  for (int i = 0; i < 1024; ++i) {
    const u64 z = next();
    Raw r;
    r.last = (z & 1) != 0;
    r.id = (z >> 1) & 0x7F;
    r.address = (z >> 8) & 0xFFFF'FFFF;
    r.data = next();
    if (oneUnknown) {
      switch ((z >> 40) % 4) {
        case 0:
          r.lastUnknown = true;
          break;
        case 1:
          r.idUnknown = u64{1} << ((z >> 42) % 7);
          break;
        case 2:
          r.dataUnknown = true;
          break;
        default:
          r.addressUnknown = u64{0xF} << ((z >> 42) % 28);
          break;
      }
    }
    out.push_back(r);
  }
  return out;
}

template <class C>
[[gnu::noinline]] std::uint64_t wideGetterBody(const std::vector<Words2>& words) {
  Sum sink;
  for (const auto& w : words) C::getId(w, sink);
  return sink.sum;
}

template <class C>
[[gnu::noinline]] void wideSetterBody(std::vector<Words2>& words, const std::vector<u64>& data) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = C::setData(data[i], words[i]);
}

// Both contenders must give the same words and the same leaves, from the packed words and from
// the same words with every value bit under a mask bit set, or nothing is timed.
void check(const std::vector<Raw>& in) {
  for (const Raw& r : in) {
    const Words2 a = Library::pack(r), b = Hand::pack(r);
    const Words2 dirty{{b.value[0] | b.mask[0], b.value[1] | b.mask[1]}, {b.mask[0], b.mask[1]}};
    Leaves la, lb, ld, ga, gb;
    Library::unpack(a, la);
    Hand::unpack(b, lb);
    Library::unpack(dirty, ld);
    Library::getId(dirty, ga);
    Hand::getId(dirty, gb);
    const u64 data = r.data ^ 0xA5A5'0000'0000'5A5A;
    if (a == b && la == lb && ld == lb && ga == gb && Library::setData(data, a) == Hand::setData(data, b) &&
        Library::setData(data, dirty) == Hand::setData(data, dirty))
      continue;
    std::cerr << "wide record benchmark: the contenders disagree on value 0x" << std::hex << b.value[1] << "_"
              << b.value[0] << " mask 0x" << b.mask[1] << "_" << b.mask[0] << std::dec << "\n";
    std::exit(1);
  }
}

template <class C>
void registerAccessors(const std::string& contender, const std::vector<Raw>& in) {
  auto words = std::make_shared<std::vector<Words2>>(packAll<C>(in));
  auto data = std::make_shared<std::vector<u64>>();
  for (std::size_t i = 0; i < in.size(); ++i) data->push_back(in[(i + 1) % in.size()].data);
  registerLoop("getter/" + contender + "/id/WriteBeat", in.size(),
               [words] { benchmark::DoNotOptimize(wideGetterBody<C>(*words)); });
  registerLoop("setter/" + contender + "/data/WriteBeat", in.size(), [words, data] {
    wideSetterBody<C>(*words, *data);
    benchmark::ClobberMemory();
  });
}

}  // namespace

void registerWideBenchmarks() {
  static const std::vector<Raw> defined = inputs(false), undefined = inputs(true);
  check(defined);
  check(undefined);
  registerContender<Library>("library/WriteBeat/defined", defined);
  registerContender<Hand>("hand/WriteBeat/defined", defined);
  registerContender<Library>("library/WriteBeat/undefined", undefined);
  registerContender<Hand>("hand/WriteBeat/undefined", undefined);
  registerAccessors<Library>("library", defined);
  registerAccessors<Hand>("hand", defined);
}

}  // namespace bench
