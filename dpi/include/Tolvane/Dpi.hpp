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
// Under a random resolution the bits that stand for an output's x bits are a function of the
// seed, of the output's value (its known bits and where its x bits are) and of its place among
// the call's outputs: the same seed gives the same bits for the same calls, whichever thread makes
// them and in whatever order, and the same call twice gives the same bits twice.
//
// No exception leaves a DPI function: svdpi.h has no call through which a C function reports an
// error to its simulator, so the functions write their message on stderr, which every simulator
// passes on, and give a defined result instead: a refused or failed call writes each of its
// outputs all x (under the policy, counted) and returns 0, the mask of no known output.
//
// Needs svdpi.h, from the simulator, and the compiled library: link the CMake target Tolvane::DPI.

#include <sized/detail/Cxx20.hpp>

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/bridges/Resolution.hpp>
#include <sized/bridges/Vecval.hpp>

#include <svdpi.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// TOLVANE_DPI_BODY, written after a lambda's parameters, forces the lambda that is a DPI
// function's work inline into the function where TOLVANE_INLINE forces inlining: g++ otherwise
// kept a large one out of line, behind a call that passes its captures through memory.
#ifndef TOLVANE_DPI_BODY
#if defined(__OPTIMIZE__)
#define TOLVANE_DPI_BODY __attribute__((always_inline))
#else
#define TOLVANE_DPI_BODY
#endif
#endif

// The out-of-line path of an output's x bits: cold, and each program's or library's own copy of
// the template, which its functions call directly rather than through the PLT.
#define TOLVANE_DPI_COLD [[gnu::cold]] [[gnu::noinline]] [[gnu::visibility("hidden")]]

// Every function here is noexcept at the C boundary: what they call throws only for an undefined vector, which they
// never pass, or for a failed lock or message, which guarded and settle catch. NOLINTBEGIN(bugprone-exception-escape)

