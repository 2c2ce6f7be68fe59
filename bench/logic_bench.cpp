// SPDX-License-Identifier: MIT
// The four-state operators against hand-written value-and-mask code, at widths 49 and 130.
// Named logic/OP/CONTENDER/WIDTH; one item is one operation on a pair of operands.
//
// Both contenders get the same operand pairs and hand every word of each result, value and mask,
// to the same sum; `floor` is that loop with no operator at all (it sums the first operand), so
// that the cost of an operator is its figure less the floor's. The bitwise operators run over
// operands with unknown bits, the arithmetic ones over known operands (an unknown bit reduces
// them to filling the result with x). Before anything is registered, the two contenders must
// agree on every result.

#include "harness.hpp"

#include <sized/Logic.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

namespace {

using u64 = std::uint64_t;

// --- The hand-written contender: value and mask words, nothing else -------------------------------
//
// Written as for production: the formulas of a four-state simulator, word loops unrolled (g++ at
// -O2 keeps them rolled otherwise), add with carry through the overflow builtins.

template <std::size_t n>
struct Hand {
  static constexpr std::size_t words = (n + 63) / 64;
  static constexpr u64 top = n % 64 == 0 ? ~u64{0} : (u64{1} << (n % 64)) - 1;  // the last word's bits
  std::array<u64, words> value{};
  std::array<u64, words> mask{};  // 1 for an unknown bit, whose value bit is 0

  static Hand allUnknown() {
    Hand r;
    r.mask.fill(~u64{0});
    r.mask.back() = top;
    return r;
  }
  bool anyUnknown(const Hand& b) const {
    u64 any = 0;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < words; ++i) any |= mask[i] | b.mask[i];
    return any != 0;
  }
};

template <std::size_t n>
BENCH_INLINE Hand<n> handAnd(const Hand<n>& a, const Hand<n>& b) {
  Hand<n> r;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    r.value[i] = a.value[i] & b.value[i];
    r.mask[i] = (a.mask[i] | b.mask[i]) & (a.value[i] | a.mask[i]) & (b.value[i] | b.mask[i]);
  }
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handOr(const Hand<n>& a, const Hand<n>& b) {
  Hand<n> r;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    r.value[i] = a.value[i] | b.value[i];
    r.mask[i] = (a.mask[i] | b.mask[i]) & ~r.value[i];
  }
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handXor(const Hand<n>& a, const Hand<n>& b) {
  Hand<n> r;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    r.mask[i] = a.mask[i] | b.mask[i];
    r.value[i] = (a.value[i] ^ b.value[i]) & ~r.mask[i];
  }
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handNot(const Hand<n>& a, const Hand<n>&) {
  Hand<n> r;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    r.value[i] = ~(a.value[i] | a.mask[i]);
    r.mask[i] = a.mask[i];
  }
  r.value.back() &= Hand<n>::top;
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handAdd(const Hand<n>& a, const Hand<n>& b) {
  if (a.anyUnknown(b)) [[unlikely]]
    return Hand<n>::allUnknown();
  Hand<n> r;
  bool carry = false;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    u64 s = 0;
    const bool c1 = __builtin_add_overflow(a.value[i], b.value[i], &s);
    const bool c2 = __builtin_add_overflow(s, u64{carry}, &r.value[i]);
    carry = c1 || c2;
  }
  r.value.back() &= Hand<n>::top;
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handSub(const Hand<n>& a, const Hand<n>& b) {
  if (a.anyUnknown(b)) [[unlikely]]
    return Hand<n>::allUnknown();
  Hand<n> r;
  bool borrow = false;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    u64 d = 0;
    const bool b1 = __builtin_sub_overflow(a.value[i], b.value[i], &d);
    const bool b2 = __builtin_sub_overflow(d, u64{borrow}, &r.value[i]);
    borrow = b1 || b2;
  }
  r.value.back() &= Hand<n>::top;
  return r;
}

__extension__ typedef unsigned __int128 u128;

