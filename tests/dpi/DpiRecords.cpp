// SPDX-License-Identifier: MIT
// The test records' DPI-C functions, as a user's translation unit defines them.
#include <Tolvane/DpiRecord.hpp>

#include "Records.hpp"

TOLVANE_DPI_RECORD(net::Header, header);
TOLVANE_DPI_RECORD(net::Wide, wide);
