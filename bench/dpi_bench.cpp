// SPDX-License-Identifier: MIT
// The DPI-C functions as a simulator calls them, from its (aval, bval) argument chunks and their
// declared widths to its output chunks, against the same functions written by hand on value and
// mask words: the same decoding, the same test of every pointer and width (one branch, the refusal
// out of line), the same count of x bits written, and the same out-of-line C call.
// items_per_second counts calls.
//
//   dpi/pack/<contender>/Signed12     tolvane_pack_signed12: five fields in, the word out
//   dpi/unpack/<contender>/Signed12   tolvane_unpack_signed12: the word in, five fields and the mask out
//   dpi/pack/<contender>/Record44     <prefix>_pack of TOLVANE_DPI_RECORD: a 44-bit record's fields
//                                     in as its struct's chunks, the word out
//   dpi/unpack/<contender>/Record44   <prefix>_unpack: the word in, the fields and the mask out
//
// A fifth of the calls carry an x or z field. Both contenders are checked against each other on
// every input before anything is timed.

#include "harness.hpp"

#include <tolvane_dpi.h>
#include <Tolvane/DpiRecord.hpp>
#include <sized/sized.hpp>

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <vector>

namespace bench::dpi {

// A record across two chunks: vectors that keep their x bits one by one, numbers and a flag that
// an x bit makes all x, and reserved bits that pack as zeros.
struct Record44 {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
  sized::BitVector<18> address;
};
TOLVANE_RECORD(Record44, valid, kind, zero, tag, payload, address);

}  // namespace bench::dpi

TOLVANE_DPI_RECORD(bench::dpi::Record44, bench_record44);

