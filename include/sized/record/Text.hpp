// SPDX-License-Identifier: MIT
#pragma once
// A declared record's text: printed `{name: value, ...}` member by member, and read back by
// parse<T> bit for bit, whatever the stream's radix.

#include <sized/Bit.hpp>
#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Parse.hpp>
#include <sized/Signed.hpp>
#include <sized/Text.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Traits.hpp>
#include <sized/record/Enum.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Reserved.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// The tables below are indexed by loop variables within their bounds, most of them in constant
// evaluation, where an index out of bounds does not compile.
// NOLINTBEGIN(cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized {

namespace detail {

// The text of a member type that the reader below does not spell itself (arrays, unions): a
// specialisation beside the type, with `print(os, m)` and `read(reader, member)`.
template <class M>
struct MemberText {
  static constexpr bool custom = false;
};

// Reads a record's text, `{name: value, ...}`, keeping the position for the messages.
class RecordTextReader {
 public:
  RecordTextReader(std::string_view text, std::string_view type) : text_(text), type_(type) {}

  [[noreturn]] void fail(std::size_t at, const std::string& why) const {
    // A bounded excerpt around the position, so that a long input makes a short message.
    throw std::invalid_argument(joined({"parse<", type_, ">: ", why, ": ", characterAt(text_, at), " at position ",
                                        std::to_string(at), " in ", quoted(text_, 24, at)}));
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
  // Consumes the word `w` when the text goes on with it and no more of a name after it.
  bool consumeWord(std::string_view w) noexcept {
    skipBlanks();
    const std::size_t end = pos_ + w.size();
    if (text_.substr(pos_, w.size()) != w || (end < text_.size() && isNameCharacter(text_[end], false))) return false;
    pos_ = end;
    return true;
  }
  [[nodiscard]] std::size_t position() const noexcept { return pos_; }
  [[nodiscard]] bool atEnd() noexcept {
    skipBlanks();
    return pos_ == text_.size();
  }

  // A member's name, as isNameCharacter spells it.
  std::string_view name() {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isNameCharacter(text_[pos_], pos_ == start)) ++pos_;
    if (pos_ == start) fail(pos_, "expected a member's name");
    return text_.substr(start, pos_ - start);
  }

  // A value's text: everything up to the next ',', ')', ']' or '}' outside brackets, without the
  // blanks around it. A type's own text is read so too: its brackets must pair.
  std::string_view token(std::string_view member) {
    skipBlanks();
    const std::size_t start = pos_;
    for (std::size_t depth = 0; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (oneOf(c, "([{")) {
        ++depth;
      } else if (oneOf(c, ")]}")) {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    std::string_view t = text_.substr(start, pos_ - start);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    if (t.empty()) fail(start, joined({"the member ", member, " has no value"}));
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
inline constexpr bool isBitVector = false;
template <std::size_t n>
inline constexpr bool isBitVector<BitVector<n>> = true;
template <class M>
inline constexpr bool isTuple = false;
template <class... Ts>
inline constexpr bool isTuple<Tuple<Ts...>> = true;
template <class M>
inline constexpr bool isEither = false;
template <class L, class R>
inline constexpr bool isEither<Either<L, R>> = true;

// True for a member type that prints with an operator<< of its own.
template <class M>
concept HasOwnText = requires(std::ostream& os, const M& m) { os << m; };

template <DeclaredRecord T>
std::ostream& printRecord(std::ostream& os, const T& r);

// Sets a stream to its first format (decimal, no flags, vectors in binary) for its lifetime, and
// then back: a member type's own text, which its parse reads without the stream, is the same
// whatever the format a record is printed in.
class FirstFormat {
 public:
  explicit FirstFormat(std::ostream& os)
      : os_(os), flags_(os.flags()), precision_(os.precision()), fill_(os.fill()), radix_(os.iword(radixWordIndex())) {
    os.flags(std::ios_base::dec | std::ios_base::skipws);
    os.precision(6);
    os.fill(' ');
    os.iword(radixWordIndex()) = 0;
  }
  FirstFormat(const FirstFormat&) = delete;
  FirstFormat& operator=(const FirstFormat&) = delete;
  FirstFormat(FirstFormat&&) = delete;
  FirstFormat& operator=(FirstFormat&&) = delete;
  ~FirstFormat() {
    os_.flags(flags_);
    os_.precision(precision_);
    os_.fill(fill_);
    os_.iword(radixWordIndex()) = radix_;
  }

 private:
  std::ostream& os_;
  std::ios_base::fmtflags flags_;
  std::streamsize precision_;
  char fill_;
  long radix_;
};

// Prints a member's value so that readValue reads back every bit: as its operator<< prints it in
// the stream's first format, but a vector in the stream's radix (in binary where its digits would
// lose a bit), the elements of tuples and Eithers each as a member, and a type without text of its
// own as its packed bits.
template <class M>
std::ostream& printMember(std::ostream& os, const M& m) {
  if constexpr (MemberText<M>::custom) {
    return MemberText<M>::print(os, m);
  } else if constexpr (DeclaredRecord<M>) {
    return printRecord(os, m);
  } else if constexpr (isBitVector<M>) {
    return os << toString(m, exactRadix(m, radixOf(os)));
  } else if constexpr (isTuple<M>) {
    if (isUndefined(m)) return os << "undefined";
    os << '(';
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      (printMember(os << (i == 0 ? "" : ", "), m.template getUnchecked<i>()), ...);
    }(std::make_index_sequence<M::size>{});
    return os << ')';
  } else if constexpr (isEither<M>) {
    if (isUndefined(m)) return os << "undefined";
    if (m.isRightUnchecked()) return printMember(os << "Right(", m.rightUnchecked()) << ')';
    return printMember(os << "Left(", m.leftUnchecked()) << ')';
  } else if constexpr (HasOwnText<M>) {
    const FirstFormat first(os);
    return os << m;
  } else {
    return printMember(os, sized::pack(m));
  }
}

// Prints `{name: value, ...}`, each member as printMember prints it; reserved members are left
// out.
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
            printMember(os << (first ? "" : ", ") << RecordNames<T>::template member<i> << ": ",
                        r.*Layout::template pointer<i>);
            first = false;
          }
        }(),
        ...);
  }(std::make_index_sequence<Layout::count>{});
  return os << '}';
}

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

