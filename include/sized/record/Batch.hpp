// SPDX-License-Identifier: MIT
#pragma once
// Many declared records packed at once into a simulator's value and mask words, and read back.
//
//   std::vector<net::Header> headers = ...;
//   std::vector<std::uint64_t> value(headers.size()), mask(headers.size());
//   sized::packAll(headers, value, mask);     // record i in value[i], mask[i]
//   sized::unpackAll(value, mask, headers);   // and back
//
// A record up to 64 bits takes one value word and one mask word; a wider one takes
// wordsPerRecord<T> = (width + 63) / 64 of each, record-major: record i's words are
// value[i * k .. i * k + k - 1], the least significant first, as Packed<T>::valueWords gives them.
// A bit is 0, 1 (value bit, mask bit 0) or unknown (mask bit 1, value bit 0 when packed).
//
// Record by record, packAll writes what Packed<T>(r).valueWords() and unknownWords() give, so an
// undefined member is unknown bits exactly as sized::pack makes them; unpackAll gives what
// Packed<T>::fromWords(value, mask).unpack() gives, which is sized::unpack of the same bits: bits
// at and above the width are ignored, and so is a value bit under a mask bit.
//
// The struct-of-arrays forms take the records from a callable and hand them to one, so that the
// user's own arrays of numbers are read and written in the same loop, with no array of records in
// between. Each callable is taken by value, as the standard algorithms take theirs, and called
// once for each i, in order:
//
//   sized::packAll(n, [&](std::size_t i) { return net::Header{...from column i...}; }, value, mask);
//   sized::unpackAll<net::Header>(value, mask, [&](std::size_t i, const net::Header& h) { ... });
//
// Every function checks the sizes once, before it touches a word: spans whose sizes do not match
// the count of records are refused with std::invalid_argument, whose message names the sizes. The
// value, mask and record storage must not overlap one another. The loops are plain loops over the
// index, which the compilers vectorise where the members' packing allows.

#include <sized/detail/Inline.hpp>
#include <sized/record/Members.hpp>
#include <sized/record/Packed.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// The batch loops walk restrict-qualified pointers, as a loop the compilers vectorise must; the sizes are checked once
// per call. NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic)

