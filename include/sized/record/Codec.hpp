// SPDX-License-Identifier: MIT
#pragma once
// Packing and reading a declared record's members on its value and mask words (RecordCodec), and
// the record's BitPack built on it.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Packing.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Words.hpp>
#include <sized/record/Members.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

// What the value bits under a record's unknown marks hold where its members are decoded: zero (the
// words of a BitVector), or anything (the words of a Packed, as a simulator handed them over).
enum class ValueUnderMarks { zero, any };

// ORs the unmasked form `b` into the bits off+w-1..off of value and unknown words `width` bits
// wide, whose bits there are clear; the undefined vector (whose words are 0) as unknown bits.
template <std::size_t width, bool remask = false, std::size_t w>
TOLVANE_INLINE constexpr void orField(const BitVector<w>& b, std::size_t off, Words<width>& value,
                                      Words<width>& unknown) noexcept {
  if constexpr (width <= 64) {
    // With `remask`, the value bits masked to the width again, which an exact form's already are
    // (see docs/performance.md).
    value[0] |= (BitsAccess::value(b)[0] & (remask ? lowMask<w> : ~Word{0})) << off;
    unknown[0] |= BitsAccess::marks(b)[0] << off;
  } else {
    value = orWords<width>(value, shiftUp<width, w>(BitsAccess::value(b), off));
    unknown = orWords<width>(unknown, shiftUp<width, w>(BitsAccess::marks(b), off));
  }
}

// The bits off+w-1..off of value and unknown words `width` bits wide; with `clear`, the value bits
// under unknown marks cleared.
template <std::size_t w, std::size_t width, bool clear>
TOLVANE_INLINE constexpr BitVector<w> readField(const Words<width>& value, const Words<width>& unknown,
                                                std::size_t off) noexcept {
  if constexpr (w == 0) {
    return BitVector<0>{};
  } else if constexpr (width <= 64) {
    const Word u = (unknown[0] >> off) & lowMask<w>;
    Word v = (value[0] >> off) & lowMask<w>;
    if constexpr (clear) v &= ~u;
    return BitsAccess::make<w>({v}, {u});
  } else {
    const Words<w> u = shiftDown<w, width>(unknown, off);
    Words<w> v = shiftDown<w, width>(value, off);
    if constexpr (clear) v = andNotWords<w>(v, u);
    return BitsAccess::make<w>(v, u);
  }
}

// Throws std::out_of_range for element k of an array member of n elements.
[[noreturn]] inline void throwElementOutside(const char* operation, std::string_view member, std::size_t k,
                                             std::size_t n) {
  throw std::out_of_range(
      joined({"Packed<T>::", operation, ": the index ", std::to_string(k), " is past the end of the member ", member,
              ", which has ", std::to_string(n), n == 1 ? " element" : " elements"}));
}

// Packing and reading members on a record's value and mask words. Up to 64 bits, one word each,
// read and written with a shift and a mask per member; wider records go through the word loops.
template <DeclaredRecord T>
struct RecordCodec {
  using Layout = MembersOf<T>;
  static constexpr std::size_t width = Layout::width;
  static constexpr std::size_t count = Layout::count;
  static constexpr bool narrow = width <= 64;
  using Words = detail::Words<width>;
  template <std::size_t i>
  using Member = typename Layout::template Member<i>;
  template <std::size_t i>
  static constexpr std::size_t memberWidth = Layout::widths[i];
  template <std::size_t i>
  static constexpr std::size_t memberOffset = Layout::offsets[i];

  // (A member without a packed form has failed its declaration's check already: no further error.)
  template <std::size_t i>
  static constexpr bool nothrowPackOf = [] {
    if constexpr (HasBitPack<Member<i>>)
      return noexcept(BitPack<Member<i>>::pack(std::declval<const Member<i>&>()));
    else
      return true;
  }();
  static constexpr bool nothrowPack = [] {
    return []<std::size_t... i>(std::index_sequence<i...>) {
      return (true && ... && nothrowPackOf<i>);
    }(std::make_index_sequence<count>{});
  }();
  // True when every member unpacks unmasked (see BitPack's unpacksUnmasked).
  static constexpr bool unmaskedMembers = [] {
    return []<std::size_t... i>(std::index_sequence<i...>) {
      return (true && ... && UnpacksUnmasked<Member<i>>);
    }(std::make_index_sequence<count>{});
  }();
  // True when some member packs unmasked (see BitPack's packUnmasked).
  static constexpr bool unmaskedParts = [] {
    return []<std::size_t... i>(std::index_sequence<i...>) {
      return (false || ... || PacksUnmasked<Member<i>>);
    }(std::make_index_sequence<count>{});
  }();

  // The bits of member i.
  template <std::size_t i>
  static constexpr Words fieldMask = shiftUp<width, memberWidth<i>>(ones<memberWidth<i>>(), memberOffset<i>);

