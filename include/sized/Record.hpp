// SPDX-License-Identifier: MIT
#pragma once
// Records of the user's own: a plain struct whose members have packed forms, declared once.
//
//   namespace net {
//   struct Header {
//     sized::Bool valid;
//     sized::Signed<4> kind;
//     sized::Reserved<3> zero;   // packs as 0, ignored on unpack
//     sized::BitVector<6> tag;
//     sized::Signed<12> payload;
//   };
//   TOLVANE_RECORD(Header, valid, kind, zero, tag, payload)   // right after it, in its namespace
//   }
//
// The declaration names every member in declaration order; the FIRST MEMBER NAMED IS THE MOST
// SIGNIFICANT: `valid` is bit 25 of the 26-bit word, `payload` bits 11..0. Naming too few or too
// many members, or naming them in another order, fails to compile. From it:
//
//   sized::BitPack<Header>    pack, unpack, packedWidth; a record nests in records, tuples, Either
//   sized::Packed<Header>     the packed word, with get/set of one member and value/mask words
//   sized::fieldsOf<Header>   {name, offset, width} of each member, most significant first
//   operator<<, parse<Header> the text form, member by member with names
//
// Each member is packed by its own type's BitPack into its own bits, so an undefined member is
// unknown bits in its field only; unpacking decodes each member from its own bits alone, by its own
// type, and never throws. An undefined vector unpacks as if every bit were unknown. Records up to
// 64 bits are packed and read with shifts and masks of one value and one mask word.
//
// TOLVANE_ENUM(Op, 3, load, store, branch) declares `enum class Op` packed in 3 bits; a record
// member of type `sized::Enum<Op>` tells an enumerator from a code that names none and from unknown
// bits, the last two being its undefined value.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Packing.hpp>
#include <sized/Parse.hpp>
#include <sized/Text.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Hashing.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Words.hpp>

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Macros, since only the preprocessor turns the names of members into member pointers and text.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
// clang-format off
#define TOLVANE_DETAIL_MEMBER_1(T, a) , &T::a
#define TOLVANE_DETAIL_MEMBER_2(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_1(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_3(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_2(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_4(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_3(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_5(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_4(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_6(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_5(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_7(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_6(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_8(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_7(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_9(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_8(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_10(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_9(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_11(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_10(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_12(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_11(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_13(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_12(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_14(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_13(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_15(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_14(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_16(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_15(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_17(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_16(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_18(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_17(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_19(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_18(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_20(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_19(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_21(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_20(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_22(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_21(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_23(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_22(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_24(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_23(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_25(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_24(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_26(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_25(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_27(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_26(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_28(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_27(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_29(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_28(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_30(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_29(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_31(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_30(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_32(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_31(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_33(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_32(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_34(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_33(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_35(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_34(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_36(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_35(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_37(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_36(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_38(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_37(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_39(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_38(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_40(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_39(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_41(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_40(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_42(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_41(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_43(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_42(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_44(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_43(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_45(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_44(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_46(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_45(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_47(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_46(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_48(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_47(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_49(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_48(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_50(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_49(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_51(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_50(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_52(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_51(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_53(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_52(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_54(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_53(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_55(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_54(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_56(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_55(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_57(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_56(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_58(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_57(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_59(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_58(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_60(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_59(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_61(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_60(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_62(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_61(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_63(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_62(T, __VA_ARGS__)
#define TOLVANE_DETAIL_MEMBER_64(T, a, ...) , &T::a TOLVANE_DETAIL_MEMBER_63(T, __VA_ARGS__)
#define TOLVANE_DETAIL_COUNT(...) TOLVANE_DETAIL_COUNT_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TOLVANE_DETAIL_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, count, ...) count
#define TOLVANE_DETAIL_DESIGNATOR_1(a) .a = ::sized::detail::AnyMember{}
#define TOLVANE_DETAIL_DESIGNATOR_2(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_1(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_3(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_2(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_4(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_3(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_5(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_4(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_6(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_5(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_7(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_6(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_8(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_7(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_9(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_8(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_10(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_9(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_11(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_10(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_12(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_11(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_13(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_12(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_14(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_13(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_15(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_14(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_16(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_15(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_17(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_16(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_18(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_17(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_19(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_18(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_20(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_19(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_21(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_20(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_22(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_21(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_23(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_22(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_24(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_23(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_25(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_24(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_26(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_25(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_27(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_26(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_28(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_27(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_29(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_28(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_30(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_29(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_31(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_30(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_32(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_31(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_33(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_32(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_34(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_33(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_35(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_34(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_36(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_35(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_37(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_36(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_38(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_37(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_39(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_38(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_40(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_39(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_41(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_40(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_42(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_41(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_43(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_42(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_44(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_43(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_45(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_44(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_46(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_45(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_47(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_46(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_48(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_47(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_49(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_48(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_50(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_49(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_51(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_50(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_52(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_51(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_53(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_52(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_54(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_53(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_55(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_54(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_56(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_55(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_57(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_56(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_58(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_57(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_59(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_58(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_60(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_59(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_61(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_60(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_62(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_61(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_63(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_62(__VA_ARGS__)
#define TOLVANE_DETAIL_DESIGNATOR_64(a, ...) .a = ::sized::detail::AnyMember{}, TOLVANE_DETAIL_DESIGNATOR_63(__VA_ARGS__)
// clang-format on
#define TOLVANE_DETAIL_CAT_(a, b) a##b
#define TOLVANE_DETAIL_CAT(a, b) TOLVANE_DETAIL_CAT_(a, b)
// `, &T::a, &T::b, ...` for the members a, b, ... (up to 64).
#define TOLVANE_DETAIL_MEMBERS(T, ...) \
  TOLVANE_DETAIL_CAT(TOLVANE_DETAIL_MEMBER_, TOLVANE_DETAIL_COUNT(__VA_ARGS__))(T, __VA_ARGS__)
