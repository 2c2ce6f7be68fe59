// SPDX-License-Identifier: MIT
// The DPI-C functions of the package tolvane_dpi: each reads its inputs into the library's values,
// one argument per port of the record (Tolvane/QuadrelPorts.hpp), packs, unpacks or replaces a
// field with the record's own interfaces, and writes its outputs through Tolvane/Dpi.hpp, which
// counts their x bits and resolves them under the policy. The helpers are forced inline, so that
// each function compiles to the shifts and masks of its words.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPorts.hpp>
#include <sized/sized.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <tuple>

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

// A port of one bit is a scalar `logic`, any other a vector (see sized::Ports and RecordPorts).
template <std::size_t w>
TOLVANE_INLINE BitVector<w> portIn(svLogic bit) {
  static_assert(w == 1, "a scalar logic argument carries a port of one bit");
  return in(bit);
}
template <std::size_t w>
TOLVANE_INLINE BitVector<w> portIn(const svLogicVecVal* chunks) {
  return in<w>(chunks);
}

// A function's input arguments, port k the k-th.
template <class... A>
struct Inputs {
  std::tuple<A...> arguments;
  template <std::size_t k, std::size_t w>
  TOLVANE_INLINE BitVector<w> get() const {
    return portIn<w>(std::get<k>(arguments));
  }
};

// A function's output arguments, port k the k-th: each written through the policy for x bits.
template <class... A>
struct Outputs {
  std::tuple<A...> arguments;
  template <std::size_t k, std::size_t w>
  TOLVANE_INLINE bool put(const BitVector<w>& bits) {
    return out(std::get<k>(arguments), bits);
  }
};

// The value that crossing C reads from the arguments, one per port.
template <class C, class... A>
TOLVANE_INLINE typename C::Value fieldIn(A... arguments) {
  static_assert(sizeof...(A) == C::widths.size(), "one argument per port");
  return C::template read<0>(Inputs<A...>{{arguments...}});
}

// Writes `v` to the arguments, one per port; returns the mask of those written without an x bit.
template <class C, class... A>
TOLVANE_INLINE int fieldOut(const typename C::Value& v, A... arguments) {
  static_assert(sizeof...(A) == C::widths.size(), "one argument per port");
  Outputs<A...> o{{arguments...}};
  return C::template write<0>(v, o);
}

template <class T, class... A>
TOLVANE_INLINE Quadrel<T> recordIn(A... arguments) {
  static_assert(sizeof...(A) == RecordPorts<T>::List::count, "one argument per port of the record");
  return RecordPorts<T>::read(Inputs<A...>{{arguments...}});
}

template <class T, class... A>
TOLVANE_INLINE int recordOut(const Quadrel<T>& r, A... arguments) {
  static_assert(sizeof...(A) == RecordPorts<T>::List::count, "one argument per port of the record");
  Outputs<A...> o{{arguments...}};
  return RecordPorts<T>::write(r, o);
}

template <class T>
TOLVANE_INLINE QuadrelPacked<T> wordIn(const svLogicVecVal* w) {
  return QuadrelPacked<T>(in<layout::wordWidth>(w));
}

template <class T>
TOLVANE_INLINE void wordOut(svLogicVecVal* w, const QuadrelPacked<T>& p) {
  out(w, p.bits());
}

// The first three fields sit where they do whatever the fourth field's type: their functions read
// and write the word as this record's.
using Head = RecordPorts<SignedFourth>;
using HeadWord = SignedFourth;

template <class T>
using FourthPorts = typename RecordPorts<T>::Fourth;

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
  wordOut(word, toPacked(recordIn<EitherFourth>(first, second0, second1, third, tag, left, right)));
}

void tolvane_pack_triple(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                         const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word) {
  wordOut(word, toPacked(recordIn<TripleFourth>(first, second0, second1, third, fourth)));
}

