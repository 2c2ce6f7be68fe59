// SPDX-License-Identifier: MIT
#pragma once
// sized::Packed<T>: a declared record's packed word, one member read or replaced in place, and
// its hash.

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Hashing.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Words.hpp>
#include <sized/record/Array.hpp>
#include <sized/record/Codec.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Names.hpp>
#include <sized/record/Reserved.hpp>
#include <sized/record/Text.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>  // declares std::hash, all the specialisation below needs
#include <tuple>
#include <type_traits>
#include <utility>

namespace sized {

// The rules of a record's packed word beyond packing each member into its own bits. Packed<T>
// consults PackedRules<T>; the primary template gives none, and a specialisation for a declared
// record may give either or both of
//
//   static constexpr auto undefiningMember = &T::m;
//       An undefined m makes the word undefined as a whole: packing a record whose m is undefined,
//       or setting m to an undefined value, gives the word that holds the undefined vector. Its
//       bits() are that vector, its mask words all ones; each member reads as from all unknown
//       bits, and m says that the word is undefined as a whole. Setting any member of it writes
//       that member's bits and leaves the others unknown. m's type has an undefined value
//       (Liftable), and an undefined m read from any word names its bits as a whole, in place of
//       the origin its type's unpack gives; the width leaves a bit free in the last word, which
//       marks the word.
//   template <std::size_t i> using Site = ...;
//       The DecodeSite that names member i's bits in the messages of values decoded from them,
//       instead of "the member name, decoded from bits hi..lo of the packed T".
//   static constexpr bool exactValues = true;
//       The word keeps its value bits 0 under unknown marks: fromWords and packing clear them, and
//       setting a member writes its exact packed form, so that no member clears them where it is
//       read. For a word read more often than it is written.
template <class T>
struct PackedRules {};

namespace detail {

// The site of member i's bits that Packed<T> names: the rules' own, else the member's. (The rules'
// alias is named through type_identity: g++ 12 rejects a typename-requirement naming it directly.)
template <class T, std::size_t i>
struct PackedSite {
  using type = MemberSite<NoSite, T, i>;
};
template <class T, std::size_t i>
  requires requires { typename std::type_identity<typename PackedRules<T>::template Site<i>>::type; }
struct PackedSite<T, i> {
  using type = typename PackedRules<T>::template Site<i>;
};

// The origin of a value decoded from bits hi..lo at `Site` of a word undefined as a whole.
template <class Site>
inline constexpr auto wholeWordCause = [] {
  constexpr std::string_view before = "and ", where = Site::where, after = " is undefined as a whole";
  return joinTexts<before.size() + where.size() + after.size()>(before, where, after);
}();
template <class Site, std::size_t hi, std::size_t lo>
inline constexpr UndefinedOrigin wholeWordOriginAt{Site::field,
                                                   Site::part,
                                                   Site::where,
                                                   static_cast<int>(Site::offset + hi),
                                                   static_cast<int>(Site::offset + lo),
                                                   wholeWordCause<Site>.text};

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
//   q.get<&bus::Beat::lanes>(k);         // element k of an array member, k known at run time
//
// Up to 64 bits the words are one std::uint64_t each; wider, a std::array<std::uint64_t, k> of
// k = (width + 63) / 64 words, the least significant first. A bit is 0, 1 (value bit, mask bit 0)
// or unknown (mask bit 1, value bit 0). The word has no undefined state of its own unless its
// PackedRules give it one (undefiningMember): otherwise an undefined vector wraps as all bits
// unknown.
template <class T>
class Packed {
  static_assert(DeclaredRecord<T>, "Packed<T>: T must be a record declared with TOLVANE_RECORD");
  using Codec = detail::RecordCodec<T>;
  using Storage = typename Codec::Words;
  using Rules = PackedRules<T>;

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

 private:
  // The index of the member whose undefined value undefines the word, or the count for none.
  static constexpr std::size_t undefining = [] {
    if constexpr (requires { Rules::undefiningMember; })
      return detail::memberIndex<T, Rules::undefiningMember>();
    else
      return Codec::count;
  }();
  static constexpr bool undefinable = undefining < Codec::count;
  static constexpr bool exact = requires { requires Rules::exactValues; };
  static constexpr detail::ValueUnderMarks under = exact ? detail::ValueUnderMarks::zero : detail::ValueUnderMarks::any;
  static_assert(
      !requires { Rules::undefiningMember; } || undefinable,
      "PackedRules<T>::undefiningMember must point to a member of T");
  static_assert(!undefinable || width % 64 != 0,
                "PackedRules<T>::undefiningMember: the word is marked undefined in the bit above its "
                "width, which a width of a multiple of 64 bits does not leave");
  static_assert(
      [] {
        if constexpr (undefinable)
          return Liftable<typename Codec::template Member<undefining>>;
        else
          return true;
      }(),
      "PackedRules<T>::undefiningMember: the member's type must have an undefined value");
  // The bit above the record's in the mask words, set while the word holds the undefined vector.
  static constexpr Storage wholeMark = [] {
    Storage m{};
    if constexpr (undefinable) m[width / 64] = detail::Word{1} << (width % 64);
    return m;
  }();

