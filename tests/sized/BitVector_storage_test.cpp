// SPDX-License-Identifier: MIT
// BitVector: the two-word storage.
#include <sized/BitVector.hpp>

#include "BitModel.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace {

using namespace sized;
using sized::testing::patterned;

// --- Two-word storage ------------------------------------------------------------------------------------

// Every vector a stored word can hold comes back unchanged, the undefined one included, and its
// bits read as the vector's, or as all unknown for the undefined vector.
template <std::size_t n>
constexpr bool storedBitsRoundTrip() {
  const BitVector<n> samples[] = {BitVector<n>{},
                                  undefined<n>(),
                                  patterned<n>(1),
                                  patterned<n>(2),
                                  BitVector<n>::fromWords({detail::ones<n>()[0]}),
                                  BitVector<n>(undefinedValue)};
  for (const auto& v : samples) {
    const StoredBits<n> stored(v);
    if (stored.bits() != v || stored.holdsUndefined() != isUndefined(v)) return false;
    if (stored.knownOrUnknownBits() != (isUndefined(v) ? undefined<n>() : v)) return false;
    for (const auto& w : samples)
      if ((StoredBits<n>(w) == stored) != (w == v)) return false;
  }
  return true;
}

TEST(StoredBits, EveryWidthRoundTrips) {
  [&]<std::size_t... n>(std::index_sequence<n...>) {
    static_assert((storedBitsRoundTrip<n + 1>() && ...));
    EXPECT_TRUE((storedBitsRoundTrip<n + 1>() && ...));
  }(std::make_index_sequence<64>{});
  static_assert(sizeof(StoredBits<49>) == 16, "a stored word must fit two registers");
}

}  // namespace
