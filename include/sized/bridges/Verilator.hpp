// SPDX-License-Identifier: MIT
#pragma once
// Conversions between BitVector<n> and a Verilator model's signal storage:
//
//   n <= 8: CData (uint8_t)   n <= 16: SData   n <= 32: IData   n <= 64: QData (uint64_t)
//   n > 64: VlWide<(n + 31) / 32>, 32-bit words, least significant first
//
// A Verilator model is two-state: a vector with unknown bits has no storage form until a
// Resolution (sized/bridges/Resolution.hpp) has made them known, as `toVerilator(v, Resolution::zeros())`
// does. Coming back, fromVerilator masks off the storage bits above n, and fromVerilatorExact
// refuses them: the storage type of a 40-bit signal is a 49-bit one's too, and only a set bit
// above n shows that the signal is wider.
//
// Needs Verilator's headers: link the CMake target Tolvane::Verilator.

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/bridges/Resolution.hpp>

#include <verilated.h>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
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

namespace detail {

// The words of `s` as they are, the storage bits above n included.
template <std::size_t n, class Storage>
typename BitVector<n>::Words verilatorWords(const Storage& s) {
  static_assert(std::same_as<Storage, VerilatorStorage<n>>,
                "fromVerilator: Verilator holds an n-bit signal in VerilatorStorage<n>, not in this type");
  typename BitVector<n>::Words value{};
  if constexpr (n <= 64) {
    value[0] = s;
  } else {
    for (std::size_t i = 0; i < (n + 31) / 32; ++i) value[i / 2] |= std::uint64_t{s.at(i)} << (32 * (i % 2));
  }
  return value;
}

// The storage bits above n, in place in the top word.
template <std::size_t n>
inline constexpr std::uint64_t bitsAbove = n % 64 == 0 ? 0 : ~((std::uint64_t{1} << (n % 64)) - 1);

template <std::size_t n>
[[noreturn]] void throwBitsAbove(std::uint64_t top) {
  const std::size_t bit = 64 * ((n - 1) / 64) + static_cast<std::size_t>(63 - std::countl_zero(top));
  throw std::invalid_argument("fromVerilatorExact<" + std::to_string(n) + ">: the storage has bit " +
                              std::to_string(bit) + " set, above the " + std::to_string(n) +
                              " bits read: the signal is wider than " + std::to_string(n) + " bits");
}

}  // namespace detail

// Returns the n bits that `s` holds: `fromVerilator<49>(top->word)`. The storage type must be the
// one Verilator gives an n-bit signal; the storage bits above n are masked off.
template <std::size_t n, class Storage>
  requires(n >= 1)
[[nodiscard]] BitVector<n> fromVerilator(const Storage& s) {
  typename BitVector<n>::Words value = detail::verilatorWords<n>(s);
  value.back() &= ~detail::bitsAbove<n>;
  return BitVector<n>::fromWords(value);
}

// Returns the n bits that `s` holds, as fromVerilator does, and throws std::invalid_argument when
// a storage bit above them is set. A model keeps the bits above a signal's width clear, so such a
// bit means that the signal is wider than n: `fromVerilatorExact<40>(top->word)` of a 49-bit port,
// which shares its storage type, fails where fromVerilator would drop the top bits.
template <std::size_t n, class Storage>
  requires(n >= 1)
[[nodiscard]] BitVector<n> fromVerilatorExact(const Storage& s) {
  const typename BitVector<n>::Words value = detail::verilatorWords<n>(s);
  if (const std::uint64_t above = value.back() & detail::bitsAbove<n>; above != 0) [[unlikely]]
    detail::throwBitsAbove<n>(above);
  return BitVector<n>::fromWords(value);
}

}  // namespace sized