 public:
  // Packs `r`.
  TOLVANE_INLINE constexpr Packed(const T& r) noexcept(Codec::nothrowPack) {
    placeRecord(r, std::make_index_sequence<Codec::count>{});
    if constexpr (undefinable)
      finishPacking(isUndefined(r.*Codec::Layout::template pointer<undefining>));
    else
      finishPacking(false);
  }

  // Packs the record whose members are `members`, in declaration order, as Packed(T{members...})
  // does, without building the record.
  template <class... M>
    requires(sizeof...(M) == Codec::count)
  TOLVANE_INLINE constexpr Packed(std::in_place_t, const M&... members) noexcept(Codec::nothrowPack) {
    placeMembers(std::index_sequence_for<M...>{}, members...);
    if constexpr (undefinable)
      finishPacking(isUndefined(std::get<undefining>(std::forward_as_tuple(members...))));
    else
      finishPacking(false);
  }

  // Wraps `bits`; an undefined vector as all bits unknown, and as the word undefined as a whole
  // where the rules give the word that state.
  TOLVANE_INLINE constexpr explicit Packed(const Bits& bits) noexcept
      : value_(detail::BitsAccess::value(bits)), unknown_(Codec::unknownOf(bits)) {
    // The undefined vector's value words are 0.
    if constexpr (undefinable) undefineIf(isUndefined(bits));
  }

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
    if constexpr (exact) p.value_ = detail::andNotWords<width>(p.value_, p.unknown_);
    return p;
  }

  // Returns the value word(s): each bit's value, 0 where the bit is unknown.
  [[nodiscard]] TOLVANE_INLINE constexpr Words valueWords() const noexcept { return exported(exactValue()); }
  // Returns the mask word(s): 1 where the bit is unknown.
  [[nodiscard]] TOLVANE_INLINE constexpr Words unknownWords() const noexcept {
    if constexpr (undefinable)
      return exported(detail::andNotWords<width>(unknown_, wholeMark));
    else
      return exported(unknown_);
  }

  // Returns the bits: the undefined vector for a word undefined as a whole.
  [[nodiscard]] TOLVANE_INLINE constexpr Bits bits() const noexcept {
    if constexpr (undefinable)
      return detail::BitsAccess::undefinedIf<width>(
          holdsUndefined(),
          detail::BitsAccess::make<width>(exactValue(), detail::andNotWords<width>(unknown_, wholeMark)));
    else
      return detail::BitsAccess::make<width>(exactValue(), unknown_);
  }

  // Returns the member `member` (`&T::name`), decoded from its own bits alone.
  template <auto member>
  [[nodiscard]] TOLVANE_INLINE constexpr auto get() const {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::get: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    return take<index<member>()>();
  }

  // Replaces the bits of the member `member` (`&T::name`) with `v`'s packed form; every other bit
  // stays as it was. Returns *this.
  template <auto member>
  TOLVANE_INLINE constexpr Packed& set(const typename Codec::template Member<index<member>()>& v) noexcept(
      Codec::template nothrowPackOf<index<member>()>) {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::set: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    constexpr std::size_t i = index<member>();
    if constexpr (undefinable) detail::clip<width>(unknown_);
    Codec::template replace<i, under>(v, value_, unknown_);
    if constexpr (i == undefining) becomeUndefinedIf(isUndefined(v));
    return *this;
  }

  // Returns element k of the array member `member` (a std::array), decoded from its own bits alone;
  // std::out_of_range when k is not below the element count. With a constant k, the same code as
  // a member's get.
  template <auto member>
  [[nodiscard]] TOLVANE_INLINE constexpr auto get(std::size_t k) const {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::get: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    return Codec::template takeElement<index<member>(), detail::ValueUnderMarks::any>(value_, unknown_, k);
  }

  // Replaces the bits of element k of the array member `member` with `v`'s packed form; every other
  // bit stays as it was; std::out_of_range when k is not below the element count. Returns *this.
  template <auto member>
  TOLVANE_INLINE constexpr Packed& set(std::size_t k,
                                       const detail::ElementOf<typename Codec::template Member<index<member>()>>& v) {
    static_assert(detail::isMemberPointerOf<T, member>(),
                  "Packed<T>::set: the member pointer must name a member of the record T itself, not of another "
                  "struct");
    Codec::template replaceElement<index<member>()>(v, value_, unknown_, k);
    return *this;
  }

