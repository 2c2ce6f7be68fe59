// SPDX-License-Identifier: MIT
// Many records at once: 4,096 of a user's declared record packed into arrays of value and mask
// words and read back, against the same written by hand over the user's columns of plain integers.
//
// The user's data is a struct of arrays: each member's number and whether it is unknown, the flags
// as bytes (the tag bit by bit). The hand-written contender packs those columns straight into the
// value and mask arrays and unpacks the arrays straight into columns, branch-free, on pointers it
// declares non-overlapping, as production code would. The library runs
//   packAll/library     sized::packAll over the user's records, built once from the same integers
//   packAll/columns     sized::packAll from a callable that builds each record from the columns
//   packAll/loop        the user's own loop over sized::pack, one record at a time
//   unpackAll/library   sized::unpackAll into the user's records
//   unpackAll/columns   sized::unpackAll to a callable that writes the columns
//   unpackAll/loop      the user's own loop over sized::unpack
// Every pack ends in the same two arrays; every unpack into columns ends in the same columns.
// Named OP/CONTENDER/Header/mixed.

#include "harness.hpp"

#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace benchbatch {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);
}  // namespace benchbatch

namespace bench {

namespace {

using benchbatch::Header;

constexpr std::size_t batchSize = 4096;

// The user's records as columns of numbers and unknown flags; a number under its flag is 0.
struct Columns {
  std::vector<std::uint8_t> valid, validUnknown;
  std::vector<std::int64_t> kind;
  std::vector<std::uint8_t> kindUnknown;
  std::vector<std::uint64_t> tag, tagUnknown;
  std::vector<std::int64_t> payload;
  std::vector<std::uint8_t> payloadUnknown;

