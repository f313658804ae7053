// What a lock wait costs the machine while it waits, beside the shared file's fairness cells
// (shared_writer_bench.cpp): one handle holds a byte of a file for 1 s or 10 s, as a station's
// long transaction holds its table, and 1 or 32 waiters ask for it in a shared lock, each a
// thread with a handle of its own as another program's session has, through the wait every
// lock of the engine's files goes through (LockRangeWhenFree). Reported: the processor time
// the waiters took in all per second of the hold (cpu_ms_per_s; 1000 is a whole processor)
// and each waiter's wake-ups per second, and how long after the release the last waiter held
// the lock (the price of sleeping longer between looks). The whole bench takes about 25
// seconds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dbengine/storage/file/byte_range_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Usage {
  double processorSeconds;
  long wakeUps;
};

Usage ProcessUsage() {
  rusage now{};
  ::getrusage(RUSAGE_SELF, &now);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(now.ru_utime) + seconds(now.ru_stime), now.ru_nvcsw};
}

// state.range(0) seconds of hold, state.range(1) waiters.
void BM_LockWaitWhileHeld(benchmark::State& state) {
  const auto hold = std::chrono::seconds(state.range(0));
  const int waiters = static_cast<int>(state.range(1));
  std::string path = (std::filesystem::temp_directory_path() / "ldb-lock-wait-XXXXXX").string();
  const int holder = ::mkstemp(path.data());
  if (holder < 0) {
    state.SkipWithError("no file to lock");
    return;
  }
  double cpuMsPerSecond = 0;
  double wakeUpsPerSecondEach = 0;
  double lastInAfterMs = 0;
  bool allIn = true;
  for (auto _ : state) {
    struct flock held = ldb::ByteRangeLock(F_WRLCK, 0, 1);
    if (::fcntl(holder, F_OFD_SETLK, &held) != 0) {
      state.SkipWithError("the byte could not be held");
      break;
    }
    std::vector<int> handles;
    for (int n = 0; n < waiters; ++n) handles.push_back(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    std::atomic<Clock::rep> lastIn{0};
    std::atomic<int> in{0};
    const Usage before = ProcessUsage();
    const Clock::time_point begun = Clock::now();
    std::vector<std::thread> threads;
    for (const int handle : handles) {
      threads.emplace_back([&, handle] {
        if (!ldb::LockRangeWhenFree(handle, F_RDLCK, 0, 1, begun + hold + std::chrono::seconds(5))) return;
        ++in;
        const Clock::rep at = Clock::now().time_since_epoch().count();
        Clock::rep seen = lastIn.load();
        while (seen < at && !lastIn.compare_exchange_weak(seen, at)) {
        }
      });
    }
    std::this_thread::sleep_until(begun + hold);
    const Clock::time_point released = Clock::now();
    struct flock free = ldb::ByteRangeLock(F_UNLCK, 0, 1);
    ::fcntl(holder, F_OFD_SETLK, &free);
    for (std::thread& thread : threads) thread.join();
    const Usage after = ProcessUsage();
    const double seconds = std::chrono::duration<double>(released - begun).count();
    cpuMsPerSecond = (after.processorSeconds - before.processorSeconds) * 1000 / seconds;
    wakeUpsPerSecondEach = static_cast<double>(after.wakeUps - before.wakeUps) / waiters / seconds;
    lastInAfterMs = std::chrono::duration<double, std::milli>(
                        Clock::time_point{Clock::duration{lastIn.load()}} - released).count();
    allIn = in.load() == waiters;
    for (const int handle : handles) ::close(handle);
  }
  ::close(holder);
  std::filesystem::remove(path);
  if (!allIn) {
    state.SkipWithError("a waiter never got the lock");
    return;
  }
  state.counters["cpu_ms_per_s"] = cpuMsPerSecond;
  state.counters["wakeups_per_s_each"] = wakeUpsPerSecondEach;
  state.counters["last_in_after_ms"] = lastInAfterMs;
}

BENCHMARK(BM_LockWaitWhileHeld)
    ->ArgNames({"hold_s", "waiters"})
    ->Args({1, 1})
    ->Args({1, 32})
    ->Args({10, 1})
    ->Args({10, 32})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