namespace Tolvane::dpi {

// The policy for x bits on outputs: std::nullopt (the default) writes them as x; a Resolution
// writes each as the bit it fills in, as sized::resolve does.
void setResolution(std::optional<sized::Resolution> r);
[[nodiscard]] std::optional<sized::Resolution> resolution();

// The x bits written to outputs, resolved or not, since the library was loaded or last reset.
[[nodiscard]] std::uint64_t xBits() noexcept;
void resetXBits() noexcept;

namespace detail {

// Adds `count` to xBits() and, under a resolution, calls `apply` with the Resolution for the
// output whose key `key(context)` gives (the policy's own for zeros and ones, a stream of its own
// for random bits) and `context`; returns whether it did. A policy that cannot be read (its lock
// not taken) leaves the bits as they are, with a message on stderr.
bool settle(std::size_t count, std::uint64_t (*key)(const void*), void (*apply)(sized::Resolution&, void*),
            void* context) noexcept;
// settle in two steps: countXBits adds `count` to xBits() and returns whether a resolution is
// set, and only then does resolveCounted call `apply` as settle does.
bool countXBits(std::size_t count) noexcept;
bool resolveCounted(std::uint64_t (*key)(const void*), void (*apply)(sized::Resolution&, void*),
                    void* context) noexcept;

// Writes the pieces and a newline on stderr, without allocating.
void say(std::initializer_list<std::string_view> pieces) noexcept;

// Writes an output of `width` bits all x, under the policy and counted, as the `place`-th output of
// its call: the defined result of a call that was refused or failed. Whole chunks are written,
// ceil(width / 32) of them.
void undefine(svLogicVecVal* chunks, std::size_t width, std::size_t place) noexcept;
void undefine(svLogic* bit, std::size_t place) noexcept;

// The decimal digits of `v`, in `text`, for a message written with say().
struct Decimal {
  char text[24]{};
  std::string_view digits;
  explicit Decimal(long long v) noexcept;
};

// Calls `body`; returns its result, 0 for void.
template <class F>
TOLVANE_INLINE int resultOf(F& body) noexcept(noexcept(body())) {
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    return 0;
  } else {
    return body();
  }
}

// Runs `body`, the work of a DPI function, so that no exception reaches the simulator: one that
// escapes it is reported on stderr under `function` (and `operation`, where it is not empty), then
// `refused` writes the outputs all x. Returns body's result (0 for void), or 0 when it threw.
template <class F, class G>
TOLVANE_INLINE int guarded(std::string_view function, std::string_view operation, F&& body, G&& refused) noexcept {
  if constexpr (noexcept(body())) {
    // A body that cannot throw runs as it is, without a handler around it.
    return resultOf(body);
  } else {
    try {
      return resultOf(body);
    } catch (const std::exception& e) {
      say({function, operation.empty() ? "" : " ", operation, ": ", e.what(), "; every output is x"});
    } catch (...) {
      say({function, operation.empty() ? "" : " ", operation,
           ": an exception that is no std::exception; every output is x"});
    }
    try {
      refused();
    } catch (...) {
      say({function, operation.empty() ? "" : " ", operation, ": the outputs could not be written"});
    }
    return 0;
  }
}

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

// Mixes `v` into `key` (splitmix64's finaliser over their sum).
constexpr std::uint64_t mixed(std::uint64_t key, std::uint64_t v) noexcept {
  std::uint64_t z = key + v + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Puts the unknown bits of `bits`, already counted, under the resolution, as the `place`-th output.
template <std::size_t n>
TOLVANE_DPI_COLD sized::BitVector<n> resolved(sized::BitVector<n> bits, std::size_t place) noexcept {
  struct Output {
    sized::BitVector<n> bits;
    std::size_t place;
  } o{bits, place};
  resolveCounted(
      [](const void* p) {
        const auto& out = *static_cast<const Output*>(p);
        std::uint64_t key = mixed(n, out.place);
        for (const std::uint64_t w : out.bits.unknownWords()) key = mixed(key, w);
        for (const std::uint64_t w : out.bits.valueWords()) key = mixed(key, w);
        return key;
      },
      [](sized::Resolution& r, void* p) {
        auto& out = *static_cast<Output*>(p);
        out.bits = sized::resolve(out.bits, r);
      },
      &o);
  return o.bits;
}

// Counts the unknown bits of `bits` and puts them under the policy, as the `place`-th output.
template <std::size_t n>
TOLVANE_DPI_COLD sized::BitVector<n> settled(sized::BitVector<n> bits, std::size_t place) noexcept {
  std::size_t count = 0;
  for (const std::uint64_t w : bits.unknownWords()) count += static_cast<std::size_t>(std::popcount(w));
  return countXBits(count) ? resolved(bits, place) : bits;
}

}  // namespace detail

namespace detail {

// Writes the value and unknown words of n bits to an output's chunks, an unknown bit as x.
template <std::size_t n>
TOLVANE_INLINE void write(svLogicVecVal* chunks, const sized::BitVector<n>& bits) noexcept {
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
}

// Writes `v`, undefined or with unknown bits, under the policy: out's path for x bits, out of line
// so that the path of a known output keeps no frame for it. Up to 64 bits the vector comes as its
// words, in registers, so that the known path does not build it in memory for this call.
template <std::size_t n>
TOLVANE_DPI_COLD void writeSettled(svLogicVecVal* chunks, const sized::BitVector<n>& v, std::size_t place) noexcept {
  write(chunks, settled(isUndefined(v) ? sized::undefinedBits<n> : v, place));
}
// Under a resolution, writes the output of up to 64 bits that writeSettled has written and counted
// again, resolved.
template <std::size_t n>
  requires(n <= 64)
TOLVANE_DPI_COLD void resolveWritten(svLogicVecVal* chunks, std::size_t place) noexcept {
  const std::span<const svLogicVecVal, sized::vecvalChunks<n>> c(chunks, sized::vecvalChunks<n>);
  std::uint64_t value = c[0].aval, unknown = c[0].bval;
  if constexpr (n > 32) {
    value |= std::uint64_t{c[1].aval} << 32;
    unknown |= std::uint64_t{c[1].bval} << 32;
  }
  write(chunks, resolved(sized::detail::BitsAccess::make<n>({value & ~unknown}, {unknown}), place));
}
template <std::size_t n>
  requires(n <= 64)
TOLVANE_INLINE void writeSettledWords(svLogicVecVal* chunks, std::uint64_t value, std::uint64_t unknown, bool undefined,
                                      std::size_t place) noexcept {
  // Written first as x and counted, so that only where the output is must outlive the count; the
  // undefined vector's words are 0.
  constexpr std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  if (undefined) unknown = all;
  write(chunks, sized::detail::BitsAccess::make<n>({value}, {unknown}));
  if (countXBits(static_cast<std::size_t>(std::popcount(unknown)))) resolveWritten<n>(chunks, place);
}
template <std::size_t n>
  requires(n <= 64)
TOLVANE_DPI_COLD void writeSettled(svLogicVecVal* chunks, std::uint64_t value, std::uint64_t unknown, bool undefined,
                                   std::size_t place) noexcept {
  writeSettledWords<n>(chunks, value, unknown, undefined, place);
}
// The same, returning `result`: a caller that returns it after the output jumps here and keeps
// nothing of its own across the call.
template <std::size_t n>
  requires(n <= 64)
TOLVANE_DPI_COLD int writeSettled(svLogicVecVal* chunks, std::uint64_t value, std::uint64_t unknown, bool undefined,
                                  std::size_t place, int result) noexcept {
  writeSettledWords<n>(chunks, value, unknown, undefined, place);
  return result;
}

}  // namespace detail

// Writes `v` to an output, an undefined vector as n unknown bits, the unknown bits under the
// policy above, as the `place`-th output of its call (0 the first). Returns true when `v` had no
// unknown bit.
template <std::size_t n>
TOLVANE_INLINE bool out(svLogicVecVal* chunks, const sized::BitVector<n>& v, std::size_t place = 0) {
  const bool known = !isUndefined(v) && !v.hasUnknownBits();
  if (known) [[likely]]
    detail::write(chunks, v);
  else if constexpr (n <= 64)
    detail::writeSettled<n>(chunks, sized::detail::BitsAccess::value(v)[0], sized::detail::BitsAccess::unknown(v)[0],
                            isUndefined(v), place);
  else
    detail::writeSettled(chunks, v, place);
  return known;
}

namespace detail {

// Writes `v` to an output as out() does and returns `result`: for a function whose result is known
// before its last output is written, so that its path for x bits is a jump, with nothing of the
// function kept across it.
template <std::size_t n>
TOLVANE_INLINE int outReturning(svLogicVecVal* chunks, const sized::BitVector<n>& v, int result,
                                std::size_t place = 0) {
  if constexpr (n <= 64) {
    if (isUndefined(v) || v.hasUnknownBits()) [[unlikely]]
      return writeSettled<n>(chunks, sized::detail::BitsAccess::value(v)[0], sized::detail::BitsAccess::unknown(v)[0],
                             isUndefined(v), place, result);
    write(chunks, v);
  } else {
    out(chunks, v, place);
  }
  return result;
}

}  // namespace detail

// Writes the bit to a scalar `logic` output; returns true when it was known.
TOLVANE_INLINE bool out(svLogic* bit, const sized::BitVector<1>& v, std::size_t place = 0) {
  svLogicVecVal chunk{};
  const bool known = out(&chunk, v, place);
  *bit = static_cast<svLogic>(chunk.bval != 0 ? sv_x : (chunk.aval & 1U) != 0 ? sv_1 : sv_0);
  return known;
}

}  // namespace Tolvane::dpi
// NOLINTEND(bugprone-exception-escape)
