// SPDX-License-Identifier: MIT
#pragma once
// Conversions between the facility's types and SystemC's data types, for models that carry
// 4-state vectors across SystemC signals:
//
//   BitVector<n>  <->  sc_dt::sc_lv<n>       0 and 1 as themselves, an unknown bit as X
//   Bit           <->  sc_dt::sc_logic       the same, for one bit
//   Signed<n>     <->  sc_dt::sc_int<n>      the same number
//
// and, asked for by the target type, `toSystemC<To>(v)`, to the two-state types values are held in:
//
//   BitVector<n>  <->  sc_dt::sc_bv<n>, sc_dt::sc_uint<n> (n <= 64), sc_dt::sc_biguint<n>
//   Signed<n>     <->  sc_dt::sc_bigint<n>
//
// The facility knows no high impedance: both X and Z come in as unknown bits, so a Z that makes
// the round trip comes back as X.
//
// Going out reads the value, so an undefined BitVector or Signed throws UndefinedValue, and so
// does a vector with unknown bits going to a two-state type; the message names the conversion. To
// send an undefined vector as all X, pack it first: `toSystemC(pack(v))`. An unknown Bit is a state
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
#include <sized/detail/Strings.hpp>

#include <systemc>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace sized {

namespace detail {

// SystemC keeps a vector as two arrays of sc_digit: data and control bits, 0 = (0, 0),
// 1 = (1, 0), Z = (0, 1), X = (1, 1). The facility's words are 64 bits; sc_digit divides them.
inline constexpr std::size_t scDigitBits = sizeof(sc_dt::sc_digit) * CHAR_BIT;
static_assert(64 % scDigitBits == 0, "an sc_digit must divide a 64-bit word");

// The widths an sc_lv can have.
template <std::size_t n>
concept LogicVectorWidth = n >= 1 && n <= static_cast<std::size_t>(INT_MAX);

inline constexpr UndefinedOrigin fromScLogic{"the bit", "", "", -1, -1, "which came from SystemC as X or Z"};

// The width of SystemC's type Kind<m>, for a To that is one; 0 otherwise.
template <class To, template <int> class Kind>
inline constexpr int scWidthAs = 0;
template <int m, template <int> class Kind>
inline constexpr int scWidthAs<Kind<m>, Kind> = m;

// The width of To when it is one of the two-state vector types a BitVector converts to; 0 otherwise.
template <class To>
inline constexpr int twoStateWidth =
    scWidthAs<To, sc_dt::sc_bv> + scWidthAs<To, sc_dt::sc_uint> + scWidthAs<To, sc_dt::sc_biguint>;

// Returns "toSystemC, BitVector<8> to sc_bv<8>": the name of a conversion, for its errors.
inline std::string conversionName(const char* from, std::size_t n, const char* to) {
  const std::string width = std::to_string(n);
  return sized::detail::joined({"toSystemC, ", from, "<", width, "> to ", to, "<", width, ">"});
}

// Returns convert(); an UndefinedValue it throws comes out again with the conversion's name first.
template <class F>
auto naming(const char* from, std::size_t n, const char* to, F&& convert) -> decltype(convert()) {
  try {
    return convert();
  } catch (const UndefinedValue& e) {
    throw UndefinedValue(conversionName(from, n, to) + ": " + e.what());
  }
}

// Returns the defined `v` as SystemC's vector Vector (sc_lv or sc_bv), word by word; only sc_lv
// gets the control words, which mark X.
template <class Vector, std::size_t n>
Vector toScVector(const BitVector<n>& v) {
  const auto& value = v.valueWords();
  const auto& unknown = v.unknownWords();
  Vector out;
  for (int i = 0; i < out.size(); ++i) {
    const std::size_t bit = static_cast<std::size_t>(i) * scDigitBits;
    const std::size_t word = bit / 64, shift = bit % 64;
    const auto control = static_cast<sc_dt::sc_digit>(unknown[word] >> shift);
    out.set_word(i, static_cast<sc_dt::sc_digit>(value[word] >> shift) | control);
    if constexpr (std::is_base_of_v<sc_dt::sc_lv_base, Vector>) out.set_cword(i, control);
  }
  return out;
}

// Returns the vector of SystemC's vector `in`'s bits: 0 and 1 as themselves, X and Z as unknown.
template <std::size_t width, class Vector>
BitVector<width> fromScVector(const Vector& in) {
  typename BitVector<width>::Words value{}, unknown{};
  for (int i = 0; i < in.size(); ++i) {
    const std::size_t bit = static_cast<std::size_t>(i) * scDigitBits;
    const std::size_t word = bit / 64, shift = bit % 64;
    const std::uint64_t control = in.get_cword(i);
    value[word] |= (std::uint64_t{in.get_word(i)} & ~control) << shift;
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

// Returns the defined `v` as a two-state sc_bv, on its way to `to`. Throws UndefinedValue when a
// bit is unknown.
template <std::size_t n>
sc_dt::sc_bv<static_cast<int>(n)> toTwoState(const BitVector<n>& v, const char* to) {
  if (v.hasUnknownBits())
    throw UndefinedValue(std::string(to) + " holds no unknown bits, and " + describeUnknownBits(v));
  return toScVector<sc_dt::sc_bv<static_cast<int>(n)>>(v);
}

}  // namespace detail

// Returns `v` as a logic vector: 0 and 1 as themselves, an unknown bit as X. Throws UndefinedValue
// when `v` is undefined.
template <std::size_t n>
  requires detail::LogicVectorWidth<n>
[[nodiscard]] sc_dt::sc_lv<static_cast<int>(n)> toSystemC(const BitVector<n>& v) {
  return detail::naming("BitVector", n, "sc_lv",
                        [&] { return detail::toScVector<sc_dt::sc_lv<static_cast<int>(n)>>(v); });
}

// Returns `v` as To: sc_bv<n>, sc_uint<n> (n <= 64) or sc_biguint<n>, the same bits. Throws
// UndefinedValue when `v` is undefined or has an unknown bit, which these types cannot hold.
template <class To, std::size_t n>
  requires(detail::twoStateWidth<To> != 0)
[[nodiscard]] To toSystemC(const BitVector<n>& v) {
  static_assert(static_cast<std::size_t>(detail::twoStateWidth<To>) == n,
                "toSystemC: the SystemC type is not as wide as the vector");
  if constexpr (detail::scWidthAs<To, sc_dt::sc_uint> != 0) {
    return detail::naming("BitVector", n, "sc_uint", [&] { return To(v.toUnsigned()); });
  } else {
    const char* to = detail::scWidthAs<To, sc_dt::sc_bv> != 0 ? "sc_bv" : "sc_biguint";
    return detail::naming("BitVector", n, to, [&] { return To(detail::toTwoState(v, to)); });
  }
}

// Returns the vector of `lv`'s bits: 0 and 1 as themselves, X and Z as unknown bits.
template <int n>
[[nodiscard]] BitVector<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_lv<n>& lv) {
  return detail::fromScVector<static_cast<std::size_t>(n)>(lv);
}

// Returns the vector of `bv`'s bits.
template <int n>
[[nodiscard]] BitVector<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_bv<n>& bv) {
  return detail::fromScVector<static_cast<std::size_t>(n)>(bv);
}