  // ORs member i's packed form, unmasked (or exact, for ValueUnderMarks::zero), into its field,
  // whose bits are clear. A packer that gives the undefined vector (whose words are 0) gives unknown bits.
  template <std::size_t i, ValueUnderMarks under = ValueUnderMarks::any>
  TOLVANE_INLINE static constexpr void place(const Member<i>& m, Words& value,
                                             Words& unknown) noexcept(nothrowPackOf<i>) {
    constexpr std::size_t w = memberWidth<i>;
    if constexpr (w > 0)
      orField<width, under == ValueUnderMarks::zero>(packedOf<i, under>(m), memberOffset<i>, value, unknown);
  }

  // Replaces member i's bits, and no others. Its value bits under unknown marks may hold anything,
  // unless ValueUnderMarks::zero: then they are 0.
  template <std::size_t i, ValueUnderMarks under = ValueUnderMarks::any>
  TOLVANE_INLINE static constexpr void replace(const Member<i>& m, Words& value,
                                               Words& unknown) noexcept(nothrowPackOf<i>) {
    constexpr std::size_t w = memberWidth<i>;
    if constexpr (w > 0) {
      // Packed before the words are touched: `m` may alias them, and the compiler cannot tell.
      const BitVector<w> b = packedOf<i, under>(m);
      value = andNotWords<width>(value, fieldMask<i>);
      unknown = andNotWords<width>(unknown, fieldMask<i>);
      orField<width, under == ValueUnderMarks::zero>(b, memberOffset<i>, value, unknown);
    }
  }

  template <std::size_t i, ValueUnderMarks under>
  TOLVANE_INLINE static constexpr BitVector<memberWidth<i>> packedOf(const Member<i>& m) noexcept(nothrowPackOf<i>) {
    if constexpr (under == ValueUnderMarks::zero)
      return packXWith<memberWidth<i>>(packer<Member<i>>, m);
    else
      return packXWith<memberWidth<i>>(unmaskedPacker<Member<i>>, m);
  }

  // Decodes member i from its own bits alone, its undefined values naming the site S (by default
  // the member's own within `Site`). Value bits under unknown marks may hold anything (`any`);
  // they are then cleared for a member that reads them.
  template <class Site, std::size_t i, ValueUnderMarks under, class S = MemberSite<Site, T, i>>
  TOLVANE_INLINE static constexpr Member<i> take(const Words& value, const Words& unknown) {
    constexpr bool clear = under == ValueUnderMarks::any && !UnpacksUnmasked<Member<i>>;
    return sized::unpackAt<Member<i>, S>(readField<memberWidth<i>, width, clear>(value, unknown, memberOffset<i>));
  }

  // Element k of the array member i, decoded from its own bits alone; std::out_of_range past the
  // end. An undefined element names no site: its bits are not known before the call.
  template <std::size_t i, ValueUnderMarks under>
  TOLVANE_INLINE static constexpr ElementOf<Member<i>> takeElement(const Words& value, const Words& unknown,
                                                                   std::size_t k) {
    using E = ElementOf<Member<i>>;
    constexpr std::size_t w = BitPack<E>::width;
    requireElement<i>("get", k);
    constexpr bool clear = under == ValueUnderMarks::any && !UnpacksUnmasked<E>;
    const std::size_t off = memberOffset<i> + k * w;
    if constexpr (!narrow && w >= 1 && w <= 64) {
      // An element of one word or less, from the words that may hold it.
      constexpr bool straddles = elementsStraddle<i>();
      const Word u = bitsAtOffset<w, width, straddles>(unknown, off);
      const Word v = bitsAtOffset<w, width, straddles>(value, off);
      return sized::unpack<E>(BitsAccess::make<w>({clear ? v & ~u : v}, {u}));
    } else {
      return sized::unpack<E>(readField<w, width, clear>(value, unknown, off));
    }
  }

  // Replaces the bits of element k of the array member i, and no others; std::out_of_range past
  // the end.
  template <std::size_t i>
  TOLVANE_INLINE static constexpr void replaceElement(const ElementOf<Member<i>>& e, Words& value, Words& unknown,
                                                      std::size_t k) {
    using E = ElementOf<Member<i>>;
    constexpr std::size_t w = BitPack<E>::width;
    requireElement<i>("set", k);
    if constexpr (w > 0) {
      const BitVector<w> b = packXWith<w>(unmaskedPacker<E>, e);
      const std::size_t off = memberOffset<i> + k * w;
      if constexpr (!narrow && w <= 64) {
        // An element of one word or less, into the words that may hold it.
        constexpr bool straddles = elementsStraddle<i>();
        const Words field = placedAtOffset<w, width, straddles>(lowMask<w>, off);
        const Word marks = (BitsAccess::unknown(b)[0] | (Word{0} - Word{isUndefined(b)})) & lowMask<w>;
        value = orWords<width>(andNotWords<width>(value, field),
                               placedAtOffset<w, width, straddles>(BitsAccess::value(b)[0], off));
        unknown = orWords<width>(andNotWords<width>(unknown, field), placedAtOffset<w, width, straddles>(marks, off));
      } else {
        const Words field = shiftUp<width, w>(ones<w>(), off);
        value = andNotWords<width>(value, field);
        unknown = andNotWords<width>(unknown, field);
        orField<width>(b, off, value, unknown);
      }
    }
  }

