// SPDX-License-Identifier: MIT
// A user's own record, declared with TOLVANE_RECORD, against the same record packed by hand into a
// simulator's value and mask words. The hand-written contender starts from plain integers (each
// member's number and whether it is unknown), the library from the user's record built once from
// them, as the other record benchmarks do; both end in the two words, and back to the members'
// numbers. A member read and a member replaced work on the words alone. Named
// pack/, unpack/, roundTrip/CONTENDER/Header/SET, getter/CONTENDER/payload/Header and
// setter/CONTENDER/kind/Header; unpackMembers/library/Header/defined reads the same leaves as
// unpack, each member by get alone.

#include "consume.hpp"
#include "harness.hpp"

#include <sized/sized.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace benchrecord {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);
}  // namespace benchrecord

namespace bench {

namespace {

using benchrecord::Header;

// A user's data: the members as numbers, and which of them are unknown (the tag bit by bit).
struct Raw {
  bool valid = false;
  bool validUnknown = false;
  std::int64_t kind = 0;
  bool kindUnknown = false;
  std::uint64_t tag = 0;
  std::uint64_t tagUnknown = 0;
  std::int64_t payload = 0;
  bool payloadUnknown = false;
};

// A simulator's value and mask words.
struct ValueMask {
  std::uint64_t value = 0;
  std::uint64_t mask = 0;
  friend bool operator==(const ValueMask&, const ValueMask&) = default;
};

Header header(const Raw& r) {
  using sized::undefinedValue;
  return {r.validUnknown ? sized::Bool(undefinedValue) : sized::Bool(r.valid),
          r.kindUnknown ? sized::Signed<4>(undefinedValue) : sized::Signed<4>::wrap(r.kind),
          {},
          sized::BitVector<6>::fromBits(r.tag & ~r.tagUnknown, sized::Unknown{r.tagUnknown}),
          r.payloadUnknown ? sized::Signed<12>(undefinedValue) : sized::Signed<12>::wrap(r.payload)};
}

struct Library {
  using Input = Header;
  using Word = ValueMask;
  using Packed = sized::Packed<Header>;

  BENCH_INLINE static ValueMask words(const Packed& p) { return {p.valueWords(), p.unknownWords()}; }

  BENCH_INLINE static ValueMask pack(const Header& h) { return words(Packed(h)); }

  template <class Sink>
  BENCH_INLINE static void unpack(const ValueMask& w, Sink& sink) {
    const Header h = Packed::fromWords(w.value, w.mask).unpack();
    leaves(sink, h.valid);
    leaves(sink, h.kind);
    sink(false, static_cast<std::int64_t>(h.tag.valueWords()[0]));
    sink(false, static_cast<std::int64_t>(h.tag.unknownWords()[0]));
    leaves(sink, h.payload);
  }

  // The same leaves as unpack, each member read from the packed word alone.
  template <class Sink>
  BENCH_INLINE static void unpackMembers(const ValueMask& w, Sink& sink) {
    const Packed p = Packed::fromWords(w.value, w.mask);
    leaves(sink, p.get<&Header::valid>());
    leaves(sink, p.get<&Header::kind>());
    const auto tag = p.get<&Header::tag>();
    sink(false, static_cast<std::int64_t>(tag.valueWords()[0]));
    sink(false, static_cast<std::int64_t>(tag.unknownWords()[0]));
    leaves(sink, p.get<&Header::payload>());
  }

  template <class Sink>
  BENCH_INLINE static void getPayload(const ValueMask& w, Sink& sink) {
    leaves(sink, Packed::fromWords(w.value, w.mask).get<&Header::payload>());
  }
  BENCH_INLINE static ValueMask setKind(std::int64_t kind, const ValueMask& w) {
    return words(Packed::fromWords(w.value, w.mask).set<&Header::kind>(sized::Signed<4>::wrap(kind)));
  }
};

// The same layout by hand: valid bit 25, kind 24..21, reserved 20..18, tag 17..12, payload 11..0.
struct Hand {
  using Input = Raw;
  using Word = ValueMask;

  static constexpr std::uint64_t validBit = std::uint64_t{1} << 25;
  static constexpr unsigned kindShift = 21, tagShift = 12;
  static constexpr std::uint64_t kindMask = 0xF, tagMask = 0x3F, payloadMask = 0xFFF;

  BENCH_INLINE static std::int64_t signExtend(std::uint64_t bits, unsigned n) {
    return static_cast<std::int64_t>(bits << (64 - n)) >> (64 - n);
  }

  BENCH_INLINE static ValueMask pack(const Raw& r) {
    const std::uint64_t kindX = r.kindUnknown ? kindMask : 0, payloadX = r.payloadUnknown ? payloadMask : 0;
    const std::uint64_t mask =
        (r.validUnknown ? validBit : 0) | (kindX << kindShift) | ((r.tagUnknown & tagMask) << tagShift) | payloadX;
    const std::uint64_t value = (r.valid ? validBit : 0) |
                                ((static_cast<std::uint64_t>(r.kind) & kindMask) << kindShift) |
                                ((r.tag & tagMask) << tagShift) | (static_cast<std::uint64_t>(r.payload) & payloadMask);
    return {value & ~mask, mask};
  }

