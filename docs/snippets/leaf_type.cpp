// SPDX-License-Identifier: MIT
#include <sized/sized.hpp>

#include <cstddef>
#include <cstdint>

using namespace sized;

// readme-begin
enum class Op : std::uint8_t { load, store, add, jump };

template <>
struct sized::BitPack<Lifted<Op>> {
  static constexpr std::size_t width = 2;

  // packXWith: the converter reads op.value(), which throws for an undefined op; then 2 unknown bits.
  static constexpr BitVector<2> pack(const Lifted<Op>& op) {
    return packXWith<2>(
        [](const Lifted<Op>& o) { return BitVector<2>::fromBits(static_cast<std::uint64_t>(o.value())); }, op);
  }

  // checkUnpackUndef: a bit unknown (or undefined bits) gives the undefined Lifted<Op>, known bits
  // go to the function.
  static constexpr Lifted<Op> unpack(const BitVector<2>& bits) {
    return checkUnpackUndef<Lifted<Op>>(
        [](const BitVector<2>& b) { return Lifted<Op>{static_cast<Op>(b.toUnsigned())}; }, bits);
  }
};
// readme-end

static_assert(pack(Lifted<Op>{Op::add}) == BitVector<2>::fromBits(2));
static_assert(unpack<Lifted<Op>>(BitVector<2>::fromBits(3)) == Lifted<Op>{Op::jump});
