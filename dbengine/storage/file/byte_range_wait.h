#pragma once
// A wait for byte-range locks of other holders to go: the waiter looks again, at once for a
// moment and then after pauses that grow with the wait, and sleeps in between, so that it
// takes next to no processor from the holder it waits for, however long it waits. It never sleeps
// in the system's queue of the lock, which only a signal could cut short: an engine inside
// another program cannot count on any signal being its own, so each wait ends at its deadline
// whatever that program does with signals, and takes nothing of the process's but the
// waiting thread's sleep.

#include <chrono>
#include <cstdint>
#include <functional>

#include "dbengine/storage/file/lock_deadline.h"

struct flock;

namespace ldb {

// However long a lock is held, a request gives up waiting for it after this long.
inline constexpr std::chrono::steady_clock::duration kLockWaitLimit = std::chrono::seconds(90);

// The deadline of a request that waits that long: kLockWaitLimit from its first refusal.
inline TLDBLockDeadline LockWaitDeadline() { return TLDBLockDeadline::AfterFirstRefusal(kLockWaitLimit); }

// The pauses of one wait between two looks at what it waits for. A lock held a moment (another
// request's check under the locks file, a reader's row, a commit's hold on a fast disk) is
// mostly let go again within a sleep's wake-up time: on a virtual machine, sleeping and being
// woken take about 0.2 ms. The waiter looks again, giving up the processor between looks, for
// that long first. Then it sleeps between two looks, each pause a sixteenth of the time it has
// waited so far, no shorter than the first and no longer than the longest, at a few system
// calls a pause. A reader waits in line through a commit's hold (the commit's page writes and
// the file's sync, up to a few milliseconds on a busy disk) once per commit and loses what the
// wait runs on after the hold, on top of the hold itself: pauses that doubled up to the longest
// one within the first half millisecond left it about 0.15 ms a commit (about a sixth of its
// wait), where pauses that grow with the wait leave it about a sixteenth and the wake-up time.
// A wait on another station's transaction may last up to kLockWaitLimit: its pauses go on
// growing at a sixteenth of the wait up to the longest, so that it looks a few dozen times a
// second rather than thousands (pauses that stopped at a quarter of a millisecond cost a
// waiter an eighth of a processor), and it still comes in within a sixteenth of what it
// waited, a fiftieth of a second at most, after the lock is let go.
class TLDBWaitPauses {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kLookAgainFor = std::chrono::microseconds(200);
  static constexpr Clock::duration kFirstPause = std::chrono::microseconds(50);
  static constexpr Clock::duration kLongestPause = std::chrono::milliseconds(20);
  static constexpr int kWaitedPerPause = 16;

  // The pause before the next look: false, without one, once `deadline` has passed.
  bool Pause(Clock::time_point deadline);

private:
  bool started_ = false;
  Clock::time_point startedAt_{};
  Clock::time_point spinUntil_{};
};

// Runs `test` until it is true or `deadline` has passed, with TLDBWaitPauses between; the last
// test comes at the deadline. True at the first true result.
bool RetryUntil(TLDBLockDeadline deadline, const std::function<bool()>& test);

// The system's request for a lock of the type (F_RDLCK, F_WRLCK, or F_UNLCK to let it go) on
// `count` bytes at `position` of a file.
struct flock ByteRangeLock(short type, std::int64_t position, std::int64_t count);

// Waits until no other holder keeps the `count` bytes at `position` of the open file
// `handle` from a lock of the kind LockByte takes on it (exclusive where the handle may
// write, shared where it may only read), or until `deadline`. The wait goes through a handle
// of its own, so that it also waits for locks held through `handle` itself (another slot of
// this process) and leaves those unchanged. True when the range was free at a moment before
// the deadline; the caller then tries its lock again, as another may have taken it since.
bool WaitWhileRangeLocked(int handle, bool writable, std::int64_t position, std::int64_t count,
                          std::chrono::steady_clock::time_point deadline);

// Takes the `count` bytes at `position` of `handle` with a lock of the type while another
// holder keeps them, until `deadline`: true when `handle` holds them. Each look is a try of
// the lock itself: the lock is the waiter's the moment a look finds it free; a waiter that
// looked first and then asked would leave whoever asks in between the time to get in before
// it.
bool LockRangeWhenFree(int handle, short type, std::int64_t position, std::int64_t count,
                       std::chrono::steady_clock::time_point deadline);

}  // namespace ldb