namespace sized {

// The value words (and as many mask words) that one record of T takes in packAll and unpackAll.
template <DeclaredRecord T>
inline constexpr std::size_t wordsPerRecord = packedWidth<T> <= 64 ? 1 : (packedWidth<T> + 63) / 64;

namespace detail {

[[noreturn, gnu::cold, gnu::noinline]] inline void throwBatchSizes(const char* function, std::size_t count,
                                                                   std::size_t perRecord, std::size_t value,
                                                                   std::size_t mask) {
  const bool fits = count <= std::numeric_limits<std::size_t>::max() / perRecord;
  std::string msg = std::string("sized::") + function + ": " + std::to_string(count) + " records of " +
                    std::to_string(perRecord) + (perRecord == 1 ? " word" : " words") + " each take ";
  msg += fits ? std::to_string(count * perRecord) : std::string("more than SIZE_MAX");
  msg += " value and as many mask words; given " + std::to_string(value) + " value and " + std::to_string(mask) +
         " mask words";
  throw std::invalid_argument(msg);
}

// Throws std::invalid_argument, naming the sizes, unless `value` and `mask` each hold `count`
// records of `perRecord` words.
TOLVANE_INLINE constexpr void checkBatchSizes(const char* function, std::size_t count, std::size_t perRecord,
                                              std::size_t value, std::size_t mask) {
  if (count > std::numeric_limits<std::size_t>::max() / perRecord || value != count * perRecord ||
      mask != count * perRecord) [[unlikely]]
    throwBatchSizes(function, count, perRecord, value, mask);
}

// A contiguous range is what std::data and std::size take (an array, std::vector, std::span, ...):
// read through them rather than <ranges>, which costs every includer about 0.05 s more at -O0.
template <class R>
using RecordOf = std::remove_cv_t<std::remove_pointer_t<decltype(std::data(std::declval<R&>()))>>;

template <class R>
concept RecordRange = requires(R& r) {
  { std::data(r) } -> std::convertible_to<const RecordOf<R>*>;
  { std::size(r) } -> std::convertible_to<std::size_t>;
} && DeclaredRecord<RecordOf<R>>;

// Packs `record` into the words at value and mask (wordsPerRecord<T> each).
template <class T>
TOLVANE_INLINE constexpr void packInto(const T& record, std::uint64_t* value,
                                       std::uint64_t* mask) noexcept(noexcept(Packed<T>(record))) {
  const Packed<T> p(record);
  if constexpr (packedWidth<T> <= 64) {
    *value = p.valueWords();
    *mask = p.unknownWords();
  } else {
    const auto v = p.valueWords(), m = p.unknownWords();
    for (std::size_t k = 0; k < wordsPerRecord<T>; ++k) {
      value[k] = v[k];
      mask[k] = m[k];
    }
  }
}

// Unpacks the record whose words are at value and mask (wordsPerRecord<T> each).
template <class T>
TOLVANE_INLINE constexpr T unpackFrom(const std::uint64_t* value, const std::uint64_t* mask) {
  if constexpr (packedWidth<T> <= 64) {
    return Packed<T>::fromWords(*value, *mask).unpack();
  } else {
    typename Packed<T>::Words v{}, m{};
    for (std::size_t k = 0; k < wordsPerRecord<T>; ++k) {
      v[k] = value[k];
      m[k] = mask[k];
    }
    return Packed<T>::fromWords(v, m).unpack();
  }
}

// The loops, each on pointers that the contract says overlap nothing else. Told so, the compilers
// vectorise them without testing every array against every other first (g++ gives up past ten
// such tests). Out of line, since g++ knows it of a called function's own restrict-qualified
// parameters only, not once the function is inlined: one call a batch.
template <class T>
[[gnu::noinline]] constexpr void packEach(std::size_t count, const T* __restrict records,
                                          std::uint64_t* __restrict value,
                                          std::uint64_t* __restrict mask) noexcept(noexcept(Packed<T>(*records))) {
  constexpr std::size_t k = wordsPerRecord<T>;
  for (std::size_t i = 0; i < count; ++i) packInto<T>(records[i], value + i * k, mask + i * k);
}

template <class T, class F>
[[gnu::noinline]] constexpr void packEachOf(std::size_t count, F record, std::uint64_t* __restrict value,
                                            std::uint64_t* __restrict mask) {
  constexpr std::size_t k = wordsPerRecord<T>;
  for (std::size_t i = 0; i < count; ++i) packInto<T>(record(i), value + i * k, mask + i * k);
}

template <class T>
[[gnu::noinline]] constexpr void unpackEach(std::size_t count, const std::uint64_t* __restrict value,
                                            const std::uint64_t* __restrict mask, T* __restrict records) {
  constexpr std::size_t k = wordsPerRecord<T>;
  for (std::size_t i = 0; i < count; ++i) records[i] = unpackFrom<T>(value + i * k, mask + i * k);
}

template <class T, class F>
[[gnu::noinline]] constexpr void unpackEachTo(std::size_t count, const std::uint64_t* __restrict value,
                                              const std::uint64_t* __restrict mask, F consume) {
  constexpr std::size_t k = wordsPerRecord<T>;
  for (std::size_t i = 0; i < count; ++i) consume(i, unpackFrom<T>(value + i * k, mask + i * k));
}

}  // namespace detail

// Packs record i of `records` into value and mask words i (k words each from i * k for a record
// wider than 64 bits, k = wordsPerRecord). Throws std::invalid_argument, and writes nothing, when
// the spans do not hold exactly that many words.
template <detail::RecordRange Records>
constexpr void packAll(const Records& records, std::span<std::uint64_t> value, std::span<std::uint64_t> mask) {
  using T = detail::RecordOf<Records>;
  constexpr std::size_t k = wordsPerRecord<T>;
  const std::size_t n = std::size(records);
  detail::checkBatchSizes("packAll", n, k, value.size(), mask.size());
  detail::packEach<T>(n, std::data(records), value.data(), mask.data());
}

// Packs the records that `record(i)` returns for i from 0 to count - 1, as packAll above: the
// struct-of-arrays form, where `record` builds each record from the user's own columns.
template <class F>
  requires std::invocable<F&, std::size_t> && DeclaredRecord<std::remove_cvref_t<std::invoke_result_t<F&, std::size_t>>>
constexpr void packAll(std::size_t count, F&& record, std::span<std::uint64_t> value, std::span<std::uint64_t> mask) {
  using T = std::remove_cvref_t<std::invoke_result_t<F&, std::size_t>>;
  constexpr std::size_t k = wordsPerRecord<T>;
  detail::checkBatchSizes("packAll", count, k, value.size(), mask.size());
  detail::packEachOf<T>(count, std::forward<F>(record), value.data(), mask.data());
}

// Unpacks value and mask words i (k words each from i * k for a record wider than 64 bits) into
// record i of `records`. Throws std::invalid_argument, and writes nothing, when the spans do not
// hold exactly the words of records.size() records.
template <detail::RecordRange Records>
  requires(!std::is_const_v<std::remove_pointer_t<decltype(std::data(std::declval<Records&>()))>>)
constexpr void unpackAll(std::span<const std::uint64_t> value, std::span<const std::uint64_t> mask, Records&& records) {
  using T = detail::RecordOf<Records>;
  constexpr std::size_t k = wordsPerRecord<T>;
  const std::size_t n = std::size(records);
  detail::checkBatchSizes("unpackAll", n, k, value.size(), mask.size());
  detail::unpackEach<T>(n, value.data(), mask.data(), std::data(records));
}

// Unpacks every record of the words, as unpackAll above, and hands record i to `consume(i, record)`:
// the struct-of-arrays form, where `consume` writes the user's own columns. Throws
// std::invalid_argument when the value and mask words differ in number or do not split into whole
// records.
template <DeclaredRecord T, class F>
  requires std::copy_constructible<F> && std::invocable<F&, std::size_t, const T&>
constexpr void unpackAll(std::span<const std::uint64_t> value, std::span<const std::uint64_t> mask, F consume) {
  constexpr std::size_t k = wordsPerRecord<T>;
  const std::size_t n = value.size() / k;
  detail::checkBatchSizes("unpackAll", n, k, value.size(), mask.size());
  detail::unpackEachTo<T>(n, value.data(), mask.data(), std::move(consume));
}

}  // namespace sized
// NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
