// SPDX-License-Identifier: MIT
// The pieces of messages (sized/detail/Messages.hpp): quoting with a bounded window, the fixed
// buffer and its cut, and numbers written by hand.
#include <sized/detail/Messages.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace sized::detail;
constexpr std::size_t all = std::string_view::npos;

TEST(Quoted, EscapesAndKeepsTheWindowAroundThePosition) {
  struct Row {
    std::string_view text;
    std::size_t reach, around;
    std::string_view expected;
  };
  const Row rows[] = {
      {"", all, 0, R"("")"},
      {R"(say "hi" \ )", all, 0, R"("say \"hi\" \\ ")"},
      {std::string_view("a\0b\n\x7f", 5), all, 0, R"("a\x00b\x0a\x7f")"},
      {"0123456789", 2, 0, R"("012...")"},       // from the start: reach + 1 characters
      {"0123456789", 2, 5, R"("...34567...")"},  // both sides cut
      {"0123456789", 2, 9, R"("...789")"},       // the last character
      {"0123456789", 2, 10, R"("...89")"},       // the end of the text
      {"0123456789", 2, 99, R"("...89")"},       // beyond it: as at the end
      {"0123456789", 9, 5, R"("0123456789")"},   // the window holds it all
  };
  for (const Row& r : rows)
    EXPECT_EQ(quoted(r.text, r.reach, r.around), r.expected) << r.text << " " << r.reach << " " << r.around;
}

TEST(Message, IsCutAtItsCapacity) {
  Message m;
  for (std::size_t i = 0; i < Message::capacity + 10; ++i) m += 'a';
  m += "more";
  EXPECT_EQ(std::string(m.c_str()), std::string(Message::capacity, 'a'));
}

TEST(Message, NumbersAtTheirLimits) {
  std::string s;
  appendDecimal(s, 0);
  s += ' ';
  appendDecimal(s, std::numeric_limits<std::uint64_t>::max());
  s += ' ';
  appendSigned(s, std::numeric_limits<std::int64_t>::min());
  s += ' ';
  appendSigned(s, -7);
  s += ' ';
  appendHex(s, 0);
  s += ' ';
  appendHex(s, 0xdead'beef'0000'00ffu);
  EXPECT_EQ(s, "0 18446744073709551615 -9223372036854775808 -7 0x0 0xdeadbeef000000ff");
}

}  // namespace
