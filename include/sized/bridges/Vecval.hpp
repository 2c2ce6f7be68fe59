// SPDX-License-Identifier: MIT
#pragma once
// Conversions between BitVector<n> and the simulators' own 4-state form: 32-bit chunks of
// (aval, bval), least significant chunk first, as VPI's s_vpi_vecval and DPI's svLogicVecVal hold
// them. A bit is 0 = (0, 0), 1 = (1, 0), z = (0, 1), x = (1, 1).
//
//   BitVector<n>  ->  chunks   0 and 1 as themselves, an unknown bit as x; an undefined vector
//                              as n x bits; the chunk bits above n cleared
//   chunks  ->  BitVector<n>   0 and 1 as themselves, x and z as unknown bits; the chunk bits
//                              above n ignored
//
// Any struct with 32-bit integer members `aval` and `bval` will do, so that no simulator header is
// needed: the facility knows no high impedance, and a z that makes the round trip comes back as x.

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Strings.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace sized {

// A struct holding one 32-bit chunk of a 4-state vector as members `aval` and `bval`.
template <class C>
concept VecvalChunk = requires(C c) {
  requires std::integral<std::remove_cvref_t<decltype(c.aval)>>;
  requires std::integral<std::remove_cvref_t<decltype(c.bval)>>;
  requires sizeof(c.aval) == 4 && sizeof(c.bval) == 4;
};

// The number of chunks that an n-bit vector takes.
template <std::size_t n>
inline constexpr std::size_t vecvalChunks = (n + 31) / 32;

// A contiguous range of chunks, such as an array, std::array, std::vector or std::span.
template <class R>
concept VecvalRange =
    std::ranges::contiguous_range<R> && std::ranges::sized_range<R> && VecvalChunk<std::ranges::range_value_t<R>>;

namespace detail {

template <std::size_t n>
void throwChunkCount(const char* operation, std::size_t given) {
  throw std::length_error(
      detail::joined({operation, ": a ", std::to_string(n), "-bit vector takes ", std::to_string(vecvalChunks<n>),
                      " chunks of 32 bits, not ", std::to_string(given)}));
}

// Bits 32*chunk .. 32*chunk+31 of the words.
constexpr std::uint32_t chunkOf(std::span<const std::uint64_t> w, std::size_t chunk) noexcept {
  return static_cast<std::uint32_t>(w[chunk / 2] >> (32 * (chunk % 2)));
}

}  // namespace detail

// Writes `v` into `out`, which must hold exactly vecvalChunks<n> chunks: an unknown bit as x, an
// undefined vector as all x. Throws std::length_error for any other number of chunks.
template <std::size_t n, VecvalRange R>
constexpr void toVecval(const BitVector<n>& v, R&& out) {
  const auto size = static_cast<std::size_t>(std::ranges::size(out));
  if (size != vecvalChunks<n>) detail::throwChunkCount<n>("toVecval", size);
  using Chunk = std::ranges::range_value_t<R>;
  const std::span<Chunk> chunks(out);
  const BitVector<n>& bits = isUndefined(v) ? undefinedBits<n> : v;
  const auto& value = bits.valueWords();
  const auto& unknown = bits.unknownWords();
  for (std::size_t i = 0; i < vecvalChunks<n>; ++i) {
    const std::uint32_t b = detail::chunkOf(unknown, i);
    chunks[i].aval = static_cast<decltype(Chunk::aval)>(detail::chunkOf(value, i) | b);
    chunks[i].bval = static_cast<decltype(Chunk::bval)>(b);
  }
}

// Returns the chunks of `v`: `auto c = toVecval<s_vpi_vecval>(v);`.
template <VecvalChunk Chunk, std::size_t n>
[[nodiscard]] constexpr std::array<Chunk, vecvalChunks<n>> toVecval(const BitVector<n>& v) {
  std::array<Chunk, vecvalChunks<n>> out{};
  toVecval(v, out);
  return out;
}

// Returns the n-bit vector held in `in`, which must hold exactly vecvalChunks<n> chunks: x and z as
// unknown bits, the bits above n ignored. Throws std::length_error for any other number of chunks.
// From a simulator's pointer: `fromVecval<n>(std::span(p, vecvalChunks<n>))`.
template <std::size_t n, VecvalRange R>
[[nodiscard]] constexpr BitVector<n> fromVecval(const R& in) {
  const auto size = static_cast<std::size_t>(std::ranges::size(in));
  if (size != vecvalChunks<n>) detail::throwChunkCount<n>("fromVecval", size);
  const std::span<const std::ranges::range_value_t<R>> chunks(in);
  typename BitVector<n>::Words value{}, unknown{};
  for (std::size_t i = 0; i < vecvalChunks<n>; ++i) {
    const auto a = static_cast<std::uint32_t>(chunks[i].aval);
    const auto b = static_cast<std::uint32_t>(chunks[i].bval);
    std::span(value)[i / 2] |= std::uint64_t{a & ~b} << (32 * (i % 2));
    std::span(unknown)[i / 2] |= std::uint64_t{b} << (32 * (i % 2));
  }
  if constexpr (n % 64 != 0) {
    constexpr std::uint64_t used = (std::uint64_t{1} << (n % 64)) - 1;
    value.back() &= used;
    unknown.back() &= used;
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

}  // namespace sized