// `.a = AnyMember{}, .b = AnyMember{}, ...`: a designated initializer that compiles only when the
// members are named in declaration order.
#define TOLVANE_DETAIL_DESIGNATORS(...) \
  TOLVANE_DETAIL_CAT(TOLVANE_DETAIL_DESIGNATOR_, TOLVANE_DETAIL_COUNT(__VA_ARGS__))(__VA_ARGS__)

// Declares the record `Type` with its members, most significant first. Write it in Type's own
// namespace, right after the struct: the two functions it defines are found there by argument-
// dependent lookup, and so is the operator<< that prints the record.
#define TOLVANE_RECORD(Type, ...)                                                                     \
  [[maybe_unused]] constexpr auto tolvaneRecordMembers(const Type*) noexcept {                        \
    constexpr bool ordered = []<class U>(const U*) {                                                  \
      return requires { U{TOLVANE_DETAIL_DESIGNATORS(__VA_ARGS__)}; };                                \
    }(static_cast<const Type*>(nullptr));                                                             \
    return ::sized::detail::RecordMembers<Type, ordered TOLVANE_DETAIL_MEMBERS(Type, __VA_ARGS__)>{}; \
  }                                                                                                   \
  [[maybe_unused]] constexpr ::std::string_view tolvaneRecordNames(const Type*) noexcept {            \
    return #Type ", " #__VA_ARGS__;                                                                   \
  }                                                                                                   \
  [[maybe_unused]] inline ::std::ostream& operator<<(::std::ostream& os, const Type& record) {        \
    return ::sized::detail::printRecord(os, record);                                                  \
  }

