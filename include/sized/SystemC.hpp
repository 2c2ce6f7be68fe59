// SPDX-License-Identifier: MIT
#pragma once
// Forwarding header, kept for one release: this bridge now lives at <sized/bridges/SystemC.hpp>.
#include <sized/bridges/SystemC.hpp>
