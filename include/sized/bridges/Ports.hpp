// SPDX-License-Identifier: MIT
#pragma once
// A value as arguments of a call from a simulator: the ports it crosses in, each a vector of its
// own width, and its reading from and writing to them. A member crosses in one of three ways:
//
//   Whole<V>         one port, V's packed form, named as the member
//   Elements<V>      a Tuple's elements, one port each, named as the member with the element's
//                    index after it (second0, second1)
//   Alternatives<V>  an Either's tag and its two alternatives, the ports tag, left and right, as
//                    wide as the Either's layout makes them; the tag picks the alternative read,
//                    and the one not held is written as unknown bits
//
// CrossingOf<V> is Alternatives for an Either and Whole for any other type. Ports<C...> puts the
// crossings of a record's members one after the other: its port k is the k-th of all their ports.
//
// A bridge reads through an object `in` whose `in.template get<k, w>()` returns the w bits of port
// k, and writes through an object `out` whose `out.template put<k>(bits)` writes them and returns
// true when they had no unknown bit. Ports are read and written in order, and each write returns
// a mask with bit k set when port k was written with no unknown bit.

#include <sized/BitPack.hpp>
#include <sized/BitVector.hpp>
#include <sized/Bool.hpp>
#include <sized/Either.hpp>
#include <sized/Packing.hpp>
#include <sized/Tuple.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Inline.hpp>
#include <sized/detail/Strings.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace sized {

// One argument: its name, a member's or a part's, with an element's index after it where `indexed`.
struct Port {
  std::string_view stem;
  std::size_t width = 0;
  bool indexed = false;
  std::size_t index = 0;

  [[nodiscard]] std::string name() const {
    return indexed ? detail::joined({stem, std::to_string(index)}) : std::string(stem);
  }
  friend constexpr bool operator==(const Port&, const Port&) noexcept = default;
};

template <HasBitPack V>
struct Whole {
  using Value = V;
  static constexpr std::array<std::size_t, 1> widths{packedWidth<V>};

  static constexpr std::array<Port, 1> ports(std::string_view member) { return {Port{member, widths[0]}}; }

  template <std::size_t first, class In>
  TOLVANE_INLINE static constexpr V read(const In& in) {
    return unpack<V>(in.template get<first, widths[0]>());
  }
  template <std::size_t first, class Out>
  TOLVANE_INLINE static int write(const V& v, Out& out) {
    return out.template put<first>(pack(v)) ? 1 << first : 0;
  }
};

template <class V>
struct Elements;

// An undefined tuple is written as every element undefined.
template <HasBitPack... Ts>
struct Elements<Tuple<Ts...>> {
  using Value = Tuple<Ts...>;
  static constexpr std::array<std::size_t, sizeof...(Ts)> widths{packedWidth<Ts>...};

  static constexpr std::array<Port, sizeof...(Ts)> ports(std::string_view member) {
    return [&]<std::size_t... j>(std::index_sequence<j...>) {
      return std::array<Port, sizeof...(Ts)>{Port{member, widths[j], true, j}...};
    }(std::index_sequence_for<Ts...>{});
  }

  template <std::size_t first, class In>
  TOLVANE_INLINE static constexpr Value read(const In& in) {
    return readEach<first>(in, std::index_sequence_for<Ts...>{});
  }
  template <std::size_t first, class Out>
  TOLVANE_INLINE static int write(const Value& v, Out& out) {
    return writeEach<first>(v, out, std::index_sequence_for<Ts...>{});
  }

 private:
  // Helpers rather than lambdas, which the compiler need not inline.
  template <std::size_t first, class In, std::size_t... j>
  TOLVANE_INLINE static constexpr Value readEach(const In& in, std::index_sequence<j...>) {
    return Value{unpack<Ts>(in.template get<first + j, widths[j]>())...};
  }
  template <std::size_t first, class Out, std::size_t... j>
  TOLVANE_INLINE static int writeEach(const Value& v, Out& out, std::index_sequence<j...>) {
    const bool defined = !isUndefined(v);
    int mask = 0;
    ((mask |= out.template put<first + j>(defined ? pack(get<j>(v)) : undefined<widths[j]>()) ? 1 << (first + j) : 0),
     ...);
    return mask;
  }
};

template <class V>
struct Alternatives;

