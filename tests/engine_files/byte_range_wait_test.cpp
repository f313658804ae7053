// A wait for a byte range, and a lock taken once the range is free, end at their deadline,
// however close the deadline is when they begin and whatever the program around them does
// with signals. A lock granted after a wait, short or long, is held by the waiter's handle.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dbengine/storage/file/byte_range_wait.h"
#include "tests/support/child_end.h"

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

// Runs `body` in a process of its own, so that one that never ends can be stopped: its wait
// status, or nothing when it still ran after `hungAfter` (it is killed then).
std::optional<int> StatusOfChild(const std::function<int()>& body, std::chrono::steady_clock::duration hungAfter) {
  const pid_t process = ::fork();
  if (process == 0) testsupport::EndChild(body());
  if (process < 0) return std::nullopt;
  int status = 0;
  const auto hungAt = std::chrono::steady_clock::now() + hungAfter;
  pid_t ended = 0;
  while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < hungAt)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended != 0) return status;
  ::kill(process, SIGKILL);
  ::waitpid(process, &status, 0);
  return std::nullopt;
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
      const std::optional<int> status = StatusOfChild(
          [&] { return wait.ends(path, std::chrono::steady_clock::now() + ahead) ? 1 : 0; }, kHungAfter);
      if (!status) {
        ADD_FAILURE() << "the wait went on past its deadline";
        continue;
      }
      ASSERT_TRUE(WIFEXITED(*status));
      EXPECT_EQ(WEXITSTATUS(*status), 0) << "the held range was taken for free";
    }
  }
  ::close(holder);
  std::filesystem::remove(path);
}

// A deadline given as a wait counts from the request's first refusal, not from when it was
// made: a request made long after its deadline was written still waits its whole time. A
// deadline given as a time stays it, and one reckoned stays where it was reckoned.
TEST(ByteRangeWait, ADeadlineGivenAsAWaitCountsFromTheFirstRefusal) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kWait = std::chrono::milliseconds(40);
  TLDBLockDeadline afterRefusal = TLDBLockDeadline::AfterFirstRefusal(kWait);
  std::this_thread::sleep_for(kWait);
  const Clock::time_point asked = Clock::now();
  EXPECT_FALSE(RetryUntil(afterRefusal, [] { return false; }));
  EXPECT_GE(Clock::now() - asked, kWait) << "the wait was reckoned from the deadline's making";

  const Clock::time_point fixed = Clock::now() + kWait;
  TLDBLockDeadline atTime(fixed);
  std::this_thread::sleep_for(kWait / 2);
  EXPECT_EQ(atTime.At(), fixed);
  TLDBLockDeadline reckoned = TLDBLockDeadline::AfterFirstRefusal(kWait);
  const Clock::time_point first = reckoned.At();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(reckoned.At(), first) << "a deadline moved after it was reckoned";
}

// A wait that runs on, as for another station's long transaction, looks seldom once it has
// waited a while: its pauses keep growing rather than stay at the few hundred microseconds
// that cost a waiter a good part of a processor. It still looks one last time at its deadline,
// and is cut short there: a deadline that falls inside a long pause ends the pause.
TEST(ByteRangeWait, ALongWaitLooksSeldomAndStillEndsAtItsDeadline) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kWait = std::chrono::milliseconds(610);
  // Past the first pauses, which stay as short as a moment's hold wants.
  constexpr auto kSettledAfter = std::chrono::milliseconds(100);
  // Pauses stuck at a quarter of a millisecond would look about 2,000 times in the rest of the
  // wait; pauses of a sixteenth of the wait up to a fiftieth of a second, a few dozen.
  constexpr int kMostLooksSettled = 200;
  const Clock::time_point begun = Clock::now();
  const Clock::time_point deadline = begun + kWait;
  int looksSettled = 0;
  Clock::time_point lastLook{};
  EXPECT_FALSE(RetryUntil(deadline, [&] {
    lastLook = Clock::now();
    if (lastLook - begun >= kSettledAfter) ++looksSettled;
    return false;
  }));
  EXPECT_LT(looksSettled, kMostLooksSettled) << "the wait looked again at short intervals";
  EXPECT_GE(lastLook, deadline) << "the wait gave up before its deadline";
  EXPECT_LT(Clock::now() - deadline, kHungAfter) << "the wait went on past its deadline";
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

// What the program the engine runs in may have done with signals before a wait.
struct HostSignals {
  const char* name;
  void (*apply)();
  // The host's own signals keep coming during the waits, to whichever of its threads takes them.
  bool raisesThem;
};

void CountSignal(int) {}

void OnEveryRealTimeSignal(void (*handler)(int), int flags) {
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
  }
}

const HostSignals kHosts[] = {
    {"its own handler with SA_RESTART", [] { OnEveryRealTimeSignal(CountSignal, SA_RESTART); }, true},
    {"its own handler without SA_RESTART", [] { OnEveryRealTimeSignal(CountSignal, 0); }, true},
    {"SIG_IGN", [] { OnEveryRealTimeSignal(SIG_IGN, 0); }, true},
    {"SIG_DFL", [] { OnEveryRealTimeSignal(SIG_DFL, 0); }, false},
    {"every signal blocked",
     [] {
       sigset_t every;
       sigfillset(&every);
       ::pthread_sigmask(SIG_BLOCK, &every, nullptr);
     },
     true},
};

