#include "dbengine/storage/file/byte_range_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

namespace ldb {
namespace {

using Clock = std::chrono::steady_clock;

// Runs `look` until it is true or `deadline` has passed, the pauses between as TLDBWaitPauses
// makes them; the last look comes at the deadline. True when a look was.
template <class Look>
bool LookUntil(TLDBLockDeadline deadline, Look&& look) {
  if (look()) return true;
  TLDBWaitPauses pauses;
  while (pauses.Pause(deadline.At()))
    if (look()) return true;
  return false;
}

}  // namespace

bool TLDBWaitPauses::Pause(Clock::time_point deadline) {
  const auto now = Clock::now();
  if (!started_) {
    started_ = true;
    startedAt_ = now;
    spinUntil_ = std::min(deadline, now + kLookAgainFor);
  }
  if (now < spinUntil_) {
    std::this_thread::yield();
    return true;
  }
  if (now >= deadline) return false;
  const Clock::duration pause = std::clamp<Clock::duration>((now - startedAt_) / kWaitedPerPause, kFirstPause, kLongestPause);
  std::this_thread::sleep_until(std::min(deadline, now + pause));
  return true;
}

bool RetryUntil(TLDBLockDeadline deadline, const std::function<bool()>& test) { return LookUntil(deadline, test); }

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
                          Clock::time_point deadline) {
  if (Clock::now() >= deadline) return false;
  // A handle of its own: the system tells it of locks held through `handle` too, as an open
  // file description is apart from every other.
  const std::string path = "/proc/self/fd/" + std::to_string(handle);
  const int own = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (own < 0) {
    std::this_thread::sleep_until(std::min(deadline, Clock::now() + TLDBWaitPauses::kLongestPause));
    return false;
  }
  const bool free = LookUntil(deadline, [&] {
    struct flock probe = ByteRangeLock(writable ? F_WRLCK : F_RDLCK, position, count);
    return ::fcntl(own, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
  });
  ::close(own);
  return free;
}

bool LockRangeWhenFree(int handle, short type, std::int64_t position, std::int64_t count,
                       Clock::time_point deadline) {
  if (Clock::now() >= deadline) return false;
  const struct flock lock = ByteRangeLock(type, position, count);
  return LookUntil(deadline, [&] {
    struct flock request = lock;
    return ::fcntl(handle, F_OFD_SETLK, &request) == 0;
  });
}

}  // namespace ldb