// Declares `enum class Name` with the given enumerators (each `name` or `name = literal`), packed in
// `bits` bits, and the operator<< that prints an enumerator's name.
#define TOLVANE_ENUM(Name, bits, ...)                                                                    \
  enum class Name : ::sized::detail::EnumStorage<bits> { __VA_ARGS__ };                                  \
  [[maybe_unused]] constexpr ::sized::detail::EnumDeclaration<Name, bits> tolvaneEnumOf(Name) noexcept { \
    return {#Name ", " #__VA_ARGS__};                                                                    \
  }                                                                                                      \
  [[maybe_unused]] inline ::std::ostream& operator<<(::std::ostream& os, Name e) {                       \
    return os << ::sized::detail::enumeratorName(e);                                                     \
  }

// NOLINTEND(cppcoreguidelines-macro-usage)

// The tables below (names, offsets, codes) are indexed by loop variables within their bounds, most
// of them in constant evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

// --- Reserved bits -----------------------------------------------------------------------------------

// n bits of a record that pack as 0 and are ignored on unpack. Default-constructible, so that a
// designated initializer may leave it out.
template <std::size_t n>
struct Reserved {
  friend constexpr bool operator==(const Reserved&, const Reserved&) noexcept = default;
  friend std::ostream& operator<<(std::ostream& os, const Reserved&) { return os << "reserved"; }
};

template <std::size_t n>
struct BitPack<Reserved<n>> {
  static constexpr std::size_t width = n;
  static constexpr bool unpacksUnmasked = true;
  TOLVANE_INLINE static constexpr BitVector<n> pack(const Reserved<n>&) noexcept { return {}; }
  TOLVANE_INLINE static constexpr Reserved<n> unpack(const BitVector<n>&) noexcept { return {}; }
};

namespace detail {

// --- Names -------------------------------------------------------------------------------------------

// A text of static storage, NUL-terminated, built in constant evaluation.
template <std::size_t length>
struct FixedText {
  char text[length + 1]{};
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {text, length}; }
};

template <std::size_t length, class... Parts>
constexpr FixedText<length> joinTexts(const Parts&... parts) noexcept {
  FixedText<length> t{};
  std::size_t k = 0;
  for (const std::string_view part : {std::string_view(parts)...})
    for (const char c : part) t.text[k++] = c;
  return t;
}

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Item k of a comma-separated list, without the blanks around it.
constexpr std::string_view listItem(std::string_view list, std::size_t k) noexcept {
  for (; k > 0; --k) list.remove_prefix(std::min(list.find(','), list.size() - 1) + 1);
  list = list.substr(0, list.find(','));
  while (!list.empty() && isBlank(list.front())) list.remove_prefix(1);
  while (!list.empty() && isBlank(list.back())) list.remove_suffix(1);
  return list;
}

constexpr std::size_t listSize(std::string_view list) noexcept {
  std::size_t n = 1;
  for (const char c : list) n += c == ',' ? 1 : 0;
  return n;
}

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

template <class M>
constexpr std::size_t widthOrZero() noexcept {
  if constexpr (HasBitPack<M>)
    return BitPack<M>::width;
  else
    return 0;
}

// The description TOLVANE_RECORD makes: the record type and its members' pointers, most
// significant first, with everything derived from them.
// `ordered` is true when a designated initializer naming the members in this order compiles.
template <class T, bool ordered, auto... pointers>
struct RecordMembers {
  static constexpr std::size_t count = sizeof...(pointers);
  using PointerTypes = std::tuple<decltype(pointers)...>;
  static constexpr PointerTypes pointerTuple{pointers...};

  template <std::size_t i>
  static constexpr std::tuple_element_t<i, PointerTypes> pointer = std::get<i>(pointerTuple);
  template <std::size_t i>
  using Member = typename MemberPointer<std::tuple_element_t<i, PointerTypes>>::Member;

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
  static_assert(hasMemberCount<T, count>(),
                "TOLVANE_RECORD: the declaration must name every member of the struct, each once (a member "
                "is left out or named twice)");
  static_assert((HasBitPack<typename MemberPointer<decltype(pointers)>::Member> && ...),
                "TOLVANE_RECORD: every member's type must have a packed form (a sized::BitPack specialisation)");
  static_assert(ordered, "TOLVANE_RECORD: the members must be named in the order the struct declares them");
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

}  // namespace detail

namespace detail {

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

  template <std::size_t i>
  static constexpr bool nothrowPackOf = noexcept(BitPack<Member<i>>::pack(std::declval<const Member<i>&>()));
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

  // ORs member i's packed form, unmasked, into its field, whose bits are clear. A packer that gives
  // the undefined vector (whose words are 0) gives unknown bits.
  template <std::size_t i>
  TOLVANE_INLINE static constexpr void place(const Member<i>& m, Words& value,
                                             Words& unknown) noexcept(nothrowPackOf<i>) {
    constexpr std::size_t w = memberWidth<i>, off = memberOffset<i>;
    if constexpr (w > 0) {
      const BitVector<w> b = packXWith<w>(unmaskedPacker<Member<i>>, m);
      const Word undefinedMarks = Word{0} - Word{isUndefined(b)};
      if constexpr (narrow) {
        value[0] |= BitsAccess::value(b)[0] << off;
        unknown[0] |= (BitsAccess::unknown(b)[0] | (undefinedMarks & lowMask<w>)) << off;
      } else {
        detail::Words<w> marks = BitsAccess::unknown(b);
        for (Word& x : marks) x |= undefinedMarks;
        clip<w>(marks);
        value = orWords<width>(value, shiftUp<width, w>(BitsAccess::value(b), off));
        unknown = orWords<width>(unknown, shiftUp<width, w>(marks, off));
      }
    }
  }

  // Replaces member i's bits, and no others. Its value bits under unknown marks may hold anything.
  template <std::size_t i>
  TOLVANE_INLINE static constexpr void replace(const Member<i>& m, Words& value,
                                               Words& unknown) noexcept(nothrowPackOf<i>) {
    value = andNotWords<width>(value, fieldMask<i>);
    unknown = andNotWords<width>(unknown, fieldMask<i>);
    place<i>(m, value, unknown);
  }

  // Decodes member i from its own bits alone. Value bits under unknown marks may hold anything
  // unless `exact`; they are cleared for a member that reads them.
  template <class Site, std::size_t i, bool exact>
  TOLVANE_INLINE static constexpr Member<i> take(const Words& value, const Words& unknown) {
    constexpr std::size_t w = memberWidth<i>, off = memberOffset<i>;
    constexpr bool clear = !exact && !UnpacksUnmasked<Member<i>>;
    using S = MemberSite<Site, T, i>;
    if constexpr (w == 0) {
      return sized::unpackAt<Member<i>, S>(BitVector<0>{});
    } else if constexpr (narrow) {
      const Word u = (unknown[0] >> off) & lowMask<w>;
      Word v = (value[0] >> off) & lowMask<w>;
      if constexpr (clear) v &= ~u;
      return sized::unpackAt<Member<i>, S>(BitsAccess::make<w>({v}, {u}));
    } else {
      const detail::Words<w> u = shiftDown<w, width>(unknown, off);
      detail::Words<w> v = shiftDown<w, width>(value, off);
      if constexpr (clear) v = andNotWords<w>(v, u);
      return sized::unpackAt<Member<i>, S>(BitsAccess::make<w>(v, u));
    }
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

  template <class Site, bool exact>
  TOLVANE_INLINE static constexpr T takeAll(const Words& value, const Words& unknown) {
    return takeEach<Site, exact>(value, unknown, std::make_index_sequence<count>{});
  }

  template <std::size_t... i>
  TOLVANE_INLINE static constexpr void placeEach(const T& r, Words& value, Words& unknown,
                                                 std::index_sequence<i...>) noexcept(nothrowPack) {
    (place<i>(r.*Layout::template pointer<i>, value, unknown), ...);
  }

  template <class Site, bool exact, std::size_t... i>
  TOLVANE_INLINE static constexpr T takeEach(const Words& value, const Words& unknown, std::index_sequence<i...>) {
    return T{take<Site, i, exact>(value, unknown)...};
  }

  // The mask words of `bits`, all set for the undefined vector (whose words are 0).
  TOLVANE_INLINE static constexpr Words unknownOf(const BitVector<width>& bits) noexcept {
    Words marks = BitsAccess::unknown(bits);
    const Word all = Word{0} - Word{isUndefined(bits)};
    for (Word& x : marks) x |= all;
    clip<width>(marks);
    return marks;
  }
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

template <class M>
inline constexpr bool isReserved = false;
template <std::size_t n>
inline constexpr bool isReserved<Reserved<n>> = true;

// Prints `{name: value, ...}`, each member as its own operator<< prints it; reserved members are
// left out.
template <DeclaredRecord T>
std::ostream& printRecord(std::ostream& os, const T& r) {
  using Layout = MembersOf<T>;
  os << '{';
  bool first = true;
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (
        [&] {
          using M = typename Layout::template Member<i>;
          if constexpr (!isReserved<M>) {
            os << (first ? "" : ", ") << RecordNames<T>::template member<i> << ": " << r.*Layout::template pointer<i>;
            first = false;
          }
        }(),
        ...);
  }(std::make_index_sequence<Layout::count>{});
  return os << '}';
}

}  // namespace detail

// --- The packed form ---------------------------------------------------------------------------------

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
    return Codec::template takeAll<Site, true>(detail::BitsAccess::value(bits), Codec::unknownOf(bits));
  }
  TOLVANE_INLINE static constexpr T unpack(const BitVector<width>& bits) { return unpackAt<NoSite>(bits); }
};