void tolvane_pack_signed12(svLogic first, const svLogicVecVal* second0, const svLogicVecVal* second1,
                           const svLogicVecVal* third, const svLogicVecVal* fourth, svLogicVecVal* word) {
  wordOut(word, toPacked(recordIn<SignedFourth>(first, second0, second1, third, fourth)));
}

int tolvane_unpack_either(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right) {
  return recordOut(fromPacked(wordIn<EitherFourth>(word)), first, second0, second1, third, tag, left, right);
}

int tolvane_unpack_triple(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                          svLogicVecVal* third, svLogicVecVal* fourth) {
  return recordOut(fromPacked(wordIn<TripleFourth>(word)), first, second0, second1, third, fourth);
}

int tolvane_unpack_signed12(const svLogicVecVal* word, svLogic* first, svLogicVecVal* second0, svLogicVecVal* second1,
                            svLogicVecVal* third, svLogicVecVal* fourth) {
  return recordOut(fromPacked(wordIn<SignedFourth>(word)), first, second0, second1, third, fourth);
}

int tolvane_get_first(const svLogicVecVal* word, svLogic* first) {
  return fieldOut<Head::First>(firstField(wordIn<HeadWord>(word)), first);
}

void tolvane_set_first(const svLogicVecVal* word, svLogic first, svLogicVecVal* result) {
  wordOut(result, setFirstField(fieldIn<Head::First>(first), wordIn<HeadWord>(word)));
}

int tolvane_get_second(const svLogicVecVal* word, svLogicVecVal* second0, svLogicVecVal* second1) {
  return fieldOut<Head::Second>(secondField(wordIn<HeadWord>(word)), second0, second1);
}

void tolvane_set_second(const svLogicVecVal* word, const svLogicVecVal* second0, const svLogicVecVal* second1,
                        svLogicVecVal* result) {
  wordOut(result, setSecondField(fieldIn<Head::Second>(second0, second1), wordIn<HeadWord>(word)));
}

int tolvane_get_third(const svLogicVecVal* word, svLogicVecVal* third) {
  return fieldOut<Head::Third>(thirdField(wordIn<HeadWord>(word)), third);
}

void tolvane_set_third(const svLogicVecVal* word, const svLogicVecVal* third, svLogicVecVal* result) {
  wordOut(result, setThirdField(fieldIn<Head::Third>(third), wordIn<HeadWord>(word)));
}

int tolvane_get_fourth_either(const svLogicVecVal* word, svLogic* tag, svLogicVecVal* left, svLogicVecVal* right) {
  return fieldOut<FourthPorts<EitherFourth>>(fourthField(wordIn<EitherFourth>(word)), tag, left, right);
}

void tolvane_set_fourth_either(const svLogicVecVal* word, svLogic tag, const svLogicVecVal* left,
                               const svLogicVecVal* right, svLogicVecVal* result) {
  wordOut(result, setFourthField(fieldIn<FourthPorts<EitherFourth>>(tag, left, right), wordIn<EitherFourth>(word)));
}

int tolvane_get_fourth_triple(const svLogicVecVal* word, svLogicVecVal* fourth) {
  return fieldOut<FourthPorts<TripleFourth>>(fourthField(wordIn<TripleFourth>(word)), fourth);
}

void tolvane_set_fourth_triple(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result) {
  wordOut(result, setFourthField(fieldIn<FourthPorts<TripleFourth>>(fourth), wordIn<TripleFourth>(word)));
}

int tolvane_get_fourth_signed12(const svLogicVecVal* word, svLogicVecVal* fourth) {
  return fieldOut<FourthPorts<SignedFourth>>(fourthField(wordIn<SignedFourth>(word)), fourth);
}

void tolvane_set_fourth_signed12(const svLogicVecVal* word, const svLogicVecVal* fourth, svLogicVecVal* result) {
  wordOut(result, setFourthField(fieldIn<FourthPorts<SignedFourth>>(fourth), wordIn<SignedFourth>(word)));
}

}  // extern "C"