// Returns the vector of `u`'s bits.
template <int n>
[[nodiscard]] BitVector<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_uint<n>& u) {
  return BitVector<static_cast<std::size_t>(n)>::fromBits(u.to_uint64());
}

// Returns the vector of `u`'s bits.
template <int n>
[[nodiscard]] BitVector<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_biguint<n>& u) {
  return fromSystemC(sc_dt::sc_bv<n>(u));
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
      return undefinedFromStatic<detail::fromScLogic>;
  }
}

// Returns `s` as an sc_int of the same width. Throws UndefinedValue when `s` is undefined.
template <std::size_t n>
[[nodiscard]] sc_dt::sc_int<static_cast<int>(n)> toSystemC(const Signed<n>& s) {
  return detail::naming("Signed", n, "sc_int", [&] { return sc_dt::sc_int<static_cast<int>(n)>(s.value()); });
}

// Returns `s` as To, sc_bigint<n>: the same number. Throws UndefinedValue when `s` is undefined.
template <class To, std::size_t n>
  requires(detail::scWidthAs<To, sc_dt::sc_bigint> != 0)
[[nodiscard]] To toSystemC(const Signed<n>& s) {
  static_assert(static_cast<std::size_t>(detail::scWidthAs<To, sc_dt::sc_bigint>) == n,
                "toSystemC: the SystemC type is not as wide as the number");
  return detail::naming("Signed", n, "sc_bigint", [&] { return To(s.value()); });
}

// Returns the number held by `i`.
template <int n>
[[nodiscard]] Signed<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_int<n>& i) {
  return Signed<static_cast<std::size_t>(n)>::fromBits(static_cast<std::uint64_t>(i.to_int64()));
}

// Returns the number held by `i`, for a width Signed has (1 to 64).
template <int n>
[[nodiscard]] Signed<static_cast<std::size_t>(n)> fromSystemC(const sc_dt::sc_bigint<n>& i) {
  return Signed<static_cast<std::size_t>(n)>::fromBits(static_cast<std::uint64_t>(i.to_int64()));
}

}  // namespace sized
