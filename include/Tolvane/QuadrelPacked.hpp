// SPDX-License-Identifier: MIT
#pragma once
// QuadrelPacked<T>: the four fields of a Quadrel<T> side by side in one 49-bit word.
//
//    48  47    44 43    40 39       34 33                                0
//   +---+--------+--------+-----------+-----------------------------------+
//   | f |  s.0   |  s.1   |   third   |  fourth: T's packed form, zero-   |
//   |   | Sgn<4> | Sgn<4> |  Signed<6>|  extended to (or cut at) 34 bits  |
//   +---+--------+--------+-----------+-----------------------------------+
//   first: 1 true, 0 false; second: a pair of Signed<4>, first element high.
//
// The word is the record mechanism's packed word (sized::Packed) of one declaration,
// layout::Fields<T>, with the two rules that a plain record does not have: an undefined first
// field makes the whole word undefined (sized::PackedRules), and the fourth field is one 34-bit
// member (layout::Slot), so that setting it rewrites the whole slot, the bits above T's packed
// form included.
//
// The word stores its vector as given, an undefined one included. Its Container implementation
// hands the vector out; its FieldAccessors implementation reads one field, or returns a new word
// with one field replaced and every other bit, unknown marks included, where it was.

#include <Tolvane/Facetry.hpp>
#include <sized/sized.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>  // declares std::hash, all the specialisation below needs
#include <type_traits>
#include <utility>

namespace Tolvane::layout {

inline constexpr std::size_t slotWidth = 34;

// A value of T in a slot of n bits. Its packed form is T's zero-extended to n bits (never
// sign-extended) when T is narrower, cut to its low n bits when wider; unpacking brings the n bits
// to T's width the same way and leaves them to T's unpack. An undefined T packs as unknown bits in
// the low bits that its packed form covers, with 0 above them.
template <class T, std::size_t n>
struct Slot {
  T value;
};

}  // namespace Tolvane::layout

template <class T, std::size_t n>
struct sized::BitPack<Tolvane::layout::Slot<T, n>> {
  static constexpr std::size_t width = n;
  static constexpr bool unpacksUnmasked = detail::UnpacksUnmasked<T>;

  TOLVANE_INLINE static constexpr BitVector<n> pack(const Tolvane::layout::Slot<T, n>& s) noexcept(nothrowPack()) {
    return fitted<n>(sized::pack(s.value));
  }
  TOLVANE_INLINE static constexpr BitVector<n> packUnmasked(const Tolvane::layout::Slot<T, n>& s) noexcept(
      nothrowPack())
    requires detail::PacksUnmasked<T>
  {
    return fitted<n>(BitPack<T>::packUnmasked(s.value));
  }

  template <class Site>
  TOLVANE_INLINE static constexpr Tolvane::layout::Slot<T, n> unpackAt(const BitVector<n>& bits) {
    return {sized::unpackAt<T, Site>(fitted<packedWidth<T>>(bits))};
  }
  TOLVANE_INLINE static constexpr Tolvane::layout::Slot<T, n> unpack(const BitVector<n>& bits) {
    return unpackAt<NoSite>(bits);
  }

 private:
  // Declared for any T, so that the slot of a T without a packed form is still a member type (its
  // record is then only stored, never packed or read).
  static constexpr bool nothrowPack() noexcept {
    if constexpr (HasBitPack<T>)
      return noexcept(BitPack<T>::pack(std::declval<const T&>()));
    else
      return true;
  }

  // `bits` zero-extended or cut to m bits; all unknown for the undefined vector (whose words are 0).
  template <std::size_t m, std::size_t k>
  TOLVANE_INLINE static constexpr BitVector<m> fitted(const BitVector<k>& bits) noexcept {
    const detail::Word all = detail::Word{0} - detail::Word{isUndefined(bits)};
    // NOLINTBEGIN(bugprone-branch-clone): the branches differ for the widths that take the second
    if constexpr (m > 0 && m <= 64 && k > 0 && k <= 64) {
      constexpr detail::Word kept = detail::lowMask<(m < k ? m : k)>;
      return detail::BitsAccess::make<m>({detail::BitsAccess::value(bits)[0] & kept},
                                         {(detail::BitsAccess::unknown(bits)[0] | all) & kept});
    } else {
      detail::Words<k> unknown = detail::BitsAccess::unknown(bits);
      for (detail::Word& x : unknown) x |= all;
      detail::clip<k>(unknown);
      return detail::BitsAccess::make<m>(detail::shiftDown<m, k>(detail::BitsAccess::value(bits), 0),
                                         detail::shiftDown<m, k>(unknown, 0));
    }
    // NOLINTEND(bugprone-branch-clone)
  }
};