namespace bench {

namespace {

// The arguments of one pack call; the word, of one unpack call.
struct PackCall {
  svLogic first = sv_0;
  svLogicVecVal second0{}, second1{}, third{}, fourth{};
};
struct Word {
  svLogicVecVal chunks[2]{};
};

// --- By hand ------------------------------------------------------------------------------------

// The count of x bits written that a hand-written DPI library would keep, as the library does.
std::atomic<std::uint64_t> handXBits{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

constexpr std::uint64_t bits49 = (std::uint64_t{1} << 49) - 1;

// All ones where `any` is true, without a branch.
inline std::uint64_t onesIf(bool any) { return std::uint64_t{0} - static_cast<std::uint64_t>(any); }

// An n-bit field from its chunk, placed at `at`: its value, and all ones in `unknown` when any bit
// is x or z.
template <unsigned n>
inline void field(const svLogicVecVal& c, unsigned at, std::uint64_t& value, std::uint64_t& unknown) {
  constexpr std::uint32_t mask = (std::uint32_t{1} << n) - 1;
  unknown |= onesIf((c.bval & mask) != 0) & (std::uint64_t{mask} << at);
  value |= std::uint64_t{c.aval & mask} << at;
}

inline void write(std::uint64_t value, std::uint64_t unknown, std::span<svLogicVecVal> out) {
  if (unknown != 0) [[unlikely]]
    handXBits.fetch_add(static_cast<std::uint64_t>(std::popcount(unknown)), std::memory_order_relaxed);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].aval = static_cast<std::uint32_t>((value | unknown) >> (32 * i));
    out[i].bval = static_cast<std::uint32_t>(unknown >> (32 * i));
  }
}

// A refused call: a message, and the outputs x (those that are there, as wide as both widths).
[[gnu::cold]] [[gnu::noinline]] void handRefuse(svLogicVecVal* out, int bits, int width) {
  std::cerr << "a null pointer or a vector of another width; every output is x\n";
  if (out == nullptr) return;
  const int n = std::min(std::max(bits, 0), width);
  for (int k = 0; 32 * k < n; ++k) {
    const std::uint32_t x = n - 32 * k >= 32 ? ~0U : (1U << (n - 32 * k)) - 1;
    std::span(out, static_cast<std::size_t>(k) + 1)[static_cast<std::size_t>(k)] = {x, x};
  }
}

[[gnu::noinline]] void handPack(svLogic first, const svLogicVecVal* second0, int second0Bits,
                                const svLogicVecVal* second1, int second1Bits, const svLogicVecVal* third,
                                int thirdBits, const svLogicVecVal* fourth, int fourthBits, svLogicVecVal* word,
                                int wordBits) {
  const bool there =
      (second0 != nullptr) & (second1 != nullptr) & (third != nullptr) & (fourth != nullptr) & (word != nullptr);
  const unsigned widths = static_cast<unsigned>(second0Bits ^ 4) | static_cast<unsigned>(second1Bits ^ 4) |
                          static_cast<unsigned>(thirdBits ^ 6) | static_cast<unsigned>(fourthBits ^ 12) |
                          static_cast<unsigned>(wordBits ^ 49);
  if (!there || widths != 0) [[unlikely]] {
    handRefuse(word, wordBits, 49);
    return;
  }
  std::uint64_t value = std::uint64_t{first & 1U} << 48, unknown = onesIf(first > sv_1) & bits49;
  field<4>(*second0, 44, value, unknown);
  field<4>(*second1, 40, value, unknown);
  field<6>(*third, 34, value, unknown);
  field<12>(*fourth, 0, value, unknown);
  write(value & ~unknown, unknown, std::span(word, 2));
}

// Writes bits at..at+n-1 of the word to `out`, all x when any is x; returns whether none was.
template <unsigned n>
inline bool put(std::uint64_t value, std::uint64_t unknown, unsigned at, svLogicVecVal* out) {
  constexpr std::uint64_t mask = (std::uint64_t{1} << n) - 1;
  const bool x = ((unknown >> at) & mask) != 0;
  write((value >> at) & mask & ~onesIf(x), onesIf(x) & mask, std::span(out, 1));
  return !x;
}

[[gnu::noinline]] int handUnpack(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                                 int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third,
                                 int thirdBits, svLogicVecVal* fourth, int fourthBits) {
  const bool there = (word != nullptr) & (first != nullptr) & (second0 != nullptr) & (second1 != nullptr) &
                     (third != nullptr) & (fourth != nullptr);
  const unsigned widths = static_cast<unsigned>(wordBits ^ 49) | static_cast<unsigned>(second0Bits ^ 4) |
                          static_cast<unsigned>(second1Bits ^ 4) | static_cast<unsigned>(thirdBits ^ 6) |
                          static_cast<unsigned>(fourthBits ^ 12);
  if (!there || widths != 0) [[unlikely]] {
    handRefuse(fourth, fourthBits, 12);
    return 0;
  }
  const std::span<const svLogicVecVal, 2> w(word, 2);
  const std::uint64_t unknown = (std::uint64_t{w[0].bval} | std::uint64_t{w[1].bval} << 32) & bits49;
  const std::uint64_t value = (std::uint64_t{w[0].aval} | std::uint64_t{w[1].aval} << 32) & ~unknown;
  const bool firstX = (unknown >> 48) != 0;
  if (firstX) [[unlikely]]
    handXBits.fetch_add(1, std::memory_order_relaxed);
  *first = static_cast<svLogic>(firstX ? sv_x : value >> 48);
  int mask = firstX ? 0 : 1;
  mask |= put<4>(value, unknown, 44, second0) ? 2 : 0;
  mask |= put<4>(value, unknown, 40, second1) ? 4 : 0;
  mask |= put<6>(value, unknown, 34, third) ? 8 : 0;
  mask |= put<12>(value, unknown, 0, fourth) ? 16 : 0;
  return mask;
}

// Record44 by hand: the members' masks in the word, first declared highest.
namespace record44 {
constexpr std::uint64_t all = (std::uint64_t{1} << 44) - 1;
constexpr std::uint64_t valid = std::uint64_t{1} << 43, kind = std::uint64_t{0xF} << 39, zero = std::uint64_t{7} << 36,
                        tag = std::uint64_t{0x3F} << 30, payload = std::uint64_t{0xFFF} << 18, address = 0x3FFFF;

// The word of the fields' value and unknown bits, each member as the record decodes it: the
// vectors bit by bit, a flag or a number with an unknown bit all x, the reserved bits zeros.
// Returns the unknown bits; `value` becomes the value bits under them cleared.
inline std::uint64_t decode(std::uint64_t& value, std::uint64_t unknown) {
  unknown = (unknown & (tag | address)) | (onesIf((unknown & valid) != 0) & valid) |
            (onesIf((unknown & kind) != 0) & kind) | (onesIf((unknown & payload) != 0) & payload);
  value &= all & ~zero & ~unknown;
  return unknown;
}

inline bool admitted(const svLogicVecVal* in, int inBits, const svLogicVecVal* out, int outBits) {
  return (in != nullptr) & (out != nullptr) &
         ((static_cast<unsigned>(inBits ^ 44) | static_cast<unsigned>(outBits ^ 44)) == 0);
}

}  // namespace record44

[[gnu::noinline]] void handRecordPack(const svLogicVecVal* fields, int fieldsBits, svLogicVecVal* word, int wordBits) {
  if (!record44::admitted(fields, fieldsBits, word, wordBits)) [[unlikely]] {
    handRefuse(word, wordBits, 44);
    return;
  }
  const std::span<const svLogicVecVal, 2> f(fields, 2);
  std::uint64_t value = std::uint64_t{f[0].aval} | std::uint64_t{f[1].aval} << 32;
  const std::uint64_t unknown = record44::decode(value, std::uint64_t{f[0].bval} | std::uint64_t{f[1].bval} << 32);
  write(value, unknown, std::span(word, 2));
}

[[gnu::noinline]] int handRecordUnpack(const svLogicVecVal* word, int wordBits, svLogicVecVal* fields, int fieldsBits) {
  if (!record44::admitted(word, wordBits, fields, fieldsBits)) [[unlikely]] {
    handRefuse(fields, fieldsBits, 44);
    return 0;
  }
  const std::span<const svLogicVecVal, 2> w(word, 2);
  std::uint64_t value = std::uint64_t{w[0].aval} | std::uint64_t{w[1].aval} << 32;
  const std::uint64_t unknown = record44::decode(value, std::uint64_t{w[0].bval} | std::uint64_t{w[1].bval} << 32);
  write(value, unknown, std::span(fields, 2));
  using namespace record44;
  return ((unknown & valid) == 0 ? 1 : 0) | ((unknown & kind) == 0 ? 2 : 0) | 4 | ((unknown & tag) == 0 ? 8 : 0) |
         ((unknown & payload) == 0 ? 16 : 0) | ((unknown & address) == 0 ? 32 : 0);
}

// --- The calls ----------------------------------------------------------------------------------

using PackFunction = void (*)(svLogic, const svLogicVecVal*, int, const svLogicVecVal*, int, const svLogicVecVal*, int,
                              const svLogicVecVal*, int, svLogicVecVal*, int);
using UnpackFunction = int (*)(const svLogicVecVal*, int, svLogic*, svLogicVecVal*, int, svLogicVecVal*, int,
                               svLogicVecVal*, int, svLogicVecVal*, int);
using RecordPackFunction = void (*)(const svLogicVecVal*, int, svLogicVecVal*, int);
using RecordUnpackFunction = int (*)(const svLogicVecVal*, int, svLogicVecVal*, int);

struct Lcg {
  std::uint64_t state = 0x0D91'0C0DE;
  std::uint32_t operator()() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 32);
  }
};

