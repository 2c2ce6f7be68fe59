// SPDX-License-Identifier: MIT
// fromPacked on arbitrary four-state words, for the three fourth-field types:
// - it never fails and decodes every field as the rules read it from the raw masks;
// - every field, element and held value is read from its own bits only: replacing all other bits
//   by those of a second arbitrary word (flipping them or making them unknown) changes nothing in it;
// - toPacked(fromPacked(w)) writes back what was read: a word with no unknown bit keeps bits
//   48..34 and the read slot bits, gets zeros in the slot above the encoding and, under a Right tag,
//   unknown bits in 25..0; unknown bits turn the whole field, element or held value that reads them
//   into unknown bits, and an unknown bit 48 makes the word undefined.

#include "Fuzz.hpp"
#include "Reference.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace reliability;

// The read bits of each field, element or held value, and how to compare that part of two records.
struct Part {
  const char* name;
  std::uint64_t bits;
};

template <class T>
bool samePart(const char* name, const Quadrel<T>& a, const Quadrel<T>& b) {
  const std::string_view p = name;
  if (p == "first") return a.first == b.first;
  if (p == "second.0") return get<0>(a.second) == get<0>(b.second);
  if (p == "second.1") return get<1>(a.second) == get<1>(b.second);
  if (p == "third") return a.third == b.third;
  if constexpr (std::same_as<T, TripleFourth>) {
    if (p == "fourth.0") return get<0>(a.fourth) == get<0>(b.fourth);
    if (p == "fourth.1") return get<1>(a.fourth) == get<1>(b.fourth);
    if (p == "fourth.2") return get<2>(a.fourth) == get<2>(b.fourth);
  }
  return a.fourth == b.fourth;
}

template <class T>
void check(const Raw& raw, const Raw& other, const char* type) {
  const auto fail = [&](const std::string& what) {
    fuzz::fail(std::string(type) + ": word " + show(raw) + ": " + what);
  };
  const Quadrel<T> got = fromPacked(wordOf<T>(raw));
  const Quadrel<T> want = decode<T>(raw);
  if (const char* f = firstDifference(got, want))
    fail(std::string("field ") + f + " decodes as " + show(got) + ", not " + show(want));

  // Only the word's own defined bits can be replaced; an undefined word has none.
  if (!raw.undefined) {
    std::uint64_t fourth = fourthReadMask<T>(raw);
    const Part parts[] = {{"first", mask(48, 48)},  {"second.0", mask(47, 44)}, {"second.1", mask(43, 40)},
                          {"third", mask(39, 34)},  {"fourth", fourth},         {"fourth.0", mask(2, 2)},
                          {"fourth.1", mask(1, 1)}, {"fourth.2", mask(0, 0)}};
    for (const Part& part : parts) {
      if (std::string_view(part.name).starts_with("fourth.") && !std::same_as<T, TripleFourth>) continue;
      const Raw mixed{(raw.value & part.bits) | (other.value & ~part.bits),
                      (raw.unknown & part.bits) | (other.unknown & ~part.bits), false};
      const Quadrel<T> changed = fromPacked(wordOf<T>(mixed));
      if (!samePart(part.name, got, changed))
        fail(std::string(part.name) + " changes when the bits outside it become " + show(mixed) + ": " + show(changed));
    }
  }

  const Raw repacked = rawOf(toPacked(got));
  if (repacked != encode(got)) fail("repacks as " + show(repacked) + ", not " + show(encode(got)));
  if (!raw.undefined && raw.unknown == 0) {
    // The normalisation of a defined word, stated on the word itself.
    std::uint64_t kept = upperMask | fourthReadMask<T>(raw), unknown = 0;
    if (std::same_as<T, EitherFourth> && (raw.value >> 32 & 1) != 0) unknown = mask(25, 0);
    if (repacked != Raw{raw.value & kept, unknown, false}) fail("normalises to " + show(repacked));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const std::uint8_t flags = in.byte();
  const auto word = [&] {
    Raw r;
    r.value = in.number(7) & wordMask;
    r.unknown = in.number(7) & wordMask;
    // Mostly sparse unknown marks, so that most fields stay defined; sometimes none at all.
    if (flags & 2) r.unknown &= in.number(7) & in.number(7);
    if (flags & 4) r.unknown = 0;
    r.value &= ~r.unknown;
    return r;
  };
  Raw raw = word();
  const Raw other = word();
  raw.undefined = (flags & 1) != 0 && (flags & 8) != 0;
  check<EitherFourth>(raw, other, "Either");
  check<TripleFourth>(raw, other, "Triple");
  check<SignedFourth>(raw, other, "Signed<12>");
  return 0;
}
