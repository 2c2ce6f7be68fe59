// SPDX-License-Identifier: MIT
// error: fromVerilator: Verilator holds an n-bit signal in VerilatorStorage<n>, not in this type
#include <sized/bridges/Verilator.hpp>

#ifndef VALID
auto misuse() { return sized::fromVerilator<12>(CData{0}); }
#else
auto misuse() { return sized::fromVerilator<12>(SData{0}); }
#endif
