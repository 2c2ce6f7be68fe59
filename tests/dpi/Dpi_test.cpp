// SPDX-License-Identifier: MIT
// The DPI-C functions called as a simulator calls them, with hand-built (aval, bval) chunks whose x
// and z bits a two-state simulator could never pass, against the record's own interfaces: every
// output bit, x bits included, and the mask of defined outputs; then the policy for x on outputs.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace {

using namespace sized;
using namespace Tolvane;

using S4 = Signed<4>;
using S6 = Signed<6>;
using S32 = Signed<32>;

// An n-bit SystemVerilog `logic` argument: its chunks as the simulator hands them over.
template <std::size_t n>
struct Logic {
  std::array<svLogicVecVal, vecvalChunks<n>> chunks{};

  static Logic of(const BitVector<n>& v) { return {toVecval<svLogicVecVal>(v)}; }
  [[nodiscard]] BitVector<n> bits() const { return fromVecval<n>(chunks); }
  // The argument as a function takes it, `&word` as in the call a simulator makes.
  svLogicVecVal* operator&() { return chunks.data(); }
  const svLogicVecVal* operator&() const { return chunks.data(); }
};

using Word = Logic<layout::wordWidth>;

// Pseudo-random arguments: about half of them with x bits, some of those as z (aval 0, bval 1),
// and every field now and then all x.
class Arguments {
 public:
  template <std::size_t n>
  Logic<n> logic() {
    Logic<n> l;
    const int shape = pick(8);
    for (svLogicVecVal& c : l.chunks) {
      c.aval = static_cast<std::uint32_t>(random_());
      const auto sparse = static_cast<std::uint32_t>(random_() & random_() & random_());
      c.bval = shape == 0 ? ~0U : shape < 4 ? sparse : 0U;
      if (shape == 1) c.aval &= ~c.bval;  // z
    }
    if constexpr (n % 32 != 0) {
      // Bits above n, which the functions ignore, set in both halves.
      l.chunks.back().aval |= ~0U << (n % 32);
      l.chunks.back().bval |= shape == 0 ? 0U : ~0U << (n % 32);
    }
    return l;
  }

  svLogic scalar() { return static_cast<svLogic>(pick(6) < 4 ? pick(2) : pick(2) == 0 ? sv_x : sv_z); }

  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

 private:
  std::mt19937_64 random_{20261224};
};

BitVector<1> bitOf(svLogic s) {
  return s == sv_0 ? BitVector<1>::fromBits(0) : s == sv_1 ? BitVector<1>::fromBits(1) : undefined<1>();
}

template <class T>
using Accessors = FieldAccessors<QuadrelPacked<T>>;

// The bits that an output must hold for `value`: its packed form, all x when it is undefined.
template <class T>
BitVector<packedWidth<T>> expectedBits(const T& value) {
  return isUndefined(value) ? undefined<packedWidth<T>>() : pack(value);
}

// A word as a simulator sees it: an undefined vector as all x.
template <class T>
BitVector<layout::wordWidth> seen(const QuadrelPacked<T>& w) {
  return pack(w.bits());
}

template <std::size_t n>
bool known(const BitVector<n>& v) {
  return !isUndefined(v) && !v.hasUnknownBits();
}

// The record's fields read the way a simulator's arguments are, one field from its own bits.
struct Head {
  svLogic first = sv_0;
  Logic<4> second0, second1;
  Logic<6> third;

  static Head random(Arguments& a) { return {a.scalar(), a.logic<4>(), a.logic<4>(), a.logic<6>()}; }
  template <class T>
  [[nodiscard]] Quadrel<T> record(T fourth) const {
    return {unpack<Bool>(bitOf(first)),
            {unpack<S4>(second0.bits()), unpack<S4>(second1.bits())},
            unpack<S6>(third.bits()),
            fourth};
  }
};

struct EitherArguments {
  svLogic tag = sv_0;
  Logic<32> left;
  Logic<6> right;

