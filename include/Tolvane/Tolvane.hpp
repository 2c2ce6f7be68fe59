// SPDX-License-Identifier: MIT
#pragma once
// Everything that needs no optional tool, in one include: the sized facility (vectors, numbers,
// tuples, Either, their packing, the four-state operators, text, hashing, simulator value words,
// waveforms), the record and its packed word, the record in a waveform, deferred values and functor
// products, the root function and the version. The bridges to other tools have headers of their
// own: <sized/SystemC.hpp>, <sized/fmt.hpp> and <sized/Verilator.hpp>.

#include <Distributive.hpp>
#include <Tolvane/Facetry.hpp>
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <Tolvane/QuadrelVcd.hpp>
#include <Tolvane/Reproducer.hpp>
#include <Tolvane/Version.hpp>
#include <sized/RecordVcd.hpp>
#include <sized/Vcd.hpp>
#include <sized/sized.hpp>
