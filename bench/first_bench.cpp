// SPDX-License-Identifier: MIT
// The models of bench/first.hpp against each other: userPack/, userUnpack/ and
// userRoundTrip/MODEL/Status/SET, MODEL first, idiom or hand, SET defined or undefined (one member
// of each record undefined, or one bit of its tag unknown).

#include "first.hpp"
#include "harness.hpp"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

using first::StatusRaw;

struct Model {
  hand::FourState (*pack)(const StatusRaw&);
  void (*unpack)(hand::FourState, StatusRaw&);
};

template <const Model& M>
[[gnu::noinline]] void firstPackBody(const std::vector<StatusRaw>& in, std::vector<hand::FourState>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = M.pack(in[i]);
}

template <const Model& M>
[[gnu::noinline]] void firstUnpackBody(const std::vector<hand::FourState>& in, std::vector<StatusRaw>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) M.unpack(in[i], out[i]);
}

template <const Model& M>
[[gnu::noinline]] void firstRoundTripBody(const std::vector<StatusRaw>& in, std::vector<StatusRaw>& out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    auto w = M.pack(in[i]);
    barrier(w);
    M.unpack(w, out[i]);
  }
}

constexpr Model firstModel{first::firstPack, first::firstUnpack};
constexpr Model idiomModel{first::idiomPack, first::idiomUnpack};
constexpr Model handModel{first::handPack, first::handUnpack};

// 1024 records of random members; in the undefined set one member of each is undefined, or one
// bit of its tag unknown.
std::vector<StatusRaw> inputs(bool oneUndefined) {
  std::vector<StatusRaw> out;
  std::uint64_t s = oneUndefined ? 0x5EED'0022 : 0x5EED'0021;
  for (int i = 0; i < 1024; ++i) {
    const std::uint64_t z = nextRandom(s);
    StatusRaw r;
    r.valid = (z & 1) != 0;
    r.level = static_cast<std::int8_t>(static_cast<int>((z >> 1) & 0x1F) - 16);
    r.tag = static_cast<std::uint8_t>((z >> 6) & 0x3F);
    r.offset = static_cast<std::int16_t>(static_cast<int>((z >> 12) & 0xFFF) - 2048);
    if (oneUndefined) {
      switch ((z >> 24) % 4) {
        case 0:
          r.undefined = first::validUndefined;
          break;
        case 1:
          r.undefined = first::levelUndefined;
          break;
        case 2:
          r.tagUnknown = static_cast<std::uint8_t>(1u << ((z >> 26) % 6));
          r.tag = static_cast<std::uint8_t>(r.tag & ~r.tagUnknown);
          break;
        default:
          r.undefined = first::offsetUndefined;
          break;
      }
    }
    out.push_back(r);
  }
  return out;
}

// The record with the numbers of its undefined members and the tag's unknown bits zeroed: what
// every model must agree on.
StatusRaw normal(StatusRaw r) {
  if (r.undefined & first::validUndefined) r.valid = false;
  if (r.undefined & first::levelUndefined) r.level = 0;
  if (r.undefined & first::offsetUndefined) r.offset = 0;
  r.tag = static_cast<std::uint8_t>(r.tag & ~r.tagUnknown);
  return r;
}

bool same(const StatusRaw& a, const StatusRaw& b) {
  const StatusRaw x = normal(a), y = normal(b);
  return x.valid == y.valid && x.level == y.level && x.tag == y.tag && x.tagUnknown == y.tagUnknown &&
         x.offset == y.offset && x.undefined == y.undefined;
}

// Every model must give the hand-written words and read them, and the same words with every value
// bit under a mask bit set, back to the record; or nothing is timed.
void check(const std::vector<StatusRaw>& in) {
  for (const StatusRaw& r : in) {
    const hand::FourState w = first::handPack(r), dirty{w.value | w.mask, w.mask};
    for (const Model* m : {&firstModel, &idiomModel, &handModel}) {
      StatusRaw back, fromDirty;
      m->unpack(w, back);
      m->unpack(dirty, fromDirty);
      if (m->pack(r) == w && same(back, r) && same(fromDirty, r)) continue;
      std::cerr << "first-code benchmark: a model disagrees on value 0x" << std::hex << w.value << " mask 0x" << w.mask
                << std::dec << "\n";
      std::exit(1);
    }
  }
}

template <const Model& M>
void registerModel(const std::string& name, const std::vector<StatusRaw>& in) {
  auto words = std::make_shared<std::vector<hand::FourState>>(in.size());
  auto records = std::make_shared<std::vector<StatusRaw>>(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) (*words)[i] = M.pack(in[i]);
  registerLoop("userPack/" + name, in.size(), [&in, words] {
    firstPackBody<M>(in, *words);
    benchmark::ClobberMemory();
  });
  registerLoop("userUnpack/" + name, in.size(), [words, records] {
    firstUnpackBody<M>(*words, *records);
    benchmark::ClobberMemory();
  });
  registerLoop("userRoundTrip/" + name, in.size(), [&in, records] {
    firstRoundTripBody<M>(in, *records);
    benchmark::ClobberMemory();
  });
}

}  // namespace

void registerFirstBenchmarks() {
  static const std::vector<StatusRaw> defined = inputs(false), undefined = inputs(true);
  check(defined);
  check(undefined);
  for (const auto& [set, in] : {std::pair{"defined", &defined}, std::pair{"undefined", &undefined}}) {
    registerModel<firstModel>(std::string("first/Status/") + set, *in);
    registerModel<idiomModel>(std::string("idiom/Status/") + set, *in);
    registerModel<handModel>(std::string("hand/Status/") + set, *in);
  }
}

}  // namespace bench