  static EitherArguments random(Arguments& a) { return {a.scalar(), a.logic<32>(), a.logic<6>()}; }
  [[nodiscard]] EitherFourth value() const {
    const Bool t = unpack<Bool>(bitOf(tag));
    if (isUndefined(t)) return undefinedValue;
    if (!t.value()) return Left{unpack<S32>(left.bits())};
    return Right{unpack<S6>(right.bits())};
  }
};

// The outputs of an unpack or of a getter, to be filled by the function.
struct HeadOut {
  svLogic first = sv_z;
  Logic<4> second0, second1;
  Logic<6> third;
};

struct EitherOut {
  svLogic tag = sv_z;
  Logic<32> left;
  Logic<6> right;
};

// Checks the first three fields against the word's own getters; returns their expected mask.
template <class T>
int expectHead(const HeadOut& out, const QuadrelPacked<T>& w) {
  const BitVector<1> first = expectedBits(firstField(w));
  const auto pair = secondField(w);
  const BitVector<4> s0 = isUndefined(pair) ? undefined<4>() : expectedBits(get<0>(pair));
  const BitVector<4> s1 = isUndefined(pair) ? undefined<4>() : expectedBits(get<1>(pair));
  const BitVector<6> third = expectedBits(thirdField(w));
  EXPECT_EQ(bitOf(out.first), first);
  EXPECT_EQ(out.second0.bits(), s0);
  EXPECT_EQ(out.second1.bits(), s1);
  EXPECT_EQ(out.third.bits(), third);
  return (known(first) ? 1 : 0) | (known(s0) ? 2 : 0) | (known(s1) ? 4 : 0) | (known(third) ? 8 : 0);
}

// Checks an Either's outputs: the tag, the picked alternative, x for the other. Returns the mask.
int expectEither(const EitherOut& out, const EitherFourth& e) {
  const bool defined = !isUndefined(e);
  const BitVector<1> tag = defined ? BitVector<1>::fromBits(e.isLeft() ? 0 : 1) : undefined<1>();
  const BitVector<32> left = defined && e.isLeft() ? expectedBits(e.left()) : undefined<32>();
  const BitVector<6> right = defined && !e.isLeft() ? expectedBits(e.right()) : undefined<6>();
  EXPECT_EQ(bitOf(out.tag), tag);
  EXPECT_EQ(out.left.bits(), left);
  EXPECT_EQ(out.right.bits(), right);
  return (known(tag) ? 1 : 0) | (known(left) ? 2 : 0) | (known(right) ? 4 : 0);
}

// Words with x bits in any field, and the words of records at the fields' bounds.
class Dpi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tolvane_dpi_set_resolution(0, 0), 1);
    tolvane_dpi_reset_x_bits();
  }
  void TearDown() override { tolvane_dpi_set_resolution(0, 0); }

  static constexpr int rounds = 2000;
};

TEST_F(Dpi, PacksEachFieldFromItsOwnBits) {
  Arguments args;
  for (int i = 0; i < rounds; ++i) {
    SCOPED_TRACE(i);
    const Head h = Head::random(args);
    const EitherArguments e = EitherArguments::random(args);
    const Logic<3> triple = args.logic<3>();
    const Logic<12> number = args.logic<12>();
    Word either, tripleWord, numberWord;
    tolvane_pack_either(h.first, &h.second0, &h.second1, &h.third, e.tag, &e.left, &e.right, &either);
    tolvane_pack_triple(h.first, &h.second0, &h.second1, &h.third, &triple, &tripleWord);
    tolvane_pack_signed12(h.first, &h.second0, &h.second1, &h.third, &number, &numberWord);
    EXPECT_EQ(either.bits(), seen(toPacked(h.record(e.value()))));
    EXPECT_EQ(tripleWord.bits(), seen(toPacked(h.record(unpack<TripleFourth>(triple.bits())))));
    EXPECT_EQ(numberWord.bits(), seen(toPacked(h.record(unpack<SignedFourth>(number.bits())))));
  }
}

