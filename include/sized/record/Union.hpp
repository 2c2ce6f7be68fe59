// SPDX-License-Identifier: MIT
#pragma once
// sized::Union<A, B, ...>: bits that read as any one of several packed types of the same width,
// as a hardware packed union; its packed form, hash and text.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/record/Text.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <ostream>
#include <string_view>  // declares std::hash, all the specialisation below needs

namespace sized {

namespace detail {

// Fails to compile unless every width is the same: the widths are this template's arguments, so
// that the message shows them, in the order of the alternatives.
template <std::size_t first, std::size_t... others>
struct UnionWidths {
  static constexpr bool same = ((others == first) && ...);
  static_assert(same,
                "sized::Union: every alternative must have the same packed width (the widths, in the order of the "
                "alternatives, are the arguments of sized::detail::UnionWidths where this is instantiated)");
};

}  // namespace detail

// Bits that read as any of the alternatives, all of one packed width: built from one of them and
// read as any other, exactly as sized::unpack reads those bits.
//
//   using Instruction = sized::Union<RType, IType>;
//   Instruction i{r};                  // r's packed bits
//   i.as<IType>();                     // the same bits decoded as an IType
//
// A Union holds its bits and nothing else: which alternative built it is not kept, and its
// equality, order, hash and text are those of its bits. Unknown bits are kept as they are; an
// alternative that packs as the undefined vector gives unknown bits throughout.
template <HasBitPack A, HasBitPack... Bs>
class Union {
  static_assert(detail::UnionWidths<BitPack<A>::width, BitPack<Bs>::width...>::same);

 public:
  static constexpr std::size_t width = BitPack<A>::width;
  using Bits = BitVector<width>;

  // True when X is one of the alternatives.
  template <class X>
  static constexpr bool holds = std::same_as<X, A> || (std::same_as<X, Bs> || ...);

  // All bits 0.
  constexpr Union() noexcept = default;

  // The packed form of the alternative `x`.
  template <class X>
    requires holds<X>
  TOLVANE_INLINE constexpr Union(const X& x) noexcept(
      noexcept(BitPack<X>::pack(x)))  // NOLINT(google-explicit-constructor)
      : bits_(BitPack<Bits>::pack(packXWith<width>(packer<X>, x))) {}

  // The union of these bits; the undefined vector as unknown bits throughout.
  [[nodiscard]] TOLVANE_INLINE static constexpr Union fromBits(const Bits& bits) noexcept {
    Union u;
    u.bits_ = BitPack<Bits>::pack(bits);
    return u;
  }

  // The bits decoded as the alternative B, as sized::unpack<B> decodes them.
  template <class B>
  [[nodiscard]] TOLVANE_INLINE constexpr B as() const {
    static_assert(holds<B>, "sized::Union::as<B>: B must be one of the union's alternatives");
    return sized::unpack<B>(bits_);
  }

  [[nodiscard]] TOLVANE_INLINE constexpr const Bits& bits() const noexcept { return bits_; }

  friend constexpr bool operator==(const Union& a, const Union& b) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const Union& a, const Union& b) noexcept {
    return a.bits_ <=> b.bits_;
  }

  // Prints the bits, as the vector prints them.
  friend std::ostream& operator<<(std::ostream& os, const Union& u) { return os << u.bits_; }

 private:
  Bits bits_{};
};

// A union packs as its bits.
template <HasBitPack A, HasBitPack... Bs>
struct BitPack<Union<A, Bs...>> {
  static constexpr std::size_t width = Union<A, Bs...>::width;
  TOLVANE_INLINE static constexpr BitVector<width> pack(const Union<A, Bs...>& u) noexcept { return u.bits(); }
  TOLVANE_INLINE static constexpr Union<A, Bs...> unpack(const BitVector<width>& bits) noexcept {
    return Union<A, Bs...>::fromBits(bits);
  }
};

namespace detail {

// A union member's text is its bits', printed as a member vector is.
template <class A, class... Bs>
struct MemberText<Union<A, Bs...>> {
  static constexpr bool custom = true;
  static std::ostream& print(std::ostream& os, const Union<A, Bs...>& u) { return printMember(os, u.bits()); }
  static Union<A, Bs...> read(RecordTextReader& r, std::string_view member) {
    return Union<A, Bs...>::fromBits(readValue<BitVector<Union<A, Bs...>::width>>(r, member));
  }
};

}  // namespace detail

}  // namespace sized

// Hashes agree with ==: those of the bits.
template <class A, class... Bs>
struct std::hash<sized::Union<A, Bs...>> {
  std::size_t operator()(const sized::Union<A, Bs...>& u) const noexcept {
    return std::hash<sized::BitVector<sized::Union<A, Bs...>::width>>{}(u.bits());
  }
};
