// SPDX-License-Identifier: MIT
// sized/bridges/Verilator.hpp under the strict warnings, its templates instantiated at each storage type.
#include <sized/bridges/Verilator.hpp>

#include <cstddef>

namespace {

template <std::size_t n>
std::size_t useStorage() {
  using namespace sized;
  const BitVector<n> v = resolve(undefined<n>(), Resolution::random(n));
  return fromVerilator<n>(toVerilator(v)) == v &&
         !fromVerilator<n>(toVerilator(v, Resolution::ones())).hasUnknownBits();
}

}  // namespace

std::size_t useVerilator();
std::size_t useVerilator() {
  return useStorage<1>() + useStorage<12>() + useStorage<32>() + useStorage<49>() + useStorage<130>();
}