template <std::size_t n>
BENCH_INLINE Hand<n> handMul(const Hand<n>& a, const Hand<n>& b) {
  if (a.anyUnknown(b)) [[unlikely]]
    return Hand<n>::allUnknown();
  Hand<n> r;
  const auto& x = a.value;
  const auto& y = b.value;
  if constexpr (Hand<n>::words == 1) {
    r.value[0] = x[0] * y[0];
  } else {
    static_assert(Hand<n>::words == 3, "the hand-written product is written out for three words");
    // The three 128-bit products below the top word; the top word takes low halves only.
    const u128 p00 = u128{x[0]} * y[0];
    const u128 p01 = u128{x[0]} * y[1] + static_cast<u64>(p00 >> 64);
    const u128 p10 = u128{x[1]} * y[0] + static_cast<u64>(p01);
    r.value[0] = static_cast<u64>(p00);
    r.value[1] = static_cast<u64>(p10);
    r.value[2] = static_cast<u64>(p01 >> 64) + static_cast<u64>(p10 >> 64) + x[0] * y[2] + x[1] * y[1] + x[2] * y[0];
  }
  r.value.back() &= Hand<n>::top;
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handDiv(const Hand<n>& a, const Hand<n>& b) {
  static_assert(Hand<n>::words == 1, "the hand-written quotient is a one-word division");
  if (a.anyUnknown(b) || b.value[0] == 0) [[unlikely]]
    return Hand<n>::allUnknown();
  Hand<n> r;
  r.value[0] = a.value[0] / b.value[0];
  return r;
}

template <std::size_t n>
BENCH_INLINE Hand<n> handRem(const Hand<n>& a, const Hand<n>& b) {
  static_assert(Hand<n>::words == 1, "the hand-written remainder is a one-word division");
  if (a.anyUnknown(b) || b.value[0] == 0) [[unlikely]]
    return Hand<n>::allUnknown();
  Hand<n> r;
  r.value[0] = a.value[0] % b.value[0];
  return r;
}

// --- Consuming a result: every word of value and mask, the same way for both contenders ------------

template <std::size_t n>
BENCH_INLINE void consume(u64& sum, const Hand<n>& r) {
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) sum += r.value[i] ^ (r.mask[i] << 1);
}

template <std::size_t n>
BENCH_INLINE void consume(u64& sum, const sized::BitVector<n>& r) {
  using sized::detail::BitsAccess;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) sum += BitsAccess::value(r)[i] ^ (BitsAccess::unknown(r)[i] << 1);
}

template <class V>
struct Operands {
  V a, b;
};

// The loop callgrind counts (its name ends in Body).
template <class V, class Op>
[[gnu::noinline]] u64 logicBody(const std::vector<Operands<V>>& in, Op op) {
  u64 sum = 0;
  for (const auto& p : in) consume(sum, op(p.a, p.b));
  return sum;
}

// --- The operand pairs ------------------------------------------------------------------------------

constexpr std::size_t pairCount = 4096;

u64 mix(u64& state) {
  u64 z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

template <std::size_t n>
struct Pairs {
  std::vector<Operands<sized::BitVector<n>>> library;
  std::vector<Operands<Hand<n>>> hand;
};

// Random words; with `unknown`, each bit unknown with probability 1/8. Divisors (the second operand)
// are one word shorter than the width, so that quotients have bits to compute.
template <std::size_t n>
Hand<n> randomHand(u64& state, bool unknown, bool second) {
  Hand<n> h;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Hand<n>::words; ++i) {
    h.mask[i] = unknown ? mix(state) & mix(state) & mix(state) : 0;
    h.value[i] = mix(state) & ~h.mask[i];
  }
  h.value.back() &= Hand<n>::top;
  h.mask.back() &= Hand<n>::top;
  if (second && !unknown) h.value[0] >>= 16;
  return h;
}

template <std::size_t n>
sized::BitVector<n> toLibrary(const Hand<n>& h) {
  return sized::BitVector<n>::fromWords(h.value, typename sized::BitVector<n>::UnknownWords{h.mask});
}

