// SPDX-License-Identifier: MIT
// A verilated model driven with words made by the library, its outputs read back with the library:
// quadrel_step.sv swaps the pair and adds one to the third field, and inverts one signal of each
// storage type that Verilator uses.
#include <Tolvane/Quadrel.hpp>
#include <sized/bridges/Vecval.hpp>
#include <sized/bridges/Verilator.hpp>

#include <svdpi.h>

#include "Vquadrel_step.h"

#include "../sized/States.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

using namespace sized;
using namespace Tolvane;
using ::testing::HasSubstr;

using S4 = Signed<4>;
using S6 = Signed<6>;

class Model : public ::testing::Test {
 protected:
  // The record that comes out of the model for the word `w`.
  template <class T>
  Quadrel<T> step(const QuadrelPacked<T>& w) {
    top.word_in = toVerilator(w.bits());
    top.eval();
    return fromPacked(QuadrelPacked<T>(fromVerilator<layout::wordWidth>(top.word_out)));
  }

  VerilatedContext context;
  Vquadrel_step top{&context};
};

template <class T>
void expectStepped(const Quadrel<T>& in, const Quadrel<T>& out) {
  EXPECT_EQ(out.first, in.first);
  EXPECT_EQ(get<0>(out.second), get<1>(in.second));
  EXPECT_EQ(get<1>(out.second), get<0>(in.second));
  EXPECT_EQ(out.third, S6::wrap(in.third.value() + 1));
  EXPECT_EQ(out.fourth, in.fourth);
}

// Every pair and every third field, the first field both ways.
TEST_F(Model, SwapsEveryPairAndStepsEveryThirdField) {
  for (int a = S4::min; a <= S4::max; ++a)
    for (int b = S4::min; b <= S4::max; ++b)
      for (int c = S6::min; c <= S6::max; ++c) {
        const Quadrel<SignedFourth> r{(a + b + c) % 2 == 0, {S4{a}, S4{b}}, S6{c}, SignedFourth::wrap(a * 256 + c)};
        SCOPED_TRACE(::testing::Message() << a << ' ' << b << ' ' << c);
        expectStepped(r, step(toPacked(r)));
      }
}

TEST_F(Model, LeavesTheSlotOfEachFourthFieldTypeAlone) {
  const Quadrel<EitherFourth> left{true, {S4{1}, S4{-2}}, S6{31}, Left{Signed<32>{Signed<32>::min}}};
  const Quadrel<EitherFourth> right{false, {S4{-8}, S4{7}}, S6{-32}, Right{S6{-1}}};
  const Quadrel<TripleFourth> triple{true, {S4{0}, S4{-1}}, S6{5}, TripleFourth(true, false, true)};
  // Right's padding bits are unknown in the word: resolved to zeros, they do not change the value.
  top.word_in = toVerilator(toPacked(right).bits(), Resolution::zeros());
  top.eval();
  expectStepped(right, fromPacked(QuadrelPacked<EitherFourth>(fromVerilator<49>(top.word_out))));
  expectStepped(left, step(toPacked(left)));
  expectStepped(triple, step(toPacked(triple)));
}

// `s` with every 0 and 1 swapped.
std::string inverted(std::string s) {
  for (char& c : s) c = c == '0' ? '1' : '0';
  return s;
}

template <std::size_t n, class In, class Out>
void expectInverted(Vquadrel_step& top, In& in, const Out& out) {
  for (const std::string& s : sized::testing::stateStrings(n, "01")) {
    SCOPED_TRACE(s);
    in = toVerilator(BitVector<n>::parse(s));
    top.eval();
    EXPECT_EQ(fromVerilator<n>(out), BitVector<n>::parse(inverted(s)));
  }
}

TEST_F(Model, EveryStorageTypeBothWays) {
  expectInverted<5>(top, top.in5, top.out5);
  expectInverted<12>(top, top.in12, top.out12);
  expectInverted<32>(top, top.in32, top.out32);
  expectInverted<33>(top, top.in33, top.out33);
  expectInverted<64>(top, top.in64, top.out64);
  expectInverted<65>(top, top.in65, top.out65);
  expectInverted<130>(top, top.in130, top.out130);
}

// Storage with every bit set above n: fromVerilator masks those bits off, fromVerilatorExact
// refuses them and names the highest; with them clear, both read the same n bits.
template <std::size_t n, class Storage>
void expectBitsAboveHandled(Storage dirty, const Storage& clean, std::size_t highest) {
  SCOPED_TRACE(n);
  EXPECT_EQ(fromVerilator<n>(dirty), fromVerilator<n>(clean));
  EXPECT_EQ(fromVerilatorExact<n>(clean), fromVerilator<n>(clean));
  EXPECT_EQ(fromVerilator<n>(clean), ~BitVector<n>{});
  try {
    (void)fromVerilatorExact<n>(dirty);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("<" + std::to_string(n) + ">: the storage has bit " + std::to_string(highest) +
                                    " set, above the " + std::to_string(n) + " bits read"));
  }
}

template <std::size_t words>
VlWide<words> wide(EData low, EData top) {
  VlWide<words> w{};
  for (std::size_t i = 0; i + 1 < words; ++i) w.at(i) = low;
  w.at(words - 1) = top;
  return w;
}

