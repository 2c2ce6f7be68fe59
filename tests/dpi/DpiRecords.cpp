// SPDX-License-Identifier: MIT
// The test records' DPI-C functions, as a user's translation unit defines them. Built for the
// Verilator test, it includes Verilator's declarations of record_tb's and burst_tb's imports first, so that a
// package whose imports are not the functions that TOLVANE_DPI_RECORD defines fails to compile.
#include <Tolvane/DpiRecord.hpp>

#ifdef DPI_RECORDS_VERILATED
#include "Vburst_tb__Dpi.h"
#include "Vrecord_tb__Dpi.h"
#endif

#include "Records.hpp"

TOLVANE_DPI_RECORD(net::Header, header);
TOLVANE_DPI_RECORD(net::Wide, wide);
TOLVANE_DPI_RECORD(net::Fragile, fragile);
TOLVANE_DPI_RECORD(net::Codes, codes);
TOLVANE_DPI_RECORD(net::Burst, burst);
