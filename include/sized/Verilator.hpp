// SPDX-License-Identifier: MIT
#pragma once
// Forwarding header, kept for one release: this bridge now lives at <sized/bridges/Verilator.hpp>.
#include <sized/bridges/Verilator.hpp>