// One member of a record's layout: its name, the position of its least significant bit, and its
// width.
struct FieldLayout {
  std::string_view name;
  std::size_t offset = 0;
  std::size_t width = 0;
  friend constexpr bool operator==(const FieldLayout&, const FieldLayout&) noexcept = default;
};

// The layout of T's members, most significant first: a register map checks it against its
// datasheet with static_assert.
template <DeclaredRecord T>
inline constexpr auto fieldsOf = [] {
  using Layout = detail::MembersOf<T>;
  return []<std::size_t... i>(std::index_sequence<i...>) {
    return std::array<FieldLayout, Layout::count>{
        FieldLayout{detail::RecordNames<T>::template member<i>, Layout::offsets[i], Layout::widths[i]}...};
  }(std::make_index_sequence<Layout::count>{});
}();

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
  [[nodiscard]] TOLVANE_INLINE static constexpr Packed fromWords(const Words& value, const Words& unknown) noexcept {
    Packed p;
    if constexpr (width == 0) {
      // No bits to keep.
    } else if constexpr (width <= 64) {
      p.unknown_[0] = unknown & detail::lowMask<width>;
      p.value_[0] = value & detail::lowMask<width>;
    } else {
      p.unknown_ = unknown;
      detail::clip<width>(p.unknown_);
      p.value_ = value;
      detail::clip<width>(p.value_);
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
    return Codec::template take<NoSite, i, false>(value_, unknown_);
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
    return Codec::template takeAll<NoSite, false>(value_, unknown_);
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

// --- Enumerations in n bits ----------------------------------------------------------------------------

namespace sized {

namespace detail {

template <std::size_t bits>
using EnumStorage = std::conditional_t<
    bits <= 8, std::uint8_t,
    std::conditional_t<bits <= 16, std::uint16_t, std::conditional_t<bits <= 32, std::uint32_t, std::uint64_t>>>;

// What TOLVANE_ENUM makes: the enumerators' text, `Name, a, b = 4, c`, and the width.
template <class E, std::size_t bits>
struct EnumDeclaration {
  static_assert(bits >= 1 && bits <= 64, "TOLVANE_ENUM: an enumeration is packed in 1 to 64 bits");
  static constexpr std::size_t width = bits;
  std::string_view list;
};

// The integer literal `text` (decimal, 0x hexadecimal, 0b binary, ' separators, u/l suffixes), or
// nothing when it is none.
constexpr std::optional<std::uint64_t> integerLiteral(std::string_view text) noexcept {
  std::uint64_t radix = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    radix = 16;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    radix = 2;
    text.remove_prefix(2);
  }
  while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
    text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : text) {
    if (c == '\'') continue;
    const std::uint64_t d = c >= '0' && c <= '9'   ? static_cast<std::uint64_t>(c - '0')
                            : c >= 'a' && c <= 'f' ? static_cast<std::uint64_t>(c - 'a' + 10)
                            : c >= 'A' && c <= 'F' ? static_cast<std::uint64_t>(c - 'A' + 10)
                                                   : 99;
    if (d >= radix || v > (~std::uint64_t{0} - d) / radix) return std::nullopt;
    v = v * radix + d;
  }
  return v;
}

template <class E>
concept HasEnumDeclaration = std::is_enum_v<E> && requires(E e) { tolvaneEnumOf(e); };

// The enumerators of E: their names and codes, in declaration order.
template <HasEnumDeclaration E>
struct EnumInfo {
  static constexpr auto declaration = tolvaneEnumOf(E{});
  static constexpr std::size_t width = decltype(declaration)::width;
  static constexpr std::string_view type = listItem(declaration.list, 0);
  static constexpr std::size_t count = listSize(declaration.list) - 1;

  static constexpr std::string_view nameOf(std::size_t k) noexcept {
    const std::string_view item = listItem(declaration.list, k + 1);
    std::string_view name = item.substr(0, item.find('='));
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    return name;
  }
  static constexpr std::array<std::string_view, count> names = [] {
    std::array<std::string_view, count> a{};
    for (std::size_t k = 0; k < count; ++k) a[k] = nameOf(k);
    return a;
  }();
  // Each enumerator's code, 0 for one whose value is not a literal (rejected below).
  static constexpr std::array<std::uint64_t, count> codes = [] {
    std::array<std::uint64_t, count> a{};
    std::uint64_t next = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view item = listItem(declaration.list, k + 1);
      if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
        std::string_view literal = item.substr(eq + 1);
        while (!literal.empty() && isBlank(literal.front())) literal.remove_prefix(1);
        next = integerLiteral(literal).value_or(0);
      }
      a[k] = next++;
    }
    return a;
  }();
  static constexpr bool literalsOnly = [] {
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view item = listItem(declaration.list, k + 1);
      if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
        std::string_view literal = item.substr(eq + 1);
        while (!literal.empty() && isBlank(literal.front())) literal.remove_prefix(1);
        if (!integerLiteral(literal)) return false;
      }
    }
    return true;
  }();
  static constexpr bool distinctFitting = [] {
    for (std::size_t k = 0; k < count; ++k) {
      if (width < 64 && codes[k] >> width != 0) return false;
      for (std::size_t j = 0; j < k; ++j)
        if (codes[j] == codes[k]) return false;
    }
    return true;
  }();
  static_assert(literalsOnly, "TOLVANE_ENUM: an enumerator's value must be an integer literal");
  static_assert(distinctFitting, "TOLVANE_ENUM: every enumerator needs a code of its own that fits in the bits");

  // True when `code` is an enumerator's. Up to 8 bits by a table, wider by a search.
  static constexpr std::size_t tableBits = width <= 8 ? std::size_t{1} << width : 0;
  static constexpr std::array<bool, tableBits> table = [] {
    std::array<bool, tableBits> t{};
    for (const std::uint64_t c : codes) t[c] = true;
    return t;
  }();
  TOLVANE_INLINE static constexpr bool names_a_value(std::uint64_t code) noexcept {
    if constexpr (tableBits > 0) {
      return table[code];
    } else {
      for (const std::uint64_t c : codes)
        if (c == code) return true;
      return false;
    }
  }

  static constexpr std::string_view nameOfCode(std::uint64_t code) noexcept {
    for (std::size_t k = 0; k < count; ++k)
      if (codes[k] == code) return names[k];
    return {};
  }
};

