// SPDX-License-Identifier: MIT
// One element of an array member, and a union read as one of its alternatives, against the same
// written by hand on a simulator's value and mask words. Every operation starts from the words
// (and plain integers: an index, a lane's new byte) and ends in plain integers or words again.
//
//   getter/CONTENDER/lane2/Lanes   lanes[2] read, the index a constant
//   getter/CONTENDER/laneK/Lanes   lanes[k] read, k known at run time
//   setter/CONTENDER/lane2/Lanes   lanes[2] replaced
//   setter/CONTENDER/laneK/Lanes   lanes[k] replaced
//   as/CONTENDER/IType/Fetch       the instruction of a fetch read as an I-type, every field
//   getter/CONTENDER/lane7/Beat    the same on a record of two words: lanes[7], in the high word
//   getter/CONTENDER/laneK/Beat    lanes[k] of the two-word record
//   setter/CONTENDER/lane7/Beat, setter/CONTENDER/laneK/Beat

#include "consume.hpp"
#include "harness.hpp"

#include <sized/sized.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace benchrecord {
using sized::BitVector;

// 37 bits: last at bit 36, lane k at bits 8k+11..8k+4, the strobe at 3..0.
struct Lanes {
  sized::Bool last;
  std::array<BitVector<8>, 4> lanes;
  BitVector<4> strobe;
};
TOLVANE_RECORD(Lanes, last, lanes, strobe);

struct RType {
  BitVector<7> funct7;
  BitVector<5> rs2, rs1;
  BitVector<3> funct3;
  BitVector<5> rd;
  BitVector<7> opcode;
};
TOLVANE_RECORD(RType, funct7, rs2, rs1, funct3, rd, opcode);

struct IType {
  sized::Signed<12> imm;
  BitVector<5> rs1;
  BitVector<3> funct3;
  BitVector<5> rd;
  BitVector<7> opcode;
};
TOLVANE_RECORD(IType, imm, rs1, funct3, rd, opcode);

// 73 bits, two words: last at bit 72, lane k at bits 8k+15..8k+8 (lane 7 is bits 7..0 of the high
// word), the strobe at 7..0.
struct Beat {
  sized::Bool last;
  std::array<BitVector<8>, 8> lanes;
  BitVector<8> strobe;
};
TOLVANE_RECORD(Beat, last, lanes, strobe);

// 33 bits: valid at bit 32, the instruction at 31..0.
struct Fetch {
  sized::Bool valid;
  sized::Union<RType, IType> instruction;
};
TOLVANE_RECORD(Fetch, valid, instruction);
}  // namespace benchrecord

namespace bench {

namespace {

using benchrecord::Beat;
using benchrecord::Fetch;
using benchrecord::IType;
using benchrecord::Lanes;

struct ValueMask {
  std::uint64_t value = 0;
  std::uint64_t mask = 0;
  friend bool operator==(const ValueMask&, const ValueMask&) = default;
};

// A two-word record's value and mask words, the least significant first.
struct WideValueMask {
  std::array<std::uint64_t, 2> value{};
  std::array<std::uint64_t, 2> mask{};
  friend bool operator==(const WideValueMask&, const WideValueMask&) = default;
};

// A vector's leaves: its value bits and its unknown marks.
template <class Sink, std::size_t n>
BENCH_INLINE void vectorLeaves(Sink& sink, const sized::BitVector<n>& b) {
  sink(false, static_cast<std::int64_t>(b.valueWords()[0]));
  sink(false, static_cast<std::int64_t>(b.unknownWords()[0]));
}

struct Library {
  using LanesWord = sized::Packed<Lanes>;
  using FetchWord = sized::Packed<Fetch>;

