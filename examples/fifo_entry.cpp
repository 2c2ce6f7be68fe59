// SPDX-License-Identifier: MIT
// A FIFO entry whose payload width is a template parameter: each width is a record of its own,
// with its own layout, text, comparison and hash; the kind is an enumeration declared inside it.
#include <sized/Record.hpp>

#include <cstddef>
#include <deque>
#include <exception>
#include <iostream>
#include <unordered_set>

// readme-begin
namespace fifo {
template <std::size_t W>
struct Entry {
  TOLVANE_ENUM_CLASS(Kind, 2, data, last, error);  // Entry<W>::Kind, one enumeration per width
  sized::Bool valid;
  sized::Enum<Kind> kind;
  sized::BitVector<W> payload;
  bool operator==(const Entry&) const = default;
  TOLVANE_RECORD_CLASS(Entry, valid, kind, payload);  // inside the body, after the members
};
}  // namespace fifo

static_assert(sized::packedWidth<fifo::Entry<8>> == 11);
static_assert(sized::packedWidth<fifo::Entry<64>> == 67);
static_assert(sized::fieldsOf<fifo::Entry<64>>[0] == sized::FieldLayout{"valid", 66, 1});
// readme-end

int main() {
  using Byte = fifo::Entry<8>;
  using Kind = Byte::Kind;
  try {
    // The queue holds packed words; entries go in and come out as records.
    std::deque<sized::Packed<Byte>> queue;
    for (const Byte& e : {Byte{true, Kind::data, 0x48}, Byte{true, Kind::data, 0x69}, Byte{true, Kind::last, 0x21}})
      queue.emplace_back(e);
    while (!queue.empty()) {
      const Byte e = queue.front().unpack();
      std::cout << std::hex << queue.front().bits() << "  " << e << std::dec << '\n';
      queue.pop_front();
    }

    // Records compare and hash member by member: the duplicate is found.
    const std::unordered_set<Byte> seen{Byte{true, Kind::data, 0x48}, Byte{true, Kind::error, 0}};
    std::cout << "seen 'H' before: " << std::boolalpha << seen.contains(Byte{true, Kind::data, 0x48}) << '\n';

    // A wider instance: 67 bits, two value words, the least significant first.
    using Wide = fifo::Entry<64>;
    const sized::Packed<Wide> wide(Wide{true, Wide::Kind::error, 0xDEAD'BEEF'0123'4567});
    const auto words = wide.valueWords();
    std::cout << std::hex << wide << "\n  words " << words[1] << ' ' << words[0] << std::dec << '\n';

    // The text reads back, each width by its own declaration.
    std::cout << "parsed: " << std::hex << sized::parse<Byte>("{valid: true, kind: error, payload: 8'hff}") << std::dec
              << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