template <HasEnumDeclaration E>
constexpr std::string_view enumeratorName(E e) noexcept {
  return EnumInfo<E>::nameOfCode(static_cast<std::uint64_t>(e));
}

inline constexpr char badCodeCause[] = "which held a code that names no enumerator";

template <class Site, std::size_t hi>
inline constexpr UndefinedOrigin badCodeOriginAt{
    Site::field, Site::part, Site::where, static_cast<int>(Site::offset + hi), static_cast<int>(Site::offset),
    badCodeCause};

}  // namespace detail

// An enumeration declared with TOLVANE_ENUM, lifted: an enumerator, or undefined. Decoded from
// bits, it is undefined for unknown bits and for a code that names no enumerator, and says which
// when read.
template <class E>
class Enum : public Definedness {
  static_assert(detail::HasEnumDeclaration<E>, "Enum<E>: E must be an enumeration declared with TOLVANE_ENUM");
  using Info = detail::EnumInfo<E>;

 public:
  static constexpr std::size_t width = Info::width;
  using Enumeration = E;

  // The first enumerator declared.
  constexpr Enum() noexcept = default;
  TOLVANE_INLINE constexpr Enum(E e) noexcept : value_(e) {}
  TOLVANE_INLINE constexpr Enum(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns the enumerator. Throws UndefinedValue when undefined, saying whether the bits were
  // unknown or their code named no enumerator.
  [[nodiscard]] TOLVANE_INLINE constexpr E value() const {
    if (isUndefined(*this)) [[unlikely]]
      throwUndefined();
    return value_;
  }
  // Returns the enumerator, or `fallback` when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr E valueOr(E fallback) const noexcept {
    return isUndefined(*this) ? fallback : value_;
  }

