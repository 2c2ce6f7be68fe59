// SPDX-License-Identifier: MIT
#pragma once
// The check that runs before anything is timed: every contender makes the same words and reads
// the same leaves back, unknown bits and undefined values included, for every record of every set
// and for every field accessor.

#include "consume.hpp"
#include "hand.hpp"
#include "inputs.hpp"

#include <ostream>
#include <vector>

namespace bench {

// What a contender made of one record: its word and the leaves it read back from it.
struct Observation {
  hand::FourState word;
  Leaves fields;
};

#ifdef TOLVANE_BENCH_SYSTEMC
// The SystemC contender's observations of the Signed<12> records.
std::vector<Observation> observeIncumbent(const std::vector<hand::Signed12Record>& records);
#endif

// Returns true when all contenders agree; otherwise describes the first disagreement on `report`.
bool checkContenders(std::ostream& report);

}  // namespace bench
