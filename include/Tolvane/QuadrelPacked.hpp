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
#include <ostream>

namespace Tolvane {

// The bit layout, in one place. Everything else uses these names as literal positions.
namespace layout {
inline constexpr std::size_t wordWidth = 49;
inline constexpr std::size_t firstPosition = 48;
inline constexpr std::size_t secondHigh = 47;
inline constexpr std::size_t secondLow = 40;
inline constexpr std::size_t secondWidth = 8;
inline constexpr std::size_t pairElementWidth = 4;
inline constexpr std::size_t thirdHigh = 39;
inline constexpr std::size_t thirdLow = 34;
inline constexpr std::size_t thirdWidth = 6;
inline constexpr std::size_t fourthHigh = 33;
inline constexpr std::size_t fourthLow = 0;
inline constexpr std::size_t slotWidth = 34;

static_assert(firstPosition == wordWidth - 1, "the first field must be the top bit");
static_assert(secondHigh == firstPosition - 1 && secondHigh - secondLow + 1 == secondWidth,
              "fields overlap or leave a gap");
static_assert(secondWidth == 2 * pairElementWidth, "the second field must hold two pair elements");
static_assert(thirdHigh == secondLow - 1 && thirdHigh - thirdLow + 1 == thirdWidth, "fields overlap or leave a gap");
static_assert(fourthHigh == thirdLow - 1 && fourthHigh - fourthLow + 1 == slotWidth && fourthLow == 0,
              "fields overlap or leave a gap");
static_assert(1 + secondWidth + thirdWidth + slotWidth == wordWidth, "the fields must fill the word");
}  // namespace layout

template <class T>
class QuadrelPacked {
 public:
  using Word = sized::BitVector<layout::wordWidth>;

  // Returns the word holding `bits` unchanged: no check, no normalisation.
  TOLVANE_INLINE constexpr explicit QuadrelPacked(const Word& bits) noexcept : bits_(bits) {}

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
template <sized::HasBitPack T>
struct FieldAccessors<QuadrelPacked<T>> {
  using Packed = QuadrelPacked<T>;
  using Word = typename Packed::Word;
  using First = sized::Bool;
  using Second = sized::Pair<sized::Signed<layout::pairElementWidth>, sized::Signed<layout::pairElementWidth>>;
  using Third = sized::Signed<layout::thirdWidth>;
  using Fourth = T;

  static constexpr std::size_t fourthWidth = sized::packedWidth<T>;

  // The word's bits: the stored vector, or 49 unknown bits when it is undefined as a whole.
  TOLVANE_INLINE static constexpr Word wordBits(const Packed& w) noexcept {
    // packXWith with the identity packer, taken straight from the stored words.
    return w.bits_.knownOrUnknownBits();
  }

  // Returns true for a defined 1 at bit 48, false for a defined 0, else undefined. Reads the stored
  // vector itself, so a word holding an undefined vector gives an undefined value.
  TOLVANE_INLINE static constexpr First firstField(const Packed& w) noexcept {
    // `eq` of the bit with high is Bool's unpack of it: true for 1, false for 0, undefined for an
    // unknown bit. The stored vector's bit 48 is read through the word's bits, which hold it
    // unknown exactly when the vector is undefined, and then the failure says so.
    const sized::Bool b = sized::unpackAt<sized::Bool, detail::FirstSite>(
        sized::slice<layout::firstPosition, layout::firstPosition>(wordBits(w)));
    return sized::relabeledWith(b, w.bits_.holdsUndefined()
                                       ? sized::undefinedFromStatic<detail::firstOfUndefinedWord>
                                       : sized::undefinedFromStatic<sized::originAt<detail::FirstSite, 0, 0>>);
  }

  // Returns the word with bit 48 a defined 1 for true and a defined 0 for false; for an undefined
  // value, the word holding an undefined vector.
  TOLVANE_INLINE static constexpr Packed setFirstField(const First& b, const Packed& w) noexcept {
    return Packed(sized::undefinedIf(isUndefined(b),
                                     sized::replaceBit<layout::firstPosition>(
                                         wordBits(w), sized::fromInteger<sized::Bit>(0, b.valueOr(false) ? 1 : 0))));
  }