std::vector<PackCall> makeCalls() {
  std::vector<PackCall> calls(1024);
  Lcg next;
  for (PackCall& c : calls) {
    c.first = static_cast<svLogic>(next() & 1);
    for (svLogicVecVal* v : {&c.second0, &c.second1, &c.third, &c.fourth}) v->aval = next();
    // One call in five: one field with an x, a z, or an x first.
    switch (next() % 15) {
      case 0:
        c.third.bval = 1;
        break;
      case 1:
        c.fourth.bval = 0x10;
        c.fourth.aval &= ~0x10U;
        break;
      case 2:
        c.first = sv_x;
        break;
      default:
        break;
    }
  }
  return calls;
}

// The record's fields for its pack calls: one call in five with an x or z bit in one member.
std::vector<Word> makeRecordFields() {
  std::vector<Word> fields(1024);
  Lcg next;
  for (Word& f : fields) {
    f.chunks[0].aval = next();
    f.chunks[1].aval = next() & 0xFFF;
    switch (next() % 15) {
      case 0:
        f.chunks[0].bval = 1U << (next() % 32);  // an x in the address, or the payload
        break;
      case 1:
        f.chunks[1].bval = 1U << (next() % 12);  // x in the payload, tag, kind or valid
        break;
      case 2:
        f.chunks[0].bval = 0x40000;  // z in the payload
        f.chunks[0].aval &= ~0x40000U;
        break;
      default:
        break;
    }
  }
  return fields;
}

