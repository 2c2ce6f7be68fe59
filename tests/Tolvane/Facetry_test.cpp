// SPDX-License-Identifier: MIT
// The interface concepts accept an implementation only when it has every slot, and the free
// accessors reach the implementation that the argument's type picks.

#include <Tolvane/Facetry.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A toy record of two nibbles and its byte, to implement the interfaces on.
struct Nibbles {
  std::uint8_t high;
  std::uint8_t low;
  // Constexpr equality lets the static assertions below compare whole records during compilation.
  friend constexpr bool operator==(const Nibbles&, const Nibbles&) = default;
};
struct Byte {
  std::uint8_t bits;
  friend constexpr bool operator==(const Byte&, const Byte&) = default;
};

// Variants of the record whose implementations leave out one slot each.
template <int missing>
struct Partial {};

// Each nonzero value names the slot that the matching Partial specialization omits. The enum is
// unscoped, so its values convert implicitly to Partial's int parameter.
enum Slot { none = 0, packed = 1, pure = 2, to = 3, from = 4 };

}  // namespace

template <>
struct Tolvane::Packers<Nibbles> {
  using Packed = Byte;
  static constexpr Packed purePacked{0};
  // The operands promote to int, so the shift keeps all bits until the cast: high 0xA and low 0x5
  // give 0xA0 | 0x5 = 0xA5. low must stay below 16, or its upper bits would mix into the high
  // nibble.
  static constexpr Packed toPacked(const Nibbles& r) { return {static_cast<std::uint8_t>(r.high << 4 | r.low)}; }
  static constexpr Nibbles fromPacked(const Packed& p) {
    // Undoes toPacked: 0x3C splits into 0x3C >> 4 = 0x3 and 0x3C & 0xF = 0xC.
    return {static_cast<std::uint8_t>(p.bits >> 4), static_cast<std::uint8_t>(p.bits & 0xF)};
  }
};

template <>
struct Tolvane::Container<Byte> {
  using Contents = std::uint8_t;
  static constexpr Contents contents(const Byte& b) { return b.bits; }
  template <class F>
  static constexpr Byte cmap(F&& f, const Byte& b) {
    // f may return a wider type; the cast keeps the low eight bits and avoids a narrowing error in
    // the braces.
    return {static_cast<std::uint8_t>(f(b.bits))};
  }
};

// Only the Packed alias is absent. The members spell out Byte instead, so a rejection can be due
// to nothing but the alias.
template <>
struct Tolvane::Packers<Partial<packed>> {
  [[maybe_unused]] static constexpr Byte purePacked{0};
  static constexpr Byte toPacked(const Partial<packed>&) { return {}; }
  static constexpr Partial<packed> fromPacked(const Byte&) { return {}; }
};
template <>
struct Tolvane::Packers<Partial<pure>> {
  using Packed = Byte;
  // The bodies in these partial implementations return empty values because only the declarations
  // matter to the concept checks.
  static constexpr Packed toPacked(const Partial<pure>&) { return {}; }
  static constexpr Partial<pure> fromPacked(const Packed&) { return {}; }
};
template <>
struct Tolvane::Packers<Partial<to>> {
  using Packed = Byte;
  static constexpr Packed purePacked{0};
  static constexpr Partial<to> fromPacked(const Packed&) { return {}; }
};
template <>
struct Tolvane::Packers<Partial<from>> {
  using Packed = Byte;
  static constexpr Packed purePacked{0};
  static constexpr Packed toPacked(const Partial<from>&) { return {}; }
};

// A Container without cmap, and one whose cmap gives another type.
struct NoCmap {};
struct WrongCmap {};
template <>
struct Tolvane::Container<NoCmap> {
  using Contents = int;
  static constexpr int contents(const NoCmap&) { return 0; }
};
template <>
struct Tolvane::Container<WrongCmap> {
  using Contents = int;
  static constexpr int contents(const WrongCmap&) { return 0; }
  template <class F>
  static constexpr int cmap(F&&, const WrongCmap&) {
    // The call itself compiles for any function, so only a check on the result type can reject
    // this implementation.
    return 0;
  }
};

// Field accessors on a byte's two nibbles, and the same without the last setter.
template <bool withLastSetter>
struct NibbleWord {
  std::uint8_t bits;
};
template <bool withLastSetter>
struct Tolvane::FieldAccessors<NibbleWord<withLastSetter>> {
  using P = NibbleWord<withLastSetter>;
  using First = int;
  using Second = int;
  using Third = int;
  using Fourth = int;
  // The four getters split the byte into 1, 1, 2 and 4 bits from the top. For 0xD6 they give 1, 1,
  // 1 and 6.
  static constexpr int firstField(const P& p) { return p.bits >> 7; }
  static constexpr P setFirstField(const int&, const P& p) { return p; }
  // Shift binds tighter than &, so this reads as (p.bits >> 6) & 1.
  static constexpr int secondField(const P& p) { return p.bits >> 6 & 1; }
  static constexpr P setSecondField(const int&, const P& p) { return p; }
  static constexpr int thirdField(const P& p) { return p.bits >> 4 & 3; }
  static constexpr P setThirdField(const int&, const P& p) { return p; }
  static constexpr int fourthField(const P& p) { return p.bits & 0xF; }
  // When withLastSetter is false the constraint fails and no call to this setter is valid, while
  // everything else in the specialization stays the same. The pair of assertions below therefore
  // differs in this one slot.
  static constexpr P setFourthField(const int&, const P& p)
    requires withLastSetter
  {
    return p;
  }
};

namespace {

static_assert(Tolvane::HasFieldAccessors<NibbleWord<true>>);
static_assert(!Tolvane::HasFieldAccessors<NibbleWord<false>>);

using Tolvane::HasContainer;
using Tolvane::HasFieldAccessors;
using Tolvane::HasPackers;

static_assert(HasPackers<Nibbles>);
static_assert(!HasPackers<Byte>, "no implementation at all");
static_assert(!HasPackers<Partial<packed>>);
static_assert(!HasPackers<Partial<pure>>);
static_assert(!HasPackers<Partial<to>>);
static_assert(!HasPackers<Partial<from>>);

static_assert(HasContainer<Byte>);
static_assert(!HasContainer<Nibbles>);
static_assert(!HasContainer<NoCmap>);
static_assert(!HasContainer<WrongCmap>);

static_assert(!HasFieldAccessors<Byte>);

// The free accessors dispatch on the argument's type, in constant evaluation too.
static_assert(Tolvane::toPacked(Nibbles{0xA, 0x5}) == Byte{0xA5});
// The target type is given explicitly because a Byte argument doesn't say which record to unpack
// into.
static_assert(Tolvane::fromPacked<Nibbles>(Byte{0x3C}) == Nibbles{0x3, 0xC});
static_assert(Tolvane::purePacked<Nibbles> == Byte{0});

TEST(Facetry, FreeAccessorsReachTheImplementationOfTheArgumentsType) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  // Starting from the byte covers every packed value, and each one splits into nibbles that fit.
  for (int b = 0; b < 256; ++b) {
    const Byte byte{static_cast<std::uint8_t>(b)};
    EXPECT_EQ(Tolvane::toPacked(Tolvane::fromPacked<Nibbles>(byte)), byte);
    EXPECT_EQ(Tolvane::contents(byte), b);
    // ~v is computed as int, so both sides are cast back to eight bits: for b = 1, ~1 is -2, which
    // becomes 254.
    EXPECT_EQ(Tolvane::cmap([](std::uint8_t v) { return static_cast<std::uint8_t>(~v); }, byte).bits,
              static_cast<std::uint8_t>(~b));
  }
}

}  // namespace