template <HasBitPack L, HasBitPack R>
struct Alternatives<Either<L, R>> {
  using Value = Either<L, R>;
  using Layout = EitherLayout<L, R>;
  static_assert(Layout::tagWidth == 1, "Alternatives: the tag of an Either is one bit");
  static constexpr std::array<std::size_t, 3> widths{Layout::tagWidth, packedWidth<L>, packedWidth<R>};

  static constexpr std::array<Port, 3> ports(std::string_view) {
    return {Port{"tag", widths[0]}, Port{"left", widths[1]}, Port{"right", widths[2]}};
  }

  // An unknown tag reads as the undefined Either; the alternative that the tag does not pick is
  // not read.
  template <std::size_t first, class In>
  TOLVANE_INLINE static constexpr Value read(const In& in) {
    const Bool tag = unpack<Bool>(in.template get<first, widths[0]>());
    if (isUndefined(tag)) return undefinedValue;
    if (!tag.value()) return Left{unpack<L>(in.template get<first + 1, widths[1]>())};
    return Right{unpack<R>(in.template get<first + 2, widths[2]>())};
  }
  template <std::size_t first, class Out>
  TOLVANE_INLINE static int write(const Value& e, Out& out) {
    const bool defined = !isUndefined(e);
    const bool isLeft = defined && e.isLeft();
    const bool isRight = defined && !e.isLeft();
    const int t = out.template put<first>(defined ? pack(Bool{isRight}) : undefined<widths[0]>()) ? 1 << first : 0;
    const int l = out.template put<first + 1>(isLeft ? pack(e.left()) : undefined<widths[1]>()) ? 2 << first : 0;
    const int r = out.template put<first + 2>(isRight ? pack(e.right()) : undefined<widths[2]>()) ? 4 << first : 0;
    return t | l | r;
  }
};

namespace detail {

template <class V>
struct CrossingFor {
  using type = Whole<V>;
};
template <class L, class R>
struct CrossingFor<Either<L, R>> {
  using type = Alternatives<Either<L, R>>;
};

}  // namespace detail

template <class V>
using CrossingOf = typename detail::CrossingFor<V>::type;

// The crossings of a record's members in order, and the ports of them all.
template <class... C>
struct Ports {
  static constexpr std::size_t members = sizeof...(C);
  static constexpr std::size_t count = (std::size_t{0} + ... + C::widths.size());
  // The index of each member's first port.
  static constexpr std::array<std::size_t, members> firsts = [] {
    std::array<std::size_t, members> f{};
    std::size_t k = 0, i = 0;
    ((f.at(i++) = k, k += C::widths.size()), ...);
    return f;
  }();
  static constexpr std::array<std::size_t, count> widths = [] {
    std::array<std::size_t, count> w{};
    std::size_t k = 0;
    ((std::ranges::copy(C::widths, w.begin() + static_cast<std::ptrdiff_t>(k)), k += C::widths.size()), ...);
    return w;
  }();

  // The ports, each member's named from `names`, its name in the record.
  static constexpr std::array<Port, count> list(const std::array<std::string_view, members>& names) {
    std::array<Port, count> ports{};
    std::size_t k = 0, i = 0;
    const auto add = [&](const auto& some) {
      for (const Port& p : some) ports.at(k++) = p;
    };
    (add(C::ports(names.at(i++))), ...);
    return ports;
  }

  // The members read from their ports, in order.
  template <class In>
  TOLVANE_INLINE static constexpr std::tuple<typename C::Value...> read(const In& in) {
    return readEach(in, std::index_sequence_for<C...>{});
  }

  // Writes the members to their ports, in order; returns the mask of the ports written known.
  template <class Out>
  TOLVANE_INLINE static int write(Out& out, const typename C::Value&... values) {
    return writeEach(out, std::index_sequence_for<C...>{}, values...);
  }

 private:
  template <class In, std::size_t... i>
  TOLVANE_INLINE static constexpr std::tuple<typename C::Value...> readEach(const In& in, std::index_sequence<i...>) {
    return std::tuple<typename C::Value...>{C::template read<firsts[i]>(in)...};
  }
  template <class Out, std::size_t... i>
  TOLVANE_INLINE static int writeEach(Out& out, std::index_sequence<i...>, const typename C::Value&... values) {
    int mask = 0;
    ((mask |= C::template write<firsts[i]>(values, out)), ...);
    return mask;
  }
};

}  // namespace sized