// `f`, out of the optimiser's sight: a C function that the simulator calls through a pointer,
// compiled without knowing its callers' arguments (the widths are constants here).
template <class F>
BENCH_INLINE F opaque(F f) {
  asm volatile("" : "+r"(f));
  return f;
}

template <PackFunction pack>
BENCH_INLINE void packEach(const std::vector<PackCall>& calls, std::vector<Word>& words) {
  const PackFunction call = opaque(pack);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PackCall& c = calls[i];
    call(c.first, &c.second0, 4, &c.second1, 4, &c.third, 6, &c.fourth, 12, words[i].chunks, 49);
  }
}

// The timed and counted loops. The check and the words for the unpack loops come from packEach
// outside them, so that the instructions counted in any loop (every function named *Body*) are
// that loop's alone.
template <PackFunction pack>
[[gnu::noinline]] void dpiPackBody(const std::vector<PackCall>& calls, std::vector<Word>& words) {
  packEach<pack>(calls, words);
}

template <UnpackFunction unpack>
[[gnu::noinline]] std::uint64_t dpiUnpackBody(const std::vector<Word>& words) {
  const UnpackFunction call = opaque(unpack);
  std::uint64_t sum = 0;
  for (const Word& w : words) {
    svLogic first = sv_0;
    svLogicVecVal s0{}, s1{}, t{}, f{};
    const int mask = call(w.chunks, 49, &first, &s0, 4, &s1, 4, &t, 6, &f, 12);
    sum += static_cast<std::uint64_t>(mask) + first + s0.aval + s1.aval + t.aval + f.aval + (f.bval | t.bval);
  }
  return sum;
}

template <RecordPackFunction pack>
BENCH_INLINE void recordPackEach(const std::vector<Word>& fields, std::vector<Word>& words) {
  const RecordPackFunction call = opaque(pack);
  for (std::size_t i = 0; i < fields.size(); ++i) call(fields[i].chunks, 44, words[i].chunks, 44);
}

template <RecordPackFunction pack>
[[gnu::noinline]] void dpiRecordPackBody(const std::vector<Word>& fields, std::vector<Word>& words) {
  recordPackEach<pack>(fields, words);
}

template <RecordUnpackFunction unpack>
[[gnu::noinline]] std::uint64_t dpiRecordUnpackBody(const std::vector<Word>& words) {
  const RecordUnpackFunction call = opaque(unpack);
  std::uint64_t sum = 0;
  for (const Word& w : words) {
    Word f;
    const int mask = call(w.chunks, 44, f.chunks, 44);
    sum +=
        static_cast<std::uint64_t>(mask) + f.chunks[0].aval + f.chunks[1].aval + (f.chunks[0].bval | f.chunks[1].bval);
  }
  return sum;
}

bool same(const svLogicVecVal& a, const svLogicVecVal& b) { return a.aval == b.aval && a.bval == b.bval; }
bool same(const Word& a, const Word& b) { return same(a.chunks[0], b.chunks[0]) && same(a.chunks[1], b.chunks[1]); }

