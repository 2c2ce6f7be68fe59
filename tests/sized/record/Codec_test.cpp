// SPDX-License-Identifier: MIT
// Packing declared records inside other forms: numbers built undefined from bits pack as unknown
// bits in every form that holds them, and a record as an Either's alternative.

#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "../Failure.hpp"
#include "Records.hpp"

namespace {

using net::Frame;
using net::Header;
using recordtesting::bitsOf;
using recordtesting::someHeader;
using sized::BitVector;
using sized::Bool;
using sized::Signed;

// --- Numbers built undefined from bits ------------------------------------------------------------

// An undefined number keeps whatever bits it was built from; each form that holds it, nested or
// not, packs it as unknown bits with value bits 0, exactly as the number built undefined.
TEST(UndefinedNumberInAForm, PacksAsUnknownBitsWhateverBitsItWasBuiltFrom) {
  using sized::undefinedValue;
  using Pair44 = sized::Pair<Signed<4>, Signed<4>>;
  using E = sized::Either<Signed<4>, Signed<2>>;
  using Tolvane::Quadrel;
  // The width travels as an integral_constant argument so that n is deduced; the false flag makes
  // the number undefined while it is still handed the bits.
  const auto from = []<std::size_t n>(std::integral_constant<std::size_t, n>, std::uint64_t bits) {
    return Signed<n>::definedIf(bits, false);
  };
  constexpr std::integral_constant<std::size_t, 2> w2;
  constexpr std::integral_constant<std::size_t, 4> w4;
  constexpr std::integral_constant<std::size_t, 6> w6;
  constexpr std::integral_constant<std::size_t, 12> w12;
  constexpr std::integral_constant<std::size_t, 32> w32;
  const Signed<4> none = undefinedValue;
  // Sixteen values cover every pattern of a Signed<4>; the same v goes to the 2-bit number too,
  // where values from 4 up have bits beyond its width.
  for (std::uint64_t v = 0; v < 16; ++v) {
    SCOPED_TRACE(v);
    // For v = 10 this is 0xAAAA'AAAA'AAAA'AAAA; v is at most 15, so the product never overflows,
    // and the wider numbers get a pattern across their whole width.
    const std::uint64_t spread = v * 0x1111'1111'1111'1111;  // the pattern in every nibble
    const Signed<4> s = from(w4, v);
    EXPECT_EQ(sized::pack(s), sized::pack(none));
    EXPECT_EQ(sized::pack(Pair44{s, Signed<4>{1}}), sized::pack(Pair44{none, Signed<4>{1}}));
    EXPECT_EQ(sized::pack(E(sized::Left{s})), sized::pack(E(sized::Left{none})));
    // Right is two bits narrower than Left here, so this also covers an alternative that does not
    // fill the Either.
    EXPECT_EQ(sized::pack(E(sized::Right{from(w2, v)})), sized::pack(E(sized::Right{Signed<2>(undefinedValue)})));

    // Both start from the same header and differ only in the bits behind two undefined members, so
    // a mismatch below can come only from those bits.
    Header h = someHeader(), clean = someHeader();
    h.kind = s;
    h.payload = from(w12, spread);
    clean.kind = none;
    clean.payload = undefinedValue;
    EXPECT_EQ(sized::pack(h), sized::pack(clean));
    EXPECT_EQ(sized::Packed<Header>(h), sized::Packed<Header>(clean));
    EXPECT_EQ(sized::pack(Frame{bitsOf<2>(1), h, Bool{true}}), sized::pack(Frame{bitsOf<2>(1), clean, Bool{true}}));
    // This replaces one member in an already packed word, instead of packing a whole record that
    // holds it.
    EXPECT_EQ(sized::Packed<Header>(someHeader()).set<&Header::kind>(s),
              sized::Packed<Header>(someHeader()).set<&Header::kind>(none));

    const Quadrel<Tolvane::SignedFourth> q(Bool{true}, Pair44{Signed<4>{2}, s}, from(w6, v), from(w12, spread));
    const Quadrel<Tolvane::SignedFourth> cleanQ(Bool{true}, Pair44{Signed<4>{2}, none}, Signed<6>(undefinedValue),
                                                Signed<12>(undefinedValue));
    EXPECT_EQ(Tolvane::toPacked(q), Tolvane::toPacked(cleanQ));
    // The third field of cleanQ is already undefined, so writing another undefined number over it
    // must leave the word unchanged, whatever v is.
    EXPECT_EQ(Tolvane::setThirdField(from(w6, v), Tolvane::toPacked(cleanQ)), Tolvane::toPacked(cleanQ));
    using EF = Tolvane::EitherFourth;
    // The first three fields are the same for both words compared, so only the fourth can make
    // them differ.
    const auto eitherWord = [&](const EF& e) {
      return Tolvane::toPacked(Quadrel<EF>(Bool{true}, q.second, q.third, e));
    };
    EXPECT_EQ(eitherWord(EF(sized::Left{from(w32, spread)})), eitherWord(EF(sized::Left{Signed<32>(undefinedValue)})));
    EXPECT_EQ(eitherWord(EF(sized::Right{from(w6, v)})), eitherWord(EF(sized::Right{Signed<6>(undefinedValue)})));
  }
}

// --- In an Either ----------------------------------------------------------------------------------

TEST(RecordInEither, PacksAsAnAlternativeAndKeepsUndefinednessInItsMember) {
  using E = sized::Either<Header, Signed<8>>;
  // One bit tells the alternatives apart and the wider one, Header, takes 26: 1 + 26 = 27.
  static_assert(sized::packedWidth<E> == 27);
  Header h = someHeader();
  h.payload = sized::undefinedValue;
  const auto bits = sized::pack(E{sized::Left{h}});
  // The leading 0 marks Left, and the header fills all the remaining bits, so no padding stands
  // between them.
  EXPECT_EQ(bits, sized::concat(bitsOf<1>(0), sized::pack(h)));
  const E back = sized::unpack<E>(bits);
  // The checks below read left(), so the test stops here if the other alternative came back.
  ASSERT_TRUE(back.isLeft());
  EXPECT_EQ(back.left().kind, h.kind);
  EXPECT_EQ(back.left().tag, h.tag);
  // Unpacking succeeds and only reading the number fails; payload is the header's lowest member,
  // hence bits 11..0.
  EXPECT_EQ(sized::testing::failureOf([&] { (void)back.left().payload.value(); }),
            "reading the number of an undefined Signed<12>: the Left value, the member payload, was decoded from "
            "bits 11..0, which held unknown bits");
}
}  // namespace
