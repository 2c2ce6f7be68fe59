// SPDX-License-Identifier: MIT
// The package tolvane_dpi under Verilator: dpi_tb.sv calls every function on its inputs, and each
// output is checked against the library's own result for the same inputs, with its x bits as the
// policy of the evaluation leaves them: kept x arrives as 1 (Verilator reads aval alone), zeros
// as 0, ones as 1. Including Verilator's prototypes beside tolvane_dpi.h makes the compiler check
// that the package declares every function as the library defines it.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <sized/sized.hpp>

#include "Vburst_tb.h"
#include "Vburst_tb__Dpi.h"
#include "Vdpi_example.h"
#include "Vdpi_tb.h"
#include "Vdpi_tb__Dpi.h"
#include "Vrecord_tb.h"
#include "Vrecord_tb__Dpi.h"

#include "DpiRecords.h"
#include "Records.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace sized;
using namespace Tolvane;

using S4 = Signed<4>;
using S6 = Signed<6>;
using S32 = Signed<32>;

// An output as the two-state model holds it, its x bits as the policy writes them.
template <std::size_t n>
std::uint64_t arrives(const BitVector<n>& v, int policy) {
  // A vector undefined as a whole is first spelled out as n x bits, so that resolve has bits to
  // fill. With policy 1 an undefined 4-bit field gives 0, with 0 or 2 it gives 15.
  const BitVector<n> bits = isUndefined(v) ? undefinedBits<n> : v;
  // Policies 0 and 2 share the ones branch, because a kept x and an x resolved to one look the
  // same to the model.
  return resolve(bits, policy == 1 ? Resolution::zeros() : Resolution::ones()).toUnsigned();
}

// The bits a getter must output for a value: its packed form, or x in the full packed width when
// the value is undefined as a whole.
template <class T>
BitVector<packedWidth<T>> bitsOf(const T& value) {
  return isUndefined(value) ? undefined<packedWidth<T>>() : pack(value);
}

// One flag of an expected mask, at position bit. A single x bit clears it for the whole field:
// known(s1, 2) is 4 for a defined s1 and 0 if any of its four bits is x.
template <std::size_t n>
int known(const BitVector<n>& v, int bit) {
  return !isUndefined(v) && !v.hasUnknownBits() ? 1 << bit : 0;
}

// The inputs of one evaluation, all two-state.
struct Inputs {
  // The tests fill this struct by position, so the order of its members is part of every call to
  // run.
  int policy;
  // Raw bits, not numbers: a negative field is given as its two's complement in the width of the
  // field, as 0x8 for -8 in second1.
  std::uint64_t first, second0, second1, third, tag, left, right, triple, number, word;
};

// The first three fields of a word in the order of the outputs, and their mask.
template <class T>
BitVector<15> head(const QuadrelPacked<T>& w, int& mask) {
  // The 15 bits are first at 14, second0 at 13 to 10, second1 at 9 to 6 and third at 5 to 0. The
  // slices in check rely on these positions.
  const auto f = bitsOf(firstField(w));
  const auto pair = secondField(w);
  // The pair can be undefined as a whole; then both halves are x, and get is not applied to it.
  const auto s0 = isUndefined(pair) ? undefined<4>() : bitsOf(get<0>(pair));
  const auto s1 = isUndefined(pair) ? undefined<4>() : bitsOf(get<1>(pair));
  const auto t = bitsOf(thirdField(w));
  // This assigns the mask rather than adding to it, so a caller must or in the flags of the fourth
  // field after this call, not before.
  mask = known(f, 0) | known(s0, 1) | known(s1, 2) | known(t, 3);
  return concat(concat(f, concat(s0, s1)), t);
}

// The tag, left and right outputs of an Either, the unpicked alternative x, and their mask.
BitVector<39> either(const EitherFourth& e, int& mask) {
  // isLeft, left and right are asked only of a defined value; for an undefined one all 39 bits are
  // x and the mask is 0.
  const bool defined = !isUndefined(e);
  const auto tag = defined ? BitVector<1>::fromBits(e.isLeft() ? 0 : 1) : undefined<1>();
  const auto left = defined && e.isLeft() ? bitsOf(e.left()) : undefined<32>();
  const auto right = defined && !e.isLeft() ? bitsOf(e.right()) : undefined<6>();
  // The flags start at bit 0, as the getter of the fourth field returns them. For an unpack the
  // caller shifts them past the four flags of head.
  mask = known(tag, 0) | known(left, 1) | known(right, 2);
  return concat(concat(tag, left), right);
}

