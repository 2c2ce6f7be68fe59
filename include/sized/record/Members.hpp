// SPDX-License-Identifier: MIT
#pragma once
// The member description TOLVANE_RECORD makes (RecordMembers: the members' pointers, widths and
// offsets, and the checks of the declaration), DeclaredRecord, MembersOf, the record's names, and
// the sites a member is decoded at.

#include <sized/BitPack.hpp>
#include <sized/Packing.hpp>
#include <sized/record/Names.hpp>

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

// --- Counting an aggregate's members ---------------------------------------------------------------

// Converts to any member type, so that `T{AnyMember{}, ...}` compiles for as many initializers as
// T has members and no more.
struct AnyMember {
  template <class U>
  constexpr operator U() const noexcept;  // used unevaluated only
};

template <class T, std::size_t... i>
constexpr bool initializableWith(std::index_sequence<i...>) noexcept {
  return requires { T{(void(i), AnyMember{})...}; };
}

// True when T has exactly n members: a brace initializer of n of them compiles and one of n + 1
// does not (members left out of the first must be default-constructible, so count up no further).
template <class T, std::size_t n>
constexpr bool hasMemberCount() noexcept {
  return initializableWith<T>(std::make_index_sequence<n>{}) &&
         !initializableWith<T>(std::make_index_sequence<n + 1>{});
}

template <class M>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
  using Class = C;
  using Member = M;
};

// Pointer i of a pack, found by deduction against the bases of an IndexedPointers: one overload
// resolution per lookup, however many members there are.
template <std::size_t i, auto p>
struct IndexedPointer {};
template <class Indices, auto... pointers>
struct IndexedPointers;
template <std::size_t... i, auto... pointers>
struct IndexedPointers<std::index_sequence<i...>, pointers...> : IndexedPointer<i, pointers>... {};
template <std::size_t i, auto p>
constexpr auto pointerAt(IndexedPointer<i, p>) noexcept {
  return p;
}

template <class M>
constexpr std::size_t widthOrZero() noexcept {
  if constexpr (HasBitPack<M>)
    return BitPack<M>::width;
  else
    return 0;
}

// What a member is as an array: a std::array<E, n> has n elements of type E; any other member
// type is no array (0 elements, itself its element type).
template <class M>
struct ArrayShape {
  static constexpr bool isArray = false;
  static constexpr std::size_t count = 0;
  using Element = M;
};
template <class E, std::size_t n>
struct ArrayShape<std::array<E, n>> {
  static constexpr bool isArray = true;
  static constexpr std::size_t count = n;
  using Element = E;
};
template <class M>
using ElementOf = typename ArrayShape<M>::Element;

// The most members a record declares: its folds over the members stay within the expression
// nesting that compilers allow by default (256 under clang).
inline constexpr std::size_t maxRecordMembers = 256;

// The description TOLVANE_RECORD makes: the record type and its members' pointers, most
// significant first, with everything derived from them.
// `ordered` is true when a designated initializer naming the members in this order compiles.
template <class T, bool ordered, auto... pointers>
struct RecordMembers {
  static constexpr std::size_t count = sizeof...(pointers);
  using Pointers = IndexedPointers<std::make_index_sequence<count>, pointers...>;

  template <std::size_t i>
  static constexpr auto pointer = pointerAt<i>(Pointers{});
  template <std::size_t i>
  using Member = typename MemberPointer<decltype(pointerAt<i>(Pointers{}))>::Member;

  static constexpr std::array<std::size_t, count> widths{
      widthOrZero<typename MemberPointer<decltype(pointers)>::Member>()...};
  static constexpr std::size_t width =
      (std::size_t{0} + ... + widthOrZero<typename MemberPointer<decltype(pointers)>::Member>());

  // The position of each member's bit 0: the widths of the members named after it.
  static constexpr std::array<std::size_t, count> offsets = [] {
    std::array<std::size_t, count> o{};
    std::size_t sum = 0;
    for (std::size_t k = count; k-- > 0;) {
      o[k] = sum;
      sum += widths[k];
    }
    return o;
  }();

  static_assert((std::is_same_v<typename MemberPointer<decltype(pointers)>::Class, T> && ...),
                "TOLVANE_RECORD: every name must be a data member of the record type itself");
  static_assert((!std::is_const_v<typename MemberPointer<decltype(pointers)>::Member> && ...),
                "TOLVANE_RECORD: a record's members must not be const");
  static_assert(std::is_aggregate_v<T>,
                "TOLVANE_RECORD: the record type must be an aggregate (a struct of public members with no "
                "constructor of its own); for another type, specialise sized::BitPack by hand");
  // A C array takes as many initializers as it has elements, and has no packed form: the checks
  // below are made once it is replaced.
  static constexpr bool noCArray = (!std::is_array_v<typename MemberPointer<decltype(pointers)>::Member> && ...);
  static_assert(noCArray, "TOLVANE_RECORD: a member is a C array; declare it as std::array<T, n> instead");
  static_assert(!noCArray || hasMemberCount<T, count>(),
                "TOLVANE_RECORD: the declaration must name every member of the struct, each once (a member "
                "is left out or named twice)");
  static_assert(!noCArray || (HasBitPack<typename MemberPointer<decltype(pointers)>::Member> && ...),
                "TOLVANE_RECORD: every member's type must have a packed form (a sized::BitPack specialisation)");
  static_assert(!noCArray || ordered,
                "TOLVANE_RECORD: the members must be named in the order the struct declares them");
};

}  // namespace detail

