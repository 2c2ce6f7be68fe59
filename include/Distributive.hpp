#pragma once
// Deferred values.
//
// `Deferred<T>` is a value computed on its first read and shared by its copies.

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace Distributive {

// --- Deferred values ---------------------------------------------------------------------------

namespace detail {

// The shared cell behind a Deferred<T>: the result once computed, and until then the computation.
template <class T>
class DeferredCell {
 public:
  DeferredCell() = default;
  DeferredCell(const DeferredCell&) = delete;
  DeferredCell& operator=(const DeferredCell&) = delete;
  virtual ~DeferredCell() = default;

  // Returns the result, or nullptr while it has not been computed.
  [[nodiscard]] const T* ready() const noexcept { return ready_.load(std::memory_order_acquire); }

  // Returns the result, computing it unless another reader already has.
  const T& compute() {
    std::lock_guard lock(mutex_);
    if (const T* done = ready_.load(std::memory_order_relaxed)) return *done;
    value_.emplace(run());  // a throw leaves value_ empty, so the next read runs again
    release();
    ready_.store(&*value_, std::memory_order_release);
    return *value_;
  }

 private:
  virtual T run() = 0;
  // Drops the computation and what it captured: a computed cell no longer keeps its inputs alive.
  virtual void release() noexcept = 0;

  std::atomic<const T*> ready_{nullptr};
  std::mutex mutex_;
  std::optional<T> value_;
};

template <class T, class Fn>
class DeferredCellOf final : public DeferredCell<T> {
 public:
  explicit DeferredCellOf(Fn fn) : fn_(std::move(fn)) {}

 private:
  T run() override { return std::invoke(*fn_); }
  void release() noexcept override { fn_.reset(); }

  std::optional<Fn> fn_;
};

}  // namespace detail

// A value of type T computed by a function on its first read, then stored; every later read, through
// this object or any copy of it, returns the same object. A Deferred that is never read never runs its
// function. Reads may come from several threads at once; the function then still runs once.
// If the function throws, the exception reaches the reader unchanged, nothing is stored, and the next
// read runs the function again. Copies share the one result; there is no empty state (a move copies).
template <class T>
class Deferred {
  static_assert(std::is_object_v<T> && !std::is_array_v<T>,
                "a Deferred holds an object: not a reference, function, void or array");

 public:
  using value_type = T;

  // Returns a Deferred whose first read runs `fn()`. `fn` must not read this Deferred itself.
  template <class Fn>
    requires(!std::same_as<std::remove_cvref_t<Fn>, Deferred>) && std::invocable<std::decay_t<Fn>&> &&
            std::constructible_from<T, std::invoke_result_t<std::decay_t<Fn>&>>
  explicit Deferred(Fn&& fn)
      : cell_(std::make_shared<detail::DeferredCellOf<T, std::decay_t<Fn>>>(std::forward<Fn>(fn))) {}

  Deferred(const Deferred&) = default;
  Deferred& operator=(const Deferred&) = default;
  ~Deferred() = default;

  // Returns the value, computing it on the first read of this Deferred or any of its copies.
  [[nodiscard]] const T& get() const {
    if (const T* done = cell_->ready()) [[likely]]
      return *done;
    return cell_->compute();
  }
  [[nodiscard]] const T& operator*() const { return get(); }
  [[nodiscard]] const T* operator->() const { return &get(); }

 private:
  std::shared_ptr<detail::DeferredCell<T>> cell_;
};

// Returns a Deferred whose first read runs `fn()`; its type is that of the function's result.
template <class Fn>
  requires std::invocable<std::decay_t<Fn>&>
[[nodiscard]] Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>> defer(Fn&& fn) {
  return Deferred<std::remove_cvref_t<std::invoke_result_t<std::decay_t<Fn>&>>>(std::forward<Fn>(fn));
}

}  // namespace Distributive
