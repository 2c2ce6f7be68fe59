// SPDX-License-Identifier: MIT
#pragma once
// std::array<T, n> of a packed type T: its packed form (element 0 in the lowest bits, as a
// hardware `T [n-1:0]`), and its text as a record's member, `[e0, e1, ...]`, element 0 first.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/record/Codec.hpp>
#include <sized/record/Names.hpp>
#include <sized/record/Text.hpp>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// Elements are read and written at indices checked against the array's size.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

// The decimal digits of k.
template <std::size_t k>
inline constexpr auto decimalText = [] {
  constexpr std::size_t digits = [] {
    std::size_t d = 1;
    for (std::size_t x = k; x >= 10; x /= 10) ++d;
    return d;
  }();
  FixedText<digits> t{};
  std::size_t x = k;
  for (std::size_t d = digits; d-- > 0; x /= 10) t.text[d] = static_cast<char>('0' + x % 10);
  return t;
}();

// The DecodeSite of element k of an array decoded at `Site`, whose bits start `localOffset` up:
// "the element k" as its part.
template <class Site, std::size_t k, std::size_t localOffset>
struct ElementSite {
 private:
  static constexpr std::string_view prefix = "the element ";
  static constexpr auto partText =
      joinTexts<prefix.size() + decimalText<k>.view().size()>(prefix, decimalText<k>.view());

 public:
  static constexpr const char* field = std::string_view(Site::field).empty() ? Site::part : Site::field;
  static constexpr const char* part = partText.text;
  static constexpr const char* where = Site::where;
  static constexpr std::size_t offset = Site::offset + localOffset;
};

}  // namespace detail

// An array packs its elements side by side, element 0 in the lowest bits: element k is bits
// (k+1)*w-1..k*w for elements w bits wide. Each element is packed through packXWith, so an element
// that reads an undefined part is unknown bits in its own place only; unpacking decodes each
// element from its own bits alone.
template <HasBitPack T, std::size_t n>
struct BitPack<std::array<T, n>> {
  static constexpr std::size_t elementWidth = BitPack<T>::width;
  static constexpr std::size_t width = n * elementWidth;
  static constexpr bool nothrowPack = noexcept(BitPack<T>::pack(std::declval<const T&>()));
  static constexpr bool unpacksUnmasked = detail::UnpacksUnmasked<T>;

  TOLVANE_INLINE static constexpr BitVector<width> pack(const std::array<T, n>& a) noexcept(nothrowPack) {
    const BitVector<width> b = packElements(a);
    if constexpr (detail::PacksUnmasked<T>)
      return detail::maskedByUnknown(b);
    else
      return b;
  }
  TOLVANE_INLINE static constexpr BitVector<width> packUnmasked(const std::array<T, n>& a) noexcept(nothrowPack)
    requires detail::PacksUnmasked<T>
  {
    return packElements(a);
  }

  template <class Site>
  TOLVANE_INLINE static constexpr std::array<T, n> unpackAt(const BitVector<width>& bits) {
    return unpackElements<Site>(bits, std::make_index_sequence<n>{});
  }
  TOLVANE_INLINE static constexpr std::array<T, n> unpack(const BitVector<width>& bits) {
    return unpackAt<NoSite>(bits);
  }

 private:
  TOLVANE_INLINE static constexpr BitVector<width> packElements(const std::array<T, n>& a) noexcept(nothrowPack) {
    detail::Words<width> value{}, unknown{};
    if constexpr (elementWidth > 0)
      for (std::size_t k = 0; k < n; ++k)
        detail::orField<width>(packXWith<elementWidth>(detail::unmaskedPacker<T>, a[k]), k * elementWidth, value,
                               unknown);
    return detail::BitsAccess::make<width>(value, unknown);
  }
  template <class Site, std::size_t... k>
  TOLVANE_INLINE static constexpr std::array<T, n> unpackElements(const BitVector<width>& bits,
                                                                  std::index_sequence<k...>) {
    // An undefined vector is unknown bits throughout, and so is each element's share of it.
    const detail::Words<width> unknown = isUndefined(bits) ? detail::ones<width>() : detail::BitsAccess::unknown(bits);
    const detail::Words<width>& value = detail::BitsAccess::value(bits);
    return {sized::unpackAt<T, detail::ElementSite<Site, k, k * elementWidth>>(
        detail::readField<elementWidth, width, false>(value, unknown, k * elementWidth))...};
  }
};

namespace detail {

// An array member's text: `[e0, e1, ...]`, element 0 first, each element as a member of its type.
template <class T, std::size_t n>
struct MemberText<std::array<T, n>> {
  static constexpr bool custom = true;

  static std::ostream& print(std::ostream& os, const std::array<T, n>& a) {
    os << '[';
    for (std::size_t k = 0; k < n; ++k) printMember(os << (k == 0 ? "" : ", "), a[k]);
    return os << ']';
  }

  static std::array<T, n> read(RecordTextReader& r, std::string_view member) {
    r.expect('[', joined({"expected '[' to open the array member ", member}));
    std::array<T, n> a = readElements(r, member, std::make_index_sequence<n>{});
    r.expect(']', joined({"expected ']' after the ", std::to_string(n), " elements of the member ", member}));
    return a;
  }

 private:
  template <std::size_t... k>
  static std::array<T, n> readElements(RecordTextReader& r, std::string_view member, std::index_sequence<k...>) {
    // A braced list is evaluated in order: element 0 is read first.
    return {readElement(r, member, k)...};
  }
  static T readElement(RecordTextReader& r, std::string_view member, std::size_t k) {
    const std::string name = joined({member, "[", std::to_string(k), "]"});
    if (k > 0)
      r.expect(',', joined({"expected ',' before ", name, " (the array has ", std::to_string(n), " elements)"}));
    return readValue<T>(r, name);
  }
};

}  // namespace detail

}  // namespace sized
// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
