// SPDX-License-Identifier: MIT
#pragma once
// The typed suite BitVectorWidth over the swept widths, which the BitVector test files share: its
// fixture lives outside an anonymous namespace, so that every file adds its tests to one suite.

#include "SweptWidths.hpp"

#include <gtest/gtest.h>

namespace sized::testing {

template <class W>
class BitVectorWidth : public ::testing::Test {};

}  // namespace sized::testing