// The bounds of every field, all defined: packed by DPI and unpacked by DPI, they come back with
// every output known.
TEST_F(Dpi, RoundTripsTheBoundsOfEveryField) {
  for (const bool first : {false, true})
    for (const int s : {int{S4::min}, -1, 0, int{S4::max}})
      for (const int t : {int{S6::min}, 0, int{S6::max}})
        for (const std::int64_t v :
             {std::int64_t{S32::min}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{S32::max}}) {
          const Quadrel<SignedFourth> r{first, {S4{s}, S4{-1 - s}}, S6{t}, SignedFourth::wrap(v)};
          const Head h{static_cast<svLogic>(first ? sv_1 : sv_0), Logic<4>::of(pack(S4{s})),
                       Logic<4>::of(pack(S4{-1 - s})), Logic<6>::of(pack(S6{t}))};
          const auto number = Logic<12>::of(pack(r.fourth));
          Word w;
          tolvane_pack_signed12(h.first, &h.second0, &h.second1, &h.third, &number, &w);
          ASSERT_EQ(w.bits(), toPacked(r).bits());
          HeadOut out;
          Logic<12> fourth;
          EXPECT_EQ(tolvane_unpack_signed12(&w, &out.first, &out.second0, &out.second1, &out.third, &fourth), 0x1F);
          EXPECT_EQ(out.first, h.first);
          EXPECT_EQ(out.second0.bits(), h.second0.bits());
          EXPECT_EQ(out.second1.bits(), h.second1.bits());
          EXPECT_EQ(out.third.bits(), h.third.bits());
          EXPECT_EQ(fourth.bits(), number.bits());

          const Quadrel<EitherFourth> left{first, {S4{s}, S4{0}}, S6{t}, Left{S32{static_cast<std::int32_t>(v)}}};
          const auto tag = static_cast<svLogic>(sv_0);
          const auto leftBits = Logic<32>::of(pack(left.fourth.left()));
          const auto anyRight = Logic<6>::of(undefined<6>());
          tolvane_pack_either(h.first, &h.second0, &Logic<4>::of(pack(S4{0})), &h.third, tag, &leftBits, &anyRight, &w);
          EXPECT_EQ(w.bits(), seen(toPacked(left)));
        }
}

TEST_F(Dpi, UnpacksEachFieldFromItsOwnBits) {
  Arguments args;
  for (int i = 0; i < rounds; ++i) {
    SCOPED_TRACE(i);
    const Word w = args.logic<layout::wordWidth>();
    {
      const QuadrelPacked<EitherFourth> p(w.bits());
      HeadOut head;
      EitherOut e;
      const int mask =
          tolvane_unpack_either(&w, &head.first, &head.second0, &head.second1, &head.third, &e.tag, &e.left, &e.right);
      EXPECT_EQ(mask, expectHead(head, p) | expectEither(e, fourthField(p)) << 4);
    }
    {
      const QuadrelPacked<TripleFourth> p(w.bits());
      HeadOut head;
      Logic<3> fourth;
      const int mask = tolvane_unpack_triple(&w, &head.first, &head.second0, &head.second1, &head.third, &fourth);
      EXPECT_EQ(fourth.bits(), expectedBits(fourthField(p)));
      EXPECT_EQ(mask, expectHead(head, p) | (known(fourth.bits()) ? 16 : 0));
    }
    {
      const QuadrelPacked<SignedFourth> p(w.bits());
      HeadOut head;
      Logic<12> fourth;
      const int mask = tolvane_unpack_signed12(&w, &head.first, &head.second0, &head.second1, &head.third, &fourth);
      EXPECT_EQ(fourth.bits(), expectedBits(fourthField(p)));
      EXPECT_EQ(mask, expectHead(head, p) | (known(fourth.bits()) ? 16 : 0));
    }
  }
}

