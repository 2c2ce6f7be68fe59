// SPDX-License-Identifier: MIT
#pragma once
// Reading a vector's text: the scanner behind BitVector<n>::parse and the `_bv` literals, what can
// be wrong with a text (TextError), and parse's message.

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Words.hpp>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The text errors are one table, an X-macro, that gives the enumeration, its names and its sentences; a sentence is
// read by its enumerator. NOLINTBEGIN(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-constant-array-index)

namespace sized::detail {

// Sets the words [0, used) of `a` to a * factor + add, factor below 2^32, and extends `used` by the
// carry. Returns false when the result does not fit in n bits.
template <std::size_t n>
constexpr bool multiplyAdd(Words<n>& a, std::size_t& used, Word factor, Word add) noexcept {
  Word carry = add;
  for (std::size_t i = 0; i < used; ++i) {
    const DoubleWord t = DoubleWord{a[i]} * factor + carry;
    a[i] = static_cast<Word>(t);
    carry = static_cast<Word>(t >> 64);
  }
  if (carry != 0) {
    if (used == a.size()) return false;
    a[used++] = carry;
  }
  if constexpr (n % 64 != 0)
    if (used == a.size() && (a[used - 1] >> (n % 64)) != 0) return false;
  return true;
}

// What can be wrong with a vector's text, one line each: the TextError enumerator, the sentence
// that says it, and what parse's message adds after the sentence, in brackets, from the text at
// hand (a literal's message, a string literal, goes without). TextError, parse's messages and the
// literals' (sized/Literals.hpp) are all built from this list.
#define TOLVANE_DETAIL_TEXT_ERRORS(X)                                                                                  \
  X(widthWithoutDigits, "the width prefix has no digits", none)                                                        \
  X(widthNotDecimal, "the width prefix is not a decimal number", none)                                                 \
  X(widthTooLarge, "the width prefix is too large", none)                                                              \
  X(widthNotTheVectors, "the width prefix is not the vector's width", prefixWidth)                                     \
  X(noRadixLetter, "expected 'b', 'h' or 'd' after the width prefix", none)                                            \
  X(cStylePrefix, "a C-style prefix; write the width, a tick and the radix letter", cStyleHint)                        \
  X(misplacedSeparator, "a separator must stand between two digits", none)                                             \
  X(unexpectedCharacter, "unexpected character", none)                                                                 \
  X(digitAboveWidth, "the digit has bits above the vector's width", none)                                              \
  X(tooManyDigits, "more digits than the width holds", digits)                                                         \
  X(tooFewDigits, "fewer digits than the width needs", digitsFound)                                                    \
  X(unknownDecimalDigit, "a decimal number with unknown bits is a single x or X, which makes every bit unknown", none) \
  X(numberTooLarge, "the number does not fit in the width", width)                                                     \
  X(noNumber, "expected a decimal number", none)

// What is wrong with a vector's text.
enum class TextError : unsigned char {
  none,
#define TOLVANE_DETAIL_TEXT_ERROR_NAME(name, sentence, detail) name,
  TOLVANE_DETAIL_TEXT_ERRORS(TOLVANE_DETAIL_TEXT_ERROR_NAME)
#undef TOLVANE_DETAIL_TEXT_ERROR_NAME
};

// What parse's message adds after a sentence: nothing; the digits the width takes ("8 bits", "2
// digits"); those and the digits found; the width prefix; the vector's width in bits; the C-style
// number written for the vector, when it fits (", as in 8'h10").
enum class TextDetail : unsigned char { none, digits, digitsFound, prefixWidth, width, cStyleHint };

struct TextSentence {
  std::string_view sentence;
  TextDetail detail = TextDetail::none;
};

// The sentences by TextError.
inline constexpr TextSentence textSentences[] = {{},
#define TOLVANE_DETAIL_TEXT_ERROR_SENTENCE(name, sentence, detail) {sentence, TextDetail::detail},
                                                 TOLVANE_DETAIL_TEXT_ERRORS(TOLVANE_DETAIL_TEXT_ERROR_SENTENCE)
#undef TOLVANE_DETAIL_TEXT_ERROR_SENTENCE
};

// Where a text went wrong, with what its message needs.
struct TextFault {
  TextError error = TextError::none;
  std::size_t position = 0;
  char radix = 'b';
  std::size_t prefixWidth = 0;
  std::size_t count = 0;  // digits read
};

// A text's width prefix and radix letter, if it has them.
struct TextPrefix {
  bool hasWidth = false;
  std::size_t width = 0;
  char radix = 'b';
  std::size_t digitsStart = 0;
  TextError error = TextError::none;
  std::size_t position = 0;
};

// Returns the position of the first `c` in `text`, or npos. A loop rather than string_view::find,
// whose test of a pointer g++ cannot evaluate in a constant expression under its null-pointer
// sanitizer.
constexpr std::size_t positionOf(std::string_view text, char c) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::string_view::npos;
}