  // Undefined equals undefined; defined values compare their enumerators.
  TOLVANE_INLINE friend constexpr bool operator==(const Enum& a, const Enum& b) noexcept {
    return isUndefined(a) == isUndefined(b) && (isUndefined(a) || a.value_ == b.value_);
  }

  // Prints the enumerator's name, or `undefined`.
  friend std::ostream& operator<<(std::ostream& os, const Enum& e) {
    if (isUndefined(e)) return os << "undefined";
    return os << detail::enumeratorName(e.value_);
  }

 private:
  friend struct BitPack<Enum>;

  TOLVANE_INLINE constexpr Enum(E e, bool undefined, std::uint64_t code, std::uint64_t unknown,
                                UndefinedValueTag from) noexcept
      : Definedness(undefined, from), value_(e), code_(code), unknown_(unknown), decoded_(true) {}

  [[noreturn, gnu::cold, gnu::noinline]] void throwUndefined() const {
    std::string msg = "reading the enumerator of an undefined Enum<" + std::string(Info::type) +
                      ">: " + detail::describeOrigin(undefinedOrigin(*this));
    if (decoded_ && unknown_ != 0)
      msg += " (" + toString(detail::BitsAccess::make<width>({code_}, {unknown_})) + ")";
    else if (decoded_)
      msg += " (code " + std::to_string(code_) + ")";
    throw UndefinedValue(msg);
  }

  E value_ = static_cast<E>(Info::codes[0]);
  // What the bits held when decoded, for the message.
  std::uint64_t code_ = 0;
  std::uint64_t unknown_ = 0;
  bool decoded_ = false;
};

// An enumerator packs as its code; the undefined value as unknown bits.
template <class E>
struct BitPack<Enum<E>> {
  static constexpr std::size_t width = Enum<E>::width;
  using Info = detail::EnumInfo<E>;