// Drives one model: run sets the inputs, evaluates once and hands the same inputs to check, which
// works out every expected output through the C++ interface and compares.
class DpiUnderVerilator : public ::testing::Test {
 protected:
  void run(const Inputs& in) {
    // The casts cut a value to the C++ type of the port, not to the field's own width, so the
    // callers mask each value before it gets here.
    top.policy = static_cast<CData>(in.policy);
    top.first = static_cast<CData>(in.first);
    top.second0 = static_cast<CData>(in.second0);
    top.second1 = static_cast<CData>(in.second1);
    top.third = static_cast<CData>(in.third);
    top.tag = static_cast<CData>(in.tag);
    top.left = static_cast<IData>(in.left);
    top.right = static_cast<CData>(in.right);
    top.triple = static_cast<CData>(in.triple);
    top.number = static_cast<SData>(in.number);
    top.word = in.word;
    // The outputs belong to these inputs only after eval, so check must follow it.
    top.eval();
    check(in);
  }

  // Expected values come from the C++ types alone. Calling a DPI function here could change the
  // count of x bits that the last line compares.
  void check(const Inputs& in) {
    const int p = in.policy;
    EXPECT_EQ(top.accepted, 1);
    // The record of the input bits, with the 12-bit number as its fourth field. The other two
    // records borrow its first three fields.
    const Quadrel<SignedFourth> fields{
        unpack<Bool>(BitVector<1>::fromBits(in.first)),
        {unpack<S4>(BitVector<4>::fromBits(in.second0)), unpack<S4>(BitVector<4>::fromBits(in.second1))},
        unpack<S6>(BitVector<6>::fromBits(in.third)),
        unpack<SignedFourth>(BitVector<12>::fromBits(in.number))};
    // Only the input that the tag picks goes into the expected value, so a model output that
    // depended on the other input would differ.
    const EitherFourth e = in.tag == 0 ? EitherFourth(Left{unpack<S32>(BitVector<32>::fromBits(in.left))})
                                       : EitherFourth(Right{unpack<S6>(BitVector<6>::fromBits(in.right))});
    const TripleFourth t = unpack<TripleFourth>(BitVector<3>::fromBits(in.triple));
    // Builds a record of another type around the given fourth field, its type deduced from the
    // argument.
    const auto withFourth = [&](auto fourth) {
      return Quadrel<decltype(fourth)>{fields.first, fields.second, fields.third, fourth};
    };
    EXPECT_EQ(top.packed_either, arrives(toPacked(withFourth(e)).bits(), p));
    EXPECT_EQ(top.packed_triple, arrives(toPacked(withFourth(t)).bits(), p));
    EXPECT_EQ(top.packed_signed12, arrives(toPacked(fields).bits(), p));

    // The same 49 bits are read as three record types, which differ in how they take the fourth
    // field.
    const auto word = BitVector<49>::fromBits(in.word);
    const QuadrelPacked<EitherFourth> we(word);
    const QuadrelPacked<TripleFourth> wt(word);
    const QuadrelPacked<SignedFourth> ws(word);
    // One mask for each function that returns one: the three unpacks at 0 to 2, the getters of
    // first, second and third at 3 to 5, and those of the fourth field at 6 to 8.
    std::array<int, 9> masks{};
    int fourthMask = 0;
    EXPECT_EQ(top.unpacked_either, arrives(concat(head(we, masks[0]), either(fourthField(we), fourthMask)), p));
    // The two masks are joined after the statement that fills them, since head overwrites its own.
    // For a fully defined Left, head gives 0xF and either gives 3, so the result is 0xF | 3 << 4,
    // or 0x3F.
    masks[0] |= fourthMask << 4;
    const auto tripleBits = bitsOf(fourthField(wt));
    EXPECT_EQ(top.unpacked_triple, arrives(concat(head(wt, masks[1]), tripleBits), p));
    masks[1] |= known(tripleBits, 4);
    const auto numberBits = bitsOf(fourthField(ws));
    EXPECT_EQ(top.unpacked_signed12, arrives(concat(head(ws, masks[2]), numberBits), p));
    masks[2] |= known(numberBits, 4);

    // One record type is enough here, because a single getter serves the first three fields
    // whatever the fourth one is.
    int headMask = 0;
    const BitVector<15> h = head(ws, headMask);
    EXPECT_EQ(top.got_first, arrives(slice<14, 14>(h), p));
    EXPECT_EQ(top.got_second, arrives(slice<13, 6>(h), p));
    EXPECT_EQ(top.got_third, arrives(slice<5, 0>(h), p));
    // The combined mask is cut up as the getters return it: bit 0 for first, bits 1 and 2 for
    // second, bit 3 for third. A mask of 0b1011 gives 1, 0b01 and 1, the second half of the pair
    // being unknown.
    masks[3] = headMask & 1;
    masks[4] = (headMask >> 1) & 3;
    masks[5] = (headMask >> 3) & 1;
    // masks[6] is filled by the call inside this line, and stays unshifted because the getter has
    // no other fields before it.
    EXPECT_EQ(top.got_fourth_either, arrives(either(fourthField(we), masks[6]), p));
    EXPECT_EQ(top.got_fourth_triple, arrives(tripleBits, p));
    masks[7] = known(tripleBits, 0);
    EXPECT_EQ(top.got_fourth_signed12, arrives(numberBits, p));
    masks[8] = known(numberBits, 0);
    for (std::size_t i = 0; i < masks.size(); ++i) EXPECT_EQ(static_cast<int>(top.masks[i]), masks.at(i)) << i;

    // Each setter starts from the input word, not from the result of the one before, so a wrong
    // bit points to one function.
    EXPECT_EQ(top.set_first, arrives(setFirstField(fields.first, ws).bits(), p));
    EXPECT_EQ(top.set_second, arrives(setSecondField(fields.second, ws).bits(), p));
    EXPECT_EQ(top.set_third, arrives(setThirdField(fields.third, ws).bits(), p));
    EXPECT_EQ(top.set_fourth_either, arrives(setFourthField(e, we).bits(), p));
    EXPECT_EQ(top.set_fourth_triple, arrives(setFourthField(t, wt).bits(), p));
    EXPECT_EQ(top.set_fourth_signed12, arrives(setFourthField(fields.fourth, ws).bits(), p));
    // The model's reading must equal the library's count now, so nothing between eval and this
    // line may add to that count or reset it.
    EXPECT_EQ(top.x_bits, dpi::xBits());
  }

