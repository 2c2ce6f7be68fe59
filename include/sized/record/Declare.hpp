// SPDX-License-Identifier: MIT
#pragma once
// The declaring macros TOLVANE_RECORD, TOLVANE_RECORD_CLASS, TOLVANE_ENUM and TOLVANE_ENUM_CLASS, and
// what they expand to.

#include <sized/record/Enum.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Text.hpp>

#include <concepts>
#include <ostream>
#include <string_view>

// Macros, since only the preprocessor turns the names of members into member pointers and text.
// NOLINTBEGIN(cppcoreguidelines-macro-usage)

// TOLVANE_DETAIL_FOR_EACH(m, x, a, b, ...) is `m(x, a) m(x, b) ...`. Each step leaves the next one
// behind a deferred call that the following scan performs; the nesting of TOLVANE_DETAIL_EXPAND
// scans 342 times, so lists of up to 342 items.
#define TOLVANE_DETAIL_EXPAND(...) \
  TOLVANE_DETAIL_EXPAND4(TOLVANE_DETAIL_EXPAND4(TOLVANE_DETAIL_EXPAND4(TOLVANE_DETAIL_EXPAND4(__VA_ARGS__))))
#define TOLVANE_DETAIL_EXPAND4(...) \
  TOLVANE_DETAIL_EXPAND3(TOLVANE_DETAIL_EXPAND3(TOLVANE_DETAIL_EXPAND3(TOLVANE_DETAIL_EXPAND3(__VA_ARGS__))))
#define TOLVANE_DETAIL_EXPAND3(...) \
  TOLVANE_DETAIL_EXPAND2(TOLVANE_DETAIL_EXPAND2(TOLVANE_DETAIL_EXPAND2(TOLVANE_DETAIL_EXPAND2(__VA_ARGS__))))
#define TOLVANE_DETAIL_EXPAND2(...) \
  TOLVANE_DETAIL_EXPAND1(TOLVANE_DETAIL_EXPAND1(TOLVANE_DETAIL_EXPAND1(TOLVANE_DETAIL_EXPAND1(__VA_ARGS__))))
#define TOLVANE_DETAIL_EXPAND1(...) __VA_ARGS__
#define TOLVANE_DETAIL_PARENS ()
#define TOLVANE_DETAIL_FOR_EACH(m, x, ...) \
  __VA_OPT__(TOLVANE_DETAIL_EXPAND(TOLVANE_DETAIL_FOR_EACH_STEP(m, x, __VA_ARGS__)))
#define TOLVANE_DETAIL_FOR_EACH_STEP(m, x, a, ...) \
  m(x, a) __VA_OPT__(TOLVANE_DETAIL_FOR_EACH_AGAIN TOLVANE_DETAIL_PARENS(m, x, __VA_ARGS__))
#define TOLVANE_DETAIL_FOR_EACH_AGAIN() TOLVANE_DETAIL_FOR_EACH_STEP

// `, &T::a` for the member a.
#define TOLVANE_DETAIL_MEMBER(T, a) , &T::a
// `.a = AnyMember{},`: together a designated initializer that compiles only when the members are
// named in declaration order.
#define TOLVANE_DETAIL_DESIGNATOR(T, a) .a = ::sized::detail::AnyMember{},

// The functions TOLVANE_RECORD and TOLVANE_RECORD_CLASS define for a record of one member or more;
// Friend is empty at namespace scope, and `friend` in a class body.
#define TOLVANE_DETAIL_RECORD(Friend, Type, ...)                                                             \
  [[maybe_unused]] Friend constexpr auto tolvaneRecordMembers(const Type*) noexcept {                        \
    constexpr bool ordered = []<class U>(const U*) {                                                         \
      return requires { U{TOLVANE_DETAIL_FOR_EACH(TOLVANE_DETAIL_DESIGNATOR, Type, __VA_ARGS__)}; };         \
    }(static_cast<const Type*>(nullptr));                                                                    \
    return ::sized::detail::RecordMembers<Type, ordered TOLVANE_DETAIL_FOR_EACH(TOLVANE_DETAIL_MEMBER, Type, \
                                                                                __VA_ARGS__)>{};             \
  }                                                                                                          \
  [[maybe_unused]] Friend constexpr ::std::string_view tolvaneRecordNames(const Type*) noexcept {            \
    return #Type ", " #__VA_ARGS__;                                                                          \
  }                                                                                                          \
  template <::std::same_as<Type> TolvaneRecord>                                                              \
  Friend ::std::ostream& operator<<(::std::ostream& os, const TolvaneRecord& record) {                       \
    return ::sized::detail::printRecord(os, record);                                                         \
  }

