// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets share: reading fuzz bytes, and failing loudly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>

namespace fuzz {

// Hands out the input's bytes in order; zeros once they run out, so every input is usable.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data, size) {}

  std::uint8_t byte() { return pos_ < data_.size() ? data_[pos_++] : 0; }

  // The next `count` bytes (at most 8) as a little-endian number.
  std::uint64_t number(unsigned count) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < count; ++i) v |= std::uint64_t{byte()} << (8 * i);
    return v;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Reports a broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const std::string& what) {
  std::cerr << "property broken: " << what << '\n';
  std::abort();
}

}  // namespace fuzz
