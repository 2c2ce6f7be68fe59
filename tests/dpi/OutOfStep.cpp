// SPDX-License-Identifier: MIT
// Must not compile: Verilator's declarations of out_of_step.sv's imports, which are not the
// functions that TOLVANE_DPI_RECORD defines, before it (see the test dpi_out_of_step).
#include "Vout_of_step__Dpi.h"

#include <Tolvane/DpiRecord.hpp>

#include "Records.hpp"

TOLVANE_DPI_RECORD(net::Header, header);