  TOLVANE_INLINE static constexpr BitVector<width> pack(const Enum<E>& e) noexcept {
    const detail::Word undefined = detail::Word{0} - detail::Word{isUndefined(e)};
    return detail::BitsAccess::make<width>({static_cast<detail::Word>(e.value_) & ~undefined},
                                           {undefined & detail::lowMask<width>});
  }

  template <class Site>
  TOLVANE_INLINE static constexpr Enum<E> unpackAt(const BitVector<width>& bits) noexcept {
    const detail::Word code = detail::BitsAccess::value(bits)[0];
    const detail::Word unknown = detail::BitsAccess::unknown(bits)[0] |
                                 ((detail::Word{0} - detail::Word{isUndefined(bits)}) & detail::lowMask<width>);
    const bool known = unknown == 0;
    const bool named = known && Info::names_a_value(code);
    return Enum<E>(named ? static_cast<E>(code) : static_cast<E>(Info::codes[0]), !named, code, unknown,
                   known ? undefinedFromStatic<detail::badCodeOriginAt<Site, width - 1>>
                         : undefinedFromStatic<originAt<Site, width - 1, 0>>);
  }
  TOLVANE_INLINE static constexpr Enum<E> unpack(const BitVector<width>& bits) noexcept {
    return unpackAt<NoSite>(bits);
  }
};

}  // namespace sized

template <class E>
struct std::hash<sized::Enum<E>> {
  std::size_t operator()(const sized::Enum<E>& e) const noexcept {
    if (isUndefined(e)) return static_cast<std::size_t>(sized::detail::undefinedHash);
    return static_cast<std::size_t>(
        sized::detail::hashMix(sized::Enum<E>::width, static_cast<std::uint64_t>(e.value())));
  }
};

// --- Reading the text back ---------------------------------------------------------------------------

namespace sized {

namespace detail {

// Reads a record's text, `{name: value, ...}`, keeping the position for the messages.
class RecordTextReader {
 public:
  RecordTextReader(std::string_view text, std::string_view type) : text_(text), type_(type) {}

  [[noreturn]] void fail(std::size_t at, const std::string& why) const {
    // A bounded excerpt around the position, so that a long input makes a short message.
    constexpr std::size_t around = 24;
    const std::size_t lo = at > around ? at - around : 0, hi = std::min(text_.size(), at + around);
    const std::string ch = at < text_.size() ? "'" + printable(text_.substr(at, 1)) + "'" : "end of text";
    throw std::invalid_argument("parse<" + std::string(type_) + ">: " + why + ": " + ch + " at position " +
                                std::to_string(at) + " in \"" + (lo > 0 ? "..." : "") +
                                printable(text_.substr(lo, hi - lo)) + (hi < text_.size() ? "..." : "") + "\"");
  }

  void skipBlanks() noexcept {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }
  bool consume(char c) noexcept {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void expect(char c, const std::string& why) {
    if (!consume(c)) fail(pos_, why);
  }
  [[nodiscard]] std::size_t position() const noexcept { return pos_; }
  [[nodiscard]] bool atEnd() noexcept {
    skipBlanks();
    return pos_ == text_.size();
  }

  // A member's name: a letter or '_', then letters, digits and '_'.
  std::string_view name() {
    skipBlanks();
    const std::size_t start = pos_;
    const auto word = [](char c, bool first) {
      return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
    };
    while (pos_ < text_.size() && word(text_[pos_], pos_ == start)) ++pos_;
    if (pos_ == start) fail(pos_, "expected a member's name");
    return text_.substr(start, pos_ - start);
  }

  // A value's text: everything up to the next ',' or '}', without the blanks around it.
  std::string_view token(std::string_view member) {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}') ++pos_;
    std::string_view t = text_.substr(start, pos_ - start);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    if (t.empty()) fail(start, "the member " + std::string(member) + " has no value");
    return t;
  }

