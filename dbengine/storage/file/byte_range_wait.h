#pragma once
// A wait for byte-range locks of other holders to go, asleep in the system's own queue of
// the lock rather than trying again at intervals: the waiting side takes no processor from
// the holder it waits for, and wakes as the lock goes, or takes the lock as it goes.

#include <chrono>
#include <cstdint>

struct flock;

namespace ldb {

// The system's request for a lock of the type (F_RDLCK, F_WRLCK, or F_UNLCK to let it go) on
// `count` bytes at `position` of a file.
struct flock ByteRangeLock(short type, std::int64_t position, std::int64_t count);

// Sleeps until no other holder keeps the `count` bytes at `position` of the open file
// `handle` from a lock of the kind LockByte takes on it (exclusive where the handle may
// write, shared where it may only read), or until `deadline`. The wait goes through a handle
// of its own, so that it also waits for locks held through `handle` itself (another slot of
// this process) and leaves those unchanged. True when the range was free at a moment before
// the deadline; the caller then tries its lock again, as another may have taken it since.
bool WaitWhileRangeLocked(int handle, bool writable, std::int64_t position, std::int64_t count,
                          std::chrono::steady_clock::time_point deadline);

// Takes the `count` bytes at `position` of `handle` with a lock of the type while another
// holder keeps them, until `deadline`: true when `handle` holds them. Like the wait above it
// looks again for a moment first, as a reader's row or a commit's hold mostly ends before a
// sleeper would wake; then it sleeps in the system's queue for them. The lock is the waiter's
// the moment a look finds it free or the system grants it; a waiter that woke first and then
// asked again would leave whoever asks in between the time to get in before it.
bool LockRangeWhenFree(int handle, short type, std::int64_t position, std::int64_t count,
                       std::chrono::steady_clock::time_point deadline);

}  // namespace ldb
