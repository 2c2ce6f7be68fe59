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
// The word stores its vector as given, an undefined one included. Its Container implementation
// hands the vector out; its FieldAccessors implementation reads one field, or returns a new word
// with one field replaced and every other bit, unknown marks included, where it was.

#include <Tolvane/Facetry.hpp>
#include <sized/sized.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace Tolvane {

// The bit layout, in one place: the fields as a declared record, most significant first, the
// fourth a 34-bit slot that holds T's packed form. The positions are derived from it, and
// everything else uses these names as literal positions.
namespace layout {
using PairElement = sized::Signed<4>;
struct Fields {
  sized::Bool first;
  sized::Pair<PairElement, PairElement> second;
  sized::Signed<6> third;
  sized::BitVector<34> slot;
};
TOLVANE_RECORD(Fields, first, second, third, slot);

inline constexpr auto fields = sized::fieldsOf<Fields>;
inline constexpr std::size_t wordWidth = sized::packedWidth<Fields>;
inline constexpr std::size_t firstPosition = fields[0].offset;
inline constexpr std::size_t secondLow = fields[1].offset;
inline constexpr std::size_t secondWidth = fields[1].width;
inline constexpr std::size_t secondHigh = secondLow + secondWidth - 1;
inline constexpr std::size_t pairElementWidth = sized::packedWidth<PairElement>;
inline constexpr std::size_t thirdLow = fields[2].offset;
inline constexpr std::size_t thirdWidth = fields[2].width;
inline constexpr std::size_t thirdHigh = thirdLow + thirdWidth - 1;
inline constexpr std::size_t fourthLow = fields[3].offset;
inline constexpr std::size_t slotWidth = fields[3].width;
inline constexpr std::size_t fourthHigh = fourthLow + slotWidth - 1;

// The encodings are fixed: a change to a field's type that moved a bit shows up here.
static_assert(wordWidth == 49 && firstPosition == 48 && secondHigh == 47 && secondLow == 40 && thirdHigh == 39 &&
                  thirdLow == 34 && fourthHigh == 33 && fourthLow == 0,
              "the word's layout must stay the one drawn above");
static_assert(secondWidth == 2 * pairElementWidth, "the second field must hold two pair elements");
}  // namespace layout

template <class T>
class QuadrelPacked {
 public:
  using Word = sized::BitVector<layout::wordWidth>;

  // A word as a simulator holds it: bit i of `mask` set means bit i is unknown, and then bit i of
  // `value` is 0. Bits 63..49 are 0.
  struct Words {
    std::uint64_t value = 0;
    std::uint64_t mask = 0;
    friend constexpr bool operator==(const Words&, const Words&) noexcept = default;
  };

  // Returns the word holding `bits` unchanged: no check, no normalisation.
  TOLVANE_INLINE constexpr explicit QuadrelPacked(const Word& bits) noexcept : bits_(bits) {}

  // Returns the word whose bit i is unknown where bit i of `mask` is set, else bit i of `value`.
  // Bits at and above 49 are ignored, and so is a value bit under a mask bit (a simulator's x and
  // z alike).
  [[nodiscard]] TOLVANE_INLINE static constexpr QuadrelPacked fromWords(std::uint64_t value,
                                                                        std::uint64_t mask) noexcept {
    const std::uint64_t unknown = mask & wordMask;
    return QuadrelPacked(sized::StoredBits<layout::wordWidth>::fromDefinedWords(value & wordMask & ~unknown, unknown));
  }

  // Returns the value and mask words of the word; 49 unknown bits when it is undefined as a whole.
  [[nodiscard]] TOLVANE_INLINE constexpr Words words() const noexcept {
    return {bits_.valueWord(), bits_.unknownWord() & wordMask};
  }

  // Returns the stored vector.
  [[nodiscard]] TOLVANE_INLINE constexpr Word bits() const noexcept { return bits_.bits(); }

  // Words are equal when their vectors are (undefined equals undefined).
  TOLVANE_INLINE friend constexpr bool operator==(const QuadrelPacked& a, const QuadrelPacked& b) noexcept {
    return a.bits_ == b.bits_;
  }
  // Words in the order of their vectors, for sorting and ordered containers.
  friend constexpr std::strong_ordering operator<=>(const QuadrelPacked& a, const QuadrelPacked& b) noexcept {
    return a.bits() <=> b.bits();
  }

  friend std::ostream& operator<<(std::ostream& os, const QuadrelPacked& w) { return os << w.bits(); }

 private:
  friend struct FieldAccessors<QuadrelPacked>;

  static constexpr std::uint64_t wordMask = (std::uint64_t{1} << layout::wordWidth) - 1;

  TOLVANE_INLINE constexpr explicit QuadrelPacked(const sized::StoredBits<layout::wordWidth>& bits) noexcept
      : bits_(bits) {}

  // Two words, so that a word is 16 bytes and travels in registers.
  sized::StoredBits<layout::wordWidth> bits_;
};

// The contents of a word are its vector, as stored; cmap stores whatever f returns, unchecked.
template <class T>
struct Container<QuadrelPacked<T>> {
  using Contents = typename QuadrelPacked<T>::Word;

