// SPDX-License-Identifier: MIT
// The value change dump against Icarus Verilog's: both dump the same sequence of values, and their
// changes are compared signal by signal and time by time.
//
//   vcd_crosscheck write STIMULUS VCD   writes the steps for vcd_tb.sv, and the library's own dump
//   vcd_crosscheck compare VCD VCD      compares two dumps' value changes
//
// Headers, identifier codes, the order of lines and the spelling of a value (a scalar or `b`
// form, leading bits left out) do not count; per signal, its full name, its width, and the value
// it ends each time step with, wherever that differs from the step before.

#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelVcd.hpp>
#include <sized/sized.hpp>

#include "Bits.hpp"
#include "Driver.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sized;
using namespace Tolvane;
using crosscheck::bitsText;
using crosscheck::Stream;

using Word = BitVector<layout::wordWidth>;

// --- The steps ------------------------------------------------------------------------------------

template <std::size_t n>
BitVector<n> randomBits(Stream& s) {
  typename BitVector<n>::Words value{}, unknown{};
  const int mode = static_cast<int>(s.next() % 4);  // none, few, many, all unknown
  for (std::size_t i = 0; i < value.size(); ++i) {
    value[i] = s.next();
    unknown[i] = mode == 0 ? 0 : mode == 1 ? s.next() & s.next() & s.next() : mode == 2 ? s.next() : ~0ull;
  }
  if constexpr (n % 64 != 0) {
    value.back() &= (std::uint64_t{1} << (n % 64)) - 1;
    unknown.back() &= (std::uint64_t{1} << (n % 64)) - 1;
  }
  return BitVector<n>::fromWords(value, typename BitVector<n>::UnknownWords{unknown});
}

// A record of kind T: read from a random word, and sometimes handed over as the word itself, an
// undefined one among them.
template <class T>
struct RecordStep {
  bool asWord;
  QuadrelPacked<T> word;
};

template <class T>
RecordStep<T> randomRecord(Stream& s) {
  if (s.oneIn(10)) return {true, QuadrelPacked<T>(Word(undefinedValue))};
  const QuadrelPacked<T> w(randomBits<layout::wordWidth>(s));
  if (s.coin()) return {true, w};
  return {false, toPacked(fromPacked(w))};
}

struct Step {
  std::uint64_t time = 0;
  BitVector<1> flag;
  Word bus;
  BitVector<130> wide;
  RecordStep<EitherFourth> either;
  RecordStep<TripleFourth> triple;
  RecordStep<SignedFourth> number;
};

