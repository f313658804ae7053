#pragma once

// A lock its holder may take again, cheap where it is taken most: by the thread that holds it
// already (a count goes up) and by a thread that finds it free (one compare-and-swap). Only a
// thread that finds it held by another waits, in the kernel, until it is given back.

#include <atomic>
#include <cstdint>
#include <thread>

namespace ldb {

class TLDBRecursiveLock {
public:
  TLDBRecursiveLock() = default;
  TLDBRecursiveLock(const TLDBRecursiveLock&) = delete;
  TLDBRecursiveLock& operator=(const TLDBRecursiveLock&) = delete;

  void lock() {
    const std::thread::id self = std::this_thread::get_id();
    // Only this thread ever stores its own id here, so seeing it means this thread holds the lock.
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    if (!TakeFree()) WaitAndTake();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  void unlock() {
    if (--depth_ != 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    Release();
  }

private:
  // The state: free, held, or held with threads (perhaps) waiting.
  static constexpr std::int32_t kFree = 0;
  static constexpr std::int32_t kHeld = 1;
  static constexpr std::int32_t kWaitedFor = 2;

  bool TakeFree() {
    std::int32_t seen = kFree;
    return state_.compare_exchange_strong(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
  }

  // Kept out of the callers: taking a lock held by another thread is the rare way.
  [[gnu::noinline]] void WaitAndTake() {
    // Marked as waited for, so that whoever gives the lock back wakes a waiter.
    std::int32_t seen = state_.exchange(kWaitedFor, std::memory_order_acquire);
    while (seen != kFree) {
      state_.wait(kWaitedFor, std::memory_order_relaxed);
      seen = state_.exchange(kWaitedFor, std::memory_order_acquire);
    }
  }

  void Release() {
    if (state_.exchange(kFree, std::memory_order_release) == kWaitedFor) WakeWaiter();
  }

  [[gnu::noinline]] void WakeWaiter() { state_.notify_one(); }

  std::atomic<std::int32_t> state_{kFree};
  std::atomic<std::thread::id> owner_{};
  std::int32_t depth_ = 0;
};

}  // namespace ldb
