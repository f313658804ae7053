#include "dbengine/storage/errors_memory/idle_memory_watch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {
namespace {

// The manager reads a coarse clock, which may lag the precise one by a tick of the system's
// timer: the watch asks a little after the time, so that the manager finds it passed.
constexpr std::chrono::milliseconds kPastTheTick{20};

struct IdleWatch {
  std::mutex Mutex;
  std::condition_variable Wake;
  TLDBMemoryManager* Manager = nullptr;
  std::int64_t DueNs = 0;  // 0: nothing to ask
};

[[noreturn]] void Run(IdleWatch& watch) {
  std::unique_lock lock(watch.Mutex);
  for (;;) {
    watch.Wake.wait(lock, [&] { return watch.DueNs != 0; });
    const std::int64_t dueNs = watch.DueNs;
    const std::chrono::steady_clock::time_point due{std::chrono::nanoseconds(dueNs)};
    // A later time asked meanwhile replaces this one.
    if (watch.Wake.wait_until(lock, due + kPastTheTick, [&] { return watch.DueNs != dueNs; })) continue;
    watch.DueNs = 0;
    TLDBMemoryManager& manager = *watch.Manager;
    lock.unlock();
    manager.GiveBackIdleMemory();
    lock.lock();
  }
}

// Started once and never ended: the thread may wait on it while the process exits, and a
// process forked from this one has the watch without its thread (its memory then goes back at
// statement ends alone).
IdleWatch* StartedWatch() noexcept {
  auto* watch = new (std::nothrow) IdleWatch;
  if (watch == nullptr) return nullptr;
  try {
    std::thread([watch] { Run(*watch); }).detach();
  } catch (const std::system_error&) {
    delete watch;
    return nullptr;
  }
  return watch;
}

}  // namespace

void WatchIdleMemory(TLDBMemoryManager& manager, std::int64_t dueNs) noexcept {
  static IdleWatch* const watch = StartedWatch();
  if (watch == nullptr) return;
  {
    const std::lock_guard lock(watch->Mutex);
    watch->Manager = &manager;
    watch->DueNs = dueNs;
  }
  watch->Wake.notify_one();
}

}  // namespace ldb
