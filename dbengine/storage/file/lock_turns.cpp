#include "dbengine/storage/file/lock_turns.h"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "dbengine/storage/file/byte_range_wait.h"

namespace ldb {
namespace {

using Clock = std::chrono::steady_clock;

// One wait of a request for its way, with what it must not hold while it sleeps let go: true
// when its lock was granted meanwhile.
template <class Steps>
bool WaitOnce(Steps& lock, Clock::time_point deadline) {
  lock.BeginWait();
  const bool granted = lock.WaitForWay(deadline);
  lock.EndWait();
  return granted;
}

// A writer's waiting mark, let go however its request ends.
class WaitingMark {
public:
  explicit WaitingMark(TLDBWriterBytes& lock) : lock_(lock) {}
  ~WaitingMark() {
    if (!held_) return;
    try {
      lock_.UnmarkWaiting();
    } catch (...) {
      // The mark goes with the file's handle at the latest; it only ever delays readers.
    }
  }
  WaitingMark(const WaitingMark&) = delete;
  WaitingMark& operator=(const WaitingMark&) = delete;
  // True once the mark is held.
  bool Take() {
    if (!held_) held_ = lock_.MarkWaiting();
    return held_;
  }

private:
  TLDBWriterBytes& lock_;
  bool held_ = false;
};

// Leaves the readers their turn after the writer's last hold: those in line at its end come in
// first, and then the turn's time runs out.
void LeaveReadersTheirTurn(TLDBWriterBytes& lock, const TLDBReadersTurn& readersTurn, Clock::time_point deadline) {
  const Clock::time_point ends = readersTurn.EndsForRequestAt(Clock::now());
  lock.BeginWait();
  if (readersTurn.ReadersInLine())
    lock.WaitForReadersInLine(std::min(readersTurn.InLineWaitedUntil(), deadline));
  if (ends > Clock::now()) PauseUntil(std::min(ends, deadline));
  lock.EndWait();
}

// A reader's try as it comes, waiting in no line yet: the mark is looked at before its byte is
// taken and after, as a byte taken only to be let go would stand in the way of the writer
// that marked itself; and a writer's hold makes it wait in line, its byte kept where it was
// taken.
enum class ReadTry { Taken, Refused, InLine, InLineByteKept };

ReadTry TryRead(TLDBReaderBytes& lock) {
  if (lock.WriterWaiting()) return ReadTry::Refused;
  switch (lock.TakeByte()) {
    case TLDBReaderBytes::Take::Refused:
      return ReadTry::Refused;
    case TLDBReaderBytes::Take::WriterHolds:
      return ReadTry::InLine;
    case TLDBReaderBytes::Take::Held:
      break;
  }
  try {
    if (lock.WriterWaiting()) {
      lock.LetByteGo();
      return ReadTry::Refused;
    }
    return lock.WriterHoldsLock() ? ReadTry::InLineByteKept : ReadTry::Taken;
  } catch (...) {
    lock.LetByteGo();
    throw;
  }
}

// A reader's place in line, left however its request ends.
class PlaceInLine {
public:
  explicit PlaceInLine(TLDBReaderBytes& lock) : lock_(lock) {}
  ~PlaceInLine() {
    if (!inLine_) return;
    try {
      lock_.LeaveLine(false);
    } catch (...) {
      // What marks the place goes with the file's handle at the latest.
    }
  }
  PlaceInLine(const PlaceInLine&) = delete;
  PlaceInLine& operator=(const PlaceInLine&) = delete;
  bool InLine() const { return inLine_; }
  void Stand() {
    lock_.StandInLine();
    inLine_ = true;
  }
  // The lock is the reader's: the place goes.
  void Granted() {
    inLine_ = false;
    lock_.LeaveLine(true);
  }

private:
  TLDBReaderBytes& lock_;
  bool inLine_ = false;
};

}  // namespace

void TLDBReadersTurn::WriterReleased(bool readersInLine) {
  const Clock::time_point now = Clock::now();
  keptOut_ = std::min(now - keptOutFrom_, kLongestTurn);
  releasedAt_ = now;
  readersInLine_ = readersInLine;
  if (readersInLine)
    holdsSinceReadersMet_ = 0;
  else if (holdsSinceReadersMet_ < kHoldsReadersRemembered)
    ++holdsSinceReadersMet_;
}

Clock::time_point TLDBReadersTurn::EndsForRequestAt(Clock::time_point askedAt) const { return askedAt + keptOut_; }

bool TakeWriteLockInTurn(TLDBWriterBytes& lock, TLDBReadersTurn* readersTurn, TLDBLockDeadline& deadline) {
  WaitingMark mark(lock);
  if (readersTurn != nullptr) {
    readersTurn->WriterAsked();
    if (readersTurn->ReadersMayBeInLine()) LeaveReadersTheirTurn(lock, *readersTurn, deadline.At());
  }
  for (bool tried = false;; tried = true) {
    if (lock.Try()) return true;
    if (readersTurn != nullptr) readersTurn->WriterRefused();
    if (tried && Clock::now() >= deadline.At()) return false;
    if (mark.Take() && readersTurn != nullptr) readersTurn->WriterMarked();
    if (WaitOnce(lock, deadline.At())) return true;
  }
}

bool TakeReadLockInTurn(TLDBReaderBytes& lock, TLDBLockDeadline& deadline) {
  PlaceInLine place(lock);
  for (bool tried = false;; tried = true) {
    if (place.InLine()) {
      if (lock.TryFromLine()) {
        place.Granted();
        return true;
      }
    } else {
      const ReadTry read = TryRead(lock);
      if (read == ReadTry::Taken) return true;
      if (read == ReadTry::InLine || read == ReadTry::InLineByteKept) place.Stand();
    }
    if (tried && Clock::now() >= deadline.At()) return false;
    lock.BeginWait();
    bool granted = false;
    // In line, a reader no longer heeds a writer's mark, which came after it: that writer waits
    // for it.
    if (place.InLine())
      granted = lock.WaitInLine(deadline.At());
    else
      lock.WaitWhileWriterWaiting(deadline.At());
    lock.EndWait();
    if (granted) {
      place.Granted();
      return true;
    }
  }
}

bool TryReadLockOnce(TLDBReaderBytes& lock) {
  switch (TryRead(lock)) {
    case ReadTry::Taken:
      return true;
    case ReadTry::InLineByteKept:
      // This request waits in no line.
      lock.LetByteGo();
      return false;
    case ReadTry::InLine:
    case ReadTry::Refused:
      break;
  }
  return false;
}

bool TakeLockWhenFree(TLDBLockSteps& lock, TLDBLockDeadline deadline) {
  for (bool tried = false;; tried = true) {
    if (lock.Try()) return true;
    if (tried && Clock::now() >= deadline.At()) return false;
    if (WaitOnce(lock, deadline.At())) return true;
  }
}

void PauseUntil(Clock::time_point until) {
  if (until - Clock::now() > TLDBWaitPauses::kLookAgainFor) {
    std::this_thread::sleep_until(until);
    return;
  }
  while (Clock::now() < until) std::this_thread::yield();
}

bool TLDBReadersGiveWay::YieldsAt(Clock::time_point now, Clock::time_point lastYield) const {
  const Clock::rep seenAt = commitSeenAt_.load(std::memory_order_relaxed);
  if (seenAt == kNeverSeen) return false;
  return now - Clock::time_point{Clock::duration{seenAt}} <= kWriterRemembered &&
         now - lastYield >= kReadingBetweenYields;
}

void GiveWayBeforeRead(const TLDBReadersGiveWay& readers) {
  // Each thread reads on a processor of its own, and gives it up on its own.
  thread_local Clock::time_point lastYield{};
  const Clock::time_point now = Clock::now();
  if (!readers.YieldsAt(now, lastYield)) return;
  ::sched_yield();
  lastYield = Clock::now();
}

}  // namespace ldb
