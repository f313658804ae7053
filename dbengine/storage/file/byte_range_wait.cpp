#include "dbengine/storage/file/byte_range_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace ldb {
namespace {

// What the sleeping side tells the waiting one.
struct Wake {
  std::mutex mutex;
  std::condition_variable freed;
  bool done = false;
};

// The system's lock wait has no time limit: it sleeps on a thread of its own, which the
// caller stops waiting for at its deadline. That thread lives on until the lock goes (or the
// process ends); the moment it is granted it lets the range go again by closing its handle.
void SleepUntilFree(int own, struct flock lock, const std::shared_ptr<Wake>& wake) {
  while (::fcntl(own, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
  }
  ::close(own);
  {
    std::lock_guard guard(wake->mutex);
    wake->done = true;
  }
  wake->freed.notify_all();
}

// Where there is nothing to sleep on (no second handle, no thread), the caller's next try
// comes after a pause as long as a short commit.
bool PauseBriefly(std::chrono::steady_clock::time_point deadline) {
  std::this_thread::sleep_until(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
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
  if (::fcntl(own, F_OFD_SETLK, &lock) == 0) {
    ::close(own);
    return true;
  }
  auto wake = std::make_shared<Wake>();
  try {
    std::thread(SleepUntilFree, own, lock, wake).detach();
  } catch (const std::system_error&) {
    ::close(own);
    return PauseBriefly(deadline);
  }
  std::unique_lock guard(wake->mutex);
  return wake->freed.wait_until(guard, deadline, [&] { return wake->done; });
}

}  // namespace ldb
