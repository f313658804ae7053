#pragma once
// Taking turns at a lock that readers share and a writer takes alone, over and over: a table's
// locks (its readers' read locks and a committing writer's write lock), and a single-user
// file's database lock (the readers that read it read-only and its owner's batches). This is
// the one place that says how; each lock only says which bytes of its file stand for what
// (TLDBReaderBytes, TLDBWriterBytes), and keeps its bytes where files of today have them.
// - A reader looks for a writer's waiting mark, takes its byte, and looks again: it steps back
//   from the mark, its byte let go, until the writer is in. A reader refused by a writer's hold
//   waits in line, marked as such, and goes before that writer's next hold.
// - A writer that has met readers lately leaves them their turn (below) as it asks, before it
//   tries the lock. Then it tries; refused, it marks itself waiting, before which readers step
//   back, and waits until the readers in its way have let go.
// Readers read a row or a page under each of their locks, so a turn of one lock each would
// leave them next to nothing beside a writer's commit. Say the writer kept the readers out for
// K with its last hold: from its mark (or its grant, where it got in without one) to its
// release. Between two holds it does its own work, W: it syncs its journal twice (emptied after
// one commit, filled before the next) and does its next transaction's work, while readers read
// on. The readers' turn lasts until the readers that waited in line through the last hold are
// in, and then until K after the writer's request. Its round is K + W + K, of which the readers
// read W + K: they read at least as long as they were kept out, however long the writer's own
// work, and the writer keeps at least half of its commits, whose round alone is K + W.
// The turn counts from the request, not from the release, because what readers lack beside a
// writer is most often a processor rather than the lock: through W the writer takes one of
// the processors they would read on, and only its turn leaves them all. A turn that ended 2K
// after the release left a writer of a sale (its many records a long W) no turn to give: on
// two processors its readers kept a third to a half of what they read alone, and it kept nine
// tenths of its commits.
// Both sides sleep while they wait, looking again now and then (byte_range_wait.h), and give
// the processor up instead for a wait shorter than a sleep's wake-up (PauseUntil); nothing else
// of the engine sleeps or gives up its processor for a lock.

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>

#include "dbengine/storage/file/lock_deadline.h"

namespace ldb {

// The readers' turn after a writer's last hold of one lock, kept by the writer's process.
class TLDBReadersTurn {
public:
  using Clock = std::chrono::steady_clock;
  // However long a hold was, and however slow its readers in line are to come in, a writer
  // waits at most this long for readers before it marks itself waiting.
  static constexpr Clock::duration kLongestTurn = std::chrono::milliseconds(500);

  // Readers met lately (a request of the writer's refused, or readers in line as a hold
  // ended) are looked for in line as each of the writer's next holds ends, this many of them:
  // a writer with no readers about asks nothing more of the system than its lock.
  static constexpr int kHoldsReadersRemembered = 100;