constexpr bool oneOf(char c, std::string_view set) noexcept { return positionOf(set, c) != std::string_view::npos; }

constexpr TextPrefix readPrefix(std::string_view text) noexcept {
  TextPrefix p;
  const auto failed = [&p](TextError e, std::size_t pos) {
    p.error = e;
    p.position = pos;
    return p;
  };
  const std::size_t tick = positionOf(text, '\'');
  if (tick == std::string_view::npos) return p;
  if (tick == 0) return failed(TextError::widthWithoutDigits, 0);
  for (std::size_t pos = 0; pos < tick; ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return failed(TextError::widthNotDecimal, pos);
    p.width = p.width * 10 + static_cast<std::size_t>(text[pos] - '0');
    if (p.width > (std::size_t{1} << 32)) return failed(TextError::widthTooLarge, pos);
  }
  p.hasWidth = true;
  const char letter = tick + 1 < text.size() ? text[tick + 1] : '\0';
  if (!oneOf(letter, "bhdBHD")) return failed(TextError::noRadixLetter, tick + 1);
  p.radix = static_cast<char>(letter | 0x20);
  p.digitsStart = tick + 2;
  return p;
}

// The vector a text spells, or where it goes wrong.
template <std::size_t n>
struct TextScan {
  Words<n> value{};
  Words<n> unknown{};
  bool undefined = false;
  TextFault fault{};
};

