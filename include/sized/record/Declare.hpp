// SPDX-License-Identifier: MIT
#pragma once
// The declaring macros TOLVANE_RECORD and TOLVANE_ENUM, and what they expand to.

#include <sized/record/Enum.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Text.hpp>

#include <ostream>
#include <string_view>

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
