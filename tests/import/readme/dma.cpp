// SPDX-License-Identifier: MIT
// The header tolvane-import writes for the README's package (dma_pkg.sv here), from its namespace
// on, as the README shows it: import_readme_header checks that the program writes exactly this,
// and the build compiles it (its static_asserts hold).
#include <sized/sized.hpp>

#include <cstdint>

// readme-begin
namespace dma_pkg {

inline constexpr std::uint32_t ADDR_W = 32;

using addr_t = sized::BitVector<32>;

TOLVANE_ENUM(state_e, 2, IDLE = 0, BUSY = 1, DONE = 3);

struct desc_t {
  sized::BitVector<1> start;
  sized::Enum<state_e> state;
  sized::Signed<8> stride;
  addr_t src;

  friend constexpr bool operator==(const desc_t&, const desc_t&) noexcept = default;
};
TOLVANE_RECORD(desc_t, start, state, stride, src);
static_assert(sized::packedWidth<desc_t> == 43);
static_assert(sized::fieldsOf<desc_t>[0].offset == 42);
static_assert(sized::fieldsOf<desc_t>[1].offset == 40);
static_assert(sized::fieldsOf<desc_t>[2].offset == 32);
static_assert(sized::fieldsOf<desc_t>[3].offset == 0);

}  // namespace dma_pkg
// readme-end

int main() { return sized::packedWidth<dma_pkg::desc_t> == 43 ? 0 : 1; }
