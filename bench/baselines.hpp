#pragma once
// The Signed<12> record packed by hand, the yardsticks for the library:
//
//   two-state   one uint64_t, shifts and masks, no undefined anything: the limit.
//   four-state  a value word and a mask word, an undefined flag per field: the same information as
//               the library's, so the fair limit for it.
//
// The layout is the library's (bit 48 first, 47..44 and 43..40 the pair, 39..34 third, 11..0 the
// fourth value with 33..12 zero); the suite checks that both produce the library's words.

#include "inputs.hpp"

#include <cstdint>

namespace bench::hand {

using u64 = std::uint64_t;

inline constexpr u64 firstBits = u64{1} << 48;         // bit 48
inline constexpr u64 secondHighBits = u64{0xF} << 44;  // bits 47..44
inline constexpr u64 secondLowBits = u64{0xF} << 40;   // bits 43..40
inline constexpr u64 thirdBits = u64{0x3F} << 34;      // bits 39..34
inline constexpr u64 fourthBits = u64{0xFFF};          // bits 11..0

// Returns bits lo+w-1..lo of `word` as a w-bit two's-complement number.
template <unsigned lo, unsigned w>
constexpr std::int64_t signedAt(u64 word) noexcept {
  return static_cast<std::int64_t>(word << (64 - lo - w)) >> (64 - w);
}

// --- Two-state ------------------------------------------------------------------------------------

constexpr u64 pack2(const PlainRecord& r) noexcept {
  return (u64{r.first} << 48) | ((static_cast<u64>(r.secondHigh) << 44) & secondHighBits) |
         ((static_cast<u64>(r.secondLow) << 40) & secondLowBits) | ((static_cast<u64>(r.third) << 34) & thirdBits) |
         (static_cast<u64>(r.fourth) & fourthBits);
}

constexpr PlainRecord unpack2(u64 w) noexcept {
  PlainRecord r;
  r.first = (w >> 48) & 1;
  r.secondHigh = static_cast<std::int8_t>(signedAt<44, 4>(w));
  r.secondLow = static_cast<std::int8_t>(signedAt<40, 4>(w));
  r.third = static_cast<std::int8_t>(signedAt<34, 6>(w));
  r.fourth = static_cast<std::int16_t>(signedAt<0, 12>(w));
  return r;
}

// --- Four-state -----------------------------------------------------------------------------------

// All ones when bit `k` of `flags` is set, else 0.
constexpr u64 spread(u64 flags, unsigned k) noexcept { return u64{0} - ((flags >> k) & 1); }

// An undefined field becomes unknown bits in its own place; an undefined first field makes the
// whole word unknown, as the library's does.
constexpr FourState pack4(const PlainRecord& r) noexcept {
  const u64 u = r.undefined;
  const u64 mask = (spread(u, 0) & wordMask) | (spread(u, 1) & secondHighBits) | (spread(u, 2) & secondLowBits) |
                   (spread(u, 3) & thirdBits) | (spread(u, 4) & fourthBits);
  return {pack2(r) & ~mask, mask};
}

// Each field is undefined when any of its own bits is unknown.
constexpr PlainRecord unpack4(const FourState& w) noexcept {
  PlainRecord r = unpack2(w.value);
  const u64 m = w.mask;
  r.undefined = static_cast<std::uint8_t>(((m & firstBits) != 0) | (((m & secondHighBits) != 0) << 1) |
                                          (((m & secondLowBits) != 0) << 2) | (((m & thirdBits) != 0) << 3) |
                                          (((m & fourthBits) != 0) << 4));
  return r;
}

}  // namespace bench::hand