TEST(Storage, BitsAboveTheWidthAreMaskedOrRefused) {
  expectBitsAboveHandled<5>(CData{0xFF}, CData{0x1F}, 7);
  expectBitsAboveHandled<12>(SData{0xFFFF}, SData{0x0FFF}, 15);
  expectBitsAboveHandled<33>(~QData{0}, (QData{1} << 33) - 1, 63);
  expectBitsAboveHandled<40>(~QData{0}, (QData{1} << 40) - 1, 63);
  expectBitsAboveHandled<65>(wide<3>(~0U, ~0U), wide<3>(~0U, 1U), 95);
  expectBitsAboveHandled<130>(wide<5>(~0U, ~0U), wide<5>(~0U, 0x3U), 159);
}

// A 49-bit port read as 40 bits: its storage type is the same, and only its top bits tell.
TEST_F(Model, AWiderPortReadExactlyIsRefused) {
  const Quadrel<SignedFourth> r{true, {S4{-3}, S4{5}}, S6{0}, SignedFourth{-1}};
  top.word_in = toVerilator(toPacked(r).bits());
  top.eval();
  const BitVector<49> word = fromVerilator<49>(top.word_out);
  EXPECT_EQ(fromVerilator<40>(top.word_out), (slice<39, 0>(word)));
  EXPECT_THROW((void)fromVerilatorExact<40>(top.word_out), std::invalid_argument);
  EXPECT_EQ(fromVerilatorExact<49>(top.word_out), fromVerilator<49>(top.word_out));
}

// An undefined third field is six unknown bits in the word; each resolution makes them a number.
TEST_F(Model, UnknownBitsGoInResolved) {
  const Quadrel<SignedFourth> r{true, {S4{-3}, S4{5}}, S6{undefinedValue}, SignedFourth{-1}};
  const BitVector<49> word = toPacked(r).bits();
  struct Case {
    const char* name;
    Resolution resolution;
    int third;  // the resolved third field, before the model adds one
  };
  for (Case c : {Case{"zeros", Resolution::zeros(), 0}, Case{"ones", Resolution::ones(), -1}}) {
    SCOPED_TRACE(c.name);
    top.word_in = toVerilator(word, c.resolution);
    top.eval();
    expectStepped(Quadrel<SignedFourth>{r.first, r.second, S6{c.third}, r.fourth},
                  fromPacked(QuadrelPacked<SignedFourth>(fromVerilator<49>(top.word_out))));
  }
  // The same seed, the same bits; the other fields untouched.
  Resolution a = Resolution::random(9), b = Resolution::random(9);
  for (int i = 0; i < 16; ++i) {
    const auto in = toVerilator(word, a);
    EXPECT_EQ(in, toVerilator(word, b));
    EXPECT_EQ(in & ~(QData{0x3F} << layout::thirdLow), toVerilator(word, Resolution::zeros()));
  }
  // Without a resolution, unknown bits are refused.
  try {
    (void)toVerilator(word);
    ADD_FAILURE() << "no exception";
  } catch (const UndefinedValue& e) {
    EXPECT_THAT(e.what(), HasSubstr("resolve them with a Resolution"));
  }
  EXPECT_THROW((void)toVerilator(BitVector<130>(undefinedValue)), UndefinedValue);
}

// DPI's own chunk type, from Verilator's svdpi.h, through the simulator-free conversions.
TEST(Dpi, LogicVectorsCrossInTheirOwnChunks) {
  const auto v = BitVector<49>::parse("1_xxxx_0101_000000_1111111111111111111111_00000000000x");
  const std::array<svLogicVecVal, 2> chunks = toVecval<svLogicVecVal>(v);
  EXPECT_EQ(chunks[0].aval, 0xFFFF'F001u);
  EXPECT_EQ(chunks[0].bval, 0x0000'0001u);
  EXPECT_EQ(chunks[1].aval, 0x1'F503u);
  EXPECT_EQ(chunks[1].bval, 0x0'F000u);
  EXPECT_EQ(fromVecval<49>(chunks), v);
}

// The README's example.
TEST(Readme, VerilatorExample) {
  // --- from the README
  VerilatedContext context;
  Vquadrel_step top{&context};

  // An undefined field has no two-state form: its bits are resolved, here to zeros, on the way in.
  const Quadrel<SignedFourth> r{true, {Signed<4>{-3}, Signed<4>{5}}, Signed<6>{undefinedValue}, Signed<12>{-1}};
  top.word_in = toVerilator(toPacked(r).bits(), Resolution::zeros());
  top.eval();

  // The model swapped the pair and added one to the third field: true, (5, -3), 1, -1.
  const auto [first, second, third, fourth] = fromPacked(QuadrelPacked<SignedFourth>(fromVerilator<49>(top.word_out)));
  // --- end
  EXPECT_TRUE(first.value());
  EXPECT_EQ(get<0>(second).value(), 5);
  EXPECT_EQ(get<1>(second).value(), -3);
  EXPECT_EQ(third.value(), 1);
  EXPECT_EQ(fourth.value(), -1);
}

}  // namespace