namespace Tolvane::layout {

using PairElement = sized::Signed<4>;

// The bit layout, in one place: the fields as a declared record, most significant first, the
// fourth a slot that holds T's packed form; the declaration is one for every T.
template <class T>
struct Fields {
  sized::Bool first;
  sized::Pair<PairElement, PairElement> second;
  sized::Signed<6> third;
  Slot<T, slotWidth> fourth;
  TOLVANE_RECORD_CLASS(Fields, first, second, third, fourth);
};

// The positions, from the declaration; they are the same for every T, the slot being 34 bits
// whatever it holds. Everything else uses these names as literal positions.
inline constexpr auto fields = sized::fieldsOf<Fields<sized::BitVector<slotWidth>>>;
inline constexpr std::size_t wordWidth = sized::packedWidth<Fields<sized::BitVector<slotWidth>>>;
inline constexpr std::size_t firstPosition = fields[0].offset;
inline constexpr std::size_t secondLow = fields[1].offset;
inline constexpr std::size_t secondWidth = fields[1].width;
inline constexpr std::size_t secondHigh = secondLow + secondWidth - 1;
inline constexpr std::size_t pairElementWidth = sized::packedWidth<PairElement>;
inline constexpr std::size_t thirdLow = fields[2].offset;
inline constexpr std::size_t thirdWidth = fields[2].width;
inline constexpr std::size_t thirdHigh = thirdLow + thirdWidth - 1;
inline constexpr std::size_t fourthLow = fields[3].offset;
inline constexpr std::size_t fourthHigh = fourthLow + slotWidth - 1;

// The encodings are fixed: a change to a field's type that moved a bit shows up here.
static_assert(wordWidth == 49 && firstPosition == 48 && secondHigh == 47 && secondLow == 40 && thirdHigh == 39 &&
                  thirdLow == 34 && fourthHigh == 33 && fourthLow == 0 && fields[3].width == slotWidth,
              "the word's layout must stay the one drawn above");
static_assert(secondWidth == 2 * pairElementWidth, "the second field must hold two pair elements");

// Where each field's bits sit, for the message of a value decoded from unknown bits.
inline constexpr const char* fieldNames[] = {"the first field", "the second field", "the third field",
                                             "the fourth field"};
template <std::size_t i>
struct FieldSite {
  static constexpr const char* field = fieldNames[i];
  static constexpr const char* part = "";
  static constexpr const char* where = "the packed word";
  static constexpr std::size_t offset = fields[i].offset;
};

}  // namespace Tolvane::layout

// The word's own rules: an undefined first field undefines it as a whole, the messages name the
// fields of the packed word, and the value bits under unknown marks are kept 0, so that the getters
// read the bits as they are.
template <class T>
struct sized::PackedRules<Tolvane::layout::Fields<T>> {
  static constexpr auto undefiningMember = &Tolvane::layout::Fields<T>::first;
  template <std::size_t i>
  using Site = Tolvane::layout::FieldSite<i>;
  static constexpr bool exactValues = true;
};

namespace Tolvane {

template <class T>
class QuadrelPacked {
 public:
  // The word's 49 bits as a vector.
  using Bits = sized::BitVector<layout::wordWidth>;
  using Word [[deprecated("QuadrelPacked<T>::Word is QuadrelPacked<T>::Bits")]] = Bits;
  // The record mechanism's packed word of the layout, which this word is.
  using LayoutPacked = sized::Packed<layout::Fields<T>>;

  // A word as a simulator holds it: bit i of `mask` set means bit i is unknown, and then bit i of
  // `value` is 0. Bits 63..49 are 0.
  struct ValueMask {
    std::uint64_t value = 0;
    std::uint64_t mask = 0;
    friend constexpr bool operator==(const ValueMask&, const ValueMask&) noexcept = default;
  };
  using Words [[deprecated("QuadrelPacked<T>::Words is QuadrelPacked<T>::ValueMask")]] = ValueMask;

  // Returns the word holding `bits` unchanged: no check, no normalisation.
  TOLVANE_INLINE constexpr explicit QuadrelPacked(const Bits& bits) noexcept : packed_(bits) {}
  // Returns the word that the layout's packed word `packed` is.
  TOLVANE_INLINE constexpr explicit QuadrelPacked(const LayoutPacked& packed) noexcept : packed_(packed) {}

  // Returns the word whose bit i is unknown where bit i of `mask` is set, else bit i of `value`.
  // Bits at and above 49 are ignored, and so is a value bit under a mask bit (a simulator's x and
  // z alike).
  [[nodiscard]] TOLVANE_INLINE static constexpr QuadrelPacked fromWords(std::uint64_t value,
                                                                        std::uint64_t mask) noexcept {
    return QuadrelPacked(LayoutPacked::fromWords(value, mask));
  }

  // Returns the value and mask words of the word; 49 unknown bits when it is undefined as a whole.
  [[nodiscard]] TOLVANE_INLINE constexpr ValueMask words() const noexcept {
    return {packed_.valueWords(), packed_.unknownWords()};
  }

  // Returns the stored vector.
  [[nodiscard]] TOLVANE_INLINE constexpr Bits bits() const noexcept { return packed_.bits(); }

  // Returns the layout's packed word, which reads or replaces a field by its member:
  // `w.packed().get<&layout::Fields<T>::third>()`.
  [[nodiscard]] TOLVANE_INLINE constexpr const LayoutPacked& packed() const noexcept { return packed_; }