  // True when some element of the array member i lies across two words.
  template <std::size_t i>
  static constexpr bool elementsStraddle() noexcept {
    constexpr std::size_t w = BitPack<ElementOf<Member<i>>>::width;
    for (std::size_t k = 0; k < ArrayShape<Member<i>>::count; ++k)
      if ((memberOffset<i> + k * w) % 64 + w > 64) return true;
    return false;
  }

  template <std::size_t i>
  TOLVANE_INLINE static constexpr void requireElement(const char* operation, std::size_t k) {
    static_assert(ArrayShape<Member<i>>::isArray,
                  "Packed<T>::get(i) and set(i, v): the member must be a std::array; read or replace any other "
                  "member whole, with get<&T::m>() and set<&T::m>(v)");
    constexpr std::size_t n = ArrayShape<Member<i>>::count;
    if (k >= n) [[unlikely]]
      throwElementOutside(operation, RecordNames<T>::template member<i>, k, n);
  }

  // Packs every member, each unmasked. Member functions over the index sequence rather than
  // lambdas, so that they take the forced inlining that a lambda's call operator does not.
  TOLVANE_INLINE static constexpr void placeAllUnmasked(const T& r, Words& value,
                                                        Words& unknown) noexcept(nothrowPack) {
    placeEach(r, value, unknown, std::make_index_sequence<count>{});
  }
  // The same, and then the value bits under the marks cleared once for the whole record.
  TOLVANE_INLINE static constexpr void placeAll(const T& r, Words& value, Words& unknown) noexcept(nothrowPack) {
    placeAllUnmasked(r, value, unknown);
    if constexpr (unmaskedParts) value = andNotWords<width>(value, unknown);
  }

  template <class Site, ValueUnderMarks under>
  TOLVANE_INLINE static constexpr T takeAll(const Words& value, const Words& unknown) {
    return takeEach<Site, under>(value, unknown, std::make_index_sequence<count>{});
  }

  template <std::size_t... i>
  TOLVANE_INLINE static constexpr void placeEach(const T& r, Words& value, Words& unknown,
                                                 std::index_sequence<i...>) noexcept(nothrowPack) {
    (place<i>(r.*Layout::template pointer<i>, value, unknown), ...);
  }

  template <class Site, ValueUnderMarks under, std::size_t... i>
  TOLVANE_INLINE static constexpr T takeEach(const Words& value, const Words& unknown, std::index_sequence<i...>) {
    return T{take<Site, i, under>(value, unknown)...};
  }

  // The mask words of `bits`, all set for the undefined vector (whose words are 0).
  TOLVANE_INLINE static constexpr Words unknownOf(const BitVector<width>& bits) noexcept {
    return BitsAccess::marks(bits);
  }
};

}  // namespace detail

// A declared record packs its members side by side, the first named in the highest bits.
template <DeclaredRecord T>
struct BitPack<T> {
  using Codec = detail::RecordCodec<T>;
  static constexpr std::size_t width = Codec::width;
  static constexpr bool unpacksUnmasked = Codec::unmaskedMembers;

  TOLVANE_INLINE static constexpr BitVector<width> pack(const T& r) noexcept(Codec::nothrowPack) {
    typename Codec::Words value{}, unknown{};
    Codec::placeAll(r, value, unknown);
    return detail::BitsAccess::make<width>(value, unknown);
  }
  TOLVANE_INLINE static constexpr BitVector<width> packUnmasked(const T& r) noexcept(Codec::nothrowPack)
    requires Codec::unmaskedParts
  {
    typename Codec::Words value{}, unknown{};
    Codec::placeAllUnmasked(r, value, unknown);
    return detail::BitsAccess::make<width>(value, unknown);
  }

  template <class Site>
  TOLVANE_INLINE static constexpr T unpackAt(const BitVector<width>& bits) {
    return Codec::template takeAll<Site, detail::ValueUnderMarks::zero>(detail::BitsAccess::value(bits),
                                                                        Codec::unknownOf(bits));
  }
  TOLVANE_INLINE static constexpr T unpack(const BitVector<width>& bits) { return unpackAt<NoSite>(bits); }
};

}  // namespace sized

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