  // Returns the pair decoded from bits 47..44 and 43..40, each element from its own bits alone.
  TOLVANE_INLINE static constexpr Second secondField(const Packed& w) noexcept {
    const auto group = sized::slice<layout::secondHigh, layout::secondLow>(wordBits(w));
    const auto [high, low] = sized::split<layout::pairElementWidth>(group);
    using Element = sized::Signed<layout::pairElementWidth>;
    return Second(
        sized::unpackAt<Element, sized::SubSite<detail::SecondSite, sized::parts::element0, layout::pairElementWidth>>(
            high),
        sized::unpackAt<Element, sized::SubSite<detail::SecondSite, sized::parts::element1, 0>>(low));
  }

  // Returns the word with bits 47..40 holding the pair, first element high. An undefined pair
  // gives 8 unknown bits; an undefined element, 4 unknown bits in its own half.
  TOLVANE_INLINE static constexpr Packed setSecondField(const Second& pair, const Packed& w) noexcept {
    // The pair's own packing: each element through packXWith of width 4 around Signed<4>'s pack,
    // the first above the second, and 8 unknown bits for an undefined pair.
    static_assert(sized::packedWidth<Second> == layout::secondWidth);
    return Packed(sized::setSlice<layout::secondHigh, layout::secondLow>(
        wordBits(w), sized::packXWith<layout::secondWidth>(sized::packer<Second>, pair)));
  }

  // Returns the number decoded from bits 39..34.
  TOLVANE_INLINE static constexpr Third thirdField(const Packed& w) noexcept {
    return sized::unpackAt<Third, detail::ThirdSite>(sized::slice<layout::thirdHigh, layout::thirdLow>(wordBits(w)));
  }

  // Returns the word with bits 39..34 holding `c`; 6 unknown bits for an undefined c.
  TOLVANE_INLINE static constexpr Packed setThirdField(const Third& c, const Packed& w) noexcept {
    return Packed(sized::setSlice<layout::thirdHigh, layout::thirdLow>(
        wordBits(w), sized::packXWith<layout::thirdWidth>(sized::packer<Third>, c)));
  }

  // Returns T's unpack of the slot brought to T's width: zero bits above the 34 slot bits when T is
  // at least as wide, the slot's low bits otherwise. Unknown bits are T's to decode.
  TOLVANE_INLINE static constexpr Fourth fourthField(const Packed& w) {
    const auto slot = sized::slice<layout::fourthHigh, layout::fourthLow>(wordBits(w));
    if constexpr (std::is_lteq(sized::widthCompare(layout::slotWidth, fourthWidth))) {
      return sized::unpackAt<T, detail::FourthSite>(
          sized::concat(sized::fromInteger<sized::widthDifference(fourthWidth, layout::slotWidth)>(0, 0), slot));
    } else {
      return sized::unpackAt<T, detail::FourthSite>(sized::truncateB<fourthWidth>(slot));
    }
  }

  // Returns the word with the slot holding T's pack of x: zero-extended (never sign-extended) when
  // T is narrower than the slot, cut to its low 34 bits when wider.
  TOLVANE_INLINE static constexpr Packed setFourthField(const Fourth& x, const Packed& w) {
    const sized::BitVector<fourthWidth> encoded = sized::BitPack<T>::pack(x);
    if constexpr (std::is_lteq(sized::widthCompare(fourthWidth, layout::slotWidth))) {
      return Packed(sized::setSlice<layout::fourthHigh, layout::fourthLow>(
          wordBits(w),
          sized::concat(sized::fromInteger<sized::widthDifference(layout::slotWidth, fourthWidth)>(0, 0), encoded)));
    } else {
      return Packed(sized::setSlice<layout::fourthHigh, layout::fourthLow>(
          wordBits(w), sized::truncateB<layout::slotWidth>(encoded)));
    }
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