  explicit Columns(std::size_t n)
      : valid(n), validUnknown(n), kind(n), kindUnknown(n), tag(n), tagUnknown(n), payload(n), payloadUnknown(n) {}
  friend bool operator==(const Columns&, const Columns&) = default;
};

struct Words {
  std::vector<std::uint64_t> value, mask;
  explicit Words(std::size_t n) : value(n), mask(n) {}
  friend bool operator==(const Words&, const Words&) = default;
};

// Random members; each member unknown one time in eight, a tag bit one time in sixteen.
Columns inputs() {
  Columns c(batchSize);
  std::uint64_t s = 0x5EED'0B47;
  for (std::size_t i = 0; i < batchSize; ++i) {
    const std::uint64_t z = nextRandom(s);
    c.valid[i] = static_cast<std::uint8_t>(z & 1);
    c.kind[i] = static_cast<std::int64_t>((z >> 1) & 0xF) - 8;
    c.tag[i] = (z >> 5) & 0x3F;
    c.payload[i] = static_cast<std::int64_t>((z >> 11) & 0xFFF) - 2048;
    c.validUnknown[i] = ((z >> 23) & 7) == 0 ? 1 : 0;
    c.kindUnknown[i] = ((z >> 26) & 7) == 0 ? 1 : 0;
    c.payloadUnknown[i] = ((z >> 29) & 7) == 0 ? 1 : 0;
    c.tagUnknown[i] = ((z >> 32) & 15) == 0 ? std::uint64_t{1} << ((z >> 36) % 6) : 0;
    // What reading back gives: 0 under an unknown flag.
    if (c.validUnknown[i] != 0) c.valid[i] = 0;
    if (c.kindUnknown[i] != 0) c.kind[i] = 0;
    if (c.payloadUnknown[i] != 0) c.payload[i] = 0;
    c.tag[i] &= ~c.tagUnknown[i];
  }
  return c;
}

// The record of column i, branch-free as a user who builds many writes it.
BENCH_INLINE Header recordOf(const std::uint8_t* valid, const std::uint8_t* validUnknown, const std::int64_t* kind,
                             const std::uint8_t* kindUnknown, const std::uint64_t* tag, const std::uint64_t* tagUnknown,
                             const std::int64_t* payload, const std::uint8_t* payloadUnknown, std::size_t i) {
  return Header{sized::Bool::definedIf(valid[i] != 0, validUnknown[i] == 0),
                sized::Signed<4>::definedIf(static_cast<std::uint64_t>(kind[i]), kindUnknown[i] == 0),
                {},
                sized::fromInteger<6>(tagUnknown[i], tag[i]),
                sized::Signed<12>::definedIf(static_cast<std::uint64_t>(payload[i]), payloadUnknown[i] == 0)};
}

std::vector<Header> records(const Columns& c) {
  std::vector<Header> out;
  for (std::size_t i = 0; i < c.valid.size(); ++i)
    out.push_back(recordOf(c.valid.data(), c.validUnknown.data(), c.kind.data(), c.kindUnknown.data(), c.tag.data(),
                           c.tagUnknown.data(), c.payload.data(), c.payloadUnknown.data(), i));
  return out;
}

// --- By hand: valid bit 25, kind 24..21, reserved 20..18, tag 17..12, payload 11..0 ---------------

constexpr unsigned validShift = 25, kindShift = 21, tagShift = 12;
constexpr std::uint64_t kindMask = 0xF, tagMask = 0x3F, payloadMask = 0xFFF;

[[gnu::noinline]] void handPackLoop(std::size_t n, const std::uint8_t* __restrict valid,
                                    const std::uint8_t* __restrict validUnknown, const std::int64_t* __restrict kind,
                                    const std::uint8_t* __restrict kindUnknown, const std::uint64_t* __restrict tag,
                                    const std::uint64_t* __restrict tagUnknown, const std::int64_t* __restrict payload,
                                    const std::uint8_t* __restrict payloadUnknown, std::uint64_t* __restrict value,
                                    std::uint64_t* __restrict mask) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t m = (std::uint64_t{validUnknown[i]} << validShift) |
                            ((std::uint64_t{0} - kindUnknown[i]) & (kindMask << kindShift)) |
                            ((tagUnknown[i] & tagMask) << tagShift) |
                            ((std::uint64_t{0} - payloadUnknown[i]) & payloadMask);
    const std::uint64_t v = (std::uint64_t{valid[i]} << validShift) |
                            ((static_cast<std::uint64_t>(kind[i]) & kindMask) << kindShift) |
                            ((tag[i] & tagMask) << tagShift) | (static_cast<std::uint64_t>(payload[i]) & payloadMask);
    value[i] = v & ~m;
    mask[i] = m;
  }
}

BENCH_INLINE std::int64_t signExtend(std::uint64_t bits, unsigned n) {
  return static_cast<std::int64_t>(bits << (64 - n)) >> (64 - n);
}

[[gnu::noinline]] void handUnpackLoop(std::size_t n, const std::uint64_t* __restrict value,
                                      const std::uint64_t* __restrict mask, std::uint8_t* __restrict valid,
                                      std::uint8_t* __restrict validUnknown, std::int64_t* __restrict kind,
                                      std::uint8_t* __restrict kindUnknown, std::uint64_t* __restrict tag,
                                      std::uint64_t* __restrict tagUnknown, std::int64_t* __restrict payload,
                                      std::uint8_t* __restrict payloadUnknown) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t m = mask[i], v = value[i] & ~m;
    const std::uint64_t validX = (m >> validShift) & 1, kindX = (m >> kindShift) & kindMask, payloadX = m & payloadMask;
    valid[i] = static_cast<std::uint8_t>((v >> validShift) & 1);
    validUnknown[i] = static_cast<std::uint8_t>(validX);
    kind[i] = kindX != 0 ? 0 : signExtend((v >> kindShift) & kindMask, 4);
    kindUnknown[i] = kindX != 0 ? 1 : 0;
    tag[i] = (v >> tagShift) & tagMask;
    tagUnknown[i] = (m >> tagShift) & tagMask;
    payload[i] = payloadX != 0 ? 0 : signExtend(v & payloadMask, 12);
    payloadUnknown[i] = payloadX != 0 ? 1 : 0;
  }
}

