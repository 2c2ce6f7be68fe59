// SPDX-License-Identifier: MIT
#pragma once
// sized::Packed<T>: a declared record's packed word, one member read or replaced in place, and
// its hash.

#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Words.hpp>
#include <sized/record/Codec.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Reserved.hpp>
#include <sized/record/Text.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <type_traits>
#include <utility>

namespace sized {

namespace detail {

// The bits of T's Reserved members, those of its nested records included.
template <DeclaredRecord T>
constexpr Words<MembersOf<T>::width> reservedBitsOf() noexcept {
  using Codec = RecordCodec<T>;
  Words<Codec::width> bits{};
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (
        [&] {
          using M = typename Codec::template Member<i>;
          if constexpr (isReserved<M>) {
            bits = orWords<Codec::width>(bits, Codec::template fieldMask<i>);
          } else if constexpr (DeclaredRecord<M>) {
            constexpr std::size_t w = Codec::template memberWidth<i>;
            bits = orWords<Codec::width>(
                bits, shiftUp<Codec::width, w>(reservedBitsOf<M>(), Codec::template memberOffset<i>));
          }
        }(),
        ...);
  }(std::make_index_sequence<Codec::count>{});
  return bits;
}

}  // namespace detail

// The packed word of a declared record: its bits as a simulator holds them, a value word and a
// mask (unknown) word each, with one member read or replaced in place.
//
//   sized::Packed<net::Header> p(header);
//   p.get<&net::Header::tag>();          // decoded from bits 17..12 alone
//   p.set<&net::Header::payload>(-5);    // bits 11..0 replaced, the others kept
//
// Up to 64 bits the words are one std::uint64_t each; wider, a std::array<std::uint64_t, k> of
// k = (width + 63) / 64 words, the least significant first. A bit is 0, 1 (value bit, mask bit 0)
// or unknown (mask bit 1, value bit 0). The word has no undefined state of its own: an undefined
// vector wraps as all bits unknown.
template <class T>
class Packed {
  static_assert(DeclaredRecord<T>, "Packed<T>: T must be a record declared with TOLVANE_RECORD");
  using Codec = detail::RecordCodec<T>;
  using Storage = typename Codec::Words;

  // The member's index, or 0 for a pointer that names no member (get and set then fail with their
  // own sentence rather than a cascade).
  template <auto member>
  static constexpr std::size_t index() noexcept {
    if constexpr (detail::isMemberPointerOf<T, member>()) {
      constexpr std::size_t i = detail::memberIndex<T, member>();
      return i < Codec::count ? i : 0;
    } else {
      return 0;
    }
  }

 public:
  static constexpr std::size_t width = Codec::width;
  using Bits = BitVector<width>;
  using Words = std::conditional_t<(width <= 64), std::uint64_t, Storage>;

  // Packs `r`.
  TOLVANE_INLINE constexpr Packed(const T& r) noexcept(Codec::nothrowPack) {
    Codec::placeAllUnmasked(r, value_, unknown_);
  }

  // Wraps `bits`; an undefined vector as all bits unknown.
  TOLVANE_INLINE constexpr explicit Packed(const Bits& bits) noexcept
      : value_(detail::BitsAccess::value(bits)), unknown_(Codec::unknownOf(bits)) {}

  // Returns the word whose bit i is unknown where bit i of `unknown` is set, else bit i of `value`:
  // a simulator's value and mask words. Bits at and above the width are ignored, and so is a
  // value bit under a mask bit (a simulator's x and z alike), as QuadrelPacked::fromWords does.
  // Those value bits are kept as they came and cleared only where something reads them: a member
  // such as a number, undefined whatever its other bits once one is unknown, is read without.
  // Reserved bits (a nested record's too) read as 0, value and mask alike, as packing writes them:
  // whatever a simulator left there, the words of equal records are equal.
  [[nodiscard]] TOLVANE_INLINE static constexpr Packed fromWords(const Words& value, const Words& unknown) noexcept {
    Packed p;
    if constexpr (width == 0) {
      // No bits to keep.
    } else if constexpr (width <= 64) {
      constexpr std::uint64_t kept = detail::lowMask<width> & ~reservedBits[0];
      p.unknown_[0] = unknown & kept;
      p.value_[0] = value & kept;
    } else {
      p.unknown_ = unknown;
      detail::clip<width>(p.unknown_);
      p.unknown_ = detail::andNotWords<width>(p.unknown_, reservedBits);
      p.value_ = value;
      detail::clip<width>(p.value_);
      p.value_ = detail::andNotWords<width>(p.value_, reservedBits);
    }
    return p;
  }

