// SPDX-License-Identifier: MIT
#pragma once
// The core and the library's record, in one include: the sized facility (vectors, numbers, tuples,
// Either, their packing, the four-state operators, text, parsing, hashing, declared records), the
// record and its packed word, the root function and the version.
//
// The bridges to simulators and tools are not among them, so that a model's every translation unit
// does not compile what only its boundary uses: include the one you use, <sized/bridges/Vecval.hpp>
// (simulator value words), <sized/bridges/Vcd.hpp> and <sized/bridges/RecordVcd.hpp> (waveforms),
// <Tolvane/QuadrelVcd.hpp> (the record in a waveform), <sized/bridges/SvPackage.hpp>
// (SystemVerilog generation), <sized/bridges/Resolution.hpp> (x-resolution), <sized/bridges/Ports.hpp>
// and <Tolvane/QuadrelPorts.hpp> (values as simulator call arguments), <sized/bridges/Format.hpp>
// (std::format), and those that need a tool: <sized/bridges/SystemC.hpp>, <sized/bridges/fmt.hpp>,
// <sized/bridges/Verilator.hpp>. Nor are deferred values and functor products: include
// <Distributive/Distributive.hpp>.

#include <Tolvane/Facetry.hpp>
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <Tolvane/Reproducer.hpp>
#include <Tolvane/Version.hpp>
#include <sized/sized.hpp>