void handPack(const Columns& c, Words& w) {
  handPackLoop(c.valid.size(), c.valid.data(), c.validUnknown.data(), c.kind.data(), c.kindUnknown.data(), c.tag.data(),
               c.tagUnknown.data(), c.payload.data(), c.payloadUnknown.data(), w.value.data(), w.mask.data());
}

void handUnpack(const Words& w, Columns& c) {
  handUnpackLoop(w.value.size(), w.value.data(), w.mask.data(), c.valid.data(), c.validUnknown.data(), c.kind.data(),
                 c.kindUnknown.data(), c.tag.data(), c.tagUnknown.data(), c.payload.data(), c.payloadUnknown.data());
}

// --- The library ---------------------------------------------------------------------------------

// The record of each column, for packAll's callable.
struct ColumnReader {
  const std::uint8_t* valid;
  const std::uint8_t* validUnknown;
  const std::int64_t* kind;
  const std::uint8_t* kindUnknown;
  const std::uint64_t* tag;
  const std::uint64_t* tagUnknown;
  const std::int64_t* payload;
  const std::uint8_t* payloadUnknown;
  BENCH_INLINE Header operator()(std::size_t i) const {
    return recordOf(valid, validUnknown, kind, kindUnknown, tag, tagUnknown, payload, payloadUnknown, i);
  }
};

// Each record into the columns, for unpackAll's callable.
struct ColumnWriter {
  std::uint8_t* valid;
  std::uint8_t* validUnknown;
  std::int64_t* kind;
  std::uint8_t* kindUnknown;
  std::uint64_t* tag;
  std::uint64_t* tagUnknown;
  std::int64_t* payload;
  std::uint8_t* payloadUnknown;
  BENCH_INLINE void operator()(std::size_t i, const Header& h) const {
    valid[i] = h.valid.valueUnchecked() ? 1 : 0;
    validUnknown[i] = isUndefined(h.valid) ? 1 : 0;
    kind[i] = h.kind.valueUnchecked();
    kindUnknown[i] = isUndefined(h.kind) ? 1 : 0;
    tag[i] = h.tag.valueWords()[0];
    tagUnknown[i] = h.tag.unknownWords()[0];
    payload[i] = h.payload.valueUnchecked();
    payloadUnknown[i] = isUndefined(h.payload) ? 1 : 0;
  }
};

void libraryPack(const std::vector<Header>& in, Words& w) { sized::packAll(in, w.value, w.mask); }

void columnsPack(const Columns& c, Words& w) {
  const ColumnReader reader{c.valid.data(), c.validUnknown.data(), c.kind.data(),    c.kindUnknown.data(),
                            c.tag.data(),   c.tagUnknown.data(),   c.payload.data(), c.payloadUnknown.data()};
  sized::packAll(c.valid.size(), reader, w.value, w.mask);
}

BENCH_INLINE void loopPack(const std::vector<Header>& in, Words& w) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const sized::BitVector<26> bits = sized::pack(in[i]);
    w.value[i] = bits.valueWords()[0];
    w.mask[i] = bits.unknownWords()[0];
  }
}

void libraryUnpack(const Words& w, std::vector<Header>& out) { sized::unpackAll(w.value, w.mask, out); }

void columnsUnpack(const Words& w, Columns& c) {
  const ColumnWriter writer{c.valid.data(), c.validUnknown.data(), c.kind.data(),    c.kindUnknown.data(),
                            c.tag.data(),   c.tagUnknown.data(),   c.payload.data(), c.payloadUnknown.data()};
  sized::unpackAll<Header>(w.value, w.mask, writer);
}

BENCH_INLINE void loopUnpack(const Words& w, std::vector<Header>& out) {
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = sized::unpack<Header>(sized::BitVector<26>::fromBits(w.value[i] & ~w.mask[i], sized::Unknown{w.mask[i]}));
}

