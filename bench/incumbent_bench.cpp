// SPDX-License-Identifier: MIT
// The incumbent: the Signed<12> record packed into SystemC's sc_dt::sc_lv<49> and read back, as
// a SystemC user writes it: range assignments to pack, is_01() and to_int() on ranges to unpack.
// An undefined field is written as X bits; an undefined first field makes the whole word X.

#include "check.hpp"
#include "consume.hpp"
#include "harness.hpp"

#include <systemc>

namespace bench {

namespace {

using Lv49 = sc_dt::sc_lv<49>;

struct Incumbent {
  using Input = hand::Signed12Record;
  using Word = Lv49;

  static Word pack(const Input& r) {
    static const sc_dt::sc_lv<4> x4(sc_dt::SC_LOGIC_X);
    static const sc_dt::sc_lv<6> x6(sc_dt::SC_LOGIC_X);
    static const sc_dt::sc_lv<12> x12(sc_dt::SC_LOGIC_X);
    if (r.undefined & hand::firstUndefined) return Word(sc_dt::SC_LOGIC_X);
    Word w;
    w[48] = r.first;
    if (r.undefined & hand::secondHighUndefined)
      w.range(47, 44) = x4;
    else
      w.range(47, 44) = r.secondHigh;
    if (r.undefined & hand::secondLowUndefined)
      w.range(43, 40) = x4;
    else
      w.range(43, 40) = r.secondLow;
    if (r.undefined & hand::thirdUndefined)
      w.range(39, 34) = x6;
    else
      w.range(39, 34) = r.third;
    w.range(33, 12) = 0;
    if (r.undefined & hand::fourthUndefined)
      w.range(11, 0) = x12;
    else
      w.range(11, 0) = r.fourth;
    return w;
  }

  static Input decode(const Word& w) {
    Input r;
    if (w[48].is_01())
      r.first = w[48].to_bool();
    else
      r.undefined |= hand::firstUndefined;
    auto number = [&r](const auto& range, std::uint8_t flag, auto& out) {
      if (range.is_01())
        out = static_cast<std::remove_reference_t<decltype(out)>>(range.to_int());
      else
        r.undefined |= flag;
    };
    number(w.range(47, 44), hand::secondHighUndefined, r.secondHigh);
    number(w.range(43, 40), hand::secondLowUndefined, r.secondLow);
    number(w.range(39, 34), hand::thirdUndefined, r.third);
    number(w.range(11, 0), hand::fourthUndefined, r.fourth);
    return r;
  }

  template <class Sink>
  static void unpack(const Word& w, Sink& sink) {
    leaves(sink, decode(w));
  }
};

hand::FourState toFourState(const Lv49& w) {
  hand::FourState s;
  for (int i = 0; i < 49; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    switch (w[i].value()) {
      case sc_dt::Log_0:
        break;
      case sc_dt::Log_1:
        s.value |= bit;
        break;
      default:
        s.mask |= bit;
        break;
    }
  }
  return s;
}

}  // namespace

std::vector<Observation> observeIncumbent(const std::vector<hand::Signed12Record>& records) {
  std::vector<Observation> seen;
  seen.reserve(records.size());
  for (const auto& r : records) {
    const Lv49 w = Incumbent::pack(r);
    Observation o{toFourState(w), {}};
    Incumbent::unpack(w, o.fields);
    seen.push_back(std::move(o));
  }
  return seen;
}

void registerIncumbentBenchmarks() {
  registerContender<Incumbent>("sc_lv/Signed12/defined", inputs().signed12.plainDefined);
  registerContender<Incumbent>("sc_lv/Signed12/undefined", inputs().signed12.plainUndefined);
}

}  // namespace bench

// libsystemc's own main() calls sc_main(); this executable has its main() and never calls it, but
// the library needs the symbol to link.
int sc_main(int, char*[]) { return 0; }
