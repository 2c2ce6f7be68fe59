// SPDX-License-Identifier: MIT
// The models of bench/first.hpp. Each is an ordinary function in this translation unit, so that
// neither the loop around it nor another model can shape its code.

#include "first.hpp"

#include <sized/sized.hpp>

#include <cstdint>

namespace benchfirst {
// A user's 27-bit status word: valid in bit 26, level 25..21, tag 20..15, three reserved bits,
// offset 11..0.
struct Status {
  sized::Bool valid;
  sized::Signed<5> level;
  sized::BitVector<6> tag;
  sized::Reserved<3> zero;
  sized::Signed<12> offset;
};
TOLVANE_RECORD(Status, valid, level, tag, zero, offset);
}  // namespace benchfirst

namespace bench::first {

namespace {

using benchfirst::Status;
using sized::Bool;
using sized::Signed;

constexpr bool has(const StatusRaw& r, StatusFlag f) { return (r.undefined & f) != 0; }

}  // namespace

hand::FourState firstPack(const StatusRaw& r) {
  // Only the chosen arm of each ?: is evaluated, so the checked constructor never receives the
  // number of a member flagged undefined.
  const Status s{has(r, validUndefined) ? Bool(sized::undefinedValue) : Bool(r.valid),
                 has(r, levelUndefined) ? Signed<5>(sized::undefinedValue) : Signed<5>(r.level),
                 sized::fromInteger<6>(r.tagUnknown, r.tag),
                 {},
                 has(r, offsetUndefined) ? Signed<12>(sized::undefinedValue) : Signed<12>(r.offset)};
  const auto bits = sized::pack(s);
  // All 27 bits fit in element 0 of each word array.
  return {bits.valueWords()[0], bits.unknownWords()[0]};
}

void firstUnpack(hand::FourState w, StatusRaw& to) {
  // fromInteger takes the unknown bits first and the value bits second, the reverse of FourState's
  // member order.
  const Status s = sized::unpack<Status>(sized::fromInteger<27>(w.mask, w.value));
  // Starts from the defaults and replaces `to` as a whole, so an undefined member's number becomes
  // 0 instead of keeping what `to` held.
  StatusRaw out;
  std::uint8_t undefined = 0;
  if (isUndefined(s.valid))
    undefined |= validUndefined;
  else
    out.valid = s.valid.value();
  if (isUndefined(s.level))
    undefined |= levelUndefined;
  else
    out.level = static_cast<std::int8_t>(s.level.value());
  // The tag is undefined bit by bit, so it has no flag: both of its words are copied without a
  // test.
  out.tag = static_cast<std::uint8_t>(s.tag.valueWords()[0]);
  out.tagUnknown = static_cast<std::uint8_t>(s.tag.unknownWords()[0]);
  if (isUndefined(s.offset))
    undefined |= offsetUndefined;
  else
    out.offset = static_cast<std::int16_t>(s.offset.value());
  out.undefined = undefined;
  to = out;
}

hand::FourState idiomPack(const StatusRaw& r) {
  // The casts sign-extend: a level of -3 becomes 0xFFFF'FFFF'FFFF'FFFD, whose low five bits,
  // 11101, are -3 in two's complement.
  const sized::Packed<Status> p(
      Status{Bool::definedIf(r.valid, !has(r, validUndefined)),
             Signed<5>::definedIf(static_cast<std::uint64_t>(r.level), !has(r, levelUndefined)),
             sized::fromInteger<6>(r.tagUnknown, r.tag),
             {},
             Signed<12>::definedIf(static_cast<std::uint64_t>(r.offset), !has(r, offsetUndefined))});
  return {p.valueWords(), p.unknownWords()};
}

void idiomUnpack(hand::FourState w, StatusRaw& to) {
  const Status s = sized::Packed<Status>::fromWords(w.value, w.mask).unpack();
  StatusRaw out;
  // Read without a test, so the number means something only if its flag, set below, is clear; a
  // comparison with another model must ignore it otherwise.
  out.valid = s.valid.valueUnchecked();
  out.level = static_cast<std::int8_t>(s.level.valueUnchecked());
  out.tag = static_cast<std::uint8_t>(s.tag.valueWords()[0]);
  out.tagUnknown = static_cast<std::uint8_t>(s.tag.unknownWords()[0]);
  out.offset = static_cast<std::int16_t>(s.offset.valueUnchecked());
  out.undefined = static_cast<std::uint8_t>((isUndefined(s.valid) ? validUndefined : 0) |
                                            (isUndefined(s.level) ? levelUndefined : 0) |
                                            (isUndefined(s.offset) ? offsetUndefined : 0));
  to = out;
}

hand::FourState handPack(const StatusRaw& r) {
  using hand::place;
  using hand::spread;
  const unsigned u = r.undefined;
  // spread takes a bool, so any nonzero flag fills its field: undefined = 2 gives the mask
  // 0x3E0'0000, bits 25..21.
  const std::uint64_t mask = (spread(u & validUndefined) & validBit) | (spread(u & levelUndefined) & levelBits) |
                             ((std::uint64_t{r.tagUnknown} << 15) & tagBits) |
                             (spread(u & offsetUndefined) & offsetBits);
  // place cuts off the sign extension, which would otherwise run into the valid bit: level -3
  // becomes 29 << 21. No term reaches the reserved bits 14..12, which stay 0.
  const std::uint64_t value = (std::uint64_t{r.valid} << 26) | place<21, 5>(r.level) |
                              ((std::uint64_t{r.tag} << 15) & tagBits) | place<0, 12>(r.offset);
  // Clearing the value under the mask makes the words independent of numbers left in undefined
  // members, as comparing words with == requires.
  return {value & ~mask, mask};
}

void handUnpack(hand::FourState w, StatusRaw& to) {
  using hand::signedAt;
  StatusRaw out;
  // The incoming value may have bits set under the mask; they are dropped before any field is
  // read.
  const std::uint64_t value = w.value & ~w.mask;
  out.valid = (value & validBit) != 0;
  // The field moves up 38 places so that bit 25 becomes the sign bit, then down 59 with sign
  // extension: 11101 reads as -3.
  out.level = static_cast<std::int8_t>(signedAt<21, 5>(value));
  out.tag = static_cast<std::uint8_t>((value & tagBits) >> 15);
  out.tagUnknown = static_cast<std::uint8_t>((w.mask & tagBits) >> 15);
  out.offset = static_cast<std::int16_t>(signedAt<0, 12>(value));
  // One unknown bit anywhere in a number's field marks the whole number undefined.
  out.undefined = static_cast<std::uint8_t>(((w.mask & validBit) ? validUndefined : 0) |
                                            ((w.mask & levelBits) ? levelUndefined : 0) |
                                            ((w.mask & offsetBits) ? offsetUndefined : 0));
  to = out;
}

}  // namespace bench::first
