// SPDX-License-Identifier: MIT
// The DPI-C functions called as a simulator calls them, with hand-built (aval, bval) chunks whose x
// and z bits a two-state simulator could never pass, against the record's own interfaces: every
// output bit, x bits included, and the mask of defined outputs; then the policy for x on outputs.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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
    tolvane_pack_either(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, e.tag, &e.left, 32, &e.right, 6, &either,
                        49);
    tolvane_pack_triple(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, &triple, 3, &tripleWord, 49);
    tolvane_pack_signed12(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, &number, 12, &numberWord, 49);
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
          tolvane_pack_signed12(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, &number, 12, &w, 49);
          ASSERT_EQ(w.bits(), toPacked(r).bits());
          HeadOut out;
          Logic<12> fourth;
          EXPECT_EQ(
              tolvane_unpack_signed12(&w, 49, &out.first, &out.second0, 4, &out.second1, 4, &out.third, 6, &fourth, 12),
              0x1F);
          EXPECT_EQ(out.first, h.first);
          EXPECT_EQ(out.second0.bits(), h.second0.bits());
          EXPECT_EQ(out.second1.bits(), h.second1.bits());
          EXPECT_EQ(out.third.bits(), h.third.bits());
          EXPECT_EQ(fourth.bits(), number.bits());

          const Quadrel<EitherFourth> left{first, {S4{s}, S4{0}}, S6{t}, Left{S32{static_cast<std::int32_t>(v)}}};
          const auto tag = static_cast<svLogic>(sv_0);
          const auto leftBits = Logic<32>::of(pack(left.fourth.left()));
          const auto anyRight = Logic<6>::of(undefined<6>());
          tolvane_pack_either(h.first, &h.second0, 4, &Logic<4>::of(pack(S4{0})), 4, &h.third, 6, tag, &leftBits, 32,
                              &anyRight, 6, &w, 49);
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
      const int mask = tolvane_unpack_either(&w, 49, &head.first, &head.second0, 4, &head.second1, 4, &head.third, 6,
                                             &e.tag, &e.left, 32, &e.right, 6);
      EXPECT_EQ(mask, expectHead(head, p) | expectEither(e, fourthField(p)) << 4);
    }
    {
      const QuadrelPacked<TripleFourth> p(w.bits());
      HeadOut head;
      Logic<3> fourth;
      const int mask =
          tolvane_unpack_triple(&w, 49, &head.first, &head.second0, 4, &head.second1, 4, &head.third, 6, &fourth, 3);
      EXPECT_EQ(fourth.bits(), expectedBits(fourthField(p)));
      EXPECT_EQ(mask, expectHead(head, p) | (known(fourth.bits()) ? 16 : 0));
    }
    {
      const QuadrelPacked<SignedFourth> p(w.bits());
      HeadOut head;
      Logic<12> fourth;
      const int mask =
          tolvane_unpack_signed12(&w, 49, &head.first, &head.second0, 4, &head.second1, 4, &head.third, 6, &fourth, 12);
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
  EXPECT_EQ(tolvane_get_fourth_either(&leftWord, 49, &l.tag, &l.left, 32, &l.right, 6), 0b011);
  EXPECT_EQ(l.right.bits(), undefined<6>());
  EXPECT_EQ(tolvane_get_fourth_either(&rightWord, 49, &r.tag, &r.left, 32, &r.right, 6), 0b101);
  EXPECT_EQ(r.left.bits(), undefined<32>());
  HeadOut head;
  EXPECT_EQ(tolvane_unpack_either(&leftWord, 49, &head.first, &head.second0, 4, &head.second1, 4, &head.third, 6,
                                  &l.tag, &l.left, 32, &l.right, 6),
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
    const int headMask = tolvane_get_first(&w, 49, &head.first) |
                         tolvane_get_second(&w, 49, &head.second0, 4, &head.second1, 4) << 1 |
                         tolvane_get_third(&w, 49, &head.third, 6) << 3;
    EXPECT_EQ(headMask, expectHead(head, number));
    const int eitherMask = tolvane_get_fourth_either(&w, 49, &e.tag, &e.left, 32, &e.right, 6);
    EXPECT_EQ(eitherMask, expectEither(e, fourthField(either)));
    const int tripleMask = tolvane_get_fourth_triple(&w, 49, &t, 3);
    EXPECT_EQ(t.bits(), expectedBits(fourthField(triple)));
    EXPECT_EQ(tripleMask, known(t.bits()) ? 1 : 0);
    const int numberMask = tolvane_get_fourth_signed12(&w, 49, &n, 12);
    EXPECT_EQ(n.bits(), expectedBits(fourthField(number)));
    EXPECT_EQ(numberMask, known(n.bits()) ? 1 : 0);

    const Head h = Head::random(args);
    const EitherArguments ea = EitherArguments::random(args);
    const Logic<3> tripleIn = args.logic<3>();
    const Logic<12> numberIn = args.logic<12>();
    const Quadrel<SignedFourth> fields = h.record(SignedFourth{0});
    Word out;
    tolvane_set_first(&w, 49, h.first, &out, 49);
    EXPECT_EQ(out.bits(), seen(setFirstField(fields.first, number)));
    tolvane_set_second(&w, 49, &h.second0, 4, &h.second1, 4, &out, 49);
    EXPECT_EQ(out.bits(), seen(setSecondField(fields.second, number)));
    tolvane_set_third(&w, 49, &h.third, 6, &out, 49);
    EXPECT_EQ(out.bits(), seen(setThirdField(fields.third, number)));
    tolvane_set_fourth_either(&w, 49, ea.tag, &ea.left, 32, &ea.right, 6, &out, 49);
    EXPECT_EQ(out.bits(), seen(setFourthField(ea.value(), either)));
    tolvane_set_fourth_triple(&w, 49, &tripleIn, 3, &out, 49);
    EXPECT_EQ(out.bits(), seen(setFourthField(unpack<TripleFourth>(tripleIn.bits()), triple)));
    tolvane_set_fourth_signed12(&w, 49, &numberIn, 12, &out, 49);
    EXPECT_EQ(out.bits(), seen(setFourthField(unpack<SignedFourth>(numberIn.bits()), number)));

    Word same = w;
    tolvane_set_third(&same, 49, &h.third, 6, &same, 49);
    EXPECT_EQ(same.bits(), seen(setThirdField(fields.third, number)));
  }
  // An x or z first is the rule for an undefined first: the whole word x, whatever it held.
  const auto defined = Word::of(BitVector<49>::parse("1_0110_1101_000101_0000000000000000000000000000000011"));
  for (const svLogic first : {svLogic{sv_x}, svLogic{sv_z}}) {
    Word out;
    tolvane_set_first(&defined, 49, first, &out, 49);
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
    tolvane_set_third(&w, 49, &third, 6, &out, 49);
    EXPECT_EQ(out.bits(), setThirdField(value, QuadrelPacked<SignedFourth>(w.bits())).bits()) << t;
    Logic<6> back;
    EXPECT_EQ(tolvane_get_third(&out, 49, &back, 6), t > S6::max ? 0 : 1);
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
    tolvane_pack_either(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, tag, &left, 32, &right, 6, &w, 49);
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
  tolvane_pack_signed12(h.first, &h.second0, 4, &h.second1, 4, &h.third, 6, &number, 12, &w, 49);
  EXPECT_EQ(tolvane_dpi_x_bits(), 0);
  svLogic first = sv_x;
  ASSERT_EQ(tolvane_dpi_set_resolution(1, 0), 1);
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), 49, &first), 0);
  EXPECT_EQ(first, sv_0);
  EXPECT_EQ(tolvane_dpi_x_bits(), 1);
  dpi::resetXBits();
  EXPECT_EQ(tolvane_dpi_x_bits(), 0);
}

