// SPDX-License-Identifier: MIT
// The masks of a width's bits in 64-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sized::detail {

// The low `bits` bits set: all 64 from 64 up, none for 0.
[[nodiscard]] constexpr std::uint64_t lowMaskOf(std::size_t bits) noexcept {
  return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

template <std::size_t bits>
inline constexpr std::uint64_t lowMask = lowMaskOf(bits);

// The bits a width uses in its most significant 64-bit word: all 64 where the width is a multiple
// of 64 (zero included).
template <std::size_t n>
inline constexpr std::uint64_t topWordMask = n % 64 == 0 ? ~std::uint64_t{0} : lowMaskOf(n % 64);

}  // namespace sized::detail
