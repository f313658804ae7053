// A wait for a byte range ends at its deadline, however close the deadline is when the wait
// begins: one that passes while the wait still looks again, before it sleeps in the system's
// queue, must not leave that sleep without the signal that cuts it short.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "dbengine/storage/file/byte_range_wait.h"

namespace ldb {
namespace {

// How long a wait that should end at once may take before it counts as one that never ends.
constexpr auto kHungAfter = std::chrono::seconds(5);

TEST(ByteRangeWait, AWaitWhoseDeadlineComesBeforeItsSleepStillEnds) {
  std::string path = (std::filesystem::temp_directory_path() / "range-wait-XXXXXX").string();
  const int holder = ::mkstemp(path.data());
  ASSERT_GE(holder, 0);
  struct flock held = ByteRangeLock(F_WRLCK, 0, 1);
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &held), 0);
  for (const auto ahead : {std::chrono::microseconds(0), std::chrono::microseconds(50), std::chrono::microseconds(150),
                           std::chrono::microseconds(190), std::chrono::microseconds(400)}) {
    SCOPED_TRACE("deadline " + std::to_string(ahead.count()) + " us ahead");
    // In a process of its own, so that a wait that never ends can be stopped.
    const pid_t waiter = ::fork();
    if (waiter == 0) {
      const bool free = WaitWhileRangeLocked(holder, true, 0, 1, std::chrono::steady_clock::now() + ahead);
      ::_exit(free ? 1 : 0);
    }
    ASSERT_GT(waiter, 0);
    int status = 0;
    const auto hungAt = std::chrono::steady_clock::now() + kHungAfter;
    pid_t ended = 0;
    while ((ended = ::waitpid(waiter, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < hungAt)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == 0) {
      ::kill(waiter, SIGKILL);
      ::waitpid(waiter, &status, 0);
      ADD_FAILURE() << "the wait went on past its deadline";
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the held range was taken for free";
  }
  ::close(holder);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ldb