template <class M>
M readValue(RecordTextReader& r, std::string_view member);

// Reads a tuple's elements, `(e0, e1, ...)`, each as a member named `member.k`.
template <class... Ts>
Tuple<Ts...> readTuple(RecordTextReader& r, std::string_view member, std::type_identity<Tuple<Ts...>> /*type*/) {
  constexpr std::size_t size = sizeof...(Ts);
  r.expect('(', joined({"expected '(' to open the tuple member ", member}));
  const auto element = [&]<class E>(std::type_identity<E>, std::size_t k) {
    const std::string name = joined({member, ".", std::to_string(k)});
    if (k > 0)
      r.expect(',', joined({"expected ',' before ", name, " (the tuple has ", std::to_string(size), " elements)"}));
    return readValue<E>(r, name);
  };
  return [&]<std::size_t... k>(std::index_sequence<k...>) {
    // A braced list is evaluated in order: element 0 is read first.
    Tuple<Ts...> t{element(std::type_identity<Ts>{}, k)...};
    r.expect(')', joined({"expected ')' after the ", std::to_string(size), " elements of the member ", member}));
    return t;
  }(std::index_sequence_for<Ts...>{});
}

// Reads an Either, `Left(value)`, `Right(value)` or `undefined`, its value as a member named
// `member.left` or `member.right`.
template <class L, class R>
Either<L, R> readEither(RecordTextReader& r, std::string_view member, std::type_identity<Either<L, R>> /*type*/) {
  const std::size_t at = (r.skipBlanks(), r.position());
  if (r.consumeWord("undefined")) return undefinedValue;
  const bool right = r.consumeWord("Right");
  if (!right && !r.consumeWord("Left"))
    r.fail(at, joined({"the member ", member, " is an Either: Left(...), Right(...) or undefined"}));
  r.expect('(', joined({"expected '(' after ", right ? "Right" : "Left", " in the member ", member}));
  const std::string name = joined({member, right ? ".right" : ".left"});
  Either<L, R> e = right ? Either<L, R>(Right{readValue<R>(r, name)}) : Either<L, R>(Left{readValue<L>(r, name)});
  r.expect(')', joined({"expected ')' after the value of the member ", member}));
  return e;
}