// The alternative that the tag did not pick is x, never a defined 0, and its mask bit is clear.
TEST_F(Dpi, GivesXForTheAlternativeTheTagDidNotPick) {
  const Quadrel<EitherFourth> left{true, {S4{1}, S4{2}}, S6{3}, Left{S32{0}}};
  const Quadrel<EitherFourth> right{true, {S4{1}, S4{2}}, S6{3}, Right{S6{0}}};
  const auto leftWord = Word::of(toPacked(left).bits());
  const auto rightWord = Word::of(toPacked(right).bits());
  EitherOut l, r;
  EXPECT_EQ(tolvane_get_fourth_either(&leftWord, &l.tag, &l.left, &l.right), 0b011);
  EXPECT_EQ(l.right.bits(), undefined<6>());
  EXPECT_EQ(tolvane_get_fourth_either(&rightWord, &r.tag, &r.left, &r.right), 0b101);
  EXPECT_EQ(r.left.bits(), undefined<32>());
  HeadOut head;
  EXPECT_EQ(tolvane_unpack_either(&leftWord, &head.first, &head.second0, &head.second1, &head.third, &l.tag, &l.left,
                                  &l.right),
            0b0111111);
  EXPECT_EQ(l.right.bits(), undefined<6>());
}

// Each getter against the word's own getter, each setter against its setter: the other fields'
// bits, x bits included, stay where they were. The output is the input's own variable too.
TEST_F(Dpi, ReadsAndReplacesOneFieldOfAWord) {
  Arguments args;
  for (int i = 0; i < rounds; ++i) {
    SCOPED_TRACE(i);
    const Word w = args.logic<layout::wordWidth>();
    const QuadrelPacked<EitherFourth> either(w.bits());
    const QuadrelPacked<TripleFourth> triple(w.bits());
    const QuadrelPacked<SignedFourth> number(w.bits());
    HeadOut head;
    EitherOut e;
    Logic<3> t;
    Logic<12> n;
    const int headMask = tolvane_get_first(&w, &head.first) |
                         tolvane_get_second(&w, &head.second0, &head.second1) << 1 |
                         tolvane_get_third(&w, &head.third) << 3;
    EXPECT_EQ(headMask, expectHead(head, number));
    const int eitherMask = tolvane_get_fourth_either(&w, &e.tag, &e.left, &e.right);
    EXPECT_EQ(eitherMask, expectEither(e, fourthField(either)));
    const int tripleMask = tolvane_get_fourth_triple(&w, &t);
    EXPECT_EQ(t.bits(), expectedBits(fourthField(triple)));
    EXPECT_EQ(tripleMask, known(t.bits()) ? 1 : 0);
    const int numberMask = tolvane_get_fourth_signed12(&w, &n);
    EXPECT_EQ(n.bits(), expectedBits(fourthField(number)));
    EXPECT_EQ(numberMask, known(n.bits()) ? 1 : 0);

    const Head h = Head::random(args);
    const EitherArguments ea = EitherArguments::random(args);
    const Logic<3> tripleIn = args.logic<3>();
    const Logic<12> numberIn = args.logic<12>();
    const Quadrel<SignedFourth> fields = h.record(SignedFourth{0});
    Word out;
    tolvane_set_first(&w, h.first, &out);
    EXPECT_EQ(out.bits(), seen(setFirstField(fields.first, number)));
    tolvane_set_second(&w, &h.second0, &h.second1, &out);
    EXPECT_EQ(out.bits(), seen(setSecondField(fields.second, number)));
    tolvane_set_third(&w, &h.third, &out);
    EXPECT_EQ(out.bits(), seen(setThirdField(fields.third, number)));
    tolvane_set_fourth_either(&w, ea.tag, &ea.left, &ea.right, &out);
    EXPECT_EQ(out.bits(), seen(setFourthField(ea.value(), either)));
    tolvane_set_fourth_triple(&w, &tripleIn, &out);
    EXPECT_EQ(out.bits(), seen(setFourthField(unpack<TripleFourth>(tripleIn.bits()), triple)));
    tolvane_set_fourth_signed12(&w, &numberIn, &out);
    EXPECT_EQ(out.bits(), seen(setFourthField(unpack<SignedFourth>(numberIn.bits()), number)));

    Word same = w;
    tolvane_set_third(&same, &h.third, &same);
    EXPECT_EQ(same.bits(), seen(setThirdField(fields.third, number)));
  }
  // An x or z first is the rule for an undefined first: the whole word x, whatever it held.
  const auto defined = Word::of(BitVector<49>::parse("1_0110_1101_000101_0000000000000000000000000000000011"));
  for (const svLogic first : {svLogic{sv_x}, svLogic{sv_z}}) {
    Word out;
    tolvane_set_first(&defined, first, &out);
    EXPECT_EQ(out.bits(), undefined<49>()) << int{first};
  }
}