// Declares the record `Type` with its members (1 to 256 of them), most significant first; written
// with a semicolon after it. Write it in Type's own namespace, right after the struct: the two
// functions it defines are found there by argument-dependent lookup, and so is the operator<< that
// prints the record; written in another namespace, it stops at a sentence that says so. That
// operator<< is a template, compiled where a record is printed: a member whose type has no
// operator<< prints as its packed bits.
#define TOLVANE_RECORD(Type, ...)                                                                     \
  static_assert(sizeof(#__VA_ARGS__) > 1, "TOLVANE_RECORD needs at least one member after the type"); \
  static_assert(::sized::detail::listSize(#__VA_ARGS__) <= ::sized::detail::maxRecordMembers,         \
                "TOLVANE_RECORD takes at most 256 members");                                          \
  __VA_OPT__(TOLVANE_DETAIL_RECORD(, Type, __VA_ARGS__) static_assert(                                \
                 ::sized::DeclaredRecord<Type>,                                                       \
                 "TOLVANE_RECORD(" #Type ", ...) is written in the namespace that declares " #Type    \
                 ", right after it, or as TOLVANE_RECORD_CLASS inside its body");)                    \
  static_assert(true, "TOLVANE_RECORD(...) is written with a semicolon after it")

// Declares the record as TOLVANE_RECORD does, written inside the struct's body after its members,
// with the struct's plain name: `TOLVANE_RECORD_CLASS(Entry, valid, payload);`. The functions are
// hidden friends, so in a class template every instance is a record, each with its own members'
// types and layout; the name the record's messages and text give is the plain one.
#define TOLVANE_RECORD_CLASS(Type, ...)                                                                     \
  static_assert(sizeof(#__VA_ARGS__) > 1, "TOLVANE_RECORD_CLASS needs at least one member after the type"); \
  static_assert(::sized::detail::listSize(#__VA_ARGS__) <= ::sized::detail::maxRecordMembers,               \
                "TOLVANE_RECORD_CLASS takes at most 256 members");                                          \
  __VA_OPT__(TOLVANE_DETAIL_RECORD(friend, Type, __VA_ARGS__))                                              \
  static_assert(true, "TOLVANE_RECORD_CLASS(...) is written with a semicolon after it")

// `(EnumCode{} << a).code,` or `(EnumCode{} << b = 4).code,`: one enumerator's code; nothing for
// the empty item a trailing comma leaves.
#define TOLVANE_DETAIL_ENUM_CODE(Name, ...) __VA_OPT__((::sized::detail::EnumCode{} << __VA_ARGS__).code, )

// What TOLVANE_ENUM and TOLVANE_ENUM_CLASS declare beside the enumeration; Friend is empty at
// namespace scope, and `friend` in a class body. The declaration's data sit in a struct whose
// static member is computed where the macro is written, and tolvaneEnumOf, found by
// argument-dependent lookup and named only in decltype, returns that struct: so an enumeration
// declared in a class body serves that class's own members, before the class is complete.
#define TOLVANE_DETAIL_ENUM(Friend, Name, bits, ...)                                                        \
  enum class Name : ::sized::detail::EnumStorage<bits> { __VA_ARGS__ };                                     \
  struct TolvaneEnum##Name {                                                                                \
    static constexpr auto declaration = [] {                                                                \
      enum TolvaneCodes : ::sized::detail::EnumStorage<bits> { __VA_ARGS__ };                               \
      return ::sized::detail::enumDeclaration<Name, bits>(                                                  \
          #Name ", " #__VA_ARGS__, {TOLVANE_DETAIL_FOR_EACH(TOLVANE_DETAIL_ENUM_CODE, Name, __VA_ARGS__)}); \
    }();                                                                                                    \
  };                                                                                                        \
  [[maybe_unused]] Friend constexpr TolvaneEnum##Name tolvaneEnumOf(Name) noexcept { return {}; }

// Declares `enum class Name` with the given enumerators (each `name` or `name = value`, a trailing
// comma allowed), packed in `bits` bits, and the operator<< that prints an enumerator's name;
// written at namespace scope with a semicolon after it (in a class body, TOLVANE_ENUM_CLASS). A
// value is any constant the enumeration itself accepts: a literal in any base, with separators and
// suffixes, an expression, an earlier enumerator. The codes are the compiler's: the enumerators
// are declared a second time, unscoped, where the codes are collected, so that an initializer
// naming an earlier enumerator by its plain name reads it there as in the enumeration. An
// initializer with a comma outside parentheses (in braces, say) is written in parentheses, since
// the preprocessor splits the list there.
#define TOLVANE_ENUM(Name, bits, ...)                                              \
  TOLVANE_DETAIL_ENUM(, Name, bits, __VA_ARGS__)                                   \
  static_assert(::sized::detail::HasEnumDeclaration<Name>,                         \
                "TOLVANE_ENUM(" #Name                                              \
                ", ...) is written at namespace scope; in a class body write "     \
                "TOLVANE_ENUM_CLASS(" #Name ", ...)");                             \
  [[maybe_unused]] inline ::std::ostream& operator<<(::std::ostream& os, Name e) { \
    return os << ::sized::detail::enumeratorName(e);                               \
  }                                                                                \
  static_assert(true, "TOLVANE_ENUM(...) is written with a semicolon after it")

// Declares the enumeration as TOLVANE_ENUM does, written inside a class body: `Name` is a member
// of the class, and its functions are hidden friends. It may be the type of the class's own
// members, the class a record or a class template.
#define TOLVANE_ENUM_CLASS(Name, bits, ...)                                                                          \
  TOLVANE_DETAIL_ENUM(friend, Name, bits, __VA_ARGS__)                                                               \
  friend ::std::ostream& operator<<(::std::ostream& os, Name e) { return os << ::sized::detail::enumeratorName(e); } \
  static_assert(true, "TOLVANE_ENUM_CLASS(...) is written with a semicolon after it")

// NOLINTEND(cppcoreguidelines-macro-usage)
