// SPDX-License-Identifier: MIT
#pragma once
// Either<L, R>: a value of one of two alternatives, `Left` holding an L or `Right` holding an R,
// that may be undefined as a whole. The held value is lifted on its own: a defined Either knows its
// alternative even when the value it holds is undefined.
//
//   Either<Signed<32>, Signed<6>> e = Right{Signed<6>{-1}};

#include <sized/Undefined.hpp>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <stdexcept>
#include <utility>

namespace sized {

template <class T>
struct BitPack;

template <class T>
struct Left {
  T value;
};
template <class T>
Left(T) -> Left<T>;

template <class T>
struct Right {
  T value;
};
template <class T>
Right(T) -> Right<T>;

namespace detail {
// Cold path of left() and right().
[[noreturn, gnu::cold, gnu::noinline]] inline void throwWrongAlternative(const char* what) {
  throw std::logic_error(what);
}
}  // namespace detail

template <class L, class R>
class Either : public Definedness {
  static_assert(std::default_initializable<L> && std::default_initializable<R>,
                "Either<L, R> needs default-constructible alternatives");

 public:
  template <class U>
    requires std::constructible_from<L, U>
  TOLVANE_INLINE constexpr Either(Left<U> l) : left_(std::move(l.value)) {}
  template <class U>
    requires std::constructible_from<R, U>
  TOLVANE_INLINE constexpr Either(Right<U> r) : right_(std::move(r.value)), isRight_(true) {}
  TOLVANE_INLINE constexpr Either(UndefinedValueTag tag) noexcept : Definedness(tag) {}

  // Returns Right{right} when `isRight`, else Left{left}, without a branch: for a model that
  // computes the value of each alternative and which one is held.
  [[nodiscard]] TOLVANE_INLINE static constexpr Either choose(bool isRight, L left, R right) {
    return Either(false, undefinedValue, isRight, std::move(left), std::move(right));
  }

  // Returns `e` when `defined`, else the undefined Either. Branch-free for alternatives that select
  // without one: for a model that computes a value and whether it is defined.
  [[nodiscard]] TOLVANE_INLINE static constexpr Either definedIf(Either e, bool defined) {
    // An undefined Either holds a Left, as one built from the tag does. Its members are left as
    // they are: nothing reads them (its unchecked readers give unspecified values, as those of one
    // decoded from unknown bits do). The flags are combined with &, without a branch.
    e.isRight_ = e.isRight_ & defined;
    e.undefineIf(!defined);
    return e;
  }

  // Returns 0 for Left, 1 for Right. Throws UndefinedValue when undefined.
  [[nodiscard]] TOLVANE_INLINE constexpr std::size_t index() const {
    require("the alternative", "Either");
    return isRight_ ? 1 : 0;
  }
  [[nodiscard]] TOLVANE_INLINE constexpr bool isLeft() const { return index() == 0; }
  [[nodiscard]] TOLVANE_INLINE constexpr bool isRight() const { return index() == 1; }

  // The readers for code that has tested isUndefined: they never throw. indexUnchecked is 0 for an
  // undefined Either; leftUnchecked and rightUnchecked give an unspecified value when the Either is
  // undefined or holds the other alternative.
  [[nodiscard]] TOLVANE_INLINE constexpr std::size_t indexUnchecked() const noexcept { return isRight_ ? 1 : 0; }
  [[nodiscard]] TOLVANE_INLINE constexpr bool isLeftUnchecked() const noexcept { return !isRight_; }
  [[nodiscard]] TOLVANE_INLINE constexpr bool isRightUnchecked() const noexcept { return isRight_; }
  [[nodiscard]] TOLVANE_INLINE constexpr const L& leftUnchecked() const noexcept { return left_; }
  [[nodiscard]] TOLVANE_INLINE constexpr const R& rightUnchecked() const noexcept { return right_; }

  // Returns the value held by Left. Throws UndefinedValue when undefined, std::logic_error on a Right.
  [[nodiscard]] TOLVANE_INLINE constexpr const L& left() const {
    if (!isLeft()) detail::throwWrongAlternative("Either::left: the value is a Right");
    return left_;
  }
  // Returns the value held by Right. Throws UndefinedValue when undefined, std::logic_error on a Left.
  [[nodiscard]] TOLVANE_INLINE constexpr const R& right() const {
    if (!isRight()) detail::throwWrongAlternative("Either::right: the value is a Left");
    return right_;
  }

  friend constexpr bool operator==(const Either& a, const Either& b)
    requires std::equality_comparable<L> && std::equality_comparable<R>
  {
    if (isUndefined(a) || isUndefined(b)) return isUndefined(a) == isUndefined(b);
    return a.isRight_ == b.isRight_ && (a.isRight_ ? a.right_ == b.right_ : a.left_ == b.left_);
  }
  // The undefined value first, then every Left, then every Right, each alternative in its order.
  friend constexpr auto operator<=>(const Either& a, const Either& b)
    requires std::three_way_comparable<L> && std::three_way_comparable<R>
  {
    using Order =
        std::common_comparison_category_t<std::compare_three_way_result_t<L>, std::compare_three_way_result_t<R>>;
    if (isUndefined(a) || isUndefined(b)) return Order(isUndefined(b) <=> isUndefined(a));
    if (a.isRight_ != b.isRight_) return Order(a.isRight_ <=> b.isRight_);
    return a.isRight_ ? Order(a.right_ <=> b.right_) : Order(a.left_ <=> b.left_);
  }

  template <class Char, class Traits>
  friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const Either& e) {
    if (isUndefined(e)) return os << "undefined";
    if (e.isRight_) return os << "Right(" << e.right_ << ')';
    return os << "Left(" << e.left_ << ')';
  }

 private:
  // Packing and unpacking work on both members at once and select by the flags, so that they need
  // not branch on the alternative. The member of the alternative not held is never observed.
  friend struct BitPack<Either>;
  TOLVANE_INLINE constexpr Either(bool undefined, UndefinedValueTag from, bool isRight, L left, R right)
      : Definedness(undefined, from), left_(std::move(left)), right_(std::move(right)), isRight_(isRight) {}

  L left_{};
  R right_{};
  bool isRight_ = false;
};

}  // namespace sized
