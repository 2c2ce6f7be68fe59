// SPDX-License-Identifier: MIT
#pragma once
// The text of vectors and bits: toString, operator<< and the radix manipulators sized::decimal
// and sized::binary, and the radix parser of a formatter's specifier.
//
// A vector's text is `8'b1101_x010` (binary, the default), `49'h1_d580_0000_0fff` (hexadecimal,
// under std::hex), `8'd210` (decimal, under sized::decimal), or `undefined`; BitVector<n>::parse
// (<sized/Parse.hpp>) reads them all. A bit's is `0`, `1` or `x`.

#include <sized/Bit.hpp>
#include <sized/BitVector.hpp>
#include <sized/detail/Decimal.hpp>
#include <sized/detail/Digits.hpp>
#include <sized/detail/Words.hpp>

#include <cstddef>
#include <ios>
#include <ostream>
#include <string>

namespace sized {

// The radix of a vector's text.
enum class Radix { binary, hexadecimal, decimal };

namespace detail {

// The format-specifier parser of a vector's formatter, for {fmt} and std::format alike: empty or `b` for
// binary, `x` for hexadecimal, `d` for decimal; anything else throws FormatError.
template <class FormatError>
struct RadixFormat {
  Radix radix = Radix::binary;

  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) {
    auto it = ctx.begin();
    if (it != ctx.end() && (*it == 'b' || *it == 'x' || *it == 'd')) {
      radix = *it == 'x' ? Radix::hexadecimal : *it == 'd' ? Radix::decimal : Radix::binary;
      ++it;
    }
    if (it != ctx.end() && *it != '}') throw FormatError("a BitVector is formatted with {}, {:b}, {:x} or {:d}");
    return it;
  }
};

// The stream word that sized::decimal and sized::binary set.
inline int radixWordIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

// The radix a vector prints in on `s`: hexadecimal under std::hex, else what sized::decimal or
// sized::binary chose last, binary at first.
inline Radix radixOf(std::ios_base& s) {
  if ((s.flags() & std::ios_base::basefield) == std::ios_base::hex) return Radix::hexadecimal;
  return s.iword(radixWordIndex()) == 1 ? Radix::decimal : Radix::binary;
}

// The radix in which `v`'s text keeps every bit: `radix`, unless the hexadecimal digits have one
// only partly unknown or the decimal number has some bits unknown and not all; then binary.
template <std::size_t n>
constexpr Radix exactRadix(const BitVector<n>& v, Radix radix) noexcept {
  const auto& unknown = BitsAccess::unknown(v);
  if (radix == Radix::decimal && BitsAccess::anyUnknown(v) && unknown != ones<n>()) return Radix::binary;
  if (radix != Radix::hexadecimal) return radix;
  constexpr Word digitLows = 0x1111'1111'1111'1111;
  for (std::size_t i = 0; i < unknown.size(); ++i) {
    // The bits above the width copy the top bit's mark, so that the top digit is as whole as its
    // bits within the width. A digit never straddles two words: 4 divides 64.
    const bool top = i + 1 == unknown.size() && ((unknown[i] >> ((n - 1) % 64)) & 1) != 0;
    const Word u = unknown[i] | (top ? ~topWordMask<n> : 0);
    const Word some = (u | u >> 1 | u >> 2 | u >> 3) & digitLows, every = u & u >> 1 & u >> 2 & u >> 3 & digitLows;
    if (some != every) return Radix::binary;
  }
  return radix;
}

}  // namespace detail

// Stream manipulators for the radix of vectors: `os << sized::decimal << v` prints 8'd165, and
// `os << sized::binary` goes back to 8'b1010_0101. Each also sets the stream's own base to
// decimal, so that it undoes a std::hex.
inline std::ios_base& decimal(std::ios_base& s) {
  s.iword(detail::radixWordIndex()) = 1;
  s.setf(std::ios_base::dec, std::ios_base::basefield);
  return s;
}
inline std::ios_base& binary(std::ios_base& s) {
  s.iword(detail::radixWordIndex()) = 0;
  s.setf(std::ios_base::dec, std::ios_base::basefield);
  return s;
}

// Returns `n'b` and the bits most significant first, `x` for an unknown bit; or `n'h` and the
// hexadecimal digits, `x` for a digit whose bits are all unknown and `X` for one only partly
// unknown, `_` between every four digits; or `n'd` and the number in decimal, or, as Verilog's %d
// prints a vector with unknown bits, `x` when every bit is unknown and `X` when only some are. The
// undefined vector is `undefined`.
template <std::size_t n>
std::string toString(const BitVector<n>& v, Radix radix = Radix::binary) {
  if (isUndefined(v)) return "undefined";
  const auto& value = detail::BitsAccess::value(v);
  const auto& unknown = detail::BitsAccess::unknown(v);
  if (radix == Radix::decimal) {
    std::string text = std::to_string(n) + "'d";
    if (detail::BitsAccess::anyUnknown(v))
      text += unknown == detail::ones<n>() ? 'x' : 'X';
    else
      text += detail::decimalOf<n>(value);
    return text;
  }
  std::string text;
  detail::appendDigits(text, n, value.data(), unknown.data(), radix == Radix::binary ? 1 : 4);
  return text;
}

// Prints toString(v): in binary; in hexadecimal when the stream is set to std::hex, in decimal
// after sized::decimal. The hexadecimal and decimal texts lose the bits of a digit or number only
// partly unknown, as Verilog's %h and %d do; a record prints such a member in binary instead.
template <std::size_t n>
std::ostream& operator<<(std::ostream& os, const BitVector<n>& v) {
  return os << toString(v, detail::radixOf(os));
}

// Prints 0, 1, or x for the unknown bit.
inline std::ostream& operator<<(std::ostream& os, const Bit& b) {
  return os << (isUndefined(b) ? 'x' : b.valueUnchecked() ? '1' : '0');
}

}  // namespace sized