// Each argument of a bad call, in the order of the SystemVerilog function's: a vector gets the
// chunks its declared width needs and one more, a guard, which nothing may read or write.
struct Slot {
  std::vector<svLogicVecVal> chunks;
  int bits = 0;
  bool null = false;
  svLogic scalar = sv_0;
};

constexpr svLogicVecVal guard{0x5a5a5a5a, 0xa5a5a5a5};

struct Slots {
  std::vector<Slot> slots;
  [[nodiscard]] svLogic logic(std::size_t k) const { return slots.at(k).scalar; }
  svLogic* logicOut(std::size_t k) { return slots.at(k).null ? nullptr : &slots.at(k).scalar; }
  svLogicVecVal* out(std::size_t k) { return slots.at(k).null ? nullptr : slots.at(k).chunks.data(); }
  const svLogicVecVal* in(std::size_t k) { return out(k); }
  [[nodiscard]] int bits(std::size_t k) const { return slots.at(k).bits; }
};

// What a C function's parameters make of its SystemVerilog arguments: a vector is a pointer and
// the int after it.
enum class Kind { scalarIn, scalarOut, vectorIn, vectorOut };
template <class... P>
struct Parameters {};

template <std::size_t k>
std::tuple<> cArguments(Slots&, Parameters<>) {
  return {};
}
template <std::size_t k, class... Rest>
auto cArguments(Slots& s, Parameters<svLogic, Rest...>) {
  return std::tuple_cat(std::tuple(s.logic(k)), cArguments<k + 1>(s, Parameters<Rest...>{}));
}
template <std::size_t k, class... Rest>
auto cArguments(Slots& s, Parameters<svLogic*, Rest...>) {
  return std::tuple_cat(std::tuple(s.logicOut(k)), cArguments<k + 1>(s, Parameters<Rest...>{}));
}
template <std::size_t k, class... Rest>
auto cArguments(Slots& s, Parameters<const svLogicVecVal*, int, Rest...>) {
  return std::tuple_cat(std::tuple(s.in(k), s.bits(k)), cArguments<k + 1>(s, Parameters<Rest...>{}));
}
template <std::size_t k, class... Rest>
auto cArguments(Slots& s, Parameters<svLogicVecVal*, int, Rest...>) {
  return std::tuple_cat(std::tuple(s.out(k), s.bits(k)), cArguments<k + 1>(s, Parameters<Rest...>{}));
}

