#pragma once
// The check that runs before anything is timed: every contender produces the same words and the
// same fields, unknown bits and undefined values included.

#include "inputs.hpp"

#include <ostream>
#include <vector>

namespace bench {

// What a contender made of one Signed<12> record: its word and the fields it decoded from it.
struct Observation {
  FourState word;
  PlainRecord fields;
};

#ifdef TOLVANE_BENCH_SYSTEMC
// The SystemC contender's observations of `records`.
std::vector<Observation> observeIncumbent(const std::vector<PlainRecord>& records);
#endif

// Returns true when all contenders agree on every record of every set; otherwise describes the
// first disagreement on `report`.
bool checkContenders(std::ostream& report);

}  // namespace bench