// The two contenders agree on every call, and count the same x bits.
bool agree(const std::vector<PackCall>& calls, const std::vector<Word>& fields) {
  std::vector<Word> library(calls.size()), hand(calls.size());
  tolvane_dpi_reset_x_bits();
  handXBits = 0;
  packEach<tolvane_pack_signed12>(calls, library);
  packEach<handPack>(calls, hand);
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!same(library[i], hand[i])) {
      std::cerr << "dpi/pack: the contenders disagree on call " << i << '\n';
      return false;
    }
  for (const Word& w : library) {
    svLogic f1 = sv_0, f2 = sv_0;
    std::array<svLogicVecVal, 4> a{}, b{};
    const int m1 = tolvane_unpack_signed12(w.chunks, 49, &f1, &a[0], 4, &a[1], 4, &a[2], 6, &a[3], 12);
    const int m2 = opaque(handUnpack)(w.chunks, 49, &f2, &b[0], 4, &b[1], 4, &b[2], 6, &b[3], 12);
    bool ok = m1 == m2 && f1 == f2;
    for (std::size_t k = 0; k < a.size(); ++k) ok = ok && same(a.at(k), b.at(k));
    if (!ok) {
      std::cerr << "dpi/unpack: the contenders disagree\n";
      return false;
    }
  }
  std::vector<Word> libraryRecord(fields.size()), handRecord(fields.size());
  recordPackEach<bench_record44_pack>(fields, libraryRecord);
  recordPackEach<handRecordPack>(fields, handRecord);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Word a, b;
    const int m1 = bench_record44_unpack(fields[i].chunks, 44, a.chunks, 44);
    const int m2 = opaque(handRecordUnpack)(fields[i].chunks, 44, b.chunks, 44);
    if (!same(libraryRecord[i], handRecord[i]) || !same(a, b) || m1 != m2) {
      std::cerr << "dpi/Record44: the contenders disagree on call " << i << '\n';
      return false;
    }
  }
  if (static_cast<std::uint64_t>(tolvane_dpi_x_bits()) != handXBits) {
    std::cerr << "dpi: the contenders count different x bits\n";
    return false;
  }
  return true;
}

}  // namespace

void registerDpiBenchmarks() {
  static const std::vector<PackCall> calls = makeCalls();
  static const std::vector<Word> fields = makeRecordFields();
  if (!agree(calls, fields)) std::exit(1);
  static std::vector<Word> words(calls.size()), recordWords(fields.size());
  packEach<tolvane_pack_signed12>(calls, words);
  recordPackEach<bench_record44_pack>(fields, recordWords);
  registerLoop("dpi/pack/library/Signed12", calls.size(), [] {
    static std::vector<Word> out(calls.size());
    dpiPackBody<tolvane_pack_signed12>(calls, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/pack/hand/Signed12", calls.size(), [] {
    static std::vector<Word> out(calls.size());
    dpiPackBody<handPack>(calls, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/unpack/library/Signed12", calls.size(),
               [] { benchmark::DoNotOptimize(dpiUnpackBody<tolvane_unpack_signed12>(words)); });
  registerLoop("dpi/unpack/hand/Signed12", calls.size(),
               [] { benchmark::DoNotOptimize(dpiUnpackBody<handUnpack>(words)); });
  registerLoop("dpi/pack/library/Record44", fields.size(), [] {
    static std::vector<Word> out(fields.size());
    dpiRecordPackBody<bench_record44_pack>(fields, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/pack/hand/Record44", fields.size(), [] {
    static std::vector<Word> out(fields.size());
    dpiRecordPackBody<handRecordPack>(fields, out);
    benchmark::ClobberMemory();
  });
  registerLoop("dpi/unpack/library/Record44", fields.size(),
               [] { benchmark::DoNotOptimize(dpiRecordUnpackBody<bench_record44_unpack>(recordWords)); });
  registerLoop("dpi/unpack/hand/Record44", fields.size(),
               [] { benchmark::DoNotOptimize(dpiRecordUnpackBody<handRecordUnpack>(recordWords)); });
}

}  // namespace bench
