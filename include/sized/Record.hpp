// SPDX-License-Identifier: MIT
#pragma once
// Records of the user's own: a plain struct whose members have packed forms, declared once.
//
//   namespace net {
//   struct Header {
//     sized::Bool valid;
//     sized::Signed<4> kind;
//     sized::Reserved<3> zero;   // packs as 0, ignored on unpack
//     sized::BitVector<6> tag;
//     sized::Signed<12> payload;
//   };
//   TOLVANE_RECORD(Header, valid, kind, zero, tag, payload);   // right after it, in its namespace
//   }
//
// The declaration names every member in declaration order; the FIRST MEMBER NAMED IS THE MOST
// SIGNIFICANT: `valid` is bit 25 of the 26-bit word, `payload` bits 11..0. Naming too few or too
// many of the struct's members, or naming them in another order, fails to compile; a record has 1
// to 256 members. From it:
//
//   sized::BitPack<Header>    pack, unpack, packedWidth; a record nests in records, tuples, Either
//   sized::Packed<Header>     the packed word, with get/set of one member and value/mask words
//   sized::fieldsOf<Header>   {name, offset, width} of each member, most significant first (and
//                             elementWidth, count of an array member)
//   operator<<, parse<Header> the text form, member by member with names
//   std::hash<Header>         the hash of the packed word, so std::unordered_set<Header> works
//                             once Header has a defaulted == (every member type has == and <=>)
//
// Each member is packed by its own type's BitPack into its own bits, so an undefined member is
// unknown bits in its field only; unpacking decodes each member from its own bits alone, by its own
// type, and never throws. An undefined vector unpacks as if every bit were unknown. Records up to
// 64 bits are packed and read with shifts and masks of one value and one mask word.
//
// A member may be a std::array<T, n> of any packed type, element 0 in the lowest bits (a hardware
// `T [n-1:0]`), read and replaced element by element with Packed::get<&T::m>(k) and set<&T::m>(k, v);
// or a sized::Union<A, B, ...>, bits that read as any of its alternatives of one width (Union.hpp).
//
// TOLVANE_ENUM(Op, 3, load, store, branch); declares `enum class Op` packed in 3 bits; a record
// member of type `sized::Enum<Op>` tells an enumerator from a code that names none and from unknown
// bits, the last two being its undefined value.
//
// This header includes the mechanism's headers, one per concern, under sized/record/.

#include <sized/record/Array.hpp>
#include <sized/record/Batch.hpp>
#include <sized/record/Check.hpp>
#include <sized/record/Codec.hpp>
#include <sized/record/Declare.hpp>
#include <sized/record/Enum.hpp>
#include <sized/record/Hash.hpp>
#include <sized/record/Layout.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Packed.hpp>
#include <sized/record/Reserved.hpp>
#include <sized/record/Text.hpp>
#include <sized/record/Union.hpp>