  TOLVANE_INLINE static constexpr Contents contents(const QuadrelPacked<T>& w) noexcept { return w.bits(); }

  template <class F>
  TOLVANE_INLINE static constexpr QuadrelPacked<T> cmap(F&& f, const QuadrelPacked<T>& w) {
    return QuadrelPacked<T>(static_cast<F&&>(f)(w.bits()));
  }
};

namespace detail {

// Where each field's bits sit, for the message of a value decoded from unknown bits.
template <const char* name, std::size_t low>
struct FieldSite {
  static constexpr const char* field = name;
  static constexpr const char* part = "";
  static constexpr const char* where = "the packed word";
  static constexpr std::size_t offset = low;
};
inline constexpr char firstName[] = "the first field";
inline constexpr char secondName[] = "the second field";
inline constexpr char thirdName[] = "the third field";
inline constexpr char fourthName[] = "the fourth field";
using FirstSite = FieldSite<firstName, layout::firstPosition>;
using SecondSite = FieldSite<secondName, layout::secondLow>;
using ThirdSite = FieldSite<thirdName, layout::thirdLow>;
using FourthSite = FieldSite<fourthName, layout::fourthLow>;

inline constexpr sized::UndefinedOrigin firstOfUndefinedWord{firstName,
                                                             "",
                                                             "the packed word",
                                                             static_cast<int>(layout::firstPosition),
                                                             static_cast<int>(layout::firstPosition),
                                                             "and the packed word is undefined as a whole"};

}  // namespace detail

// Reads and replaces single fields of a word, for any T with a packed form. Getters never throw:
// unknown bits decode to undefined values confined to the field, element or held value that owns
// them. Setters take the new value first and the word second.
//
// Every accessor works on the word's two 64-bit words with shifts and masks: a field's bits are
// taken out as a vector of the field's width and handed to its type's unpack, and a value's pack
// is shifted into place. So the generic vector operations stay out of the word's paths, and a
// function built of accessors stays small for the compiler's inliner.
template <sized::HasBitPack T>
struct FieldAccessors<QuadrelPacked<T>> {
  using Packed = QuadrelPacked<T>;
  using Word = typename Packed::Word;
  using First = decltype(layout::Fields::first);
  using Second = decltype(layout::Fields::second);
  using Third = decltype(layout::Fields::third);
  using Fourth = T;

  static constexpr std::size_t fourthWidth = sized::packedWidth<T>;

  // Returns true for a defined 1 at bit 48, false for a defined 0, else undefined. Reads the stored
  // vector itself, so a word holding an undefined vector gives an undefined value.
  TOLVANE_INLINE static constexpr First firstField(const Packed& w) noexcept {
    // Bool's unpack of the bit: true for 1, false for 0, undefined for an unknown bit. The stored
    // words hold bit 48 unknown when the vector is undefined, and then the failure says so.
    const sized::Bool b = sized::unpackAt<sized::Bool, detail::FirstSite>(bitsAt<layout::firstPosition, 1, 1>(w));
    return sized::relabeledWith(b, w.bits_.holdsUndefined()
                                       ? sized::undefinedFromStatic<detail::firstOfUndefinedWord>
                                       : sized::undefinedFromStatic<sized::originAt<detail::FirstSite, 0, 0>>);
  }

  // Returns the word with bit 48 a defined 1 for true and a defined 0 for false; for an undefined
  // value, the word holding an undefined vector.
  TOLVANE_INLINE static constexpr Packed setFirstField(const First& b, const Packed& w) noexcept {
    constexpr std::uint64_t bit = std::uint64_t{1} << layout::firstPosition;
    const auto stored = sized::StoredBits<layout::wordWidth>::fromDefinedWords(
        (w.bits_.valueWord() & ~bit) | (std::uint64_t{b.valueOr(false)} << layout::firstPosition),
        w.bits_.unknownWord() & Packed::wordMask & ~bit);
    return Packed(stored.orUndefinedIf(isUndefined(b)));
  }

  // Returns the pair decoded from bits 47..44 and 43..40, each element from its own bits alone.
  TOLVANE_INLINE static constexpr Second secondField(const Packed& w) noexcept {
    // The pair's own unpacking names each element's bits: the first element at 4 above the field.
    return sized::unpackAt<Second, detail::SecondSite>(
        bitsAt<layout::secondLow, layout::secondWidth, layout::secondWidth>(w));
  }

  // Returns the word with bits 47..40 holding the pair, first element high. An undefined pair
  // gives 8 unknown bits; an undefined element, 4 unknown bits in its own half.
  TOLVANE_INLINE static constexpr Packed setSecondField(const Second& pair, const Packed& w) noexcept {
    static_assert(sized::packedWidth<Second> == layout::secondWidth);
    return placed<layout::secondLow, layout::secondWidth>(w, sized::pack(pair));
  }

  // Returns the number decoded from bits 39..34.
  TOLVANE_INLINE static constexpr Third thirdField(const Packed& w) noexcept {
    return sized::unpackAt<Third, detail::ThirdSite>(
        bitsAt<layout::thirdLow, layout::thirdWidth, layout::thirdWidth>(w));
  }

