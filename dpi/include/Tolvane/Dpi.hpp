// SPDX-License-Identifier: MIT
#pragma once
// Values through DPI-C: the conversions between the library's vectors and the svdpi.h arguments
// of an `import "DPI-C"` function, and what becomes of the x bits of a function's outputs.
//
//   input  logic        svLogic                0, 1 as themselves; z and x as an unknown bit
//   input  logic [n-1:0] const svLogicVecVal*  (aval, bval) chunks; z and x as unknown bits
//   output logic        svLogic*               an unknown bit as x, or resolved (below)
//   output logic [n-1:0] svLogicVecVal*        the same, bit by bit
//
// A four-state simulator keeps the x bits of an output. A two-state one (Verilator) passes bval 0
// on its inputs and reads only aval on its outputs, where an x bit (aval 1, bval 1) would arrive
// as a silent 1. So every x bit that leaves through an output is counted (xBits()), and under a
// resolution (setResolution) it leaves as the bit the Resolution fills in instead of as x. The
// setting and the count are the DPI library's, shared by every function of Tolvane::DPI and by the
// functions a user's TOLVANE_DPI_RECORD exports; both are safe to use from several threads.
//
// Needs svdpi.h, from the simulator, and the compiled library: link the CMake target Tolvane::DPI.

#include <sized/BitVector.hpp>
#include <sized/Resolution.hpp>
#include <sized/Undefined.hpp>
#include <sized/Vecval.hpp>

#include <svdpi.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Tolvane::dpi {

// The policy for x bits on outputs: std::nullopt (the default) writes them as x; a Resolution
// writes each as the bit it fills in, as sized::resolve does.
void setResolution(std::optional<sized::Resolution> r);
[[nodiscard]] std::optional<sized::Resolution> resolution();

// The x bits written to outputs, resolved or not, since the library was loaded or last reset.
[[nodiscard]] std::uint64_t xBits() noexcept;
void resetXBits() noexcept;

namespace detail {

// Adds `count` to xBits() and, under a resolution, calls `apply` with it and `context` while no
// other thread uses it; returns whether it did.
bool settle(std::size_t count, void (*apply)(sized::Resolution&, void*), void* context);

}  // namespace detail

// The n bits that a DPI function was given.
template <std::size_t n>
[[nodiscard]] sized::BitVector<n> in(const svLogicVecVal* chunks) {
  return sized::fromVecval<n>(std::span(chunks, sized::vecvalChunks<n>));
}

// The bit that a DPI function was given as a scalar `logic`.
[[nodiscard]] inline sized::BitVector<1> in(svLogic b) {
  return sized::fromInteger<1>(b == sv_0 || b == sv_1 ? 0 : 1, b == sv_1 ? 1 : 0);
}

// Writes `v` to an output, an undefined vector as n unknown bits, the unknown bits under the
// policy above. Returns true when `v` had no unknown bit.
template <std::size_t n>
bool out(svLogicVecVal* chunks, const sized::BitVector<n>& v) {
  sized::BitVector<n> bits = isUndefined(v) ? sized::undefinedBits<n> : v;
  std::size_t count = 0;
  for (const std::uint64_t w : bits.unknownWords()) count += static_cast<std::size_t>(std::popcount(w));
  if (count != 0) {
    detail::settle(
        count,
        [](sized::Resolution& r, void* p) {
          auto& b = *static_cast<sized::BitVector<n>*>(p);
          b = sized::resolve(b, r);
        },
        &bits);
  }
  sized::toVecval(bits, std::span(chunks, sized::vecvalChunks<n>));
  return count == 0;
}

// Writes the bit to a scalar `logic` output; returns true when it was known.
inline bool out(svLogic* bit, const sized::BitVector<1>& v) {
  svLogicVecVal chunk{};
  const bool known = out(&chunk, v);
  *bit = static_cast<svLogic>(chunk.bval != 0 ? sv_x : (chunk.aval & 1U) != 0 ? sv_1 : sv_0);
  return known;
}

}  // namespace Tolvane::dpi
