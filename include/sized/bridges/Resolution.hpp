// SPDX-License-Identifier: MIT
#pragma once
// Resolution: how unknown bits become known ones on their way into a two-state simulator, which
// has no x. The choices are a simulator's own for its undriven and unassigned bits: all zeros,
// all ones, or pseudo-random bits from a seed, the same bits for the same seed.
//
//   resolve(v, Resolution::zeros())      x -> 0, every other bit as it was
//   Resolution r = Resolution::random(7);
//   resolve(v, r); resolve(w, r);         fresh bits each call, the same sequence for seed 7

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>

#include <cstddef>
#include <cstdint>

namespace sized {

class Resolution {
 public:
  [[nodiscard]] static constexpr Resolution zeros() noexcept { return Resolution(Kind::zeros, 0); }
  [[nodiscard]] static constexpr Resolution ones() noexcept { return Resolution(Kind::ones, 0); }
  [[nodiscard]] static constexpr Resolution random(std::uint64_t seed) noexcept {
    return Resolution(Kind::random, seed);
  }

  // Returns the next 64 bits to put under unknown marks.
  constexpr std::uint64_t fill() noexcept {
    switch (kind_) {
      case Kind::zeros:
        return 0;
      case Kind::ones:
        return ~std::uint64_t{0};
      case Kind::random:
        break;
    }
    // splitmix64: cheap, and every 64-bit seed starts a stream of its own.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  enum class Kind { zeros, ones, random };
  constexpr Resolution(Kind kind, std::uint64_t state) noexcept : kind_(kind), state_(state) {}

  Kind kind_;
  std::uint64_t state_;
};

// Returns `v` with each unknown bit replaced by a bit of `r`'s fill, every known bit unchanged; an
// undefined vector is n unknown bits, all of them filled.
template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> resolve(const BitVector<n>& v, Resolution& r) {
  const BitVector<n>& bits = isUndefined(v) ? undefinedBits<n> : v;
  typename BitVector<n>::Words value = bits.valueWords();
  const auto& unknown = bits.unknownWords();
  for (std::size_t i = 0; i < value.size(); ++i) value[i] |= r.fill() & unknown[i];
  return BitVector<n>::fromWords(value);
}

template <std::size_t n>
[[nodiscard]] constexpr BitVector<n> resolve(const BitVector<n>& v, Resolution&& r) {
  return resolve(v, r);
}

}  // namespace sized