  template <class Sink>
  BENCH_INLINE static void getLane2(const ValueMask& w, Sink& sink) {
    vectorLeaves(sink, LanesWord::fromWords(w.value, w.mask).get<&Lanes::lanes>(2));
  }
  template <class Sink>
  BENCH_INLINE static void getLane(const ValueMask& w, std::size_t k, Sink& sink) {
    vectorLeaves(sink, LanesWord::fromWords(w.value, w.mask).get<&Lanes::lanes>(k));
  }
  BENCH_INLINE static ValueMask setLane2(const ValueMask& w, std::uint8_t byte) {
    const auto p = LanesWord::fromWords(w.value, w.mask).set<&Lanes::lanes>(2, byte);
    return {p.valueWords(), p.unknownWords()};
  }
  BENCH_INLINE static ValueMask setLane(const ValueMask& w, std::size_t k, std::uint8_t byte) {
    const auto p = LanesWord::fromWords(w.value, w.mask).set<&Lanes::lanes>(k, byte);
    return {p.valueWords(), p.unknownWords()};
  }
  using BeatWord = sized::Packed<Beat>;
  template <class Sink>
  BENCH_INLINE static void getLane7(const WideValueMask& w, Sink& sink) {
    vectorLeaves(sink, BeatWord::fromWords(w.value, w.mask).get<&Beat::lanes>(7));
  }
  template <class Sink>
  BENCH_INLINE static void getLane(const WideValueMask& w, std::size_t k, Sink& sink) {
    vectorLeaves(sink, BeatWord::fromWords(w.value, w.mask).get<&Beat::lanes>(k));
  }
  BENCH_INLINE static WideValueMask setLane7(const WideValueMask& w, std::uint8_t byte) {
    const auto p = BeatWord::fromWords(w.value, w.mask).set<&Beat::lanes>(7, byte);
    return {p.valueWords(), p.unknownWords()};
  }
  BENCH_INLINE static WideValueMask setLane(const WideValueMask& w, std::size_t k, std::uint8_t byte) {
    const auto p = BeatWord::fromWords(w.value, w.mask).set<&Beat::lanes>(k, byte);
    return {p.valueWords(), p.unknownWords()};
  }

  template <class Sink>
  BENCH_INLINE static void asIType(const ValueMask& w, Sink& sink) {
    const IType i = FetchWord::fromWords(w.value, w.mask).get<&Fetch::instruction>().as<IType>();
    leaves(sink, i.imm);
    vectorLeaves(sink, i.rs1);
    vectorLeaves(sink, i.funct3);
    vectorLeaves(sink, i.rd);
    vectorLeaves(sink, i.opcode);
  }
};

// The same by hand. A value bit under an unknown mark may be anything, as a simulator hands it
// over: value bits are cleared under the marks where they are read, and in the words written.
struct Hand {
  static constexpr unsigned laneShift = 4;
  static constexpr std::size_t laneCount = 4;
  static constexpr std::uint64_t byteMask = 0xFF;

  [[noreturn, gnu::cold, gnu::noinline]] static void throwLane(std::size_t k) {
    throw std::out_of_range("lane " + std::to_string(k) + " is past the last of 4");
  }
  BENCH_INLINE static unsigned laneOffset(std::size_t k) {
    if (k >= laneCount) [[unlikely]]
      throwLane(k);
    return laneShift + 8 * static_cast<unsigned>(k);
  }

  template <class Sink>
  BENCH_INLINE static void field(Sink& sink, const ValueMask& w, unsigned shift, std::uint64_t mask) {
    const std::uint64_t m = (w.mask >> shift) & mask;
    sink(false, static_cast<std::int64_t>((w.value >> shift) & mask & ~m));
    sink(false, static_cast<std::int64_t>(m));
  }

  template <class Sink>
  BENCH_INLINE static void getLane2(const ValueMask& w, Sink& sink) {
    field(sink, w, laneShift + 16, byteMask);
  }
  template <class Sink>
  BENCH_INLINE static void getLane(const ValueMask& w, std::size_t k, Sink& sink) {
    field(sink, w, laneOffset(k), byteMask);
  }
  BENCH_INLINE static ValueMask replace(const ValueMask& w, unsigned shift, std::uint8_t byte) {
    const std::uint64_t field = byteMask << shift;
    const std::uint64_t mask = w.mask & ~field;
    return {(w.value & ~field & ~mask) | (std::uint64_t{byte} << shift), mask};
  }
  BENCH_INLINE static ValueMask setLane2(const ValueMask& w, std::uint8_t byte) {
    return replace(w, laneShift + 16, byte);
  }
  BENCH_INLINE static ValueMask setLane(const ValueMask& w, std::size_t k, std::uint8_t byte) {
    return replace(w, laneOffset(k), byte);
  }

