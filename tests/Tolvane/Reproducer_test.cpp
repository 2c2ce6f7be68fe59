// SPDX-License-Identifier: MIT
#include <Tolvane/Reproducer.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Both checks run at compile time, so each function must stay usable in constant expressions.
static_assert(Tolvane::topEntity(7) == 7);
static_assert(Tolvane::func(-1L) == -1L);

TEST(TopEntity, ReturnsItsInputUnchanged) { EXPECT_EQ(Tolvane::topEntity(std::string("word")), "word"); }

}  // namespace
