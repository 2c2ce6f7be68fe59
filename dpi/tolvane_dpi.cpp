// SPDX-License-Identifier: MIT
// The DPI-C functions of the package tolvane_dpi: each reads its inputs into the library's values,
// packs, unpacks or replaces a field with the record's own interfaces, and writes its outputs
// through Tolvane/Dpi.hpp, which counts their x bits and resolves them under the policy. The
// helpers are forced inline, so that each function compiles to the shifts and masks of its words.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>

namespace Tolvane::dpi {
namespace {

// One policy and one count for every function, whichever thread calls it. `resolving` says,
// without the lock, whether there is a resolution to take it for.
struct Policy {
  std::mutex lock;
  std::optional<sized::Resolution> resolution;
  std::atomic<bool> resolving{false};
  std::atomic<std::uint64_t> xBits{0};
};

Policy& policy() {
  static Policy p;
  return p;
}

}  // namespace

void setResolution(std::optional<sized::Resolution> r) {
  const std::scoped_lock hold(policy().lock);
  policy().resolution = r;
  policy().resolving.store(r.has_value(), std::memory_order_release);
}

std::optional<sized::Resolution> resolution() {
  const std::scoped_lock hold(policy().lock);
  return policy().resolution;
}

std::uint64_t xBits() noexcept { return policy().xBits.load(std::memory_order_relaxed); }

void resetXBits() noexcept { policy().xBits.store(0, std::memory_order_relaxed); }

bool detail::settle(std::size_t count, void (*apply)(sized::Resolution&, void*), void* context) {
  Policy& p = policy();
  p.xBits.fetch_add(count, std::memory_order_relaxed);
  if (!p.resolving.load(std::memory_order_acquire)) return false;
  const std::scoped_lock hold(p.lock);
  if (!p.resolution) return false;
  apply(*p.resolution, context);
  return true;
}

}  // namespace Tolvane::dpi

namespace {

using namespace sized;
using namespace Tolvane;
using dpi::in;
using dpi::out;

using S4 = Signed<layout::pairElementWidth>;
using S6 = Signed<layout::thirdWidth>;
using Pair44 = Pair<S4, S4>;
using LeftValue = Signed<32>;

template <class T>
TOLVANE_INLINE QuadrelPacked<T> wordIn(const svLogicVecVal* w) {
  return QuadrelPacked<T>(in<layout::wordWidth>(w));
}

template <class T>
TOLVANE_INLINE void wordOut(svLogicVecVal* w, const QuadrelPacked<T>& p) {
  out(w, p.bits());
}

TOLVANE_INLINE Pair44 pairIn(const svLogicVecVal* s0, const svLogicVecVal* s1) {
  return {unpack<S4>(in<4>(s0)), unpack<S4>(in<4>(s1))};
}

// The pair's elements; an undefined pair as two undefined elements. Returns the mask of the two.
TOLVANE_INLINE int pairOut(const Pair44& p, svLogicVecVal* s0, svLogicVecVal* s1) {
  const bool defined = !isUndefined(p);
  const int high = out(s0, defined ? pack(get<0>(p)) : undefined<4>()) ? 1 : 0;
  const int low = out(s1, defined ? pack(get<1>(p)) : undefined<4>()) ? 2 : 0;
  return high | low;
}

// The Either's tag picks the alternative that is read; an unknown tag makes it undefined.
TOLVANE_INLINE EitherFourth eitherIn(svLogic tag, const svLogicVecVal* left, const svLogicVecVal* right) {
  const Bool t = unpack<Bool>(in(tag));
  if (isUndefined(t)) return undefinedValue;
  if (!t.value()) return Left{unpack<LeftValue>(in<32>(left))};
  return Right{unpack<S6>(in<6>(right))};
}

// The tag and both alternatives, the one the tag did not pick all x. Returns the mask of the three.
TOLVANE_INLINE int eitherOut(const EitherFourth& e, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right) {
  const bool defined = !isUndefined(e);
  const bool isLeft = defined && e.isLeft();
  const bool isRight = defined && !e.isLeft();
  const int t = out(tag, defined ? BitVector<1>::fromBits(isLeft ? 0 : 1) : undefined<1>()) ? 1 : 0;
  const int l = out(left, isLeft ? pack(e.left()) : undefined<32>()) ? 2 : 0;
  const int r = out(right, isRight ? pack(e.right()) : undefined<6>()) ? 4 : 0;
  return t | l | r;
}

// A fourth field that crosses as its packed form in one argument.
template <class T>
TOLVANE_INLINE T packedIn(const svLogicVecVal* v) {
  return unpack<T>(in<packedWidth<T>>(v));
}

template <class T>
TOLVANE_INLINE int packedOut(const T& x, svLogicVecVal* v) {
  return out(v, pack(x)) ? 1 : 0;
}

template <class T>
TOLVANE_INLINE Quadrel<T> recordIn(svLogic first, const svLogicVecVal* s0, const svLogicVecVal* s1,
                                   const svLogicVecVal* third, T fourth) {
  return {unpack<Bool>(in(first)), pairIn(s0, s1), unpack<S6>(in<6>(third)), std::move(fourth)};
}

// The first three fields of `r`; returns their mask, bits 0 to 3.
template <class T>
TOLVANE_INLINE int headOut(const Quadrel<T>& r, svLogic* first, svLogicVecVal* s0, svLogicVecVal* s1,
                           svLogicVecVal* third) {
  const int f = out(first, pack(r.first)) ? 1 : 0;
  const int s = pairOut(r.second, s0, s1) << 1;
  const int t = out(third, pack(r.third)) ? 8 : 0;
  return f | s | t;
}

// The first three fields sit where they do whatever the fourth field's type: their functions read
// and write the word as this record's.
using Head = SignedFourth;

}  // namespace