template <class... P>
std::vector<Kind> kinds(Parameters<P...>) {
  std::vector<Kind> k;
  Slots none{std::vector<Slot>(sizeof...(P))};
  using Args = decltype(cArguments<0>(none, Parameters<P...>{}));
  static_assert(std::tuple_size_v<Args> == sizeof...(P));
  bool afterPointer = false;
  const auto one = [&]<class A>(A*) {
    if (afterPointer) {
      afterPointer = false;
      return;
    }
    if constexpr (std::is_same_v<A, svLogic>)
      k.push_back(Kind::scalarIn);
    else if constexpr (std::is_same_v<A, svLogic*>)
      k.push_back(Kind::scalarOut);
    else if constexpr (std::is_same_v<A, const svLogicVecVal*>)
      k.push_back(Kind::vectorIn), afterPointer = true;
    else
      k.push_back(Kind::vectorOut), afterPointer = true;
  };
  (one(static_cast<P*>(nullptr)), ...);
  return k;
}

// A DPI function of the library: its name, the kinds and widths of its SystemVerilog arguments,
// and the call of it on slots.
struct Function {
  const char* name;
  std::vector<Kind> kinds;
  std::vector<int> widths;
  std::function<int(Slots&)> call;
};

template <class R, class... P>
Function function(const char* name, R (*f)(P...), std::vector<int> widths) {
  return {name, kinds(Parameters<P...>{}), std::move(widths), [f](Slots& s) {
            const auto arguments = cArguments<0>(s, Parameters<P...>{});
            if constexpr (std::is_void_v<R>) {
              std::apply(f, arguments);
              return 0;
            } else {
              return std::apply(f, arguments);
            }
          }};
}