// The timed and counted loops: callgrind counts what runs inside a function named *Body* (the
// checks call the same code by the names above).
[[gnu::noinline]] void handPackBody(const Columns& c, Words& w) { handPack(c, w); }
[[gnu::noinline]] void libraryPackBody(const std::vector<Header>& in, Words& w) { libraryPack(in, w); }
[[gnu::noinline]] void columnsPackBody(const Columns& c, Words& w) { columnsPack(c, w); }
[[gnu::noinline]] void loopPackBody(const std::vector<Header>& in, Words& w) { loopPack(in, w); }
[[gnu::noinline]] void handUnpackBody(const Words& w, Columns& c) { handUnpack(w, c); }
[[gnu::noinline]] void libraryUnpackBody(const Words& w, std::vector<Header>& out) { libraryUnpack(w, out); }
[[gnu::noinline]] void columnsUnpackBody(const Words& w, Columns& c) { columnsUnpack(w, c); }
[[gnu::noinline]] void loopUnpackBody(const Words& w, std::vector<Header>& out) { loopUnpack(w, out); }

Columns columnsOf(const std::vector<Header>& in) {
  Columns c(in.size());
  const ColumnWriter writer{c.valid.data(), c.validUnknown.data(), c.kind.data(),    c.kindUnknown.data(),
                            c.tag.data(),   c.tagUnknown.data(),   c.payload.data(), c.payloadUnknown.data()};
  for (std::size_t i = 0; i < in.size(); ++i) writer(i, in[i]);
  return c;
}

// Every contender must give the same words and the same columns, or nothing is timed.
void check(const Columns& c, const std::vector<Header>& in) {
  Words hand(batchSize), library(batchSize), columns(batchSize), loop(batchSize);
  handPack(c, hand);
  libraryPack(in, library);
  columnsPack(c, columns);
  loopPack(in, loop);
  Columns back(batchSize), viaColumns(batchSize);
  handUnpack(hand, back);
  columnsUnpack(hand, viaColumns);
  std::vector<Header> viaLibrary(batchSize), viaLoop(batchSize);
  libraryUnpack(hand, viaLibrary);
  loopUnpack(hand, viaLoop);
  if (hand == library && hand == columns && hand == loop && back == c && viaColumns == c &&
      columnsOf(viaLibrary) == c && columnsOf(viaLoop) == c)
    return;
  std::cerr << "batch benchmark: the contenders disagree\n";
  std::exit(1);
}

}  // namespace

void registerBatchBenchmarks() {
  static const Columns columns = inputs();
  static const std::vector<Header> headers = records(columns);
  check(columns, headers);
  auto words = std::make_shared<Words>(batchSize);
  handPack(columns, *words);
  const std::string set = "/Header/mixed";

  auto out = std::make_shared<Words>(batchSize);
  registerLoop("packAll/hand" + set, batchSize, [out] {
    handPackBody(columns, *out);
    benchmark::ClobberMemory();
  });
  registerLoop("packAll/library" + set, batchSize, [out] {
    libraryPackBody(headers, *out);
    benchmark::ClobberMemory();
  });
  registerLoop("packAll/columns" + set, batchSize, [out] {
    columnsPackBody(columns, *out);
    benchmark::ClobberMemory();
  });
  registerLoop("packAll/loop" + set, batchSize, [out] {
    loopPackBody(headers, *out);
    benchmark::ClobberMemory();
  });

  auto cols = std::make_shared<Columns>(batchSize);
  auto recs = std::make_shared<std::vector<Header>>(batchSize);
  registerLoop("unpackAll/hand" + set, batchSize, [words, cols] {
    handUnpackBody(*words, *cols);
    benchmark::ClobberMemory();
  });
  registerLoop("unpackAll/library" + set, batchSize, [words, recs] {
    libraryUnpackBody(*words, *recs);
    benchmark::ClobberMemory();
  });
  registerLoop("unpackAll/columns" + set, batchSize, [words, cols] {
    columnsUnpackBody(*words, *cols);
    benchmark::ClobberMemory();
  });
  registerLoop("unpackAll/loop" + set, batchSize, [words, recs] {
    loopUnpackBody(*words, *recs);
    benchmark::ClobberMemory();
  });
}

}  // namespace bench
