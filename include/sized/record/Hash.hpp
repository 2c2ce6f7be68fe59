// SPDX-License-Identifier: MIT
#pragma once
// std::hash for every declared record: the hash of its packed word.
//
//   struct Header { ...; bool operator==(const Header&) const = default; };
//   std::unordered_set<net::Header> seen;

#include <sized/record/Members.hpp>
#include <sized/record/Packed.hpp>

#include <cstddef>
#include <string_view>  // declares std::hash, all the specialisation below needs

// A record hashes as its packed word, sized::Packed<T>(r), does. So the hash agrees with the
// word's ==: records whose words are equal hash alike. It agrees with the record's own == when
// that is the defaulted one, member by member, and each member's == holds only between values
// that pack alike, as the == of every member type of this library does (an undefined value packs
// as unknown bits throughout whatever it was made from, reserved bits as 0, a union as its bits).
// Records that differ and pack alike (an undefined vector beside one of all unknown bits) share
// a hash; a record type of its own std::hash specialisation keeps it.
template <sized::DeclaredRecord T>
struct std::hash<T> {
  std::size_t operator()(const T& r) const noexcept(noexcept(sized::Packed<T>(r))) {
    return std::hash<sized::Packed<T>>{}(sized::Packed<T>(r));
  }
};