  // The two-word beat: lanes 0 to 6 at bits 8k+15..8k+8 of the low word, lane 7 the low byte of
  // the high word; no lane straddles the two.
  static constexpr std::size_t beatLanes = 8;
  BENCH_INLINE static std::size_t beatLane(std::size_t k) {
    if (k >= beatLanes) [[unlikely]]
      throwLane(k);
    return k;
  }
  template <class Sink>
  BENCH_INLINE static void getLane7(const WideValueMask& w, Sink& sink) {
    const std::uint64_t m = w.mask[1] & byteMask;
    sink(false, static_cast<std::int64_t>(w.value[1] & byteMask & ~m));
    sink(false, static_cast<std::int64_t>(m));
  }
  template <class Sink>
  BENCH_INLINE static void getLane(const WideValueMask& w, std::size_t k, Sink& sink) {
    const bool high = beatLane(k) == 7;
    const unsigned shift = high ? 0 : 8 + 8 * static_cast<unsigned>(k);
    const std::uint64_t m = ((high ? w.mask[1] : w.mask[0]) >> shift) & byteMask;
    sink(false, static_cast<std::int64_t>(((high ? w.value[1] : w.value[0]) >> shift) & byteMask & ~m));
    sink(false, static_cast<std::int64_t>(m));
  }
  // Bits above the 73 are ignored, as the words come in, and cleared in the words written.
  static constexpr std::uint64_t beatHigh = 0x1FF;
  BENCH_INLINE static WideValueMask setLane7(const WideValueMask& w, std::uint8_t byte) {
    const std::uint64_t m1 = w.mask[1] & beatHigh & ~byteMask;
    return {{w.value[0] & ~w.mask[0], ((w.value[1] & beatHigh & ~byteMask) | byte) & ~m1}, {w.mask[0], m1}};
  }
  BENCH_INLINE static WideValueMask setLane(const WideValueMask& w, std::size_t k, std::uint8_t byte) {
    const bool high = beatLane(k) == 7;
    const unsigned shift = high ? 0 : 8 + 8 * static_cast<unsigned>(k);
    const std::uint64_t field0 = high ? 0 : byteMask << shift, field1 = high ? byteMask : 0;
    const std::uint64_t put = std::uint64_t{byte} << shift;
    const std::uint64_t m0 = w.mask[0] & ~field0, m1 = w.mask[1] & beatHigh & ~field1;
    return {{((w.value[0] & ~field0) | (high ? 0 : put)) & ~m0,
             ((w.value[1] & beatHigh & ~field1) | (high ? put : 0)) & ~m1},
            {m0, m1}};
  }

