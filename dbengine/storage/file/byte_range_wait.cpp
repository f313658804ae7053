#include "dbengine/storage/file/byte_range_wait.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

namespace ldb {
namespace {

// The system's lock wait has no time limit: a timer of the waiting thread's own cuts it short
// at the caller's deadline with a signal. The wait runs on the caller's thread, so that it
// costs a few system calls and no thread: a writer and its readers wait once per commit, and
// a thread started for each wait would take more of a short commit's time than the wait.
void DoNothing(int) {}

// A real-time signal no one else handles, whose handler does nothing: all it is for is that
// the system wait returns. No restart flag, or the wait would go on. Zero where every such
// signal has a handler already.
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

// Where there is nothing to cut a wait short with (no signal, no timer), the caller's next
// try comes after a pause as long as a short commit.
bool PauseBriefly(std::chrono::steady_clock::time_point deadline) {
  std::this_thread::sleep_until(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
  return false;
}

// A timer that sends the interrupt signal to the thread that made it at `deadline` and every
// millisecond after, with the signal let through to that thread while the timer lives.
class DeadlineTimer {
  static constexpr std::chrono::nanoseconds kRepeatAfterDeadline = std::chrono::milliseconds(1);

public:
  explicit DeadlineTimer(std::chrono::steady_clock::time_point deadline) {
    const int signal = InterruptSignal();
    if (signal == 0) return;
    struct sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    // The steady clock is the system's monotonic clock.
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) return;
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    struct itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(seconds.count());
    at.it_value.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    if (at.it_value.tv_sec == 0 && at.it_value.tv_nsec == 0) at.it_value.tv_nsec = 1;  // zero would disarm it
    // Once the deadline passed, the signal comes again every moment: a signal taken before the
    // system wait began (a deadline that passed on the way to it) would leave that wait uncut.
    at.it_interval.tv_nsec = kRepeatAfterDeadline.count();
    if (::timer_settime(timer_, TIMER_ABSTIME, &at, nullptr) != 0) {
      ::timer_delete(timer_);
      return;
    }
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &interrupt, &previousMask_);
    armed_ = true;
  }
  // A signal the timer sent before it went is taken while it is still let through.
  ~DeadlineTimer() {
    if (!armed_) return;
    ::timer_delete(timer_);
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  }
  DeadlineTimer(const DeadlineTimer&) = delete;
  DeadlineTimer& operator=(const DeadlineTimer&) = delete;

  bool Armed() const { return armed_; }

private:
  timer_t timer_{};
  sigset_t previousMask_{};
  bool armed_ = false;
};

// Sleeps in the system's queue for `lock` on `handle` until `deadline`: true when the lock was
// granted. Without a timer to cut it short, false after a pause.
bool SleepForLockUntil(int handle, struct flock lock, std::chrono::steady_clock::time_point deadline) {
  const DeadlineTimer timer(deadline);
  if (!timer.Armed()) return PauseBriefly(deadline);
  while (::fcntl(handle, F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR || std::chrono::steady_clock::now() >= deadline) return false;
  }
  return true;
}

// A lock held a moment (another request's check under the locks file, a reader's row, a
// commit's hold on a fast disk) is mostly let go again before a sleeping waiter would be woken:
// on a virtual machine, sleeping and being woken take about 0.2 ms. The waiter looks again, giving
// up the processor between looks, for as long as a sleep would cost, and sleeps only after: at
// most twice what the best choice would have cost, whatever the hold.
constexpr auto kLookAgainFor = std::chrono::microseconds(200);

bool FreedWhileLookingAgain(int handle, struct flock lock, std::chrono::steady_clock::time_point deadline) {
  const auto until = std::min(deadline, std::chrono::steady_clock::now() + kLookAgainFor);
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
    if (::fcntl(handle, F_OFD_SETLK, &lock) == 0) return true;
  }
  return false;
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
  // The handle of the wait goes as soon as the wait ends: that lets the range go again the
  // moment it was granted.
  const bool free = ::fcntl(own, F_OFD_SETLK, &lock) == 0 || FreedWhileLookingAgain(own, lock, deadline) ||
                    SleepForLockUntil(own, lock, deadline);
  ::close(own);
  return free;
}

bool LockRangeWhenFree(int handle, short type, std::int64_t position, std::int64_t count,
                       std::chrono::steady_clock::time_point deadline) {
  if (std::chrono::steady_clock::now() >= deadline) return false;
  const struct flock lock = ByteRangeLock(type, position, count);
  return FreedWhileLookingAgain(handle, lock, deadline) || SleepForLockUntil(handle, lock, deadline);
}

}  // namespace ldb