  // The writer asks for the lock (TakeWriteLockInTurn), marks itself waiting before readers,
  // and is granted the lock: readers are kept out from the mark, or else from the grant.
  void WriterAsked() { markedAt_.reset(); }
  void WriterMarked() {
    if (!markedAt_) markedAt_ = Clock::now();
  }
  void WriterGranted() { keptOutFrom_ = markedAt_.value_or(Clock::now()); }
  // A request of the writer's was refused: readers, or another writer, are about.
  void WriterRefused() { holdsSinceReadersMet_ = 0; }
  // Whether readers may wait in line through the hold that ends, to be looked for as it does.
  bool ReadersMayBeInLine() const { return holdsSinceReadersMet_ < kHoldsReadersRemembered; }
  // `readersInLine`: readers waited in line for the lock through the hold that ends.
  void WriterReleased(bool readersInLine = false);
  // When the turn's time ends for a request of the writer's made at `askedAt`: as long after
  // it as the last hold kept readers out. Before the writer's first hold it has ended.
  Clock::time_point EndsForRequestAt(Clock::time_point askedAt) const;
  // When the writer stops waiting for the readers in line at its last hold's end.
  Clock::time_point InLineWaitedUntil() const { return releasedAt_ + kLongestTurn; }
  // Readers waited in line through the last hold: they are owed their turn, though the lock
  // may be free as the writer asks (between two of their reads, or before they have woken).
  bool ReadersInLine() const { return readersInLine_; }

private:
  std::optional<Clock::time_point> markedAt_;
  Clock::time_point keptOutFrom_{};
  Clock::time_point releasedAt_{};
  // How long the last hold kept readers out, no longer than kLongestTurn.
  Clock::duration keptOut_{};
  bool readersInLine_ = false;
  int holdsSinceReadersMet_ = kHoldsReadersRemembered;
};

// A request that is tried and waited for until it is granted or its deadline passes.
class TLDBLockSteps {
public:
  using Clock = std::chrono::steady_clock;
  virtual ~TLDBLockSteps() = default;
  // One try of the request's lock: true when it is held.
  virtual bool Try() = 0;
  // Sleeps until what stood in the request's way has gone, or until `deadline`: true when its
  // lock was granted meanwhile, false when it is to be tried again.
  virtual bool WaitForWay(Clock::time_point deadline) = 0;
  // Around every wait of the request: what it must not hold while it sleeps.
  virtual void BeginWait() {}
  virtual void EndWait() {}
};

// The bytes of a writer's lock as the writer takes turns at it.
class TLDBWriterBytes : public TLDBLockSteps {
public:
  // Marks the writer waiting: false when no mark is had (another writer holds it), and the
  // writer waits for its way unmarked. A mark had is let go however the request ends.
  virtual bool MarkWaiting() = 0;
  virtual void UnmarkWaiting() = 0;
  // Sleeps until the readers waiting in line for the lock are in, or until `until`; nothing
  // where readers in line hold bytes in the way of the writer's lock itself.
  virtual void WaitForReadersInLine(Clock::time_point) {}
};

// The bytes of a reader's lock as the reader takes turns at it.
class TLDBReaderBytes {
public:
  using Clock = std::chrono::steady_clock;
  virtual ~TLDBReaderBytes() = default;
  // One look: whether a writer's mark (or another turn at the lock's bytes) is up.
  virtual bool WriterWaiting() = 0;
  // Sleeps until the mark is down, or until `deadline`.
  virtual void WaitWhileWriterWaiting(Clock::time_point deadline) = 0;
  // Takes the reader's byte: Held, or refused by a writer's hold, or refused otherwise.
  enum class Take { Held, WriterHolds, Refused };
  virtual Take TakeByte() = 0;
  virtual void LetByteGo() = 0;
  // With its byte held: whether a writer's lock stands in its way.
  virtual bool WriterHoldsLock() = 0;
  // A reader refused by a writer's hold stands in line: it shows the writer that it waits
  // (StandInLine: the byte it holds, or a mark of its own), tries the lock from there
  // (TryFromLine), sleeps until the hold is over (WaitInLine: true when the lock is then its),
  // and leaves the line whether or not it got the lock (LeaveLine: a byte held goes unless it
  // is granted).
  virtual void StandInLine() = 0;
  virtual bool TryFromLine() = 0;
  virtual bool WaitInLine(Clock::time_point deadline) = 0;
  virtual void LeaveLine(bool granted) = 0;
  virtual void BeginWait() {}
  virtual void EndWait() {}
};

// A writer's request of `lock` until `deadline` (tried at least once): true when the lock is
// held. It gives the readers' turn after its last hold, `readersTurn`, where there is one. The
// caller notes a hold's grant and release on the turn. A deadline given as a wait is fixed as
// the request first waits (its readers' turn or a refusal), for the caller's requests after
// this one too.
bool TakeWriteLockInTurn(TLDBWriterBytes& lock, TLDBReadersTurn* readersTurn, TLDBLockDeadline& deadline);

// A reader's request of `lock` until `deadline` (tried at least once): true when the lock is
// held.
bool TakeReadLockInTurn(TLDBReaderBytes& lock, TLDBLockDeadline& deadline);

// One try of a reader's lock, waiting in no line: true when it is held.
bool TryReadLockOnce(TLDBReaderBytes& lock);

// A request with no turns to take, tried until `deadline` (at least once).
bool TakeLockWhenFree(TLDBLockSteps& lock, TLDBLockDeadline deadline);

// Waits until `until`: a request's pause before it looks again at what only time changes. A
// pause shorter than a sleep's wake-up time gives up the processor until then instead: a
// writer's turn for readers that kept them out a few tens of microseconds would sleep several
// times as long.
void PauseUntil(std::chrono::steady_clock::time_point until);

// Readers that keep every processor busy leave a writer waking from its syncs, several times a
// commit, without a processor until a reader's time is up: on two processors beside four
// readers a writer kept a sixth of the commits it makes alone, waiting 1.5 ms a commit for a
// processor. So while another program commits to a file, its readers here give the processor
// up now and then as they ask for their next read: that costs them nothing where a processor
// is free, and a writer waiting for one has it within that time. Readers of a file no other
// program has written lately give nothing up: where other programs keep the processor busy,
// each yield would hand it to them for the rest of their time, and a reader of a file no one
// writes would read at a small part of its speed.
class TLDBReadersGiveWay {
public:
  using Clock = std::chrono::steady_clock;
  // Often enough that a waking writer waits for a processor no longer than a short sync takes;
  // a read between two yields only looks at the clock, which costs far less than a yield.
  static constexpr Clock::duration kReadingBetweenYields = std::chrono::microseconds(50);
  // A writer whose last commit is this old has stopped, or commits too seldom to want for a
  // processor.
  static constexpr Clock::duration kWriterRemembered = std::chrono::milliseconds(100);

  // A reader of the file saw, at `at`, that another program had committed to it.
  void OthersCommitSeen(Clock::time_point at) { commitSeenAt_.store(at.time_since_epoch().count()); }
  // Whether a reader that reads at `now`, and whose thread last gave its processor up at
  // `lastYield`, gives it up now.
  bool YieldsAt(Clock::time_point now, Clock::time_point lastYield) const;

private:
  static constexpr Clock::rep kNeverSeen = std::numeric_limits<Clock::rep>::min();
  // Since the clock's epoch; the readers of all of this program's sessions see it.
  std::atomic<Clock::rep> commitSeenAt_{kNeverSeen};
};

// A read of a file whose readers give way as `readers` says, by the calling thread.
void GiveWayBeforeRead(const TLDBReadersGiveWay& readers);

}  // namespace ldb
