// SPDX-License-Identifier: MIT
#pragma once
// std::format for vectors and bits, where the standard library has it: "{}" and "{:b}" print a
// vector's binary form, "{:x}" its hexadecimal one and "{:d}" its decimal one; a bit prints as
// 0, 1 or x.

#include <sized/Bit.hpp>
#include <sized/BitVector.hpp>
#include <sized/Text.hpp>

#include <cstddef>
#include <version>

#if defined(__cpp_lib_format)
#include <format>

// std::format("{}", v) and "{:b}" print the binary form, "{:x}" the hexadecimal one.
template <std::size_t n>
struct std::formatter<sized::BitVector<n>, char> : sized::detail::RadixFormat<std::format_error> {
  template <class Context>
  auto format(const sized::BitVector<n>& v, Context& ctx) const {
    return std::format_to(ctx.out(), "{}", sized::toString(v, radix));
  }
};

template <>
struct std::formatter<sized::Bit, char> {
  constexpr auto parse(std::format_parse_context& ctx) {
    if (ctx.begin() != ctx.end() && *ctx.begin() != '}') throw std::format_error("a Bit is formatted with {}");
    return ctx.begin();
  }

  template <class Context>
  auto format(const sized::Bit& b, Context& ctx) const {
    return std::format_to(ctx.out(), "{}", isUndefined(b) ? 'x' : b.value() ? '1' : '0');
  }
};
#endif