extern "C" {

svBit tolvane_dpi_set_resolution(int kind, long long seed) {
  switch (kind) {
    case 0:
      dpi::setResolution(std::nullopt);
      return 1;
    case 1:
      dpi::setResolution(Resolution::zeros());
      return 1;
    case 2:
      dpi::setResolution(Resolution::ones());
      return 1;
    case 3:
      dpi::setResolution(Resolution::random(static_cast<std::uint64_t>(seed)));
      return 1;
    default:
      std::fprintf(stderr,  // NOLINT(cppcoreguidelines-pro-type-vararg): no exception may reach the simulator
                   "tolvane_dpi_set_resolution: kind %d is none of 0 (keep x), 1 (zeros), 2 (ones), 3 (random); "
                   "the policy is unchanged\n",
                   kind);
      return 0;
  }
}

long long tolvane_dpi_x_bits() { return static_cast<long long>(dpi::xBits()); }

void tolvane_dpi_reset_x_bits() { dpi::resetXBits(); }

void tolvane_pack_either(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                         const svLogicVecVal* third, svLogic tag, const svLogicVecVal* left, const svLogicVecVal* right,
                         svLogicVecVal* word) {
  wordOut(word, toPacked(recordIn(first, second0, second1, third, eitherIn(tag, left, right))));
}

void tolvane_pack_triple(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                         const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word) {
  wordOut(word, toPacked(recordIn(first, second0, second1, third, packedIn<TripleFourth>(fourth))));
}

void tolvane_pack_signed12(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                           const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word) {
  wordOut(word, toPacked(recordIn(first, second0, second1, third, packedIn<SignedFourth>(fourth))));
}

int tolvane_unpack_either(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right) {
  const auto r = fromPacked(wordIn<EitherFourth>(word));
  return headOut(r, first, second0, second1, third) | eitherOut(r.fourth, tag, left, right) << 4;
}

int tolvane_unpack_triple(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogicVecVal* fourth) {
  const auto r = fromPacked(wordIn<TripleFourth>(word));
  return headOut(r, first, second0, second1, third) | packedOut(r.fourth, fourth) << 4;
}

int tolvane_unpack_signed12(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                            svLogicVecVal* third, svLogicVecVal* fourth) {
  const auto r = fromPacked(wordIn<SignedFourth>(word));
  return headOut(r, first, second0, second1, third) | packedOut(r.fourth, fourth) << 4;
}

int tolvane_get_first(const svLogicVecVal* word, svLogic* first) {
  return out(first, pack(firstField(wordIn<Head>(word)))) ? 1 : 0;
}

void tolvane_set_first(const svLogicVecVal* word, svLogic first, svLogicVecVal* result) {
  wordOut(result, setFirstField(unpack<Bool>(in(first)), wordIn<Head>(word)));
}

int tolvane_get_second(const svLogicVecVal* word, svLogicVecVal* second0, svLogicVecVal* second1) {
  return pairOut(secondField(wordIn<Head>(word)), second0, second1);
}

void tolvane_set_second(const svLogicVecVal* word, const svLogicVecVal* second0, const svLogicVecVal* second1,
                        svLogicVecVal* result) {
  wordOut(result, setSecondField(pairIn(second0, second1), wordIn<Head>(word)));
}

int tolvane_get_third(const svLogicVecVal* word, svLogicVecVal* third) {
  return out(third, pack(thirdField(wordIn<Head>(word)))) ? 1 : 0;
}

void tolvane_set_third(const svLogicVecVal* word, const svLogicVecVal* third, svLogicVecVal* result) {
  wordOut(result, setThirdField(unpack<S6>(in<6>(third)), wordIn<Head>(word)));
}

int tolvane_get_fourth_either(const svLogicVecVal* word, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right) {
  return eitherOut(fourthField(wordIn<EitherFourth>(word)), tag, left, right);
}

void tolvane_set_fourth_either(const svLogicVecVal* word, svLogic tag, const svLogicVecVal* left,
                               const svLogicVecVal* right, svLogicVecVal* result) {
  wordOut(result, setFourthField(eitherIn(tag, left, right), wordIn<EitherFourth>(word)));
}

int tolvane_get_fourth_triple(const svLogicVecVal* word, svLogicVecVal* fourth) {
  return packedOut(fourthField(wordIn<TripleFourth>(word)), fourth);
}

void tolvane_set_fourth_triple(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result) {
  wordOut(result, setFourthField(packedIn<TripleFourth>(fourth), wordIn<TripleFourth>(word)));
}

int tolvane_get_fourth_signed12(const svLogicVecVal* word, svLogicVecVal* fourth) {
  return packedOut(fourthField(wordIn<SignedFourth>(word)), fourth);
}

void tolvane_set_fourth_signed12(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result) {
  wordOut(result, setFourthField(packedIn<SignedFourth>(fourth), wordIn<SignedFourth>(word)));
}

}  // extern "C"