  template <class Sink>
  BENCH_INLINE static void unpack(const ValueMask& w, Sink& sink) {
    sink((w.mask & validBit) != 0, (w.value & validBit) != 0);
    sink(((w.mask >> kindShift) & kindMask) != 0, signExtend((w.value >> kindShift) & kindMask, 4));
    sink(false, static_cast<std::int64_t>((w.value >> tagShift) & tagMask));
    sink(false, static_cast<std::int64_t>((w.mask >> tagShift) & tagMask));
    getPayload(w, sink);
  }

  template <class Sink>
  BENCH_INLINE static void getPayload(const ValueMask& w, Sink& sink) {
    sink((w.mask & payloadMask) != 0, signExtend(w.value & payloadMask, 12));
  }
  BENCH_INLINE static ValueMask setKind(std::int64_t kind, const ValueMask& w) {
    constexpr std::uint64_t field = kindMask << kindShift;
    return {(w.value & ~field) | ((static_cast<std::uint64_t>(kind) & kindMask) << kindShift), w.mask & ~field};
  }
};

// 1024 records of random members; in the undefined set one member of each is unknown.
std::vector<Raw> inputs(bool oneUnknown) {
  std::vector<Raw> out;
  std::uint64_t s = oneUnknown ? 0x5EED'0002 : 0x5EED'0001;
  for (int i = 0; i < 1024; ++i) {
    const std::uint64_t z = nextRandom(s);
    Raw r;
    r.valid = (z & 1) != 0;
    r.kind = static_cast<std::int64_t>((z >> 1) & 0xF) - 8;
    r.tag = (z >> 5) & 0x3F;
    r.payload = static_cast<std::int64_t>((z >> 11) & 0xFFF) - 2048;
    if (oneUnknown) {
      switch ((z >> 23) % 4) {
        case 0:
          r.validUnknown = true;
          break;
        case 1:
          r.kindUnknown = true;
          break;
        case 2:
          r.tagUnknown = std::uint64_t{1} << ((z >> 25) % 6);
          break;
        default:
          r.payloadUnknown = true;
          break;
      }
    }
    out.push_back(r);
  }
  return out;
}

std::vector<Header> headers(const std::vector<Raw>& in) {
  std::vector<Header> out;
  for (const Raw& r : in) out.push_back(header(r));
  return out;
}

template <class C>
[[gnu::noinline]] std::uint64_t recordGetterBody(const std::vector<ValueMask>& words) {
  Sum sink;
  for (const auto& w : words) C::getPayload(w, sink);
  return sink.sum;
}

[[gnu::noinline]] std::uint64_t unpackMembersBody(const std::vector<ValueMask>& words) {
  Sum sink;
  for (const auto& w : words) Library::unpackMembers(w, sink);
  return sink.sum;
}

template <class C>
[[gnu::noinline]] void recordSetterBody(std::vector<ValueMask>& words, const std::vector<std::int64_t>& kinds) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = C::setKind(kinds[i], words[i]);
}

// Both contenders must give the same words and the same leaves, or nothing is timed.
void check(const std::vector<Raw>& in) {
  for (const Raw& r : in) {
    const ValueMask a = Library::pack(header(r)), b = Hand::pack(r);
    Leaves la, lb, ga, gb;
    Library::unpack(a, la);
    Hand::unpack(b, lb);
    Leaves lm;
    Library::unpackMembers(a, lm);
    Library::getPayload(a, ga);
    Hand::getPayload(b, gb);
    if (a == b && la == lb && lm == lb && ga == gb && Library::setKind(r.kind + 1, a) == Hand::setKind(r.kind + 1, b))
      continue;
    std::cerr << "record benchmark: the contenders disagree on value 0x" << std::hex << b.value << " mask 0x" << b.mask
              << std::dec << "\n";
    std::exit(1);
  }
}

// Registers the getter and setter of `C` over the words of `in`, each word set to the kind of the
// next record so that every call changes bits.
template <class C>
void registerAccessors(const std::string& contender, const std::vector<typename C::Input>& in,
                       const std::vector<Raw>& raw) {
  auto words = std::make_shared<std::vector<ValueMask>>(packAll<C>(in));
  auto kinds = std::make_shared<std::vector<std::int64_t>>();
  for (std::size_t i = 0; i < raw.size(); ++i) kinds->push_back(raw[(i + 1) % raw.size()].kind);
  registerLoop("getter/" + contender + "/payload/Header", in.size(),
               [words] { benchmark::DoNotOptimize(recordGetterBody<C>(*words)); });
  registerLoop("setter/" + contender + "/kind/Header", in.size(), [words, kinds] {
    recordSetterBody<C>(*words, *kinds);
    benchmark::ClobberMemory();
  });
}

}  // namespace

void registerRecordBenchmarks() {
  static const std::vector<Raw> defined = inputs(false), undefined = inputs(true);
  static const std::vector<Header> definedHeaders = headers(defined), undefinedHeaders = headers(undefined);
  check(defined);
  check(undefined);
  registerContender<Library>("library/Header/defined", definedHeaders);
  registerContender<Hand>("hand/Header/defined", defined);
  registerContender<Library>("library/Header/undefined", undefinedHeaders);
  registerContender<Hand>("hand/Header/undefined", undefined);
  auto words = std::make_shared<std::vector<ValueMask>>(packAll<Library>(definedHeaders));
  registerLoop("unpackMembers/library/Header/defined", words->size(),
               [words] { benchmark::DoNotOptimize(unpackMembersBody(*words)); });
  registerAccessors<Library>("library", definedHeaders, defined);
  registerAccessors<Hand>("hand", defined, defined);
}

}  // namespace bench