// Reads one member's value as printMember writes it.
template <class M>
M readValue(RecordTextReader& r, std::string_view member) {
  const std::string what = joined({"the member ", member});
  if constexpr (MemberText<M>::custom) {
    return MemberText<M>::read(r, member);
  } else if constexpr (DeclaredRecord<M>) {
    return readRecord<M>(r);
  } else if constexpr (isTuple<M>) {
    if constexpr (std::is_constructible_v<M, UndefinedValueTag>)
      if (r.consumeWord("undefined")) return undefinedValue;
    return readTuple(r, member, std::type_identity<M>{});
  } else if constexpr (isEither<M>) {
    return readEither(r, member, std::type_identity<M>{});
  } else if constexpr (!HasOwnText<M>) {
    // A type without text of its own is its packed bits.
    return sized::unpack<M>(readValue<BitVector<BitPack<M>::width>>(r, member));
  } else {
    const std::size_t at = (r.skipBlanks(), r.position());
    const std::string_view t = r.token(member);
    if constexpr (isReserved<M>) {
      if (t != "reserved") r.fail(at, joined({what, " is reserved bits, written `reserved` or left out"}));
      return {};
    } else if constexpr (std::is_same_v<M, Bool>) {
      if (t == "true") return Bool{true};
      if (t == "false") return Bool{false};
      if (t == "undefined") return undefinedValue;
      r.fail(at, joined({what, " is a Bool: true, false or undefined"}));
    } else if constexpr (std::is_same_v<M, Bit>) {
      if (t == "0" || t == "1") return Bit{t == "1"};
      if (t == "x") return undefinedValue;
      r.fail(at, joined({what, " is a Bit: 0, 1 or x"}));
    } else if constexpr (isSigned<M>) {
      if (t == "undefined") return undefinedValue;
      std::int64_t v = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      if (ec != std::errc{} || end != t.data() + t.size() || v < M::min || v > M::max)
        r.fail(at, joined({what, " is a Signed<", std::to_string(M::width), ">: a decimal number from ",
                           std::to_string(M::min), " to ", std::to_string(M::max), ", or undefined"}));
      return M(v);
    } else if constexpr (isBitVector<M>) {
      // No vector's text is longer than this: the bound keeps the message short.
      if (t.size() > 2 * M::width + 24)
        r.fail(at, joined({what, "'s value is too long for a BitVector<", std::to_string(M::width), ">"}));
      try {
        return M::parse(t);
      } catch (const std::invalid_argument& e) {
        r.fail(at, joined({what, " is not a BitVector<", std::to_string(M::width), "> (", e.what(), ")"}));
      }
    } else if constexpr (requires { typename M::Enumeration; }) {
      if (t == "undefined") return undefinedValue;
      using Info = EnumInfo<typename M::Enumeration>;
      for (std::size_t k = 0; k < Info::count; ++k)
        if (Info::names[k] == t) return M(static_cast<typename M::Enumeration>(Info::codes[k]));
      r.fail(at, joined({what, " is an Enum<", Info::type, ">: an enumerator's name or undefined"}));
    } else if constexpr (requires { M::parse(t); }) {
      // A type with text of its own reads it back with its own parse.
      try {
        return M::parse(t);
      } catch (const std::invalid_argument& e) {
        r.fail(at, joined({what, " does not parse (", e.what(), ")"}));
      }
    } else {
      static_assert(hasTextForm<M>,
                    "parse: a member type with an operator<< of its own reads that text back with a static "
                    "M::parse(std::string_view); declare one, or drop the operator<< so that the member prints "
                    "and parses as its bits");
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
          r.fail(at, joined({"no member of ", RecordNames<T>::type, " is named ", quotedStart(name)}));
        const bool again = ((k == i && std::get<i>(values).has_value()) || ...);
        if (again) r.fail(at, joined({"the member ", name, " appears twice"}));
        r.expect(':', joined({"expected ':' after the member ", name}));
        ((k == i ? (void)(std::get<i>(values) = readValue<typename Layout::template Member<i>>(r, name)) : void()),
         ...);
      } while (r.consume(','));
      r.expect('}', "expected ',' or '}' after a member's value");
    }
    (
        [&] {
          if (!std::get<i>(values).has_value() && !isReserved<typename Layout::template Member<i>>)
            r.fail(r.position() - 1, joined({"the member ", names[i], " is missing"}));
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