  // imm 31..20 (a number: undefined with any bit unknown), rs1 19..15, funct3 14..12, rd 11..7,
  // opcode 6..0.
  template <class Sink>
  BENCH_INLINE static void asIType(const ValueMask& w, Sink& sink) {
    const bool immUnknown = ((w.mask >> 20) & 0xFFF) != 0;
    sink(immUnknown, immUnknown ? 0 : static_cast<std::int64_t>(w.value << 32) >> 52);
    field(sink, w, 15, 0x1F);
    field(sink, w, 12, 0x7);
    field(sink, w, 7, 0x1F);
    field(sink, w, 0, 0x7F);
  }
};

template <class C>
[[gnu::noinline]] std::uint64_t getLane2Body(const std::vector<ValueMask>& words) {
  Sum sink;
  for (const auto& w : words) C::getLane2(w, sink);
  return sink.sum;
}
template <class C>
[[gnu::noinline]] std::uint64_t getLane7Body(const std::vector<WideValueMask>& words) {
  Sum sink;
  for (const auto& w : words) C::getLane7(w, sink);
  return sink.sum;
}
template <class C, class W>
[[gnu::noinline]] std::uint64_t getLaneBody(const std::vector<W>& words, const std::vector<std::size_t>& k) {
  Sum sink;
  for (std::size_t i = 0; i < words.size(); ++i) C::getLane(words[i], k[i], sink);
  return sink.sum;
}
template <class C>
[[gnu::noinline]] void setLane2Body(std::vector<ValueMask>& words, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = C::setLane2(words[i], bytes[i]);
}
template <class C>
[[gnu::noinline]] void setLane7Body(std::vector<WideValueMask>& words, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = C::setLane7(words[i], bytes[i]);
}
template <class C, class W>
[[gnu::noinline]] void setLaneBody(std::vector<W>& words, const std::vector<std::size_t>& k,
                                   const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = C::setLane(words[i], k[i], bytes[i]);
}
template <class C>
[[gnu::noinline]] std::uint64_t asITypeBody(const std::vector<ValueMask>& words) {
  Sum sink;
  for (const auto& w : words) C::asIType(w, sink);
  return sink.sum;
}

// 1024 words of `width` random bits, about one in sixteen with one bit unknown; the value bit under
// the mark random too, as a simulator may leave it.
std::vector<ValueMask> randomWords(unsigned width, std::uint64_t seed) {
  std::vector<ValueMask> out;
  std::uint64_t s = seed;
  for (int i = 0; i < 1024; ++i) {
    const std::uint64_t z = nextRandom(s);
    const std::uint64_t mask = (z >> 60) == 0 ? std::uint64_t{1} << ((z >> 40) % width) : 0;
    out.push_back({z & ((std::uint64_t{1} << width) - 1), mask});
  }
  return out;
}

// Two-word words of 73 bits from the words of randomWords: its 64 bits the low word, 9 more above.
std::vector<WideValueMask> wideWords(std::uint64_t seed) {
  const std::vector<ValueMask> low = randomWords(64, seed), high = randomWords(9, seed + 1);
  std::vector<WideValueMask> out;
  for (std::size_t i = 0; i < low.size(); ++i)
    out.push_back({{low[i].value, high[i].value}, {low[i].mask, i % 2 == 0 ? high[i].mask : 0}});
  return out;
}

[[noreturn]] void fail(const char* what, std::uint64_t valueHigh, std::uint64_t value, std::uint64_t maskHigh,
                       std::uint64_t mask) {
  std::cerr << "array and union benchmark: the contenders disagree on " << what << ", value 0x" << std::hex << valueHigh
            << '_' << value << " mask 0x" << maskHigh << '_' << mask << std::dec << "\n";
  std::exit(1);
}

// True when both throw std::out_of_range.
template <class F, class G>
bool bothThrow(F library, G hand) {
  bool libraryThrew = false, handThrew = false;
  try {
    library();
  } catch (const std::out_of_range&) {
    libraryThrew = true;
  }
  try {
    hand();
  } catch (const std::out_of_range&) {
    handThrew = true;
  }
  return libraryThrew && handThrew;
}

void checkWide(const std::vector<WideValueMask>& beats) {
  for (const WideValueMask& w : beats) {
    const auto fails = [&](const char* what) { fail(what, w.value[1], w.value[0], w.mask[1], w.mask[0]); };
    const auto byte = static_cast<std::uint8_t>(w.value[0] >> 7);
    for (std::size_t k = 0; k < 8; ++k) {
      Leaves a, b;
      Library::getLane(w, k, a);
      Hand::getLane(w, k, b);
      if (a != b) fails("a beat's lane read");
      if (Library::setLane(w, k, byte) != Hand::setLane(w, k, byte)) fails("a beat's lane replaced");
    }
    Leaves a, b;
    Library::getLane7(w, a);
    Hand::getLane7(w, b);
    if (a != b || Library::setLane7(w, byte) != Hand::setLane7(w, byte)) fails("a beat's lane 7");
    if (!bothThrow([&] { Library::getLane(w, 8, a); }, [&] { Hand::getLane(w, 8, b); })) fails("lane 8");
  }
}

// Both contenders must read and write the same, or nothing is timed.
void check(const std::vector<ValueMask>& lanes, const std::vector<ValueMask>& fetches) {
  const auto fail = [](const char* what, const ValueMask& w) { bench::fail(what, 0, w.value, 0, w.mask); };
  for (const ValueMask& w : lanes) {
    const auto byte = static_cast<std::uint8_t>(w.value >> 7);
    for (std::size_t k = 0; k < 4; ++k) {
      Leaves a, b;
      Library::getLane(w, k, a);
      Hand::getLane(w, k, b);
      if (a != b) fail("a lane read", w);
      if (Library::setLane(w, k, byte) != Hand::setLane(w, k, byte)) fail("a lane replaced", w);
    }
    Leaves a, b;
    Library::getLane2(w, a);
    Hand::getLane2(w, b);
    if (a != b || Library::setLane2(w, byte) != Hand::setLane2(w, byte)) fail("lane 2", w);
    if (!bothThrow([&] { Library::getLane(w, 4, a); }, [&] { Hand::getLane(w, 4, b); })) fail("lane 4", w);
  }
  for (const ValueMask& w : fetches) {
    Leaves a, b;
    Library::asIType(w, a);
    Hand::asIType(w, b);
    if (a != b) fail("an I-type's fields", w);
  }
}

}  // namespace

void registerArrayUnionBenchmarks() {
  static const std::vector<ValueMask> lanes = randomWords(37, 0x5EED'0A01), fetches = randomWords(33, 0x5EED'0A02);
  static const std::vector<WideValueMask> beats = wideWords(0x5EED'0A03);
  check(lanes, fetches);
  checkWide(beats);
  auto indices = std::make_shared<std::vector<std::size_t>>();
  auto beatIndices = std::make_shared<std::vector<std::size_t>>();
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  for (const ValueMask& w : lanes) {
    indices->push_back(static_cast<std::size_t>(w.value >> 33) % 4);
    beatIndices->push_back(static_cast<std::size_t>(w.value >> 30) % 8);
    bytes->push_back(static_cast<std::uint8_t>(w.value >> 5));
  }
  const auto each = [&]<class C>(const std::string& contender) {
    auto words = std::make_shared<std::vector<ValueMask>>(lanes);
    registerLoop("getter/" + contender + "/lane2/Lanes", lanes.size(),
                 [words] { benchmark::DoNotOptimize(getLane2Body<C>(*words)); });
    registerLoop("getter/" + contender + "/laneK/Lanes", lanes.size(),
                 [words, indices] { benchmark::DoNotOptimize(getLaneBody<C>(*words, *indices)); });
    registerLoop("setter/" + contender + "/lane2/Lanes", lanes.size(), [words, bytes] {
      setLane2Body<C>(*words, *bytes);
      benchmark::ClobberMemory();
    });
    registerLoop("setter/" + contender + "/laneK/Lanes", lanes.size(), [words, indices, bytes] {
      setLaneBody<C>(*words, *indices, *bytes);
      benchmark::ClobberMemory();
    });
    registerLoop("as/" + contender + "/IType/Fetch", fetches.size(),
                 [] { benchmark::DoNotOptimize(asITypeBody<C>(fetches)); });
    auto wide = std::make_shared<std::vector<WideValueMask>>(beats);
    registerLoop("getter/" + contender + "/lane7/Beat", beats.size(),
                 [wide] { benchmark::DoNotOptimize(getLane7Body<C>(*wide)); });
    registerLoop("getter/" + contender + "/laneK/Beat", beats.size(),
                 [wide, beatIndices] { benchmark::DoNotOptimize(getLaneBody<C>(*wide, *beatIndices)); });
    registerLoop("setter/" + contender + "/lane7/Beat", beats.size(), [wide, bytes] {
      setLane7Body<C>(*wide, *bytes);
      benchmark::ClobberMemory();
    });
    registerLoop("setter/" + contender + "/laneK/Beat", beats.size(), [wide, beatIndices, bytes] {
      setLaneBody<C>(*wide, *beatIndices, *bytes);
      benchmark::ClobberMemory();
    });
  };
  each.operator()<Library>("library");
  each.operator()<Hand>("hand");
}

}  // namespace bench
