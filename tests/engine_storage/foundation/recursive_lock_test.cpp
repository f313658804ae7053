#include "dbengine/storage/errors_memory/recursive_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ldb {
namespace {

TEST(RecursiveLockTest, OtherThreadWaitsUntilEveryTakeIsGivenBack) {
  TLDBRecursiveLock lock;
  std::atomic<bool> otherHolds{false};
  lock.lock();
  lock.lock();
  std::thread other([&] {
    std::lock_guard guard(lock);
    otherHolds = true;
  });
  lock.unlock();
  // Still held once: the other thread, however long it tries, stays out.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(otherHolds.load());
  lock.unlock();
  other.join();
  EXPECT_TRUE(otherHolds.load());
  // Given back by the other thread, the lock is free for this one again.
  std::lock_guard again(lock);
}

TEST(RecursiveLockTest, ThreadsTakingItInTurnNeverOverlap) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  TLDBRecursiveLock lock;
  int inside = 0;
  long total = 0;
  std::atomic<int> overlaps{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        std::lock_guard outer(lock);
        if (++inside != 1) ++overlaps;
        {
          // Taken again by its holder, as nested table operations do.
          std::lock_guard inner(lock);
          ++total;
        }
        --inside;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(total, static_cast<long>(kThreads) * kRounds);
}

}  // namespace
}  // namespace ldb