// Exit codes of the waiting process.
enum WaitOutcome { kEndedInTime = 0, kTookTheLock = 1, kEndedLate = 2, kHandleLeft = 3, kRangeLeftHeld = 4 };

int OpenHandleCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// In a process of its own, as signal dispositions are the whole process's: a holder that never
// lets go, a first wait, the host's signals set, and `waiters` threads each waiting for the
// range with a short deadline. Returns a WaitOutcome.
int WaitBesideHost(const std::string& path, const HostSignals& host, int waiters,
                   const std::function<bool(int handle, std::chrono::steady_clock::time_point)>& wait) {
  constexpr auto kDeadline = std::chrono::milliseconds(20);
  // Far past the deadline: only a wait that does not end at it takes this long.
  constexpr auto kLate = std::chrono::seconds(5);
  const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct flock held = ByteRangeLock(F_WRLCK, 0, 1);
  if (::fcntl(holder, F_OFD_SETLK, &held) != 0) return kTookTheLock;
  std::vector<int> handles;
  for (int n = 0; n < waiters; ++n) handles.push_back(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  // The engine has waited before the host (or a library it loads later) sets its signals.
  if (wait(handles.front(), std::chrono::steady_clock::now() + kDeadline)) return kTookTheLock;
  host.apply();
  const int handlesBefore = OpenHandleCount();
  std::atomic<bool> done{false};
  std::thread raising([&] {
    while (host.raisesThem && !done.load()) {
      ::kill(::getpid(), SIGRTMIN + 1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  std::atomic<int> taken{0};
  std::atomic<int> late{0};
  std::vector<std::thread> threads;
  for (const int handle : handles) {
    threads.emplace_back([&, handle] {
      const auto begun = std::chrono::steady_clock::now();
      if (wait(handle, begun + kDeadline)) ++taken;
      if (std::chrono::steady_clock::now() - begun > kLate) ++late;
    });
  }
  for (std::thread& thread : threads) thread.join();
  done = true;
  raising.join();
  if (taken.load() > 0) return kTookTheLock;
  if (late.load() > 0) return kEndedLate;
  if (OpenHandleCount() != handlesBefore) return kHandleLeft;
  // The waiters' handles are still open: once the holder lets go, the range is free to anyone.
  struct flock free = ByteRangeLock(F_UNLCK, 0, 1);
  ::fcntl(holder, F_OFD_SETLK, &free);
  const int onlooker = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  return HeldByOthers(onlooker) ? kRangeLeftHeld : kEndedInTime;
}

// A wait is cut short by nothing but its own deadline: whatever the program around the engine
// did with signals since the engine's first wait (its own handler on each, restarting calls or not, each ignored
// or left at the default that ends the process, every signal blocked) and however many threads
// wait at once, each wait ends by its deadline, without the lock, the process alive, and
// nothing of the range held afterwards.
TEST(ByteRangeWait, AWaitEndsAtItsDeadlineWhateverTheHostDoesWithSignals) {
  const std::string path = NewFile();
  ASSERT_FALSE(path.empty());
  struct Wait {
    const char* name;
    std::function<bool(int handle, std::chrono::steady_clock::time_point)> ends;
  };
  const Wait waits[] = {
      {"a wait for the range to be free",
       [](int handle, std::chrono::steady_clock::time_point deadline) {
         return WaitWhileRangeLocked(handle, true, 0, 1, deadline);
       }},
      {"a lock taken when the range is free",
       [](int handle, std::chrono::steady_clock::time_point deadline) {
         return LockRangeWhenFree(handle, F_WRLCK, 0, 1, deadline);
       }},
  };
  // A process that never ends: far longer than any case takes on a busy machine.
  constexpr auto kHungAfterAll = std::chrono::seconds(60);
  for (const Wait& wait : waits) {
    for (const HostSignals& host : kHosts) {
      for (const int waiters : {1, 32}) {
        SCOPED_TRACE(std::string(wait.name) + ", host: " + host.name + ", " + std::to_string(waiters) + " waiting");
        const std::optional<int> outcome =
            StatusOfChild([&] { return WaitBesideHost(path, host, waiters, wait.ends); }, kHungAfterAll);
        if (!outcome) {
          ADD_FAILURE() << "the waits never ended";
          continue;
        }
        const int status = *outcome;
        ASSERT_TRUE(WIFEXITED(status)) << "the process was ended by signal " << WTERMSIG(status);
        EXPECT_NE(WEXITSTATUS(status), kTookTheLock) << "a wait took the held range";
        EXPECT_NE(WEXITSTATUS(status), kEndedLate) << "a wait ran far past its deadline";
        EXPECT_NE(WEXITSTATUS(status), kHandleLeft) << "a wait left a handle open";
        EXPECT_NE(WEXITSTATUS(status), kRangeLeftHeld) << "a wait left the range held";
        EXPECT_NE(WEXITSTATUS(status), testsupport::kChildExpectationFailed) << "an expectation failed in the waits";
        EXPECT_EQ(WEXITSTATUS(status), kEndedInTime);
      }
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ldb
