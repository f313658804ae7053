#pragma once
// A wait for byte-range locks of other holders to go: the waiter looks again, at once for a
// moment and then after pauses that grow up to a fraction of a millisecond, and sleeps in
// between, so that it takes next to no processor from the holder it waits for. It never sleeps
// in the system's queue of the lock, which only a signal could cut short: an engine inside
// another program cannot count on any signal being its own, so each wait ends at its deadline
// whatever that program does with signals, and takes nothing of the process's but the
// waiting thread's sleep.

#include <chrono>
#include <cstdint>

struct flock;

namespace ldb {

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
