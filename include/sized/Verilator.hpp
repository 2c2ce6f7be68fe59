// SPDX-License-Identifier: MIT
#pragma once
// Conversions between BitVector<n> and a Verilator model's signal storage:
//
//   n <= 8: CData (uint8_t)   n <= 16: SData   n <= 32: IData   n <= 64: QData (uint64_t)
//   n > 64: VlWide<(n + 31) / 32>, 32-bit words, least significant first
//
// A Verilator model is two-state: a vector with unknown bits has no storage form until a
// Resolution (sized/Resolution.hpp) has made them known, as `toVerilator(v, Resolution::zeros())`
// does. Coming back, the storage bits above n are ignored.
//
// Needs Verilator's headers: link the CMake target Tolvane::Verilator.

#include <sized/BitVector.hpp>
#include <sized/Resolution.hpp>
#include <sized/Undefined.hpp>

#include <verilated.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sized {

// The type in which a Verilator model holds an n-bit signal.
template <std::size_t n>
using VerilatorStorage = std::conditional_t<
    n <= 8, CData,
    std::conditional_t<n <= 16, SData,
                       std::conditional_t<n <= 32, IData, std::conditional_t<n <= 64, QData, VlWide<(n + 31) / 32>>>>>;

// Returns `v` in Verilator's storage. Throws UndefinedValue when `v` is undefined or has an unknown
// bit, which a two-state model cannot hold: resolve it first, or call the overload below.
template <std::size_t n>
  requires(n >= 1)
[[nodiscard]] VerilatorStorage<n> toVerilator(const BitVector<n>& v) {
  if (isUndefined(v) || v.hasUnknownBits())
    throw UndefinedValue("toVerilator: a BitVector<" + std::to_string(n) +
                         "> with unknown bits has no two-state form; resolve them with a Resolution");
  const auto& value = v.valueWords();
  if constexpr (n <= 64) {
    return static_cast<VerilatorStorage<n>>(value[0]);
  } else {
    VerilatorStorage<n> w{};
    for (std::size_t i = 0; i < (n + 31) / 32; ++i) w.at(i) = static_cast<EData>(value[i / 2] >> (32 * (i % 2)));
    return w;
  }
}

// Returns `v` in Verilator's storage, its unknown bits (all of them, when undefined) filled by `r`.
template <std::size_t n>
  requires(n >= 1)
[[nodiscard]] VerilatorStorage<n> toVerilator(const BitVector<n>& v, Resolution& r) {
  return toVerilator(resolve(v, r));
}

template <std::size_t n>
  requires(n >= 1)
[[nodiscard]] VerilatorStorage<n> toVerilator(const BitVector<n>& v, Resolution&& r) {
  return toVerilator(resolve(v, r));
}

// Returns the n bits that `s` holds: `fromVerilator<49>(top->word)`. The storage type must be the
// one Verilator gives an n-bit signal.
template <std::size_t n, class Storage>
  requires(n >= 1)
[[nodiscard]] BitVector<n> fromVerilator(const Storage& s) {
  static_assert(std::same_as<Storage, VerilatorStorage<n>>,
                "fromVerilator: Verilator holds an n-bit signal in VerilatorStorage<n>, not in this type");
  typename BitVector<n>::Words value{};
  if constexpr (n <= 64) {
    value[0] = s;
  } else {
    for (std::size_t i = 0; i < (n + 31) / 32; ++i) value[i / 2] |= std::uint64_t{s.at(i)} << (32 * (i % 2));
  }
  if constexpr (n % 64 != 0) value.back() &= (std::uint64_t{1} << (n % 64)) - 1;
  return BitVector<n>::fromWords(value);
}

}  // namespace sized