  // The count of x bits that the model read last.
  [[nodiscard]] std::uint64_t xBitsRead() const { return top.x_bits; }

 private:
  // Declared before the model, which is built with its address: members are constructed in this
  // order and destroyed in reverse, so the context outlives the model.
  VerilatedContext context;
  Vdpi_tb top{&context};
};

TEST_F(DpiUnderVerilator, AgreesWithTheLibraryOnBoundsAndRandomInputs) {
  // Every field at its bounds together, and words of all zeros and all ones, both alternatives.
  for (const int policy : {0, 1, 2})
    for (const std::uint64_t low : {0, 1})
      for (const std::uint64_t tag : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << policy << ' ' << low << ' ' << tag);
        // All ones or all zeros, from which the masks below cut a bound for each field.
        const std::uint64_t ones = low == 0 ? 0 : ~std::uint64_t{0};
        // With low at 1, second0 is 0xF or -1, second1 0x8 or -8, third 0x1F or 31, left the
        // largest 32-bit number and right 0x20 or -32. Bit 32 of the word is taken out of the ones
        // and follows tag instead, so with low at 0 and tag at 1 the word is 0x1'0000'0000.
        run({policy, low, ones & 0xF, ones & 0x8, ones & 0x1F, tag, ones & 0x7FFFFFFF, ones & 0x20, ones & 0x7,
             ones & 0x800, (ones & 0x1'FFFE'FFFF'FFFF) | tag << 32});
      }
  // A fixed seed repeats the same inputs in each run, so the traced i identifies a failing case.
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    const auto r = [&] { return random(); };
    // The policies take turns through i % 3. Braces evaluate their elements from left to right,
    // which keeps the order of the draws, and so the inputs, the same under any compiler.
    run({i % 3, r() & 1, r() & 0xF, r() & 0xF, r() & 0x3F, r() & 1, r() & 0xFFFF'FFFF, r() & 0x3F, r() & 7, r() & 0xFFF,
         r() & 0x1'FFFF'FFFF'FFFF});
  }
}

// Each evaluation packs a Right, whose 26 padding bits are x: they are counted, whatever the policy.
TEST_F(DpiUnderVerilator, CountsTheXBitsThatTheModelCannotHold) {
  // The count outlives a single test, so it starts again from 0 here; otherwise earlier
  // evaluations could satisfy the bound below.
  dpi::resetXBits();
  // Policy 1 and tag 1: the x bits of the Right arrive as 0, yet have to be counted.
  run({1, 1, 2, 3, 4, 1, 5, 6, 7, 8, 0});
  // A lower bound, because the same evaluation calls the other functions too, and their x bits go
  // into the same count.
  EXPECT_GE(xBitsRead(), 26U);
}

// The README's example: a Left's unpicked alternative comes out x, resolved to 0 and counted.
TEST(Readme, DpiExample) {
  dpi::resetXBits();
  VerilatedContext context;
  Vdpi_example top{&context};
  ::testing::internal::CaptureStdout();
  top.eval();
  // Then the simulator's own line for $finish.
  EXPECT_THAT(::testing::internal::GetCapturedStdout(),
              ::testing::StartsWith("1d58400000007\n111111 7 6\n1d51c00000007\n"));
  // The policy is shared by the whole process, so the default is put back for whatever runs next.
  dpi::setResolution(std::nullopt);
}

// --- A user's record -------------------------------------------------------------------------------

using net::Header;
using net::Op;

// Under the default policy, which the other test's evaluations leave changed: x arrives as 1.
class RecordUnderVerilator : public ::testing::Test {
 protected:
  // check compares everything under policy 0, which holds only with this default in place.
  void SetUp() override { dpi::setResolution(std::nullopt); }

  struct Members {
    bool valid;
    // Plain numbers here: kind from -8 to 7, op from 0 to 3, tag of 6 bits, payload from -2048 to
    // 2047, and zero, 3 bits that may be set although the record takes them as 0.
    int kind, op, tag, payload, zero;
  };

  void run(const Members& m, std::uint64_t word) {
    top.valid = m.valid ? 1 : 0;
    // The mask drops the sign extension: -8 becomes 0x8, where the cast alone would leave 0xF8 in
    // the port.
    top.kind = static_cast<CData>(m.kind & 0xF);
    top.op = static_cast<CData>(m.op);
    top.tag = static_cast<CData>(m.tag);
    top.payload = static_cast<SData>(m.payload & 0xFFF);
    top.zero = static_cast<CData>(m.zero);
    top.word = static_cast<IData>(word);
    top.eval();
    check(m, word);
  }

 private:
  void check(const Members& m, std::uint64_t word) {
    // The offset and width of each field come from the library's own layout, so the test has no
    // bit positions of its own to keep in step.
    constexpr auto fields = fieldsOf<Header>;
    // The struct filled member by member holds the C++ pack of the same record.
    if (m.op < 3) {
      // Built only for the codes 0 to 2, since 3 names no operation and gives no defined record to
      // compare with.
      const Header h{m.valid,
                     S4{m.kind},
                     {},
                     Enum<Op>{static_cast<Op>(m.op)},
                     BitVector<6>::fromBits(static_cast<std::uint64_t>(m.tag)),
                     Signed<12>{m.payload}};
      EXPECT_EQ(top.filled, pack(h).toUnsigned());
    }
    // Puts the bits of zero into the struct, where the C++ record has none. Packing must then
    // agree with an unpack and pack of those loose bits.
    const std::uint64_t loose = top.filled | std::uint64_t(m.zero) << fields[2].offset;
    EXPECT_EQ(top.packed_word, arrives(pack(unpack<Header>(BitVector<28>::fromBits(loose))), 0));

    const Packed<Header> p(BitVector<28>::fromBits(word));
    // Unpacking and packing again gives the word as the record understands it, with x where a
    // field has no defined value.
    const BitVector<28> canonical = pack(p.unpack());
    int mask = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // The x marks of one field, moved down to bit 0; the next line cuts them to the width of the
      // field. A single mark leaves the field's flag clear.
      const std::uint64_t marks = canonical.unknownWords()[0] >> fields.at(i).offset;
      mask |= (marks & ((std::uint64_t{1} << fields.at(i).width) - 1)) == 0 ? 1 << i : 0;
    }
    EXPECT_EQ(top.unpacked, arrives(canonical, 0));
    // The flags of the whole unpack are in masks[6]; entries 0 to 5 hold the single flag of each
    // field's getter.
    EXPECT_EQ(static_cast<int>(top.masks[6]), mask);
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(static_cast<int>(top.masks[i]), mask >> i & 1) << i;

    EXPECT_EQ(top.got[0], arrives(bitsOf(p.get<&Header::valid>()), 0));
    EXPECT_EQ(top.got[1], arrives(bitsOf(p.get<&Header::kind>()), 0));
    // The field zero reads as 0 even where the word has ones in its place.
    EXPECT_EQ(top.got[2], 0U);
    EXPECT_EQ(top.got[3], arrives(bitsOf(p.get<&Header::op>()), 0));
    EXPECT_EQ(top.got[4], arrives(p.get<&Header::tag>(), 0));
    EXPECT_EQ(top.got[5], arrives(bitsOf(p.get<&Header::payload>()), 0));

    // Applies one setter to a fresh copy of p. The result is not unpacked first, so a change to
    // any other field's bits would show.
    const auto replaced = [&](auto set) {
      Packed<Header> q = p;
      set(q);
      return arrives(q.bits(), 0);
    };
    // The word template is needed because the type of q depends on the lambda's argument; without
    // it the < would be read as a comparison.
    EXPECT_EQ(top.replaced[0], replaced([&](auto& q) { q.template set<&Header::valid>(Bool(m.valid)); }));
    EXPECT_EQ(top.replaced[1], replaced([&](auto& q) { q.template set<&Header::kind>(S4{m.kind}); }));
    EXPECT_EQ(top.replaced[2], replaced([](auto& q) { q.template set<&Header::zero>({}); }));
    EXPECT_EQ(top.replaced[3], replaced([&](auto& q) {
                // The code goes through unpack rather than a cast to Op, so that 3 is written the
                // way the library treats a code without a name.
                q.template set<&Header::op>(unpack<Enum<Op>>(BitVector<2>::fromBits(static_cast<std::uint64_t>(m.op))));
              }));
    EXPECT_EQ(top.replaced[4], replaced([&](auto& q) {
                q.template set<&Header::tag>(BitVector<6>::fromBits(static_cast<std::uint64_t>(m.tag)));
              }));
    EXPECT_EQ(top.replaced[5], replaced([&](auto& q) { q.template set<&Header::payload>(Signed<12>{m.payload}); }));
  }

  VerilatedContext context;
  Vrecord_tb top{&context};
};

TEST_F(RecordUnderVerilator, TheGeneratedStructHoldsTheRecordsBits) {
  // Every operation code, the unnamed one included, and the bounds of the numbers.
  for (const int op : {0, 1, 2, 3})
    for (const int kind : {-8, 0, 7})
      for (const int payload : {-2048, -1, 2047}) run({op % 2 == 0, kind, op, 0x2A, payload, 5}, 0x0FF0'F00F);
  std::mt19937_64 random(99);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    const auto r = [&](int count) { return static_cast<int>(random() % static_cast<std::uint64_t>(count)); };
    // Each draw covers the full range of its member: r(16) - 8 gives -8 to 7 and r(4096) - 2048
    // gives -2048 to 2047.
    run({r(2) == 1, r(16) - 8, r(4), r(64), r(4096) - 2048, r(8)}, random() & 0xFFF'FFFF);
  }
}

// --- A record with arrays and a union -------------------------------------------------------------

using net::Burst;
using net::Lane;

// Runs the record with arrays and a union through one evaluation per input and checks members
// whole, by element and by a variable index, all under the default policy that SetUp restores.
class BurstUnderVerilator : public ::testing::Test {
 protected:
  void SetUp() override { dpi::setResolution(std::nullopt); }

  // Hides the struct of the same name above within this class.
  struct Inputs {
    bool valid;
    // Arrays are flat bits with element 0 lowest: data holds three elements of 8 bits, ids two of
    // 3 and ops two of 2.
    std::uint64_t data, ids, ops, either, delta, word, value;
    // May lie outside 0 to 2 on purpose, to reach the case past the end.
    int index;
  };

  void run(const Inputs& in) {
    top.valid = in.valid ? 1 : 0;
    top.data = static_cast<IData>(in.data);
    top.ids = static_cast<CData>(in.ids);
    top.ops = static_cast<CData>(in.ops);
    top.either = static_cast<CData>(in.either);
    top.delta = static_cast<CData>(in.delta);
    top.word = in.word;
    top.value = static_cast<IData>(in.value);
    top.index = static_cast<IData>(in.index);
    top.eval();
    check(in);
  }

 private:
  template <std::size_t n>
  static std::uint64_t bits(std::uint64_t v, std::size_t from) {
    // The shift binds tighter than the &, so the field is moved down before it is cut:
    // bits<3>(0x2A, 3) is 0b101, or 5. n must stay below 64 for the mask to be valid.
    return v >> from & ((std::uint64_t{1} << n) - 1);
  }

  void check(const Inputs& in) {
    // The struct filled member by member by name holds the record of those members.
    const Packed<Burst> filled(BitVector<46>::fromBits(top.filled));
    EXPECT_EQ(filled.get<&Burst::valid>(), Bool(in.valid));
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(filled.get<&Burst::data>(k), BitVector<8>::fromBits(bits<8>(in.data, 8 * k))) << k;
    for (std::size_t k = 0; k < 2; ++k) {
      const Lane lane = filled.get<&Burst::lanes>(k);
      EXPECT_EQ(lane.id, BitVector<3>::fromBits(bits<3>(in.ids, 3 * k))) << k;
      const std::uint64_t op = bits<2>(in.ops, 2 * k);
      // Code 3 has no name, so the lane's operation is undefined and its expected bits are x
      // rather than 11.
      EXPECT_EQ(bitsOf(lane.op), op == 3 ? undefined<2>() : BitVector<2>::fromBits(op)) << k;
    }
    EXPECT_EQ(filled.get<&Burst::either>().bits(), BitVector<5>::fromBits(in.either));
    // The union has no tag, so its five bits can be read as a Lane whatever was stored in them.
    EXPECT_EQ(top.either_id, filled.get<&Burst::either>().as<Lane>().id.toUnsigned());
    EXPECT_EQ(filled.get<&Burst::delta>(), unpack<Signed<6>>(BitVector<6>::fromBits(in.delta)));
    EXPECT_EQ(top.packed_word, arrives(pack(filled.unpack()), 0));

    const Packed<Burst> p(BitVector<46>::fromBits(in.word));
    const BitVector<46> canonical = pack(p.unpack());
    int mask = 0;
    for (std::size_t i = 0; i < fieldsOf<Burst>.size(); ++i) {
      const FieldLayout f = fieldsOf<Burst>.at(i);
      // Sets flag i when no x mark lies within field i, an array counting as one field: one
      // unknown element clears the flag of the whole member.
      mask |= (canonical.unknownWords()[0] >> f.offset & ((std::uint64_t{1} << f.width) - 1)) == 0 ? 1 << i : 0;
    }
    EXPECT_EQ(top.unpacked, arrives(canonical, 0));
    EXPECT_EQ(static_cast<int>(top.known[0]), mask);

    // One value feeds all the setters, each taking as many low bits as it needs: 8 for a data
    // element, 5 for a lane or the union, 10 for both lanes.
    const BitVector<24> value = BitVector<24>::fromBits(in.value);
    const auto replaced = [&](auto set) {
      Packed<Burst> q = p;
      set(q);
      return arrives(q.bits(), 0);
    };
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const BitVector<8> e = p.get<&Burst::data>(k);
      EXPECT_EQ(top.data_at[k], arrives(e, 0));
      // known[0] is the whole unpack, 1 to 3 the data elements, 4 and 5 the lanes, 6 to 8 the
      // whole members and 9 the element at the variable index.
      EXPECT_EQ(static_cast<int>(top.known[1 + k]), known(e, 0));
      EXPECT_EQ(top.data_set_at[k], replaced([&](auto& q) { q.template set<&Burst::data>(k, truncateB<8>(value)); }));
    }
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      // Packed again, so that a lane whose operation is undefined shows x in those bits only if
      // the library leaves them so.
      const BitVector<5> e = pack(p.get<&Burst::lanes>(k));
      EXPECT_EQ(top.lanes_at[k], arrives(e, 0));
      EXPECT_EQ(static_cast<int>(top.known[4 + k]), known(e, 0));
      EXPECT_EQ(top.lanes_set_at[k],
                replaced([&](auto& q) { q.template set<&Burst::lanes>(k, unpack<Lane>(truncateB<5>(value))); }));
    }

    const BitVector<24> data = pack(p.get<&Burst::data>());
    const BitVector<10> lanes = pack(p.get<&Burst::lanes>());
    const BitVector<5> either = pack(p.get<&Burst::either>());
    EXPECT_EQ(top.whole[0], arrives(data, 0));
    EXPECT_EQ(top.whole[1], arrives(lanes, 0));
    EXPECT_EQ(top.whole[2], arrives(either, 0));
    EXPECT_EQ(static_cast<int>(top.known[6]), known(data, 0));
    EXPECT_EQ(static_cast<int>(top.known[7]), known(lanes, 0));
    EXPECT_EQ(static_cast<int>(top.known[8]), known(either, 0));
    EXPECT_EQ(top.whole_set[0],
              replaced([&](auto& q) { q.template set<&Burst::data>(unpack<std::array<BitVector<8>, 3>>(value)); }));
    EXPECT_EQ(top.whole_set[1], replaced([&](auto& q) {
                q.template set<&Burst::lanes>(unpack<std::array<Lane, 2>>(truncateB<10>(value)));
              }));
    EXPECT_EQ(top.whole_set[2], replaced([&](auto& q) {
                q.template set<&Burst::either>(Union<Lane, BitVector<5>>::fromBits(truncateB<5>(value)));
              }));

    // The element the test names, or x and the word as it was past the end.
    const bool inside = in.index >= 0 && in.index < 3;
    // Outside the array k falls back to 0 and goes unused, as the comparisons below then take
    // their other branch.
    const auto k = static_cast<std::size_t>(inside ? in.index : 0);
    // Eight x bits arrive as 0xFF under the default policy.
    EXPECT_EQ(top.data_at_index, inside ? arrives(p.get<&Burst::data>(k), 0) : 0xFFU);
    EXPECT_EQ(static_cast<int>(top.known[9]), inside ? known(p.get<&Burst::data>(k), 0) : 0);
    EXPECT_EQ(top.data_set_at_index,
              inside ? replaced([&](auto& q) { q.template set<&Burst::data>(k, truncateB<8>(value)); }) : in.word);
  }

  VerilatedContext context;
  Vburst_tb top{&context};
};

TEST_F(BurstUnderVerilator, EveryElementByItsIndexAndTheStructsNames) {
  std::mt19937_64 random(46);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 2000; ++i) {
    SCOPED_TRACE(i);
    const auto r = [&](int bitCount) { return random() & ((std::uint64_t{1} << bitCount) - 1); };
    // The index runs from -1 to 6, so the random rounds also hit elements before and past the
    // array, which is why stderr is captured around them.
    run({r(1) == 1, r(24), r(6), r(4), r(5), r(6), r(46), r(24), static_cast<int>(r(3)) - 1});
  }
  // The nearest indices outside on both sides, and the extremes of int, where a conversion or an
  // offset computed from the index could wrap.
  for (const int index : {std::numeric_limits<int>::min(), -1, 3, 4, std::numeric_limits<int>::max()})
    run({true, 0x123456, 0x2A, 0x9, 0x15, 0x3F, 0x2AAA'5555'F00FULL & 0x3FFF'FFFF'FFFF, 0xABCDEF, index});
  // Ends the capture before the expectation, which needs the collected text. Index 3 is the first
  // past the end, so its message must be there.
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Burst get_element: element 3 is none of the 3 elements of the member data"),
            std::string::npos);
}

}  // namespace
