// SPDX-License-Identifier: MIT
#pragma once
// A second, independent model of the packed word, written with plain integer arithmetic on the
// value and unknown masks. The exhaustive checks and the fuzzers compare the library with it, so
// that a fault which packing and unpacking share (two swapped fields, a sign-extended slot) still
// shows up, which a round trip alone would miss.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <cstdint>
#include <sstream>
#include <string>

namespace reliability {

using namespace sized;
using namespace Tolvane;

using Word = BitVector<layout::wordWidth>;

// A 49-bit word as two integers: value bits (0 under an unknown bit) and unknown marks; or a word
// holding an undefined vector.
struct Raw {
  std::uint64_t value = 0;
  std::uint64_t unknown = 0;
  bool undefined = false;

  friend bool operator==(const Raw&, const Raw&) = default;
};

// Bits hi..lo set.
constexpr std::uint64_t mask(unsigned hi, unsigned lo) { return ((std::uint64_t{2} << (hi - lo)) - 1) << lo; }

inline constexpr std::uint64_t wordMask = mask(48, 0);
inline constexpr std::uint64_t upperMask = mask(48, 34);  // first, second and third fields
inline constexpr std::uint64_t slotMask = mask(33, 0);

// Returns the raw form of the word: its vector's two masks.
template <class T>
Raw rawOf(const QuadrelPacked<T>& w) {
  if (isUndefined(w.bits())) return {0, 0, true};
  return {w.bits().valueWords()[0], w.bits().unknownWords()[0], false};
}

// Returns the word of `r`, value bits cleared under unknown ones. Requires no bit above 48.
template <class T>
QuadrelPacked<T> wordOf(const Raw& r) {
  if (r.undefined) return QuadrelPacked<T>(Word(undefinedValue));
  return QuadrelPacked<T>(Word::fromBits(r.value & ~r.unknown, Unknown{r.unknown}));
}

// --- Decoding, field by field -------------------------------------------------------------------

// The n-bit two's-complement number in bits lo+n-1..lo, undefined when any of them is unknown.
template <std::size_t n>
Signed<n> signedAt(const Raw& r, unsigned lo) {
  const std::uint64_t m = mask(lo + n - 1, lo);
  if (r.undefined || (r.unknown & m) != 0) return undefinedValue;
  auto v = static_cast<std::int64_t>((r.value & m) >> lo);
  if (v >= (std::int64_t{1} << (n - 1))) v -= std::int64_t{1} << n;
  return Signed<n>{v};
}

inline Bool boolAt(const Raw& r, unsigned pos) {
  if (r.undefined || (r.unknown >> pos & 1) != 0) return undefinedValue;
  return Bool((r.value >> pos & 1) != 0);
}

template <class T>
T fourthOf(const Raw& r);

template <>
inline SignedFourth fourthOf<SignedFourth>(const Raw& r) {
  return signedAt<12>(r, 0);
}
template <>
inline TripleFourth fourthOf<TripleFourth>(const Raw& r) {
  return TripleFourth(boolAt(r, 2), boolAt(r, 1), boolAt(r, 0));
}
template <>
inline EitherFourth fourthOf<EitherFourth>(const Raw& r) {
  if (r.undefined || (r.unknown >> 32 & 1) != 0) return undefinedValue;
  if ((r.value >> 32 & 1) == 0) return Left{signedAt<32>(r, 0)};
  return Right{signedAt<6>(r, 26)};
}

// The record that the rules read out of `r`.
template <class T>
Quadrel<T> decode(const Raw& r) {
  return Quadrel<T>(r.undefined ? Bool(undefinedValue) : boolAt(r, 48), {signedAt<4>(r, 44), signedAt<4>(r, 40)},
                    signedAt<6>(r, 34), fourthOf<T>(r));
}

// The bits that the fourth field of `r` is read from: its encoding, only the tag and the Right
// value under a Right tag, and only the tag when that is unknown.
template <class T>
std::uint64_t fourthReadMask(const Raw& r);
template <>
inline std::uint64_t fourthReadMask<SignedFourth>(const Raw&) {
  return mask(11, 0);
}
template <>
inline std::uint64_t fourthReadMask<TripleFourth>(const Raw&) {
  return mask(2, 0);
}
template <>
inline std::uint64_t fourthReadMask<EitherFourth>(const Raw& r) {
  if ((r.unknown >> 32 & 1) != 0) return mask(32, 32);
  return (r.value >> 32 & 1) != 0 ? mask(32, 26) : mask(32, 0);
}

// --- Encoding -----------------------------------------------------------------------------------

// Writes `v` (lifted, n bits) into bits lo+n-1..lo of `r`: its two's-complement bits, or unknown
// bits when it is undefined.
template <std::size_t n>
void put(Raw& r, const Signed<n>& v, unsigned lo) {
  const std::uint64_t m = mask(lo + n - 1, lo);
  if (isUndefined(v))
    r.unknown |= m;
  else
    r.value |= (static_cast<std::uint64_t>(v.value()) << lo) & m;
}
inline void put(Raw& r, const Bool& b, unsigned pos) {
  if (isUndefined(b))
    r.unknown |= std::uint64_t{1} << pos;
  else if (b.value())
    r.value |= std::uint64_t{1} << pos;
}

inline void putFourth(Raw& r, const SignedFourth& x) { put(r, x, 0); }
inline void putFourth(Raw& r, const TripleFourth& x) {
  if (isUndefined(x)) {
    r.unknown |= mask(2, 0);
    return;
  }
  put(r, get<0>(x), 2);
  put(r, get<1>(x), 1);
  put(r, get<2>(x), 0);
}
inline void putFourth(Raw& r, const EitherFourth& x) {
  if (isUndefined(x)) {
    r.unknown |= mask(32, 0);
  } else if (x.isLeft()) {
    put(r, x.left(), 0);
  } else {
    r.value |= std::uint64_t{1} << 32;
    put(r, x.right(), 26);
    r.unknown |= mask(25, 0);
  }
}

// The word that the rules pack `q` into.
template <class T>
Raw encode(const Quadrel<T>& q) {
  if (isUndefined(q.first)) return {0, 0, true};
  Raw r;
  put(r, q.first, 48);
  if (isUndefined(q.second)) {
    r.unknown |= mask(47, 40);
  } else {
    put(r, get<0>(q.second), 44);
    put(r, get<1>(q.second), 40);
  }
  put(r, q.third, 34);
  putFourth(r, q.fourth);
  return r;
}

// --- Comparing ----------------------------------------------------------------------------------

inline std::string show(const Raw& r) {
  if (r.undefined) return "undefined";
  std::ostringstream os;
  os << Word::fromBits(r.value & ~r.unknown & wordMask, Unknown{r.unknown & wordMask});
  return os.str();
}

template <class T>
std::string show(const Quadrel<T>& q) {
  std::ostringstream os;
  os << '{' << q.first << ", " << q.second << ", " << q.third << ", " << q.fourth << '}';
  return os.str();
}

// Returns the name of the first field in which `a` and `b` differ (undefined equals undefined),
// or null when they agree throughout. The pair is compared as a whole, its definedness included.
template <class T>
const char* firstDifference(const Quadrel<T>& a, const Quadrel<T>& b) {
  if (!(a.first == b.first)) return "first";
  if (!(a.second == b.second)) return "second";
  if (!(a.third == b.third)) return "third";
  if (!(a.fourth == b.fourth)) return "fourth";
  return nullptr;
}

}  // namespace reliability
