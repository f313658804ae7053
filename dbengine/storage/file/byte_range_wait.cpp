#include "dbengine/storage/file/byte_range_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

namespace ldb {
namespace {

using Clock = std::chrono::steady_clock;

// A lock held a moment (another request's check under the locks file, a reader's row, a
// commit's hold on a fast disk) is mostly let go again within a sleep's wake-up time: on a
// virtual machine, sleeping and being woken take about 0.2 ms. The waiter looks again, giving
// up the processor between looks, for that long first.
constexpr auto kLookAgainFor = std::chrono::microseconds(200);
// Then it sleeps between two looks, the first pause short, each after twice the one before, up
// to a pause that keeps a waiter's look after the holder let go about as prompt as the
// system's own wake-up of a sleeper in its queue would be, at a few system calls a pause.
// The wait needs nothing from the process but the waiting thread's own sleep: no signal, no
// timer, whatever the program it runs in does with those, and it ends at its deadline.
constexpr auto kFirstPause = std::chrono::microseconds(50);
constexpr auto kLongestPause = std::chrono::microseconds(500);

// Runs `look` until it is true or `deadline` has passed, the pauses between as above; the last
// look comes at the deadline. True when a look was.
template <class Look>
bool LookUntil(Clock::time_point deadline, Look&& look) {
  if (look()) return true;
  const auto spinUntil = std::min(deadline, Clock::now() + kLookAgainFor);
  while (Clock::now() < spinUntil) {
    std::this_thread::yield();
    if (look()) return true;
  }
  for (Clock::duration pause = kFirstPause;; pause = std::min<Clock::duration>(2 * pause, kLongestPause)) {
    const auto now = Clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_until(std::min(deadline, now + pause));
    if (look()) return true;
  }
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
                          Clock::time_point deadline) {
  if (Clock::now() >= deadline) return false;
  // A handle of its own: the system tells it of locks held through `handle` too, as an open
  // file description is apart from every other.
  const std::string path = "/proc/self/fd/" + std::to_string(handle);
  const int own = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (own < 0) {
    std::this_thread::sleep_until(std::min(deadline, Clock::now() + kLongestPause));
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
