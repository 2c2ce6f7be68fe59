// SPDX-License-Identifier: MIT
#include "check.hpp"

#include "boundary.hpp"
#include "contenders.hpp"
#include "fields.hpp"

#include <Tolvane/Quadrel.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace bench {

namespace {

using namespace sized;
using namespace Tolvane;

// Compares the contenders on the same inputs and prints the first disagreement. Records go through
// each contender's pack and unpack into an Observation, which must match the library's word and
// the leaves computed from the record itself. The user-boundary models are then compared on the
// plain records, and last the field getters and setters. Each stage runs only if the earlier ones
// passed, so a later one may rely on what they established.
std::ostream& operator<<(std::ostream& os, const hand::FourState& w) {
  return os << "value 0x" << std::hex << w.value << " mask 0x" << w.mask << std::dec;
}

std::ostream& operator<<(std::ostream& os, const Leaves& l) {
  for (const auto& [u, v] : l.leaves) os << ' ' << (u ? std::string("undefined") : std::to_string(v));
  return os;
}

// Unpacks the contender's own word type; the conversion to FourState serves only the comparison,
// so it cannot influence the decoded leaves.
template <class C, class Input>
Observation observe(const Input& r) {
  const auto w = C::pack(r);
  Observation o;
  if constexpr (std::is_same_v<typename C::Word, hand::FourState>)
    o.word = w;
  else
    o.word = toFourState(w);
  C::unpack(w, o.fields);
  return o;
}

// The leaves decoding must give: the record's own, all undefined when the first field is, since
// that makes the whole word undefined.
template <class T>
Leaves expectedLeaves(const Quadrel<T>& r) {
  Leaves l;
  // The third argument forces every leaf to undefined when the first field is. The sink stores 0
  // as the number of an undefined leaf, so leftover field contents cannot cause a mismatch.
  leaves(l, r, isUndefined(r.first));
  return l;
}

bool agree(std::ostream& report, const std::string& what, std::size_t i, const Observation& seen,
           const Observation& library, const Leaves& expected) {
  // Comparing the library's leaves with the expected ones as well catches a decoding error that
  // both contenders share.
  if (seen.word == library.word && seen.fields == library.fields && library.fields == expected) return true;
  report << "check failed: " << what << ", record " << i << ":\n  word " << seen.word << "\n  library word "
         << library.word << "\n  leaves" << seen.fields << "\n  library leaves" << library.fields
         << "\n  expected leaves" << expected << '\n';
  return false;
}

template <class T>
bool checkSet(std::ostream& report, const std::string& name, const Records<T>& records,
              const std::vector<Plain<T>>& plain) {
  // The two vectors run in parallel: plain[i] must describe the same record as records[i], and
  // `plain` must be at least as long.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Observation library = observe<Library<T>>(records[i]);
    if (!agree(report, name + ", hand-written", i, observe<Hand<T>>(plain[i]), library, expectedLeaves(records[i])))
      return false;
  }
  return true;
}

template <class T>
bool checkType(std::ostream& report, const std::string& record, const Sets<T>& sets) {
  return checkSet(report, record + "/defined", sets.defined, sets.plainDefined) &&
         checkSet(report, record + "/undefined", sets.undefined, sets.plainUndefined);
}

// Every getter reads the same leaves from its words, and every setter makes the same word.
struct CheckAccessors {
  std::ostream& report;
  // Carried from field to field: once false, later calls leave their loop at once, so only the
  // first disagreement is printed.
  bool ok = true;

  template <class Lib, class Hand, class LibWord, class HandWord, class LibValue, class HandValue>
  void operator()(const std::string& field, const std::vector<LibWord>& libWords,
                  const std::vector<HandWord>& handWords, const std::vector<LibValue>& libValues,
                  const std::vector<HandValue>& handValues) {
    for (std::size_t i = 0; ok && i < libWords.size(); ++i) {
      // Fresh on each pass, because the getters append their leaves.
      Leaves lib, byHand;
      Lib::get(libWords[i], lib);
      Hand::get(handWords[i], byHand);
      // Sets the value of the following record, so a setter that leaves the word unchanged shows
      // up wherever neighbours differ. With 4 words, word 3 takes value 0. An empty set never
      // reaches the modulo.
      const std::size_t next = (i + 1) % libWords.size();
      const auto libSet = toFourState(Lib::set(libValues[next], libWords[i]));
      const auto handSet = Hand::set(handValues[next], handWords[i]);
      if (lib != byHand || libSet != handSet) {
        report << "check failed: " << field << ", word " << i << ":\n  getter leaves" << lib << "\n  by hand" << byHand
               << "\n  setter word " << libSet << "\n  by hand " << handSet << '\n';
        ok = false;
      }
    }
  }
};