 private:
  std::string_view text_;
  std::string_view type_;
  std::size_t pos_ = 0;
};

template <class M>
inline constexpr bool hasTextForm = false;
template <class M>
inline constexpr bool isSignedType = false;
template <std::size_t n>
inline constexpr bool isSignedType<Signed<n>> = true;
template <class M>
inline constexpr bool isBitVector = false;
template <std::size_t n>
inline constexpr bool isBitVector<BitVector<n>> = true;

// The value read, or a default for a reserved member left out.
template <class M>
M readOrDefault(const std::optional<M>& v) {
  if constexpr (std::is_default_constructible_v<M>)
    return v ? *v : M{};
  else
    return *v;
}

template <DeclaredRecord T>
T readRecord(RecordTextReader& r);

// Reads one member's value as its operator<< writes it.
template <class M>
M readValue(RecordTextReader& r, std::string_view member) {
  const std::string what = "the member " + std::string(member);
  if constexpr (DeclaredRecord<M>) {
    return readRecord<M>(r);
  } else {
    const std::size_t at = (r.skipBlanks(), r.position());
    const std::string_view t = r.token(member);
    if constexpr (isReserved<M>) {
      if (t != "reserved") r.fail(at, what + " is reserved bits, written `reserved` or left out");
      return {};
    } else if constexpr (std::is_same_v<M, Bool>) {
      if (t == "true") return Bool{true};
      if (t == "false") return Bool{false};
      if (t == "undefined") return undefinedValue;
      r.fail(at, what + " is a Bool: true, false or undefined");
    } else if constexpr (isSignedType<M>) {
      if (t == "undefined") return undefinedValue;
      std::int64_t v = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      if (ec != std::errc{} || end != t.data() + t.size() || v < M::min || v > M::max)
        r.fail(at, what + " is a Signed<" + std::to_string(M::width) + ">: a decimal number from " +
                       std::to_string(M::min) + " to " + std::to_string(M::max) + ", or undefined");
      return M(v);
    } else if constexpr (isBitVector<M>) {
      // No vector's text is longer than this: the bound keeps the message short.
      if (t.size() > 2 * M::width + 24)
        r.fail(at, what + "'s value is too long for a BitVector<" + std::to_string(M::width) + ">");
      try {
        return M::parse(t);
      } catch (const std::invalid_argument& e) {
        r.fail(at, what + " is not a BitVector<" + std::to_string(M::width) + "> (" + e.what() + ")");
      }
    } else if constexpr (requires { typename M::Enumeration; }) {
      if (t == "undefined") return undefinedValue;
      using Info = EnumInfo<typename M::Enumeration>;
      for (std::size_t k = 0; k < Info::count; ++k)
        if (Info::names[k] == t) return M(static_cast<typename M::Enumeration>(Info::codes[k]));
      r.fail(at, what + " is an Enum<" + std::string(Info::type) + ">: an enumerator's name or undefined");
    } else {
      static_assert(hasTextForm<M>,
                    "parse: a member's type must be Bool, Signed, BitVector, Enum, Reserved or a declared record");
    }
  }
}

template <DeclaredRecord T>
T readRecord(RecordTextReader& r) {
  using Layout = MembersOf<T>;
  r.expect('{', "expected '{' to open a record");
  return [&]<std::size_t... i>(std::index_sequence<i...>) {
    std::tuple<std::optional<typename Layout::template Member<i>>...> values;
    constexpr std::array<std::string_view, Layout::count> names{RecordNames<T>::template member<i>...};
    if (!r.consume('}')) {
      do {
        const std::size_t at = (r.skipBlanks(), r.position());
        const std::string_view name = r.name();
        std::size_t k = 0;
        while (k < Layout::count && names[k] != name) ++k;
        if (k == Layout::count)
          r.fail(at, "no member of " + std::string(RecordNames<T>::type) + " is named " + std::string(name));
        const bool again = ((k == i && std::get<i>(values).has_value()) || ...);
        if (again) r.fail(at, "the member " + std::string(name) + " appears twice");
        r.expect(':', "expected ':' after the member " + std::string(name));
        ((k == i ? (void)(std::get<i>(values) = readValue<typename Layout::template Member<i>>(r, name)) : void()),
         ...);
      } while (r.consume(','));
      r.expect('}', "expected ',' or '}' after a member's value");
    }
    (
        [&] {
          if (!std::get<i>(values).has_value() && !isReserved<typename Layout::template Member<i>>)
            r.fail(r.position() - 1, "the member " + std::string(names[i]) + " is missing");
        }(),
        ...);
    return T{readOrDefault(std::get<i>(values))...};
  }(std::make_index_sequence<Layout::count>{});
}

}  // namespace detail

// Returns the record that `text` spells as operator<< writes it: `{name: value, ...}`, members in
// any order, each once (reserved members may be left out). Throws std::invalid_argument naming the
// member, the character and its position.
template <DeclaredRecord T>
[[nodiscard]] T parse(std::string_view text) {
  detail::RecordTextReader r(text, detail::RecordNames<T>::type);
  T record = detail::readRecord<T>(r);
  if (!r.atEnd()) r.fail(r.position(), "unexpected text after the record");
  return record;
}

}  // namespace sized

// NOLINTEND(cppcoreguidelines-pro-bounds-constant-array-index)
