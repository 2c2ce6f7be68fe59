// SPDX-License-Identifier: MIT
#pragma once
// Deferred<T>: a value computed on its first read, stored, and shared by its copies; concurrent
// first reads compute it once, a computation that throws stores nothing. `defer(fn)` makes one.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace Distributive {

// --- Deferred values ---------------------------------------------------------------------------

namespace detail {

// The cell behind the Deferred<T> handles that share it: the result once computed, until then the
// means to compute it, and the count of the handles.
template <class T>
class DeferredCell {
 public:
  DeferredCell(const DeferredCell&) = delete;
  DeferredCell& operator=(const DeferredCell&) = delete;
  DeferredCell(DeferredCell&&) = delete;
  DeferredCell& operator=(DeferredCell&&) = delete;
  virtual ~DeferredCell() = default;

  // Returns the result, or nullptr while it has not been computed.
  [[nodiscard]] const T* ready() const noexcept { return ready_.load(std::memory_order_acquire); }

  // Returns the result, computing it unless another reader already has.
  const T& compute() {
    std::lock_guard lock(mutex_);
    if (const T* done = ready_.load(std::memory_order_relaxed)) return *done;
    value_.emplace(run());  // a throw leaves value_ empty, so the next read runs again
    computed();
    ready_.store(&*value_, std::memory_order_release);
    return *value_;
  }

  void share() noexcept { handles_.fetch_add(1, std::memory_order_relaxed); }
  // The last handle's drop hands the cell back to its owner, which may free it.
  void drop() noexcept {
    if (handles_.fetch_sub(1, std::memory_order_acq_rel) == 1) lastHandleGone();
  }

 protected:
  DeferredCell() = default;

  // Ends the result: what it refers to may go once no handle can read it.
  void clear() noexcept { value_.reset(); }

 private:
  virtual T run() = 0;
  virtual void computed() noexcept {}
  virtual void lastHandleGone() noexcept = 0;

  std::atomic<const T*> ready_{nullptr};
  std::atomic<std::size_t> handles_{1};  // the first handle is adopted by whoever made the cell
  std::mutex mutex_;
  std::optional<T> value_;
};

// A cell of its own, computed by a function that it drops once it has run: a computed Deferred no
// longer keeps what the function captured alive.
template <class T, class Fn>
class FunctionCell final : public DeferredCell<T> {
 public:
  explicit FunctionCell(Fn fn) : fn_(std::move(fn)) {}

 private:
  T run() override { return std::invoke(*fn_); }
  void computed() noexcept override { fn_.reset(); }
  void lastHandleGone() noexcept override { const std::unique_ptr<FunctionCell> self(this); }

  std::optional<Fn> fn_;
};

// A handle on a cell that the Deferred made from it takes over, without counting it again.
template <class T>
struct Adopted {
  DeferredCell<T>* cell;
};

}  // namespace detail

// A value of type T computed by a function on its first read, then stored; every later read, through
// this object or any copy of it, returns the same object. A Deferred that is never read never runs its
// function. Reads may come from several threads at once; the function then still runs once.
// If the function throws, the exception reaches the reader unchanged, nothing is stored, and the next
// read runs the function again. Copies share the one result; there is no empty state (a move copies).
template <class T>
class Deferred {  // NOLINT(cppcoreguidelines-special-member-functions): no move, so that a move copies
  static_assert(std::is_object_v<T> && !std::is_array_v<T>,
                "a Deferred holds an object: not a reference, function, void or array");

 public:
  using value_type = T;

  // Returns a Deferred whose first read runs `fn()`. `fn` must not read this Deferred itself, and the
  // value must not refer to what `fn` holds, which goes once the value is computed.
  // The constraint keeps a Deferred argument away from this constructor, so copies stay copies;
  // clang-tidy takes no account of requires-clauses here.
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <class Fn>
    requires(!std::same_as<std::remove_cvref_t<Fn>, Deferred>) && std::invocable<std::decay_t<Fn>&> &&
            std::constructible_from<T, std::invoke_result_t<std::decay_t<Fn>&>>
  explicit Deferred(Fn&& fn)
      : cell_(std::make_unique<detail::FunctionCell<T, std::decay_t<Fn>>>(std::forward<Fn>(fn)).release()) {}
  // NOLINTEND(bugprone-forwarding-reference-overload)

  // Takes over a handle on a cell of a distribute or antidistribute call.
  explicit Deferred(detail::Adopted<T> handle) noexcept : cell_(handle.cell) {}

  Deferred(const Deferred& other) noexcept : cell_(other.cell_) { cell_->share(); }
  Deferred& operator=(const Deferred& other) noexcept {
    if (this != &other) {
      other.cell_->share();
      std::exchange(cell_, other.cell_)->drop();
    }
    return *this;
  }
  ~Deferred() { cell_->drop(); }

  // Returns the value, computing it on the first read of this Deferred or any of its copies.
  [[nodiscard]] const T& get() const {
    if (const T* done = cell_->ready()) [[likely]]
      return *done;
    return cell_->compute();
  }
  [[nodiscard]] const T& operator*() const { return get(); }
  [[nodiscard]] const T* operator->() const { return &get(); }

 private:
  detail::DeferredCell<T>* cell_;
};

// Returns a Deferred whose first read runs `fn()`; its type is that of the function's result.
template <class Fn>
  requires std::invocable<std::decay_t<Fn>&>
[[nodiscard]] Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>> defer(Fn&& fn) {
  return Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>>(std::forward<Fn>(fn));
}

}  // namespace Distributive
