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
#include <sized/Undefined.hpp>
#include <sized/bridges/Resolution.hpp>
#include <sized/bridges/Vecval.hpp>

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

// The n bits that a DPI function was given. Up to 64 bits, straight from the two chunks' words.
template <std::size_t n>
[[nodiscard]] TOLVANE_INLINE sized::BitVector<n> in(const svLogicVecVal* chunks) {
  if constexpr (n <= 64) {
    const std::span<const svLogicVecVal, sized::vecvalChunks<n>> c(chunks, sized::vecvalChunks<n>);
    std::uint64_t value = c[0].aval, unknown = c[0].bval;
    if constexpr (n > 32) {
      value |= std::uint64_t{c[1].aval} << 32;
      unknown |= std::uint64_t{c[1].bval} << 32;
    }
    return sized::fromInteger<n>(unknown, value);
  } else {
    return sized::fromVecval<n>(std::span(chunks, sized::vecvalChunks<n>));
  }
}

// The bit that a DPI function was given as a scalar `logic`.
[[nodiscard]] TOLVANE_INLINE sized::BitVector<1> in(svLogic b) {
  return sized::fromInteger<1>(b == sv_0 || b == sv_1 ? 0 : 1, b == sv_1 ? 1 : 0);
}

namespace detail {

// Counts the unknown bits of `bits` and puts them under the policy.
template <std::size_t n>
[[gnu::cold]] [[gnu::noinline]] sized::BitVector<n> settled(sized::BitVector<n> bits) {
  std::size_t count = 0;
  for (const std::uint64_t w : bits.unknownWords()) count += static_cast<std::size_t>(std::popcount(w));
  settle(
      count,
      [](sized::Resolution& r, void* p) {
        auto& b = *static_cast<sized::BitVector<n>*>(p);
        b = sized::resolve(b, r);
      },
      &bits);
  return bits;
}

}  // namespace detail

// Writes `v` to an output, an undefined vector as n unknown bits, the unknown bits under the
// policy above. Returns true when `v` had no unknown bit.
template <std::size_t n>
TOLVANE_INLINE bool out(svLogicVecVal* chunks, const sized::BitVector<n>& v) {
  const bool known = !isUndefined(v) && !v.hasUnknownBits();
  const sized::BitVector<n> bits = known ? v : detail::settled(isUndefined(v) ? sized::undefinedBits<n> : v);
  if constexpr (n <= 64) {
    const std::uint64_t unknown = bits.unknownWords()[0];
    const std::uint64_t value = bits.valueWords()[0] | unknown;
    const std::span<svLogicVecVal, sized::vecvalChunks<n>> c(chunks, sized::vecvalChunks<n>);
    c[0].aval = static_cast<std::uint32_t>(value);
    c[0].bval = static_cast<std::uint32_t>(unknown);
    if constexpr (n > 32) {
      c[1].aval = static_cast<std::uint32_t>(value >> 32);
      c[1].bval = static_cast<std::uint32_t>(unknown >> 32);
    }
  } else {
    sized::toVecval(bits, std::span(chunks, sized::vecvalChunks<n>));
  }
  return known;
}

// Writes the bit to a scalar `logic` output; returns true when it was known.
TOLVANE_INLINE bool out(svLogic* bit, const sized::BitVector<1>& v) {
  svLogicVecVal chunk{};
  const bool known = out(&chunk, v);
  *bit = static_cast<svLogic>(chunk.bval != 0 ? sv_x : (chunk.aval & 1U) != 0 ? sv_1 : sv_0);
  return known;
}

}  // namespace Tolvane::dpi