// True for a type declared with TOLVANE_RECORD.
template <class T>
concept DeclaredRecord = requires(const T* p) {
  tolvaneRecordMembers(p);
  tolvaneRecordNames(p);
};

namespace detail {

template <DeclaredRecord T>
using MembersOf = decltype(tolvaneRecordMembers(static_cast<const T*>(nullptr)));

// The record's names: its type, then each member's.
template <DeclaredRecord T>
struct RecordNames {
  static constexpr std::string_view list = tolvaneRecordNames(static_cast<const T*>(nullptr));
  static constexpr std::string_view type = listItem(list, 0);
  template <std::size_t i>
  static constexpr std::string_view member = listItem(list, i + 1);
  static_assert(listSize(list) == MembersOf<T>::count + 1);
};

// NUL-terminated texts for the messages of undefined members.
template <DeclaredRecord T>
inline constexpr auto packedRecordText = [] {
  constexpr std::string_view prefix = "the packed ", type = RecordNames<T>::type;
  return joinTexts<prefix.size() + type.size()>(prefix, type);
}();

// --- Where a member's bits sit -----------------------------------------------------------------------

// A site that a record's member decoder hands on: its members extend the path.
template <class Site>
concept RecordMemberSite = requires { Site::recordPath; };

// The DecodeSite of member i of T decoded at `Site`: named by its path ("the member tag", or
// "the member inner.tag" inside a nested record), its bits counted where the record's are.
template <class Site, class T, std::size_t i>
struct MemberSite {
 private:
  static constexpr std::string_view name = RecordNames<T>::template member<i>;
  static constexpr auto pathText = [] {
    if constexpr (RecordMemberSite<Site>) {
      constexpr std::string_view outer = Site::recordPath;
      return joinTexts<outer.size() + 1 + name.size()>(outer, ".", name);
    } else {
      return joinTexts<name.size()>(name);
    }
  }();
  static constexpr std::string_view memberPrefix = "the member ";
  static constexpr auto memberText =
      joinTexts<memberPrefix.size() + pathText.view().size()>(memberPrefix, pathText.view());
  static constexpr std::string_view outerField = Site::field, outerPart = Site::part;
  // A record decoded inside some other site (an element, an alternative, a record's fourth field)
  // names that site first and the member as its part.
  static constexpr bool nested = !RecordMemberSite<Site> && !(outerField.empty() && outerPart.empty());
  static constexpr std::string_view partSeparator = outerField.empty() || outerPart.empty() ? "" : ", ";
  static constexpr std::string_view keptPart = outerField.empty() ? "" : outerPart;
  static constexpr auto partText = joinTexts<keptPart.size() + partSeparator.size() + memberText.view().size()>(
      keptPart, partSeparator, memberText.view());

 public:
  static constexpr std::string_view recordPath = pathText.view();
  static constexpr const char* field = !nested ? memberText.text : outerField.empty() ? Site::part : Site::field;
  static constexpr const char* part = nested ? partText.text : Site::part;
  static constexpr const char* where =
      std::string_view(Site::where).empty() && outerPart.empty() && !RecordMemberSite<Site> ? packedRecordText<T>.text
                                                                                            : Site::where;
  static constexpr std::size_t offset = Site::offset + MembersOf<T>::offsets[i];
};

template <auto a, auto b>
constexpr bool samePointer() noexcept {
  if constexpr (std::is_same_v<decltype(a), decltype(b)>)
    return a == b;
  else
    return false;
}

// The index of `member` among T's declared members; the count when it is none of them.
template <DeclaredRecord T, auto member>
constexpr std::size_t memberIndex() noexcept {
  using Layout = MembersOf<T>;
  return []<std::size_t... i>(std::index_sequence<i...>) {
    std::size_t found = Layout::count;
    ((samePointer<Layout::template pointer<i>, member>() ? (found = i) : 0), ...);
    return found;
  }(std::make_index_sequence<Layout::count>{});
}

template <class T, auto member>
constexpr bool isMemberPointerOf() noexcept {
  if constexpr (std::is_member_object_pointer_v<decltype(member)>)
    return std::is_same_v<typename MemberPointer<decltype(member)>::Class, T>;
  else
    return false;
}

}  // namespace detail

}  // namespace sized

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
