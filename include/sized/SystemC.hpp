#pragma once
// Conversions between the facility's types and SystemC's data types, for models that carry
// 4-state vectors across SystemC signals:
//
//   BitVector<n>  <->  sc_dt::sc_lv<n>    0 and 1 as themselves, an unknown bit as X
//   Bit           <->  sc_dt::sc_logic    the same, for one bit
//   Signed<n>     <->  sc_dt::sc_int<n>   the same number
//
// The facility knows no high impedance: both X and Z come in as unknown bits, so a Z that makes
// the round trip comes back as X.
//
// Going out reads the value, so an undefined BitVector or Signed throws UndefinedValue. To send
// an undefined vector as all X, pack it first: `toSystemC(pack(v))`. An unknown Bit is a state
// rather than missing content, and goes out as X.
//
// Vectors cross word by word: SystemC's data and control words line up with the facility's value
// and unknown words, so no bit is handled on its own, at any width.
//
// Needs SystemC: link the CMake target Tolvane::SystemC, which also defines SC_CPLUSPLUS to the
// C++ standard the SystemC library was built for (its headers check that at link time).

#include <sized/BitVector.hpp>
#include <sized/Signed.hpp>
#include <sized/Undefined.hpp>

#include <systemc>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace sized {

namespace detail {

// SystemC keeps a vector as two arrays of sc_digit: data and control bits, 0 = (0, 0),
// 1 = (1, 0), Z = (0, 1), X = (1, 1). The facility's words are 64 bits; sc_digit divides them.
inline constexpr std::size_t scDigitBits = sizeof(sc_dt::sc_digit) * CHAR_BIT;
static_assert(64 % scDigitBits == 0, "an sc_digit must divide a 64-bit word");

// The widths an sc_lv can have.
template <std::size_t n>
concept LogicVectorWidth = n >= 1 && n <= static_cast<std::size_t>(INT_MAX);

inline constexpr UndefinedOrigin fromScLogic{"the bit", nullptr, nullptr, -1, -1, "which came from SystemC as X or Z"};

}  // namespace detail

// Returns `v` as a logic vector: 0 and 1 as themselves, an unknown bit as X. Throws UndefinedValue
// when `v` is undefined.
template <std::size_t n>
requires detail::LogicVectorWidth<n>
[[nodiscard]] sc_dt::sc_lv<static_cast<int>(n)> toSystemC(const BitVector<n>& v) {
  using detail::scDigitBits;
  const auto& value = v.valueWords();
  const auto& unknown = v.unknownWords();
  sc_dt::sc_lv<static_cast<int>(n)> lv;
  for (int i = 0; i < lv.size(); ++i) {
    const std::size_t bit = static_cast<std::size_t>(i) * scDigitBits;
    const std::size_t word = bit / 64, shift = bit % 64;
    const auto control = static_cast<sc_dt::sc_digit>(unknown[word] >> shift);
    lv.set_word(i, static_cast<sc_dt::sc_digit>(value[word] >> shift) | control);
    lv.set_cword(i, control);
  }
  return lv;
}

// Returns the vector of `lv`'s bits: 0 and 1 as themselves, X and Z as unknown bits.
template <int n>
[[nodiscard]] BitVector<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_lv<n>& lv) {
  using detail::scDigitBits;
  constexpr auto width = static_cast<std::size_t>(n);
  typename BitVector<width>::Words value{}, unknown{};
  for (int i = 0; i < lv.size(); ++i) {
    const std::size_t bit = static_cast<std::size_t>(i) * scDigitBits;
    const std::size_t word = bit / 64, shift = bit % 64;
    const std::uint64_t control = lv.get_cword(i);
    value[word] |= (std::uint64_t{lv.get_word(i)} & ~control) << shift;
    unknown[word] |= control << shift;
  }
  // SystemC keeps the bits above the width clear; clear them anyway rather than trust it.
  if constexpr (width % 64 != 0) {
    constexpr std::uint64_t used = (std::uint64_t{1} << (width % 64)) - 1;
    value.back() &= used;
    unknown.back() &= used;
  }
  return BitVector<width>::fromWords(value, typename BitVector<width>::UnknownWords{unknown});
}

// Returns `b` as a logic value: 0 and 1 as themselves, an unknown bit as X.
[[nodiscard]] inline sc_dt::sc_logic toSystemC(const Bit& b) {
  if (isUndefined(b)) return sc_dt::sc_logic(sc_dt::Log_X);
  return sc_dt::sc_logic(b.value() ? sc_dt::Log_1 : sc_dt::Log_0);
}

// Returns the bit of `l`: 0 and 1 as themselves, X and Z as an unknown bit.
[[nodiscard]] inline Bit fromSystemC(const sc_dt::sc_logic& l) {
  switch (l.value()) {
    case sc_dt::Log_0:
      return Bit{false};
    case sc_dt::Log_1:
      return Bit{true};
    default:
      return undefinedFrom(detail::fromScLogic);
  }
}

// Returns `s` as an sc_int of the same width. Throws UndefinedValue when `s` is undefined.
template <std::size_t n>
[[nodiscard]] sc_dt::sc_int<static_cast<int>(n)> toSystemC(const Signed<n>& s) {
  return sc_dt::sc_int<static_cast<int>(n)>(static_cast<sc_dt::int64>(s.value()));
}

// Returns the number held by `i`.
template <int n>
[[nodiscard]] Signed<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_int<n>& i) {
  return Signed<static_cast<std::size_t>(n)>::fromBits(static_cast<std::uint64_t>(i.to_int64()));
}

}  // namespace sized