// Every function of the library, with a null pointer in each place and each vector declared of
// another width: 0 bits, one fewer, one more and a chunk more than it takes. Each is refused with
// a message that names the argument; nothing is read or written past the smaller of the two
// widths (the guards stay), every output is x up to it, and a function that reads returns 0.
TEST_F(Dpi, RefusesNullPointersAndVectorsOfAnotherWidth) {
  const std::vector<int> head{1, 4, 4, 6}, either{1, 32, 6};
  const auto cat = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const Function functions[] = {
      function("tolvane_pack_either", tolvane_pack_either, cat({head, either, {49}})),
      function("tolvane_pack_triple", tolvane_pack_triple, cat({head, {3, 49}})),
      function("tolvane_pack_signed12", tolvane_pack_signed12, cat({head, {12, 49}})),
      function("tolvane_unpack_either", tolvane_unpack_either, cat({{49}, head, either})),
      function("tolvane_unpack_triple", tolvane_unpack_triple, cat({{49}, head, {3}})),
      function("tolvane_unpack_signed12", tolvane_unpack_signed12, cat({{49}, head, {12}})),
      function("tolvane_get_first", tolvane_get_first, {49, 1}),
      function("tolvane_set_first", tolvane_set_first, {49, 1, 49}),
      function("tolvane_get_second", tolvane_get_second, {49, 4, 4}),
      function("tolvane_set_second", tolvane_set_second, {49, 4, 4, 49}),
      function("tolvane_get_third", tolvane_get_third, {49, 6}),
      function("tolvane_set_third", tolvane_set_third, {49, 6, 49}),
      function("tolvane_get_fourth_either", tolvane_get_fourth_either, cat({{49}, either})),
      function("tolvane_set_fourth_either", tolvane_set_fourth_either, cat({{49}, either, {49}})),
      function("tolvane_get_fourth_triple", tolvane_get_fourth_triple, {49, 3}),
      function("tolvane_set_fourth_triple", tolvane_set_fourth_triple, {49, 3, 49}),
      function("tolvane_get_fourth_signed12", tolvane_get_fourth_signed12, {49, 12}),
      function("tolvane_set_fourth_signed12", tolvane_set_fourth_signed12, {49, 12, 49}),
  };
  struct Bad {
    std::size_t argument;
    int bits;  // the declared width, or -1 for a null pointer
  };
  for (const Function& f : functions) {
    ASSERT_EQ(f.kinds.size(), f.widths.size()) << f.name;
    const std::string count = std::to_string(f.kinds.size());
    std::vector<Bad> bads;
    for (std::size_t k = 0; k < f.kinds.size(); ++k) {
      const bool vector = f.kinds[k] == Kind::vectorIn || f.kinds[k] == Kind::vectorOut;
      if (vector || f.kinds[k] == Kind::scalarOut) bads.push_back({k, -1});
      if (vector)
        for (const int bits : {0, f.widths[k] - 1, f.widths[k] + 1, f.widths[k] + 32}) bads.push_back({k, bits});
    }
    for (const Bad& bad : bads) {
      const std::string place = std::string(f.name) + ": argument " + std::to_string(bad.argument + 1) + " of " + count;
      const std::string message =
          bad.bits < 0 ? place + " is a null pointer; nothing is read, every other output is x"
                       : place + " is declared " + std::to_string(bad.bits) + " bits wide, the function takes " +
                             std::to_string(f.widths[bad.argument]) + "; nothing is read, every output is x";
      SCOPED_TRACE(message);
      Slots s;
      for (std::size_t k = 0; k < f.kinds.size(); ++k) {
        const int bits = k == bad.argument && bad.bits >= 0 ? bad.bits : f.widths[k];
        s.slots.push_back({std::vector<svLogicVecVal>(static_cast<std::size_t>(bits + 31) / 32 + 1, guard), bits,
                           k == bad.argument && bad.bits < 0, sv_1});
      }
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(f.call(s), 0);
      const std::string messages = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(messages.find(message), std::string::npos) << messages;
      for (std::size_t k = 0; k < f.kinds.size(); ++k) {
        const Slot& slot = s.slots[k];
        if (f.kinds[k] == Kind::scalarOut && !slot.null) {
          EXPECT_EQ(slot.scalar, sv_x) << k;
        }
        const std::size_t written =
            f.kinds[k] != Kind::vectorOut || slot.null ? 0 : static_cast<std::size_t>(std::min(f.widths[k], slot.bits));
        for (std::size_t c = 0; c < slot.chunks.size(); ++c) {
          const std::size_t inChunk = written > 32 * c ? std::min<std::size_t>(32, written - 32 * c) : 0;
          const std::uint32_t x = inChunk == 32 ? ~0U : (1U << inChunk) - 1;
          const svLogicVecVal expected = inChunk > 0 ? svLogicVecVal{x, x} : guard;
          EXPECT_EQ(slot.chunks[c].aval, expected.aval) << k << ' ' << c;
          EXPECT_EQ(slot.chunks[c].bval, expected.bval) << k << ' ' << c;
        }
      }
    }
  }
  // Under a resolution the x outputs are resolved and counted like any others.
  const auto w = Word::of(BitVector<49>{});
  Word word;
  ASSERT_EQ(tolvane_dpi_set_resolution(1, 0), 1);
  tolvane_dpi_reset_x_bits();
  ::testing::internal::CaptureStderr();
  tolvane_set_third(&w, 49, nullptr, 6, &word, 49);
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
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), 49, &first), 0);
  EXPECT_EQ(first, sv_1);

  // The C++ side sets the same policy.
  dpi::setResolution(std::nullopt);
  EXPECT_FALSE(dpi::resolution().has_value());
  EXPECT_EQ(tolvane_get_first(&Word::of(undefined<49>()), 49, &first), 0);
  EXPECT_EQ(first, sv_x);
}

}  // namespace