// The user's models make the hand-written words from the plain records and read back the same
// leaves from them.
template <class R>
bool checkBoundary(std::ostream& report, const std::string& name, const std::vector<R>& set) {
  for (std::size_t i = 0; i < set.size(); ++i) {
    const hand::FourState word = boundary::libraryPack(set[i]), byHand = boundary::handPack(set[i]);
    R read, readByHand;
    // Both readers decode the hand-written word, so a difference in leaves comes from unpacking
    // alone.
    boundary::libraryUnpack(byHand, read);
    boundary::handUnpack(byHand, readByHand);
    Leaves lib, handLeaves;
    leaves(lib, read);
    leaves(handLeaves, readByHand);
    if (word != byHand || lib != handLeaves) {
      report << "check failed: the user's model, " << name << ", record " << i << ":\n  word " << word << "\n  by hand "
             << byHand << "\n  leaves" << lib << "\n  by hand" << handLeaves << '\n';
      return false;
    }
    // The declared record keeps every field in its own bits, the first one too: its words are the
    // hand-written ones while the first field is defined, and it reads back the record's own leaves.
    const hand::FourState recordWord = boundary::recordPack(set[i]);
    R readRecord;
    // Reads back its own word rather than the hand-written one, since the two may differ when the
    // first field is undefined.
    boundary::recordUnpack(recordWord, readRecord);
    Leaves record, own;
    leaves(record, readRecord);
    leaves(own, set[i]);
    const bool firstDefined = (set[i].undefined & hand::firstUndefined) == 0;
    // With an undefined first field and a third field of 5, the 5 must still be read back. An
    // input Either flagged undefined must carry the held flag too, because unpacking sets both.
    if ((firstDefined && recordWord != byHand) || record != own) {
      report << "check failed: the user's declared record, " << name << ", record " << i << ":\n  word " << recordWord
             << "\n  by hand " << byHand << "\n  leaves" << record << "\n  its own" << own << '\n';
      return false;
    }
  }
  return true;
}

template <class T>
bool checkBoundaryType(std::ostream& report, const std::string& record, const Sets<T>& sets) {
  return checkBoundary(report, record + "/defined", sets.plainDefined) &&
         checkBoundary(report, record + "/undefined", sets.plainUndefined);
}

}  // namespace

bool checkContenders(std::ostream& report) {
  const Inputs& in = inputs();
  if (!checkType(report, "Signed12", in.signed12) || !checkType(report, "Either", in.either) ||
      !checkType(report, "Triple", in.triple))
    return false;
  if (!checkBoundaryType(report, "Signed12", in.signed12) || !checkBoundaryType(report, "Either", in.either) ||
      !checkBoundaryType(report, "Triple", in.triple))
    return false;
#ifdef TOLVANE_BENCH_SYSTEMC
  for (const auto* set : {&in.signed12.plainDefined, &in.signed12.plainUndefined}) {
    // One call observes the whole set, so seen[i] must belong to record i. The hand-written
    // observation serves as both library result and expected leaves, which is enough because
    // checkType has already matched it to them on these sets.
    const auto seen = observeIncumbent(*set);
    for (std::size_t i = 0; i < set->size(); ++i)
      if (!agree(report, "Signed12, sc_lv", i, seen[i], observe<Hand<SignedFourth>>((*set)[i]),
                 observe<Hand<SignedFourth>>((*set)[i]).fields))
        return false;
  }
#endif
  CheckAccessors accessors{report};
  forEachAccessor(accessors);
  return accessors.ok;
}

}  // namespace bench