// Every value of the third field, and x, written into a word and read back.
TEST_F(Dpi, ReplacesTheThirdFieldWithEveryValue) {
  const auto w = Word::of(BitVector<49>::parse("1_0110_1x01_000000_xx00000000000000000000000000000011"));
  for (int t = S6::min; t <= S6::max + 1; ++t) {
    const S6 value = t > S6::max ? S6(undefinedValue) : S6{t};
    const auto third = Logic<6>::of(expectedBits(value));
    Word out;
    tolvane_set_third(&w, &third, &out);
    EXPECT_EQ(out.bits(), setThirdField(value, QuadrelPacked<SignedFourth>(w.bits())).bits()) << t;
    Logic<6> back;
    EXPECT_EQ(tolvane_get_third(&out, &back), t > S6::max ? 0 : 1);
    EXPECT_EQ(back.bits(), third.bits());
  }
}

// A Right packs 26 x padding bits: kept as x, or resolved and counted, under each policy.
TEST_F(Dpi, CountsAndResolvesTheXBitsOfOutputsUnderEachPolicy) {
  const Head h{sv_1, Logic<4>::of(pack(S4{-3})), Logic<4>::of(pack(S4{5})), Logic<6>::of(pack(S6{7}))};
  const auto tag = static_cast<svLogic>(sv_1);
  const auto left = Logic<32>::of(undefined<32>());
  const auto right = Logic<6>::of(pack(S6{-2}));
  const auto word = toPacked(h.record<EitherFourth>(Right{S6{-2}})).bits();
  ASSERT_EQ(word.hasUnknownBits(), true);

  struct Case {
    int kind = 0;
    std::int64_t seed = 0;
    BitVector<49> expected;
  };
  const auto known = [](const BitVector<49>& v) {
    return BitVector<49>::fromBits(~v.unknownWords()[0] & ((1ULL << 49) - 1));
  };
  const auto packRight = [&] {
    Word w;
    tolvane_pack_either(h.first, &h.second0, &h.second1, &h.third, tag, &left, &right, &w);
    return w.bits();
  };
  for (const Case& c : {Case{0, 0, word}, Case{1, 0, resolve(word, Resolution::zeros())},
                        Case{2, 0, resolve(word, Resolution::ones())}}) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(tolvane_dpi_set_resolution(c.kind, c.seed), 1);
    tolvane_dpi_reset_x_bits();
    EXPECT_EQ(packRight(), c.expected);
    EXPECT_EQ(tolvane_dpi_x_bits(), 26);
    EXPECT_EQ(dpi::xBits(), 26U);
  }

  // Random bits: the known bits kept, the x bits resolved, the same for the same call under the
  // same seed whatever came before it, other bits under another seed.
  ASSERT_EQ(tolvane_dpi_set_resolution(3, 42), 1);
  tolvane_dpi_reset_x_bits();
  const BitVector<49> random = packRight();
  EXPECT_FALSE(random.hasUnknownBits());
  EXPECT_EQ(random & known(word), resolve(word, Resolution::zeros()));
  EXPECT_NE(random, resolve(word, Resolution::zeros()));
  EXPECT_EQ(packRight(), random);
  EXPECT_EQ(tolvane_dpi_x_bits(), 52);
  ASSERT_EQ(tolvane_dpi_set_resolution(3, 43), 1);
  const BitVector<49> other = packRight();
  EXPECT_NE(other, random);
  EXPECT_EQ(other & known(word), resolve(word, Resolution::zeros()));
  ASSERT_EQ(tolvane_dpi_set_resolution(3, 42), 1);
  EXPECT_EQ(packRight(), random);
  dpi::setResolution(Resolution::random(42));
  EXPECT_EQ(packRight(), random);

  // Outputs with no x bit count nothing; a scalar output counts its one bit.
  tolvane_dpi_reset_x_bits();
  Word w;
  const auto number = Logic<12>::of(pack(SignedFourth{-1}));
  tolvane_pack_signed12(h.first, &h.second0, &h.second1, &h.third, &number, &w);
  EXPECT_EQ(tolvane_dpi_x_bits(), 0);
  svLogic first = sv_x;
  ASSERT_EQ(tolvane_dpi_set_resolution(1, 0), 1);
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), &first), 0);
  EXPECT_EQ(first, sv_0);
  EXPECT_EQ(tolvane_dpi_x_bits(), 1);
  dpi::resetXBits();
  EXPECT_EQ(tolvane_dpi_x_bits(), 0);
}