  // Returns the value word(s): each bit's value, 0 where the bit is unknown.
  [[nodiscard]] TOLVANE_INLINE constexpr Words valueWords() const noexcept { return exported(exactValue()); }
  // Returns the mask word(s): 1 where the bit is unknown.
  [[nodiscard]] TOLVANE_INLINE constexpr Words unknownWords() const noexcept { return exported(unknown_); }

  // Returns the bits.
  [[nodiscard]] TOLVANE_INLINE constexpr Bits bits() const noexcept {
    return detail::BitsAccess::make<width>(exactValue(), unknown_);
  }

  // Returns the member `member` (`&T::name`), decoded from its own bits alone.
  template <auto member>
  [[nodiscard]] TOLVANE_INLINE constexpr auto get() const {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::get: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    constexpr std::size_t i = index<member>();
    return Codec::template take<NoSite, i, detail::ValueUnderMarks::any>(value_, unknown_);
  }

  // Replaces the bits of the member `member` (`&T::name`) with `v`'s packed form; every other bit
  // stays as it was. Returns *this.
  template <auto member>
  TOLVANE_INLINE constexpr Packed& set(const typename Codec::template Member<index<member>()>& v) noexcept(
      Codec::template nothrowPackOf<index<member>()>) {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::set: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    Codec::template replace<index<member>()>(v, value_, unknown_);
    return *this;
  }

  // Returns the record, every member decoded from its own bits.
  [[nodiscard]] TOLVANE_INLINE constexpr T unpack() const {
    return Codec::template takeAll<NoSite, detail::ValueUnderMarks::any>(value_, unknown_);
  }

  // Words are equal when every bit is, unknown marks included.
  friend constexpr bool operator==(const Packed& a, const Packed& b) noexcept {
    return a.exactValue() == b.exactValue() && a.unknown_ == b.unknown_;
  }
  // Words in the order of their bits, for sorting and ordered containers.
  friend constexpr std::strong_ordering operator<=>(const Packed& a, const Packed& b) noexcept {
    return a.bits() <=> b.bits();
  }

  // Prints the record, member by member with names.
  friend std::ostream& operator<<(std::ostream& os, const Packed& p) { return detail::printRecord(os, p.unpack()); }

 private:
  friend struct std::hash<Packed>;
  constexpr Packed() noexcept = default;

  TOLVANE_INLINE static constexpr Words exported(const Storage& w) noexcept {
    if constexpr (width == 0)
      return 0;
    else if constexpr (width <= 64)
      return w[0];
    else
      return w;
  }

  static constexpr Storage reservedBits = detail::reservedBitsOf<T>();

  // The value words with the bits under unknown marks cleared.
  TOLVANE_INLINE constexpr Storage exactValue() const noexcept { return detail::andNotWords<width>(value_, unknown_); }

  // The bits as they came: a value bit under an unknown mark may hold anything, and is cleared
  // where it is read (exactValue, and the members that read such bits). Bits at and above the
  // width are 0.
  Storage value_{};
  Storage unknown_{};
};

}  // namespace sized

// Hashes agree with ==.
template <class T>
struct std::hash<sized::Packed<T>> {
  std::size_t operator()(const sized::Packed<T>& p) const noexcept {
    std::uint64_t h = sized::Packed<T>::width;
    for (const std::uint64_t w : p.exactValue()) h = sized::detail::hashMix(h, w);
    for (const std::uint64_t w : p.unknown_) h = sized::detail::hashMix(h, w);
    return sized::detail::toHash(h);
  }
};
