// SPDX-License-Identifier: MIT
#pragma once
// The records packed by hand, as a careful engineer writes four-state code without the library:
// a value word and a mask word (bit i of `mask` set: bit i is unknown, and bit i of `value` is 0),
// shifts and masks, and a flag beside each number. These are the yardsticks for the library.
//
// The layout is the library's: bit 48 the first field, 47..44 and 43..40 the pair, 39..34 the
// third field, the fourth field's encoding in the low bits of 33..0 with zeros above it. An
// undefined value becomes unknown bits in its own place; an undefined first field makes the whole
// word unknown. The suite checks that every contender makes the library's words and reads them back
// to the same fields.

#include <cstdint>

namespace bench::hand {

using u64 = std::uint64_t;

// The mask of w bits from bit lo up.
template <unsigned lo, unsigned w>
inline constexpr u64 bitsAt = ((u64{1} << w) - 1) << lo;

inline constexpr u64 wordBits = bitsAt<0, 49>;
inline constexpr u64 firstBit = bitsAt<48, 1>;
inline constexpr u64 secondHighBits = bitsAt<44, 4>;
inline constexpr u64 secondLowBits = bitsAt<40, 4>;
inline constexpr u64 thirdBits = bitsAt<34, 6>;

// All ones when `flag` is set, else 0.
constexpr u64 spread(bool flag) noexcept { return u64{0} - u64{flag}; }

// `v` in the w bits from bit lo up, two's complement.
template <unsigned lo, unsigned w>
constexpr u64 place(std::int64_t v) noexcept {
  return (static_cast<u64>(v) << lo) & bitsAt<lo, w>;
}

// The w bits from bit lo up of `word`, read as two's complement.
template <unsigned lo, unsigned w>
constexpr std::int64_t signedAt(u64 word) noexcept {
  return static_cast<std::int64_t>(word << (64 - lo - w)) >> (64 - w);
}

// A word as two 64-bit words. A word that is undefined as a whole is 49 unknown bits.
struct FourState {
  u64 value = 0;
  u64 mask = 0;
  friend bool operator==(const FourState&, const FourState&) = default;
};

// --- The plain records -------------------------------------------------------------------------------
//
// A record as a C++ programmer holds it without the library: the numbers in the smallest integers
// that hold them, and a byte of flags, one bit per value, that says which are undefined. The
// flags of the first three fields are the same for every record type.

enum Flag : std::uint8_t {
  firstUndefined = 1,
  secondHighUndefined = 2,
  secondLowUndefined = 4,
  thirdUndefined = 8,
  fourthUndefined = 16,  // the fourth field as a whole: the number, the Either, or the triple's first
  heldUndefined = 32,    // the Either's held value, or the triple's second element
  lastUndefined = 64,    // the triple's third element
};

struct Common {
  bool first = false;
  std::int8_t secondHigh = 0;  // -8..7
  std::int8_t secondLow = 0;   // -8..7
  std::int8_t third = 0;       // -32..31
  std::uint8_t undefined = 0;  // Flag bits
};

struct Signed12Record : Common {
  std::int16_t fourth = 0;  // -2048..2047
};

struct EitherRecord : Common {
  bool right = false;
  std::int32_t held = 0;  // the Left's Signed<32> or the Right's Signed<6>
};

struct TripleRecord : Common {
  bool e1 = false, e2 = false, e3 = false;  // flags fourthUndefined, heldUndefined, lastUndefined
};

// --- The first three fields ----------------------------------------------------------------------------

constexpr u64 commonValue(const Common& r) noexcept {
  return (u64{r.first} << 48) | place<44, 4>(r.secondHigh) | place<40, 4>(r.secondLow) | place<34, 6>(r.third);
}

constexpr u64 commonMask(const Common& r) noexcept {
  const unsigned u = r.undefined;
  return (spread(u & secondHighUndefined) & secondHighBits) | (spread(u & secondLowUndefined) & secondLowBits) |
         (spread(u & thirdUndefined) & thirdBits);
}

// The word, or 49 unknown bits when the first field is undefined.
constexpr FourState finish(const Common& r, u64 value, u64 mask) noexcept {
  const u64 all = spread(r.undefined & firstUndefined) & wordBits;
  return {value & ~mask & ~all, mask | all};
}

constexpr std::uint8_t flagIf(bool unknown, Flag f) noexcept { return unknown ? f : 0; }

// Reads the first three fields; a field with an unknown bit is undefined.
template <class R>
constexpr R readCommon(const FourState& w) noexcept {
  R r;
  r.first = (w.value >> 48) & 1;
  r.secondHigh = static_cast<std::int8_t>(signedAt<44, 4>(w.value));
  r.secondLow = static_cast<std::int8_t>(signedAt<40, 4>(w.value));
  r.third = static_cast<std::int8_t>(signedAt<34, 6>(w.value));
  r.undefined = static_cast<std::uint8_t>(
      flagIf(w.mask & firstBit, firstUndefined) | flagIf(w.mask & secondHighBits, secondHighUndefined) |
      flagIf(w.mask & secondLowBits, secondLowUndefined) | flagIf(w.mask & thirdBits, thirdUndefined));
  return r;
}

// --- The three record types ----------------------------------------------------------------------------

// Signed<12>: two's complement in 11..0.
constexpr FourState pack(const Signed12Record& r) noexcept {
  const u64 fourthMask = spread(r.undefined & fourthUndefined) & bitsAt<0, 12>;
  return finish(r, commonValue(r) | place<0, 12>(r.fourth), commonMask(r) | fourthMask);
}

// Reads a word back into the plain record R.
template <class R>
constexpr R unpack(const FourState& w) noexcept;

template <>
constexpr Signed12Record unpack<Signed12Record>(const FourState& w) noexcept {
  auto r = readCommon<Signed12Record>(w);
  r.fourth = static_cast<std::int16_t>(signedAt<0, 12>(w.value));
  r.undefined |= flagIf(w.mask & bitsAt<0, 12>, fourthUndefined);
  return r;
}

// Either<Signed<32>, Signed<6>>: the tag in bit 32; a Left's number in 31..0; a Right's in 31..26
// above 26 unknown padding bits. An undefined Either is 33 unknown bits.
inline constexpr u64 tagBit = bitsAt<32, 1>;
inline constexpr u64 leftBits = bitsAt<0, 32>;
inline constexpr u64 rightBits = bitsAt<26, 6>;
inline constexpr u64 paddingBits = bitsAt<0, 26>;

constexpr FourState pack(const EitherRecord& r) noexcept {
  const u64 heldValue = r.right ? place<26, 6>(r.held) | tagBit : place<0, 32>(r.held);
  const u64 heldMask =
      (spread(r.undefined & heldUndefined) & (r.right ? rightBits : leftBits)) | (r.right ? paddingBits : 0);
  const u64 fourthMask = (spread(r.undefined & fourthUndefined) & bitsAt<0, 33>) | heldMask;
  return finish(r, commonValue(r) | heldValue, commonMask(r) | fourthMask);
}

template <>
constexpr EitherRecord unpack<EitherRecord>(const FourState& w) noexcept {
  auto r = readCommon<EitherRecord>(w);
  r.right = (w.value & tagBit) != 0;
  r.held = static_cast<std::int32_t>(r.right ? signedAt<26, 6>(w.value) : signedAt<0, 32>(w.value));
  const bool tagUnknown = (w.mask & tagBit) != 0;
  const bool heldUnknown = (w.mask & (r.right ? rightBits : leftBits)) != 0;
  r.undefined |= flagIf(tagUnknown, fourthUndefined) | flagIf(tagUnknown || heldUnknown, heldUndefined);
  return r;
}

// The triple of Bool: the first element in bit 2, the second in bit 1, the third in bit 0.
constexpr FourState pack(const TripleRecord& r) noexcept {
  const unsigned u = r.undefined;
  const u64 value = (u64{r.e1} << 2) | (u64{r.e2} << 1) | u64{r.e3};
  const u64 mask =
      (spread(u & fourthUndefined) & 4) | (spread(u & heldUndefined) & 2) | (spread(u & lastUndefined) & 1);
  return finish(r, commonValue(r) | value, commonMask(r) | mask);
}

template <>
constexpr TripleRecord unpack<TripleRecord>(const FourState& w) noexcept {
  auto r = readCommon<TripleRecord>(w);
  r.e1 = (w.value >> 2) & 1;
  r.e2 = (w.value >> 1) & 1;
  r.e3 = w.value & 1;
  r.undefined |=
      flagIf(w.mask & 4, fourthUndefined) | flagIf(w.mask & 2, heldUndefined) | flagIf(w.mask & 1, lastUndefined);
  return r;
}

// --- One field at a time --------------------------------------------------------------------------------

// Returns `w` with the bits in `field` replaced by `bits`, or by unknown bits when `unknown`.
constexpr FourState replace(const FourState& w, u64 field, u64 bits, bool unknown) noexcept {
  const u64 mask = spread(unknown) & field;
  return {(w.value & ~field) | (bits & ~mask), (w.mask & ~field) | mask};
}

// An undefined first field makes the whole word unknown, as the library's setter does.
constexpr FourState replaceFirst(const FourState& w, bool first, bool unknown) noexcept {
  const u64 all = spread(unknown) & wordBits;
  return {((w.value & ~firstBit) | (u64{first} << 48)) & ~all, (w.mask & ~firstBit) | all};
}

}  // namespace bench::hand