template <std::size_t n>
Pairs<n> makePairs(bool unknown, u64 seed) {
  Pairs<n> p;
  for (std::size_t i = 0; i < pairCount; ++i) {
    const Hand<n> a = randomHand<n>(seed, unknown, false), b = randomHand<n>(seed, unknown, true);
    p.hand.push_back({a, b});
    p.library.push_back({toLibrary(a), toLibrary(b)});
  }
  return p;
}

template <std::size_t n>
const Pairs<n>& pairs(bool unknown) {
  static const Pairs<n> withUnknown = makePairs<n>(true, 0xB17'0000'0001 + n);
  static const Pairs<n> known = makePairs<n>(false, 0xB17'0000'0002 + n);
  return unknown ? withUnknown : known;
}

// --- Registration -----------------------------------------------------------------------------------

template <std::size_t n, class LibraryOp, class HandOp>
void addOperator(const std::string& name, bool unknown, LibraryOp library, HandOp hand) {
  const Pairs<n>& in = pairs<n>(unknown);
  for (std::size_t i = 0; i < pairCount; ++i) {
    const auto l = library(in.library[i].a, in.library[i].b);
    const Hand<n> h = hand(in.hand[i].a, in.hand[i].b);
    if (isUndefined(l) || l.valueWords() != h.value || l.unknownWords() != h.mask)
      throw std::logic_error("logic/" + name + "/" + std::to_string(n) + ": the contenders disagree on pair " +
                             std::to_string(i));
  }
  const std::string width = std::to_string(n);
  registerLoop("logic/" + name + "/library/" + width, pairCount,
               [&in, library] { benchmark::DoNotOptimize(logicBody(in.library, library)); });
  registerLoop("logic/" + name + "/hand/" + width, pairCount,
               [&in, hand] { benchmark::DoNotOptimize(logicBody(in.hand, hand)); });
}

template <std::size_t n>
void addWidth() {
  using V = sized::BitVector<n>;
  using H = Hand<n>;
  const auto first = [](const auto& a, const auto&) { return a; };
  registerLoop("logic/floor/library/" + std::to_string(n), pairCount,
               [first] { benchmark::DoNotOptimize(logicBody(pairs<n>(true).library, first)); });
  registerLoop("logic/floor/hand/" + std::to_string(n), pairCount,
               [first] { benchmark::DoNotOptimize(logicBody(pairs<n>(true).hand, first)); });

  addOperator<n>(
      "not", true, [](const V& a, const V&) { return ~a; }, [](const H& a, const H& b) { return handNot(a, b); });
  addOperator<n>(
      "and", true, [](const V& a, const V& b) { return a & b; }, [](const H& a, const H& b) { return handAnd(a, b); });
  addOperator<n>(
      "or", true, [](const V& a, const V& b) { return a | b; }, [](const H& a, const H& b) { return handOr(a, b); });
  addOperator<n>(
      "xor", true, [](const V& a, const V& b) { return a ^ b; }, [](const H& a, const H& b) { return handXor(a, b); });
  addOperator<n>(
      "add", false, [](const V& a, const V& b) { return a + b; }, [](const H& a, const H& b) { return handAdd(a, b); });
  addOperator<n>(
      "sub", false, [](const V& a, const V& b) { return a - b; }, [](const H& a, const H& b) { return handSub(a, b); });
  addOperator<n>(
      "mul", false, [](const V& a, const V& b) { return a * b; }, [](const H& a, const H& b) { return handMul(a, b); });
  if constexpr (H::words == 1) {
    addOperator<n>(
        "div", false, [](const V& a, const V& b) { return a / b; },
        [](const H& a, const H& b) { return handDiv(a, b); });
    addOperator<n>(
        "rem", false, [](const V& a, const V& b) { return a % b; },
        [](const H& a, const H& b) { return handRem(a, b); });
  }
}

}  // namespace

void registerLogicBenchmarks() {
  addWidth<49>();
  addWidth<130>();
}

}  // namespace bench