// A null pointer for any argument is refused with a message that names its place, and every other
// output comes out all x; a function that reads returns 0, the mask of no known output.
TEST_F(Dpi, RefusesANullArgumentWithXOutputs) {
  const auto w = Word::of(BitVector<49>::parse("1_0110_1101_000000_0000000000000000000000000000000000"));
  const auto s4 = Logic<4>::of(pack(S4{1}));
  const auto s6 = Logic<6>::of(pack(S6{2}));
  const auto s12 = Logic<12>::of(pack(SignedFourth{3}));
  const auto s32 = Logic<32>::of(pack(S32{4}));
  const auto s3 = Logic<3>::of(BitVector<3>::fromBits(5));
  Word word;
  HeadOut head;
  EitherOut e;
  Logic<12> n;
  const auto x49 = [&] { return word.bits() == undefined<49>(); };
  const auto headX = [&] {
    return head.second0.bits() == undefined<4>() && head.second1.bits() == undefined<4>() &&
           head.third.bits() == undefined<6>();
  };
  struct Case {
    const char* message;
    std::function<int()> call;
    std::function<bool()> outputsX;
  };
  const Case cases[] = {
      {"tolvane_pack_either: argument 8 of 8",
       [&] {
         tolvane_pack_either(sv_1, &s4, &s4, &s6, sv_0, &s32, &s6, nullptr);
         return 0;
       },
       [] { return true; }},
      {"tolvane_pack_either: argument 2 of 8",
       [&] {
         tolvane_pack_either(sv_1, nullptr, &s4, &s6, sv_0, &s32, &s6, &word);
         return 0;
       },
       x49},
      {"tolvane_pack_triple: argument 3 of 6",
       [&] {
         tolvane_pack_triple(sv_1, &s4, nullptr, &s6, &s3, &word);
         return 0;
       },
       x49},
      {"tolvane_pack_signed12: argument 4 of 6",
       [&] {
         tolvane_pack_signed12(sv_1, &s4, &s4, nullptr, &s12, &word);
         return 0;
       },
       x49},
      {"tolvane_unpack_either: argument 1 of 8",
       [&] {
         return tolvane_unpack_either(nullptr, &head.first, &head.second0, &head.second1, &head.third, &e.tag, &e.left,
                                      &e.right);
       },
       [&] {
         return head.first == sv_x && headX() && e.tag == sv_x && e.left.bits() == undefined<32>() &&
                e.right.bits() == undefined<6>();
       }},
      {"tolvane_unpack_either: argument 2 of 8",
       [&] {
         return tolvane_unpack_either(&w, nullptr, &head.second0, &head.second1, &head.third, &e.tag, &e.left,
                                      &e.right);
       },
       [&] { return headX() && e.tag == sv_x; }},
      {"tolvane_unpack_triple: argument 6 of 6",
       [&] { return tolvane_unpack_triple(&w, &head.first, &head.second0, &head.second1, &head.third, nullptr); },
       [&] { return head.first == sv_x && headX(); }},
      {"tolvane_unpack_signed12: argument 3 of 6",
       [&] { return tolvane_unpack_signed12(&w, &head.first, nullptr, &head.second1, &head.third, &n); },
       [&] { return head.first == sv_x && n.bits() == undefined<12>(); }},
      {"tolvane_get_first: argument 2 of 2", [&] { return tolvane_get_first(&w, nullptr); }, [] { return true; }},
      {"tolvane_get_second: argument 1 of 3", [&] { return tolvane_get_second(nullptr, &head.second0, &head.second1); },
       [&] { return head.second0.bits() == undefined<4>() && head.second1.bits() == undefined<4>(); }},
      {"tolvane_get_fourth_either: argument 3 of 4",
       [&] { return tolvane_get_fourth_either(&w, &e.tag, nullptr, &e.right); },
       [&] { return e.tag == sv_x && e.right.bits() == undefined<6>(); }},
      {"tolvane_get_fourth_signed12: argument 1 of 2", [&] { return tolvane_get_fourth_signed12(nullptr, &n); },
       [&] { return n.bits() == undefined<12>(); }},
      {"tolvane_set_first: argument 1 of 3",
       [&] {
         tolvane_set_first(nullptr, sv_1, &word);
         return 0;
       },
       x49},
      {"tolvane_set_second: argument 3 of 4",
       [&] {
         tolvane_set_second(&w, &s4, nullptr, &word);
         return 0;
       },
       x49},
      {"tolvane_set_fourth_either: argument 5 of 5",
       [&] {
         tolvane_set_fourth_either(&w, sv_0, &s32, &s6, nullptr);
         return 0;
       },
       [] { return true; }},
      {"tolvane_set_fourth_triple: argument 2 of 3",
       [&] {
         tolvane_set_fourth_triple(&w, nullptr, &word);
         return 0;
       },
       x49},
      {"tolvane_set_third: argument 2 of 3",
       [&] {
         tolvane_set_third(&w, nullptr, &word);
         return 0;
       },
       x49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    word = Word::of(BitVector<49>{});
    head = {};
    e = {};
    n = Logic<12>::of(BitVector<12>{});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.call(), 0);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(std::string(c.message) + " is a null pointer; every other output is x"), std::string::npos)
        << messages;
    EXPECT_TRUE(c.outputsX());
  }
  // Under a resolution the x outputs are resolved and counted like any others.
  ASSERT_EQ(tolvane_dpi_set_resolution(1, 0), 1);
  tolvane_dpi_reset_x_bits();
  ::testing::internal::CaptureStderr();
  tolvane_set_third(&w, nullptr, &word);
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(word.bits(), BitVector<49>{});
  EXPECT_EQ(tolvane_dpi_x_bits(), 49);
}

TEST_F(Dpi, RefusesAnUnknownPolicyAndKeepsTheOldOne) {
  ASSERT_EQ(tolvane_dpi_set_resolution(2, 0), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(tolvane_dpi_set_resolution(4, 0), 0);
  EXPECT_EQ(tolvane_dpi_set_resolution(-1, 0), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("kind 4 is none of 0 (keep x), 1 (zeros)"),
            std::string::npos);
  svLogic first = sv_x;
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), &first), 0);
  EXPECT_EQ(first, sv_1);

  // The C++ side sets the same policy.
  dpi::setResolution(std::nullopt);
  EXPECT_FALSE(dpi::resolution().has_value());
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), &first), 0);
  EXPECT_EQ(first, sv_x);
}

}  // namespace