  // Words are equal when their vectors are (undefined equals undefined).
  TOLVANE_INLINE friend constexpr bool operator==(const QuadrelPacked& a, const QuadrelPacked& b) noexcept {
    return a.packed_ == b.packed_;
  }
  // Words in the order of their vectors, for sorting and ordered containers.
  friend constexpr std::strong_ordering operator<=>(const QuadrelPacked& a, const QuadrelPacked& b) noexcept {
    return a.bits() <=> b.bits();
  }

  friend std::ostream& operator<<(std::ostream& os, const QuadrelPacked& w) { return os << w.bits(); }

 private:
  // Two words, so that a word is 16 bytes and travels in registers.
  LayoutPacked packed_;
};

// The contents of a word are its vector, as stored; cmap stores whatever f returns, unchecked.
template <class T>
struct Container<QuadrelPacked<T>> {
  using Contents = typename QuadrelPacked<T>::Bits;

  TOLVANE_INLINE static constexpr Contents contents(const QuadrelPacked<T>& w) noexcept { return w.bits(); }

  template <class F>
  TOLVANE_INLINE static constexpr QuadrelPacked<T> cmap(F&& f, const QuadrelPacked<T>& w) {
    return QuadrelPacked<T>(static_cast<F&&>(f)(w.bits()));
  }
};

// Reads and replaces single fields of a word, for any T with a packed form: the layout's packed
// word reads or replaces the field's member. Getters never throw: unknown bits decode to undefined
// values confined to the field, element or held value that owns them. Setters take the new value
// first and the word second.
template <sized::HasBitPack T>
struct FieldAccessors<QuadrelPacked<T>> {
  using Packed = QuadrelPacked<T>;
  using Bits = typename Packed::Bits;
  using Layout = layout::Fields<T>;
  using LayoutPacked = sized::Packed<Layout>;
  using First = decltype(Layout::first);
  using Second = decltype(Layout::second);
  using Third = decltype(Layout::third);
  using Fourth = T;

  // Returns true for a defined 1 at bit 48, false for a defined 0, else undefined. A word undefined
  // as a whole gives an undefined value that says so.
  TOLVANE_INLINE static constexpr First firstField(const Packed& w) noexcept {
    return w.packed().template get<&Layout::first>();
  }

  // Returns the word with bit 48 a defined 1 for true and a defined 0 for false; for an undefined
  // value, the word holding an undefined vector.
  TOLVANE_INLINE static constexpr Packed setFirstField(const First& b, const Packed& w) noexcept {
    return set<&Layout::first>(b, w);
  }

  // Returns the pair decoded from bits 47..44 and 43..40, each element from its own bits alone.
  TOLVANE_INLINE static constexpr Second secondField(const Packed& w) noexcept {
    return w.packed().template get<&Layout::second>();
  }

  // Returns the word with bits 47..40 holding the pair, first element high. An undefined pair
  // gives 8 unknown bits; an undefined element, 4 unknown bits in its own half.
  TOLVANE_INLINE static constexpr Packed setSecondField(const Second& pair, const Packed& w) noexcept {
    return set<&Layout::second>(pair, w);
  }

  // Returns the number decoded from bits 39..34.
  TOLVANE_INLINE static constexpr Third thirdField(const Packed& w) noexcept {
    return w.packed().template get<&Layout::third>();
  }

  // Returns the word with bits 39..34 holding `c`; 6 unknown bits for an undefined c.
  TOLVANE_INLINE static constexpr Packed setThirdField(const Third& c, const Packed& w) noexcept {
    return set<&Layout::third>(c, w);
  }

  // Returns T's unpack of the slot brought to T's width: zero bits above the 34 slot bits when T is
  // at least as wide, the slot's low bits otherwise. Unknown bits are T's to decode.
  TOLVANE_INLINE static constexpr Fourth fourthField(const Packed& w) {
    return w.packed().template get<&Layout::fourth>().value;
  }

  // Returns the word with the slot holding T's pack of x: zero-extended (never sign-extended) when
  // T is narrower than the slot, cut to its low 34 bits when wider.
  TOLVANE_INLINE static constexpr Packed setFourthField(const Fourth& x, const Packed& w) {
    return set<&Layout::fourth>({x}, w);
  }

 private:
  template <auto member>
  using MemberType = std::remove_cvref_t<decltype(std::declval<Layout&>().*member)>;

  template <auto member>
  TOLVANE_INLINE static constexpr Packed set(const MemberType<member>& v, const Packed& w) noexcept(
      noexcept(std::declval<LayoutPacked&>().template set<member>(v))) {
    LayoutPacked p = w.packed();
    p.template set<member>(v);
    return Packed(p);
  }
};

}  // namespace Tolvane

// Words hash as their packed words do, so that they agree with ==.
template <class T>
struct std::hash<Tolvane::QuadrelPacked<T>> {
  std::size_t operator()(const Tolvane::QuadrelPacked<T>& w) const noexcept {
    return std::hash<typename Tolvane::QuadrelPacked<T>::LayoutPacked>{}(w.packed());
  }
};
