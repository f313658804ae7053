#include "dbengine/storage/file/byte_range_wait.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace ldb {
namespace {

// The system's lock wait has no time limit: it sleeps on a thread of its own, which a signal
// cuts short at the caller's deadline. A sleeper left behind would take the lock for a moment
// whenever it went, long after its caller gave up, and refuse someone who asked just then.
struct Sleep {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool granted = false;
  std::atomic<bool> abandoned{false};
};

void DoNothing(int) {}

// A real-time signal no one else handles, whose handler does nothing: all it is for is that
// the sleeper's system wait returns. No restart flag, or the wait would go on. Zero where
// every such signal has a handler already.
int FindInterruptSignal() {
  for (int number = SIGRTMAX; number >= SIGRTMIN; --number) {
    struct sigaction current{};
    if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action{};
    action.sa_handler = DoNothing;
    sigemptyset(&action.sa_mask);
    if (::sigaction(number, &action, nullptr) == 0) return number;
  }
  return 0;
}

int InterruptSignal() {
  static const int number = FindInterruptSignal();
  return number;
}

// Sleeps in the system's queue for `lock` on `handle`. A handle opened for the wait alone is
// closed as soon as the wait ends: that lets the range go again the moment it was granted.
void SleepForLock(int handle, bool handleOfTheWait, struct flock lock, Sleep& sleep) {
  // The thread starts with its creator's signal mask, which may block the interrupt.
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, InterruptSignal());
  ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
  bool granted = false;
  while (!sleep.abandoned.load()) {
    if (::fcntl(handle, F_OFD_SETLKW, &lock) == 0) {
      granted = true;
      break;
    }
    if (errno != EINTR) break;
  }
  if (handleOfTheWait) ::close(handle);
  {
    std::lock_guard guard(sleep.mutex);
    sleep.done = true;
    sleep.granted = granted;
  }
  sleep.ended.notify_all();
}

// Where there is nothing to sleep on (no second handle, no thread, no signal), the caller's
// next try comes after a pause as long as a short commit.
bool PauseBriefly(std::chrono::steady_clock::time_point deadline) {
  std::this_thread::sleep_until(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
  return false;
}

// SleepForLock on a thread of its own until `deadline`, when the sleeper is cut short: true
// when the lock was granted. Without a thread or a signal to cut it short, false after a pause.
bool SleepForLockUntil(int handle, bool handleOfTheWait, struct flock lock,
                       std::chrono::steady_clock::time_point deadline) {
  if (InterruptSignal() == 0) {
    if (handleOfTheWait) ::close(handle);
    return PauseBriefly(deadline);
  }
  Sleep sleep;
  std::thread sleeper;
  try {
    sleeper = std::thread(SleepForLock, handle, handleOfTheWait, lock, std::ref(sleep));
  } catch (const std::system_error&) {
    if (handleOfTheWait) ::close(handle);
    return PauseBriefly(deadline);
  }
  {
    const auto ended = [&] { return sleep.done; };
    std::unique_lock guard(sleep.mutex);
    if (!sleep.ended.wait_until(guard, deadline, ended)) {
      sleep.abandoned = true;
      // A signal that comes just before the sleeper enters its wait is lost: it is sent
      // again until the sleeper has returned.
      do {
        ::pthread_kill(sleeper.native_handle(), InterruptSignal());
      } while (!sleep.ended.wait_for(guard, std::chrono::milliseconds(1), ended));
    }
  }
  sleeper.join();
  return sleep.granted;
}

}  // namespace

struct flock ByteRangeLock(short type, std::int64_t position, std::int64_t count) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = position;
  lock.l_len = count;
  lock.l_pid = 0;
  return lock;
}

bool WaitWhileRangeLocked(int handle, bool writable, std::int64_t position, std::int64_t count,
                          std::chrono::steady_clock::time_point deadline) {
  if (std::chrono::steady_clock::now() >= deadline) return false;
  // A handle of its own: an open file description holds its own locks apart from `handle`'s.
  const std::string path = "/proc/self/fd/" + std::to_string(handle);
  const int own = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (own < 0) return PauseBriefly(deadline);
  struct flock lock = ByteRangeLock(writable ? F_WRLCK : F_RDLCK, position, count);
  if (::fcntl(own, F_OFD_SETLK, &lock) == 0) {
    ::close(own);
    return true;
  }
  return SleepForLockUntil(own, true, lock, deadline);
}

bool LockRangeWhenFree(int handle, short type, std::int64_t position, std::int64_t count,
                       std::chrono::steady_clock::time_point deadline) {
  if (std::chrono::steady_clock::now() >= deadline) return false;
  return SleepForLockUntil(handle, false, ByteRangeLock(type, position, count), deadline);
}

}  // namespace ldb
