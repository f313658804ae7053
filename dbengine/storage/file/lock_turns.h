#pragma once
// Taking turns at a lock that readers share and a writer takes alone, over and over: a table's
// locks (its readers' read locks and a committing writer's write lock), and a single-user
// file's database lock (the readers that read it read-only and its owner's batches). Both go
// through this one protocol:
// - A reader takes the lock shared, unless a writer has marked itself waiting: then it steps
//   back until the writer is in. A reader refused by a writer's hold waits in line, marked as
//   such, and goes before that writer's next hold.
// - A writer tries the lock; refused, or finding readers that waited in line through its last
//   hold, it leaves the readers their turn (below), once; then it marks itself waiting, before
//   which readers step back, and waits until the readers in its way have let go.
// Readers read a row or a page under each of their locks, so a turn of one lock each would
// leave them next to nothing beside a writer's commit: the readers' turn lasts until the
// readers that waited in line through the writer's last hold are in, and, from the end of that
// hold, twice as long as it was. Between two holds a writer syncs its journal twice (emptied
// after one commit, filled before the next) while readers read on, each sync about as long as
// the hold's own: the turn mostly runs beside them, so that a writer committing at once again
// after each commit keeps more than half of what it makes alone, and readers, who spend the
// start of the turn waking, do too. Counted from the next request instead, the turn would add
// those syncs to the readers' time and leave the writer less, the more readers it waits for.
// Both sides sleep while they wait, looking again now and then (byte_range_wait.h).

#include <chrono>

namespace ldb {

// The readers' turn after a writer's last hold of one lock, kept by the writer's process.
class TLDBReadersTurn {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kHoldsPerTurn = 2;
  // However long a hold was, and however slow its readers in line are to come in, a writer
  // waits at most this long for readers before it marks itself waiting.
  static constexpr Clock::duration kLongestTurn = std::chrono::milliseconds(500);

  void WriterGranted() { grantedAt_ = Clock::now(); }
  // `readersInLine`: readers waited in line for the lock through the hold that ends.
  void WriterReleased(bool readersInLine = false);
  // When the turn's time ends. Before the writer's first hold it has ended.
  Clock::time_point Ends() const { return releasedAt_ + turn_; }
  // When the writer stops waiting for the readers in line at its last hold's end.
  Clock::time_point InLineWaitedUntil() const { return releasedAt_ + kLongestTurn; }
  // Readers waited in line through the last hold: they are owed their turn, though the lock
  // may be free as the writer asks (between two of their reads, or before they have woken).
  bool ReadersInLine() const { return readersInLine_; }

private:
  Clock::time_point grantedAt_{};
  Clock::time_point releasedAt_{};
  Clock::duration turn_{};
  bool readersInLine_ = false;
};

// A lock as a request takes turns at it under the protocol above.
class TLDBLockSteps {
public:
  using Clock = std::chrono::steady_clock;
  virtual ~TLDBLockSteps() = default;
  // One try of the request's lock: true when it is held.
  virtual bool Try() = 0;
  // Sleeps until the readers waiting in line for the lock are in, or until `until`; nothing
  // where readers in line are in the way of the writer's request itself.
  virtual void WaitForReadersInLine(Clock::time_point) {}
  // Marks a writer waiting (once; the mark is let go however the request ends): false when no
  // mark is had (a reader's request, or a mark another writer holds), and the request waits
  // for its way unmarked.
  virtual bool MarkWaiting() { return false; }
  // Sleeps until what stood in the request's way has gone, or until `deadline`: true when its
  // lock was granted meanwhile, false when it is to be tried again.
  virtual bool WaitForWay(Clock::time_point deadline) = 0;
  // Around every wait of the request: what it must not hold while it sleeps.
  virtual void BeginWait() {}
  virtual void EndWait() {}
};

// A request of `lock` until `deadline` (tried at least once): true when the lock is held. A
// writer's request gives the readers' turn after its last hold, `readersTurn`; a request that
// leaves readers no turn (a reader's) gives none. The caller notes a writer's hold's grant and
// release on the turn.
bool TakeLockInTurn(TLDBLockSteps& lock, TLDBReadersTurn* readersTurn, std::chrono::steady_clock::time_point deadline);

// Readers that keep every processor busy leave a writer waking from its syncs, several times a
// commit, without a processor until a reader's time is up: on two processors beside four
// readers a writer kept a sixth of the commits it makes alone, waiting 1.5 ms a commit for a
// processor. A reader of a lock a writer of another program takes turns at gives the processor
// up now and then as it asks for its next read: that costs it nothing where a processor is
// free, and a writer waiting for one has it within that time.
void GiveWayBeforeRead();

}  // namespace ldb
