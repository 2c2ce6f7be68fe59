// SPDX-License-Identifier: MIT
#pragma once
// Forwarding header, kept for one release: this bridge now lives at <sized/bridges/Vecval.hpp>.
#include <sized/bridges/Vecval.hpp>
