#pragma once
// TLDBRowWalk: an operator's rows as a coroutine that stops at each row it produces
// (`co_yield kRowReady;`) with the row current in the operator, until its reader asks for
// the next. One body of code then serves a reader that takes every row at once (a parent
// holding them) and one that walks them at its own pace (a client reading a result), and the
// walk keeps its place between rows without any state of its own. What the body holds (rows of
// a side, a guard that lets go of them) lives until the walk ends or is dropped.

#include <coroutine>
#include <exception>
#include <utility>

namespace ldb {

struct TLDBRowReady {};
inline constexpr TLDBRowReady kRowReady{};

class TLDBRowWalk {
public:
  struct promise_type {
    std::exception_ptr Failure;
    TLDBRowWalk get_return_object() { return TLDBRowWalk(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(TLDBRowReady) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Failure = std::current_exception(); }
  };

  TLDBRowWalk() = default;
  TLDBRowWalk(TLDBRowWalk&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  TLDBRowWalk& operator=(TLDBRowWalk&& other) noexcept {
    if (this != &other) {
      Drop();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~TLDBRowWalk() { Drop(); }

  // Runs the body to its next row: false when it has no more. A failure of the body is
  // raised here, and the walk has ended.
  bool Next() {
    if (AtEnd()) return false;
    handle_.resume();
    if (std::exception_ptr failure = std::exchange(handle_.promise().Failure, nullptr))
      std::rethrow_exception(failure);
    return !handle_.done();
  }
  // No walk, or one past its last row.
  bool AtEnd() const { return !handle_ || handle_.done(); }
  // Ends the walk where it stands, letting go of what its body holds.
  void Drop() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

private:
  using Handle = std::coroutine_handle<promise_type>;
  explicit TLDBRowWalk(Handle handle) : handle_(handle) {}

  Handle handle_;
};

}  // namespace ldb