  // Returns the record, every member decoded from its own bits.
  [[nodiscard]] TOLVANE_INLINE constexpr T unpack() const {
    if constexpr (clearOnce)
      return takeEach<detail::ValueUnderMarks::zero>(exactValue(), std::make_index_sequence<Codec::count>{});
    else
      return takeEach<under>(value_, std::make_index_sequence<Codec::count>{});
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
  TOLVANE_INLINE constexpr Storage exactValue() const noexcept {
    if constexpr (exact)
      return value_;
    else
      return detail::andNotWords<width>(value_, unknown_);
  }

  // True when the word is undefined as a whole: never, unless the rules give it that state.
  TOLVANE_INLINE constexpr bool holdsUndefined() const noexcept {
    if constexpr (undefinable)
      return (unknown_[width / 64] & wholeMark[width / 64]) != 0;
    else
      return false;
  }

  // The members that clear the value bits under their marks where they read them, in a word that
  // keeps those bits as they came.
  static constexpr std::size_t clearingMembers = [] {
    return []<std::size_t... i>(std::index_sequence<i...>) {
      return (std::size_t{0} + ... +
              std::size_t{Codec::template memberWidth<i> != 0 &&
                          !detail::UnpacksUnmasked<typename Codec::template Member<i>>});
    }(std::make_index_sequence<Codec::count>{});
  }();
  // True when unpacking clears the value words once for the whole record rather than member by
  // member: where more members would clear their bits than there are words.
  static constexpr bool clearOnce = !exact && clearingMembers > Storage{}.size();

  // Member i decoded at its site from the value words `value` (the word's own, or those cleared
  // under the marks for ValueUnderMarks::zero); the undefining member of a word undefined as a
  // whole says so.
  template <std::size_t i, detail::ValueUnderMarks u = under>
  TOLVANE_INLINE constexpr auto take(const Storage& value) const {
    using Site = typename detail::PackedSite<T, i>::type;
    if constexpr (i == undefining) {
      constexpr std::size_t hi = Codec::template memberWidth<i> - 1;
      // The origin chosen by the mark, not the value (see docs/performance.md).
      return relabeledWith(Codec::template take<NoSite, i, u, Site>(value, unknown_),
                           holdsUndefined() ? undefinedFromStatic<detail::wholeWordOriginAt<Site, hi, 0>>
                                            : undefinedFromStatic<originAt<Site, hi, 0>>);
    } else {
      return Codec::template take<NoSite, i, u, Site>(value, unknown_);
    }
  }
  template <std::size_t i>
  TOLVANE_INLINE constexpr auto take() const {
    return take<i>(value_);
  }
  template <detail::ValueUnderMarks u, std::size_t... i>
  TOLVANE_INLINE constexpr T takeEach(const Storage& value, std::index_sequence<i...>) const {
    return T{take<i, u>(value)...};
  }

  template <std::size_t... i, class... M>
  TOLVANE_INLINE constexpr void placeMembers(std::index_sequence<i...>,
                                             const M&... members) noexcept(Codec::nothrowPack) {
    (placeMember<i>(members), ...);
  }
  template <std::size_t... i>
  TOLVANE_INLINE constexpr void placeRecord(const T& r, std::index_sequence<i...>) noexcept(Codec::nothrowPack) {
    (placeMember<i>(r.*Codec::Layout::template pointer<i>), ...);
  }
  // Places member i unmasked. The undefining member's unknown bits are left out where its defined
  // values have none: finishPacking marks every bit unknown when it is undefined.
  template <std::size_t i, class M>
  TOLVANE_INLINE constexpr void placeMember(const M& m) noexcept(Codec::nothrowPack) {
    if constexpr (i == undefining && detail::knownWhenDefined<typename Codec::template Member<i>>) {
      Storage dropped{};
      Codec::template place<i>(m, value_, dropped);
    } else {
      Codec::template place<i>(m, value_, unknown_);
    }
  }

  // What packing does after placing every member unmasked: the word undefined as a whole for an
  // undefined undefining member, and the value bits under the marks cleared once for the whole
  // word where it keeps them 0.
  TOLVANE_INLINE constexpr void finishPacking([[maybe_unused]] bool undefined) noexcept {
    if constexpr (undefinable) undefineIf(undefined);
    if constexpr (exact && (Codec::unmaskedParts || undefinable)) value_ = detail::andNotWords<width>(value_, unknown_);
  }

  // The mask words of the word undefined as a whole: every bit unknown, and the mark.
  static constexpr Storage undefinedMarks = detail::orWords<width>(detail::ones<width>(), wholeMark);

  // Makes the word undefined as a whole when `undefined` is set, by adding the marks. The value
  // bits under them are left as they are.
  TOLVANE_INLINE constexpr void undefineIf(bool undefined) noexcept {
    const detail::Word all = detail::Word{0} - detail::Word{undefined};
    for (std::size_t k = 0; k < unknown_.size(); ++k) unknown_[k] |= all & undefinedMarks[k];
  }
  // The same by selecting the undefined word's words, value bits 0 where the word keeps them so:
  // for a word whose undefining member was just written.
  TOLVANE_INLINE constexpr void becomeUndefinedIf(bool undefined) noexcept {
    for (std::size_t k = 0; k < unknown_.size(); ++k) {
      unknown_[k] = undefined ? undefinedMarks[k] : unknown_[k];
      if constexpr (exact) value_[k] = undefined ? 0 : value_[k];
    }
  }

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
