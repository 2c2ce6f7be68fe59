// SPDX-License-Identifier: MIT
#pragma once
// The core and the library's record, in one include: the sized facility (vectors, numbers, tuples,
// Either, their packing, the four-state operators, text, hashing), the bridges that need no tool
// (simulator value words, waveforms, SystemVerilog generation, x-resolution, std::format), the record and its
// packed word, the record in a waveform, the root function and the version. Deferred values and
// functor products are not among them: include <Distributive/Distributive.hpp>. The bridges to
// other tools have headers of their own: <sized/bridges/SystemC.hpp>, <sized/bridges/fmt.hpp> and
// <sized/bridges/Verilator.hpp>.

#include <Tolvane/Facetry.hpp>
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPacked.hpp>
#include <Tolvane/QuadrelPorts.hpp>
#include <Tolvane/QuadrelVcd.hpp>
#include <Tolvane/Reproducer.hpp>
#include <Tolvane/Version.hpp>
#include <sized/bridges/Ports.hpp>
#include <sized/bridges/Format.hpp>
#include <sized/bridges/RecordVcd.hpp>
#include <sized/bridges/Resolution.hpp>
#include <sized/bridges/SvPackage.hpp>
#include <sized/bridges/Vcd.hpp>
#include <sized/bridges/Vecval.hpp>
#include <sized/sized.hpp>