// Reads the digits of `text` after its prefix in one pass: each binary or hexadecimal digit goes
// straight to its bits, and a decimal number is taken nineteen digits at a time into the words it
// fills so far. Bare digits (no prefix) are bits as a simulator writes them, z or Z an unknown bit too.
template <std::size_t n>
constexpr TextScan<n> scanDigits(std::string_view text, const TextPrefix& prefix) noexcept {
  TextScan<n> r;
  const auto failed = [&r](TextError e, std::size_t pos) {
    r.fault.error = e;
    r.fault.position = pos;
    return r;
  };
  r.fault.radix = prefix.radix;
  r.fault.prefixWidth = prefix.width;
  if (prefix.hasWidth && prefix.width != n) return failed(TextError::widthNotTheVectors, 0);
  if (prefix.error != TextError::none) return failed(prefix.error, prefix.position);
  const bool bare = !prefix.hasWidth;
  const char radix = prefix.radix;
  const std::size_t bitsPerDigit = radix == 'h' ? 4 : 1;
  const int base = radix == 'b' ? 2 : radix == 'd' ? 10 : 16;
  // Binary and hexadecimal spell every bit, so their digit count is fixed; a decimal number is as
  // long as it is.
  const std::size_t digits = radix == 'd' ? 0 : (n + bitsPerDigit - 1) / bitsPerDigit;
  constexpr std::size_t chunkLength = 19;  // 10^19 - 1 is the largest run of nines in a word
  constexpr std::array<Word, chunkLength + 1> powersOfTen = [] {
    std::array<Word, chunkLength + 1> p{};
    p[0] = 1;
    for (std::size_t k = 1; k <= chunkLength; ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  Words<n> before{};
  std::size_t used = 0;  // the words a decimal number fills
  Word chunk = 0;        // the decimal digits not yet in the words
  std::size_t chunkDigits = 0;
  std::size_t chunkStart = 0;  // where they start
  bool unknownNumber = false;
  // Adds the pending decimal digits; when they overflow, takes them again one by one from the words
  // as they were, to find the digit that does not fit.
  const auto addChunk = [&](std::size_t end) {
    // Only a number that may reach the top word can overflow: keep the words it had.
    const bool mayOverflow = used + 1 >= r.value.size();
    if (mayOverflow)
      for (std::size_t i = 0; i < used; ++i) before[i] = r.value[i];
    const std::size_t usedBefore = used;
    if (multiplyAdd<n>(r.value, used, powersOfTen[chunkDigits], chunk)) return true;
    for (std::size_t i = 0; i < r.value.size(); ++i) r.value[i] = i < usedBefore ? before[i] : 0;
    used = usedBefore;
    for (std::size_t pos = chunkStart; pos < end; ++pos) {
      if (text[pos] == '_') continue;
      if (!multiplyAdd<n>(r.value, used, 10, static_cast<Word>(text[pos] - '0'))) {
        failed(TextError::numberTooLarge, pos);
        return false;
      }
    }
    return false;  // not reached: the digits one by one give the same number
  };
  bool afterDigit = false;
  std::size_t& count = r.fault.count;
  for (std::size_t pos = prefix.digitsStart; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '_') {
      if (!afterDigit) return failed(TextError::misplacedSeparator, pos);
      afterDigit = false;
      continue;
    }
    const bool isUnknown = c == 'x' || c == 'X' || (bare && (c == 'z' || c == 'Z'));
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (!isUnknown && (digit < 0 || digit >= base)) return failed(TextError::unexpectedCharacter, pos);
    if (radix == 'd') {
      // An x or X stands for every bit, and for the whole number.
      if (isUnknown ? count != 0 : unknownNumber) return failed(TextError::unknownDecimalDigit, pos);
      unknownNumber = isUnknown;
      if (!isUnknown) {
        if (chunkDigits == 0) chunkStart = pos;
        chunk = chunk * 10 + static_cast<Word>(digit);
        if (++chunkDigits == chunkLength) {
          if (!addChunk(pos + 1)) return r;
          chunk = 0;
          chunkDigits = 0;
        }
      }
    } else {
      if (count == digits) return failed(TextError::tooManyDigits, pos);
      // The first digit may stand for fewer bits than the others: those below the width.
      const std::size_t lo = (digits - 1 - count) * bitsPerDigit;
      const std::size_t bits = n - lo < bitsPerDigit ? n - lo : bitsPerDigit;
      const Word bitsMask = lowMaskOf(bits);
      if (!isUnknown && (static_cast<Word>(digit) & ~bitsMask) != 0) return failed(TextError::digitAboveWidth, pos);
      if (isUnknown)
        r.unknown[lo / 64] |= bitsMask << (lo % 64);
      else
        r.value[lo / 64] |= static_cast<Word>(digit) << (lo % 64);
    }
    ++count;
    afterDigit = true;
  }
  if (!afterDigit && count > 0) return failed(TextError::misplacedSeparator, text.size() - 1);
  if (radix == 'd' && count == 0) return failed(TextError::noNumber, text.size());
  if (radix != 'd' && count != digits) return failed(TextError::tooFewDigits, text.size());
  if (chunkDigits > 0 && !addChunk(text.size())) return r;
  if (unknownNumber) r.unknown = ones<n>();
  return r;
}

// Returns the vector `text` spells, or where it goes wrong. Bare digits that begin as C writes a
// hexadecimal or binary number ("0x10", "0b101") are bits only when they are n bits, "0x10" the
// four bits 0, x, 1, 0; otherwise they are refused as a C-style prefix at its letter.
template <std::size_t n>
constexpr TextScan<n> scanText(std::string_view text) noexcept {
  if (text == "undefined") {
    TextScan<n> r;
    r.undefined = true;
    return r;
  }
  const TextPrefix prefix = readPrefix(text);
  TextScan<n> r = scanDigits<n>(text, prefix);
  const bool cStyle = !prefix.hasWidth && text.size() >= 2 && text[0] == '0' && oneOf(text[1], "xXbB");
  if (cStyle && r.fault.error != TextError::none) {
    r = TextScan<n>{};
    r.fault.error = TextError::cStylePrefix;
    r.fault.position = 1;
  }
  return r;
}

// Returns ", as in " and the number that `text`, read as C reads "0x..." or "0b...", is as a
// BitVector<n>'s text ("8'h10" for "0x10" and n = 8), or nothing when the text is no such number,
// the number does not fit in n bits or its text would take more than 64 digits.
inline std::string cStyleHint(std::size_t n, std::string_view text) {
  const bool hex = text[1] == 'x' || text[1] == 'X';
  const std::size_t bitsPerDigit = hex ? 4 : 1;
  const std::size_t width = (n + bitsPerDigit - 1) / bitsPerDigit;  // in digits
  if (width == 0 || width > 64) return {};
  std::string digits;  // without leading zeros, lower case
  bool sawDigit = false;
  for (const char c : text.substr(2)) {
    if (c == '_') continue;
    if (!oneOf(c, hex ? std::string_view("0123456789abcdefABCDEF") : std::string_view("01"))) return {};
    sawDigit = true;
    if (digits.empty() && c == '0') continue;
    digits += c >= 'A' && c <= 'F' ? static_cast<char>(c | 0x20) : c;
  }
  if (!sawDigit) return {};
  if (!digits.empty()) {
    const char top = digits[0];
    const std::size_t topValue = static_cast<std::size_t>(top <= '9' ? top - '0' : top - 'a' + 10);
    const std::size_t topBits = topValue >= 8 ? 4 : topValue >= 4 ? 3 : topValue >= 2 ? 2 : 1;
    if ((digits.size() - 1) * bitsPerDigit + topBits > n) return {};
  }
  return joined({", as in ", std::to_string(n), hex ? "'h" : "'b", std::string(width - digits.size(), '0'), digits});
}

// Cold path of parse: says what is wrong with `text` as a BitVector<n>, where, and quotes it.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwTextFault(std::size_t n, std::string_view text,
                                                                  const TextFault& f) {
  const TextSentence& said = textSentences[static_cast<std::size_t>(f.error)];
  const std::string digits =
      joined({std::to_string(f.radix == 'h' ? (n + 3) / 4 : n), f.radix == 'h' ? " digits" : " bits"});
  std::string why(said.sentence);
  switch (said.detail) {
    case TextDetail::none:
      break;
    case TextDetail::digits:
      why += joined({" (", digits, ")"});
      break;
    case TextDetail::digitsFound:
      why += joined({" (", digits, ", found ", std::to_string(f.count), ")"});
      break;
    case TextDetail::prefixWidth:
      why += joined({" (", std::to_string(f.prefixWidth), ")"});
      break;
    case TextDetail::width:
      why += joined({" (", std::to_string(n), " bits)"});
      break;
    case TextDetail::cStyleHint:
      why += cStyleHint(n, text);
      break;
  }
  const std::string ch = characterAt(text, f.position);
  throw std::invalid_argument("BitVector<" + std::to_string(n) + ">::parse: " + why + ": " + ch + " at position " +
                              std::to_string(f.position) + " of " + excerpt(text, f.position));
}

template <std::size_t n>
struct TextReader {
  static constexpr BitVector<n> read(std::string_view text) {
    const TextScan<n> scan = scanText<n>(text);
    if (scan.fault.error != TextError::none) [[unlikely]]
      throwTextFault(n, text, scan.fault);  // the text does not spell a BitVector<n>
    if (scan.undefined) return undefinedValue;
    return BitsAccess::make<n>(scan.value, scan.unknown);
  }
};

}  // namespace sized::detail
// NOLINTEND(cppcoreguidelines-macro-usage,cppcoreguidelines-pro-bounds-constant-array-index)
