// A wait for a byte range, and a lock taken once the range is free, end at their deadline,
// however close the deadline is when they begin: one that passes while they still look again,
// before they sleep in the system's queue, must not leave that sleep without the signal that
// cuts it short. A lock granted after a wait, short or long, is held by the waiter's handle.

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

std::string NewFile() {
  std::string path = (std::filesystem::temp_directory_path() / "range-wait-XXXXXX").string();
  const int handle = ::mkstemp(path.data());
  if (handle >= 0) ::close(handle);
  return handle >= 0 ? path : std::string();
}

// Whether some handle but `handle` holds byte 0 of the file, in a way that keeps an exclusive
// lock out.
bool HeldByOthers(int handle) {
  struct flock probe = ByteRangeLock(F_WRLCK, 0, 1);
  return ::fcntl(handle, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

TEST(ByteRangeWait, AWaitWhoseDeadlineComesBeforeItsSleepStillEnds) {
  const std::string path = NewFile();
  ASSERT_FALSE(path.empty());
  const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct flock held = ByteRangeLock(F_WRLCK, 0, 1);
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &held), 0);
  struct Wait {
    const char* name;
    bool (*ends)(const std::string& path, std::chrono::steady_clock::time_point deadline);
  };
  const Wait waits[] = {
      {"a wait for the range to be free",
       [](const std::string& file, std::chrono::steady_clock::time_point deadline) {
         const int own = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
         return WaitWhileRangeLocked(own, true, 0, 1, deadline);
       }},
      {"a lock taken when the range is free",
       [](const std::string& file, std::chrono::steady_clock::time_point deadline) {
         const int own = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
         return LockRangeWhenFree(own, F_WRLCK, 0, 1, deadline);
       }},
  };
  for (const Wait& wait : waits) {
    for (const auto ahead : {std::chrono::microseconds(0), std::chrono::microseconds(50),
                             std::chrono::microseconds(150), std::chrono::microseconds(190),
                             std::chrono::microseconds(400)}) {
      SCOPED_TRACE(std::string(wait.name) + ", deadline " + std::to_string(ahead.count()) + " us ahead");
      // In a process of its own, so that a wait that never ends can be stopped.
      const pid_t waiter = ::fork();
      if (waiter == 0) ::_exit(wait.ends(path, std::chrono::steady_clock::now() + ahead) ? 1 : 0);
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
  }
  ::close(holder);
  std::filesystem::remove(path);
}

// Whether the holder lets go before the waiter sleeps or long after, the waiter's own handle
// holds the range once the call says so: the holder cannot take it back, and a third opener
// finds it held.
TEST(ByteRangeWait, ALockTakenWhenTheRangeIsFreeIsTheWaitersAtOnce) {
  const std::string path = NewFile();
  ASSERT_FALSE(path.empty());
  const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  const int waiter = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  const int onlooker = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  for (const auto hold : {std::chrono::microseconds(0), std::chrono::microseconds(20),
                          std::chrono::microseconds(100), std::chrono::microseconds(3000)}) {
    SCOPED_TRACE("held " + std::to_string(hold.count()) + " us into the wait");
    struct flock held = ByteRangeLock(F_WRLCK, 0, 1);
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &held), 0);
    std::thread lettingGo([&] {
      std::this_thread::sleep_for(hold);
      struct flock free = ByteRangeLock(F_UNLCK, 0, 1);
      ::fcntl(holder, F_OFD_SETLK, &free);
    });
    const bool taken = LockRangeWhenFree(waiter, F_WRLCK, 0, 1, std::chrono::steady_clock::now() + kHungAfter);
    lettingGo.join();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(HeldByOthers(onlooker)) << "no handle holds the range";
    EXPECT_TRUE(HeldByOthers(holder)) << "the holder could take the range back";
    struct flock free = ByteRangeLock(F_UNLCK, 0, 1);
    ::fcntl(waiter, F_OFD_SETLK, &free);
  }
  for (const int handle : {holder, waiter, onlooker}) ::close(handle);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ldb
