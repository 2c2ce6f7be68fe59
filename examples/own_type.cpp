// SPDX-License-Identifier: MIT
// A record of one's own, declared once: TOLVANE_RECORD gives it a packed form (the first member
// named in the highest bits), a packed word with one member read or replaced in place, its layout
// for static_assert, and a text form with member names that parses back.
#include <Tolvane/QuadrelPacked.hpp>
#include <sized/sized.hpp>

#include <cstddef>
#include <exception>
#include <iostream>
#include <sstream>

// The README shows what lies between the two readme markers.
// readme-begin
namespace net {
struct Header {
  sized::Bool valid;
  sized::Signed<4> kind;
  sized::Reserved<3> zero;  // reserved bits: pack as 0, ignored on unpack
  sized::BitVector<6> tag;
  sized::Signed<12> payload;
};
TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);  // right after the struct, in its namespace
}  // namespace net
// readme-end

// The layout, checked where it is written down: {name, offset of the lowest bit, width}.
static_assert(sized::packedWidth<net::Header> == 26);
static_assert(sized::fieldsOf<net::Header>[0] == sized::FieldLayout{"valid", 25, 1});
static_assert(sized::fieldsOf<net::Header>[4] == sized::FieldLayout{"payload", 0, 12});

// A type that is not an aggregate (it has a constructor of its own) cannot be declared: it packs
// through a BitPack written by hand, its width, pack and unpack.
class Level {
 public:
  constexpr explicit Level(sized::Signed<3> v) : v_(v) {}
  [[nodiscard]] constexpr sized::Signed<3> value() const { return v_; }

 private:
  sized::Signed<3> v_;
};
template <>
struct sized::BitPack<Level> {
  static constexpr std::size_t width = 3;
  static constexpr BitVector<3> pack(const Level& l) { return sized::pack(l.value()); }
  static constexpr Level unpack(const BitVector<3>& bits) { return Level(sized::unpack<Signed<3>>(bits)); }
};
// readme-end

int main() {
  using namespace sized;
  try {
    const net::Header header{true, Signed<4>{-3}, {}, BitVector<6>::fromBits(0b10'1101), Signed<12>{100}};
    std::cout << header << "\n  packs to " << pack(header) << '\n';

    // The packed word: one member read from its own bits, one replaced in place.
    Packed<net::Header> word(header);
    word.set<&net::Header::payload>(Signed<12>{-1});
    word.set<&net::Header::kind>(undefinedValue);
    std::cout << "with payload -1 and kind undefined: " << word.bits() << " (value 0x" << std::hex << word.valueWords()
              << ", mask 0x" << word.unknownWords() << std::dec << ")\n"
              << "  tag " << word.get<&net::Header::tag>() << ", kind " << word.get<&net::Header::kind>() << '\n';
    try {
      (void)word.get<&net::Header::kind>().value();
    } catch (const UndefinedValue& e) {
      std::cout << "  reading kind: " << e.what() << '\n';
    }

    // The text parses back.
    std::ostringstream text;
    text << word;
    std::cout << "parsed back: " << parse<net::Header>(text.str()) << '\n';

    // As the fourth field of the library's own word; and the hand-written type packs too.
    using Word = Tolvane::QuadrelPacked<net::Header>;
    const Word w = Tolvane::setFourthField(header, Word(BitVector<49>{}));
    std::cout << "in a word's fourth field: " << Tolvane::fourthField(w) << '\n'
              << "a Level packs to " << pack(Level(Signed<3>{-2})) << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