// Each signal keeps its value half of the time, so that many steps change little or nothing.
std::vector<Step> steps() {
  Stream s(0x0DD5'7EB5'0000'0001);
  std::vector<Step> out;
  Step step{0,
            randomBits<1>(s),
            randomBits<49>(s),
            randomBits<130>(s),
            randomRecord<EitherFourth>(s),
            randomRecord<TripleFourth>(s),
            randomRecord<SignedFourth>(s)};
  for (int i = 0; i < 400; ++i) {
    out.push_back(step);
    step.time += 1 + s.next() % 3;
    if (s.coin()) step.flag = randomBits<1>(s);
    if (s.coin()) step.bus = randomBits<49>(s);
    if (s.coin()) step.wide = randomBits<130>(s);
    if (s.coin()) step.either = randomRecord<EitherFourth>(s);
    if (s.coin()) step.triple = randomRecord<TripleFourth>(s);
    if (s.coin()) step.number = randomRecord<SignedFourth>(s);
  }
  return out;
}

template <class T>
void changeRecord(QuadrelTrace<T>& trace, const RecordStep<T>& r) {
  if (r.asWord)
    trace.change(r.word);
  else
    trace.change(fromPacked(r.word));
}

int write(const char* stimulusPath, const char* vcdPath) {
  const std::vector<Step> all = steps();
  std::ofstream stimulus(stimulusPath);
  stimulus << all.size() << '\n';
  for (const Step& st : all)
    stimulus << st.time << ' ' << bitsText(st.flag) << ' ' << bitsText(st.bus) << ' ' << bitsText(st.wide) << ' '
             << bitsText(st.either.word.bits()) << ' ' << bitsText(st.triple.word.bits()) << ' '
             << bitsText(st.number.word.bits()) << '\n';

  std::ofstream file(vcdPath);
  VcdWriter vcd(file, "1s");  // the testbench's unit: Icarus's default
  vcd.scope("vcd_tb");
  const auto flag = vcd.declare<1>("flag");
  const auto bus = vcd.declare<49>("bus");
  const auto wide = vcd.declare<130>("wide");
  QuadrelTrace<EitherFourth> either(vcd, "either");
  QuadrelTrace<TripleFourth> triple(vcd, "triple");
  QuadrelTrace<SignedFourth> number(vcd, "signed12");
  vcd.upscope();
  for (const Step& st : all) {
    vcd.at(st.time);
    vcd.change(flag, st.flag);
    vcd.change(bus, st.bus);
    vcd.change(wide, st.wide);
    changeRecord(either, st.either);
    changeRecord(triple, st.triple);
    changeRecord(number, st.number);
  }
  vcd.finish();
  stimulus.close();
  if (!stimulus || !file) {
    std::cerr << "vcd_crosscheck: cannot write " << stimulusPath << " or " << vcdPath << '\n';
    return 2;
  }
  std::cout << "wrote " << all.size() << " steps to " << stimulusPath << " and " << vcdPath << '\n';
  return 0;
}

// --- Reading a dump -------------------------------------------------------------------------------

struct Signal {
  std::size_t width = 0;
  std::map<std::uint64_t, std::string> changes;  // time -> the value the step ends with
};

// Returns `value` (0, 1, x or z digits) left-extended to `width`, as the format extends it: with
// x or z when the first digit is one, else with 0.
std::string extended(const std::string& value, std::size_t width) {
  if (value.size() >= width) return value;
  const char fill = value[0] == 'x' || value[0] == 'z' ? value[0] : '0';
  return std::string(width - value.size(), fill) + value;
}

std::map<std::string, Signal> readDump(const char* path) {
  std::ifstream is(path);
  if (!is) throw std::runtime_error(std::string("cannot read ") + path);
  std::map<std::string, Signal> byName;
  std::map<std::string, std::vector<std::string>> namesOfId;  // one code may name several signals
  std::vector<std::string> scopes;
  std::uint64_t time = 0;
  const auto set = [&](const std::string& id, const std::string& value) {
    const auto it = namesOfId.find(id);
    if (it == namesOfId.end()) throw std::runtime_error(std::string(path) + ": a change of undeclared code " + id);
    for (const std::string& name : it->second) {
      Signal& sig = byName[name];
      sig.changes[time] = extended(value, sig.width);
    }
  };
  for (std::string token; is >> token;) {
    if (token == "$scope") {
      std::string kind, name, end;
      is >> kind >> name >> end;
      scopes.push_back(name);
    } else if (token == "$upscope") {
      is >> token;
      scopes.pop_back();
    } else if (token == "$var") {
      std::string type, width, id, name;
      is >> type >> width >> id >> name;
      for (std::string rest; is >> rest && rest != "$end";) {
      }
      std::string full;
      for (const std::string& sc : scopes) full += sc + '.';
      full += name;
      byName[full].width = std::stoul(width);
      namesOfId[id].push_back(full);
    } else if (token == "$version" || token == "$date" || token == "$timescale" || token == "$comment") {
      while (is >> token && token != "$end") {
      }
    } else if (token == "$enddefinitions" || token == "$dumpvars" || token == "$end" || token == "$dumpall" ||
               token == "$dumpon" || token == "$dumpoff") {
      if (token == "$enddefinitions") is >> token;
    } else if (token[0] == '#') {
      time = std::stoull(token.substr(1));
    } else if (token[0] == 'b' || token[0] == 'B') {
      std::string id;
      is >> id;
      std::string value = token.substr(1);
      for (char& c : value) c = static_cast<char>(c == 'X' ? 'x' : c == 'Z' ? 'z' : c);
      set(id, value);
    } else if (token.find_first_of("01xXzZ") == 0) {
      set(token.substr(1), std::string(1, static_cast<char>(token[0] == 'X' ? 'x' : token[0] == 'Z' ? 'z' : token[0])));
    } else {
      throw std::runtime_error(std::string(path) + ": unexpected `" + token + "`");
    }
  }
  // Keep only the steps at which a value differs from the one before.
  for (auto& [name, sig] : byName) {
    std::string last;
    for (auto it = sig.changes.begin(); it != sig.changes.end();) {
      if (it->second == last) {
        it = sig.changes.erase(it);
      } else {
        last = it->second;
        ++it;
      }
    }
  }
  return byName;
}

int compare(const char* libraryPath, const char* simulatorPath) {
  const auto library = readDump(libraryPath);
  const auto simulator = readDump(simulatorPath);
  std::size_t faults = 0, changes = 0;
  const auto fault = [&faults]() -> std::ostream& {
    ++faults;
    return std::cout << "MISMATCH ";
  };
  for (const auto& [name, sig] : simulator)
    if (!library.contains(name)) fault() << name << ": only in the simulator's dump\n";
  for (const auto& [name, sig] : library) {
    const auto it = simulator.find(name);
    if (it == simulator.end()) {
      fault() << name << ": only in the library's dump\n";
      continue;
    }
    if (sig.width != it->second.width)
      fault() << name << ": " << sig.width << " bits, simulator " << it->second.width << '\n';
    changes += sig.changes.size();
    for (const auto& [time, value] : sig.changes) {
      const auto other = it->second.changes.find(time);
      if (other == it->second.changes.end())
        fault() << name << " at " << time << ": library " << value << ", no change in the simulator's dump\n";
      else if (other->second != value)
        fault() << name << " at " << time << ": library " << value << ", simulator " << other->second << '\n';
    }
    for (const auto& [time, value] : it->second.changes)
      if (!sig.changes.contains(time))
        fault() << name << " at " << time << ": simulator " << value << ", no change in the library's dump\n";
  }
  std::cout << "vcd_crosscheck: " << library.size() << " signals, " << changes << " changes, " << faults
            << " mismatches\n";
  return faults == 0 && changes > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  const std::string_view mode = argc > 1 ? args[1] : "";
  try {
    if (mode == "write" && argc == 4) return write(args[2], args[3]);
    if (mode == "compare" && argc == 4) return compare(args[2], args[3]);
  } catch (const std::exception& e) {
    std::cerr << "vcd_crosscheck: " << e.what() << '\n';
    return 2;
  }
  std::cerr << "usage: vcd_crosscheck write STIMULUS VCD | compare VCD VCD\n";
  return 2;
}