  // Returns the word with bits 39..34 holding `c`; 6 unknown bits for an undefined c.
  TOLVANE_INLINE static constexpr Packed setThirdField(const Third& c, const Packed& w) noexcept {
    return placed<layout::thirdLow, layout::thirdWidth>(w, sized::pack(c));
  }

  // Returns T's unpack of the slot brought to T's width: zero bits above the 34 slot bits when T is
  // at least as wide, the slot's low bits otherwise. Unknown bits are T's to decode.
  TOLVANE_INLINE static constexpr Fourth fourthField(const Packed& w) {
    return sized::unpackAt<T, detail::FourthSite>(bitsAt<layout::fourthLow, layout::slotWidth, fourthWidth>(w));
  }

  // Returns the word with the slot holding T's pack of x: zero-extended (never sign-extended) when
  // T is narrower than the slot, cut to its low 34 bits when wider.
  TOLVANE_INLINE static constexpr Packed setFourthField(const Fourth& x, const Packed& w) {
    return placed<layout::fourthLow, layout::slotWidth>(w, sized::BitPack<T>::pack(x));
  }

  // Returns the word that setFourthField, setThirdField, setSecondField and setFirstField write
  // into `w`, in that order. The fields are packed unmasked (see sized::BitPack), and the value
  // bits under the marks are cleared once, for the whole word, before the first is written.
  TOLVANE_INLINE static constexpr Packed packFields(const Packed& w, const First& a, const Second& b, const Third& c,
                                                    const Fourth& d) {
    using sized::detail::unmaskedPacker;
    const Packed f = placed<layout::secondLow, layout::secondWidth>(
        placed<layout::thirdLow, layout::thirdWidth>(
            placed<layout::fourthLow, layout::slotWidth>(w, unmaskedPacker<Fourth>(d)), unmaskedPacker<Third>(c)),
        unmaskedPacker<Second>(b));
    const std::uint64_t unknown = f.bits_.unknownWord();
    return setFirstField(
        a, Packed(sized::StoredBits<layout::wordWidth>::fromDefinedWords(f.bits_.valueWord() & ~unknown, unknown)));
  }

 private:
  // The low `bits` bits set, for 0 <= bits <= 49.
  static constexpr std::uint64_t ones(std::size_t bits) noexcept { return (std::uint64_t{1} << bits) - 1; }
  // The low min(a, b) bits set: the bits that a field of width a and a vector of width b share.
  static constexpr std::uint64_t ones(std::size_t a, std::size_t b) noexcept { return ones(a < b ? a : b); }

  // Returns the `width` bits from `low` up as a vector of m bits: zero-extended when m is wider,
  // cut to their low m bits when narrower. Unknown throughout for a word undefined as a whole.
  template <std::size_t low, std::size_t width, std::size_t m>
  TOLVANE_INLINE static constexpr sized::BitVector<m> bitsAt(const Packed& w) noexcept {
    sized::detail::Words<m> value{}, unknown{};
    if constexpr (m > 0) {
      // The undefined vector is stored as 49 unknown bits with value bits 0: nothing to test.
      constexpr std::uint64_t kept = ones(width, m);
      value[0] = (w.bits_.valueWord() >> low) & kept;
      unknown[0] = (w.bits_.unknownWord() >> low) & kept;
    }
    return sized::detail::BitsAccess::make<m>(value, unknown);
  }

  // Returns the word with the `width` bits from `low` up holding `bits`: zero-extended when they
  // are narrower, cut to their low `width` bits when wider, and all unknown for an undefined
  // vector. Every other bit, unknown marks included, stays where it was. Value bits under marks
  // stay as `bits` has them.
  template <std::size_t low, std::size_t width, std::size_t m>
  TOLVANE_INLINE static constexpr Packed placed(const Packed& w, const sized::BitVector<m>& bits) noexcept {
    constexpr std::uint64_t field = ones(width) << low;
    std::uint64_t value = 0, unknown = 0;
    if constexpr (m > 0) {
      // The undefined vector's own words are 0.
      constexpr std::uint64_t kept = ones(width, m);
      value = (sized::detail::BitsAccess::value(bits)[0] & kept) << low;
      unknown = (sized::detail::BitsAccess::unknown(bits)[0] & kept) << low;
    }
    unknown |= (std::uint64_t{0} - std::uint64_t{isUndefined(bits)}) & field;
    return Packed(sized::StoredBits<layout::wordWidth>::fromDefinedWords(
        (w.bits_.valueWord() & ~field) | value, (w.bits_.unknownWord() & Packed::wordMask & ~field) | unknown));
  }
};

}  // namespace Tolvane

// Words hash as their vectors do, so that they agree with ==.
template <class T>
struct std::hash<Tolvane::QuadrelPacked<T>> {
  std::size_t operator()(const Tolvane::QuadrelPacked<T>& w) const noexcept {
    return std::hash<sized::BitVector<Tolvane::layout::wordWidth>>{}(w.bits());
  }
};
