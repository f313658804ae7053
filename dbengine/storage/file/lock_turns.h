#pragma once
// Taking turns at a lock that readers and a writer ask for over and over. Readers read a row or a
// page under each of their locks, so a turn of one lock each would leave them next to nothing
// beside a writer's commit: a writer refused its lock by readers leaves them a turn, from the end
// of its last hold, of twice that hold, before it marks itself waiting (and new readers step back
// while it waits). Between two holds a writer syncs its journal twice (emptied after one commit,
// filled before the next) while readers read on, each sync about as long as the hold's own: the
// turn mostly runs beside them, so that a writer committing at once again after each commit keeps
// more than half of what it makes alone, and readers, who spend the start of the turn waking, do
// too. Counted from the next request instead, the turn would add those syncs to the readers' time
// and leave the writer less, the more readers it waits for. Readers that were waiting for its lock
// keep their place when it ends, so that they go before its next commit. Both sides sleep while
// they wait, after looking again for a moment (byte_range_wait.h).

#include <algorithm>
#include <chrono>

namespace ldb {

// The readers' turn after a writer's last hold of one lock, kept by the writer's process.
class TLDBReadersTurn {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kHoldsPerTurn = 2;
  // However long a hold was, a writer waits at most this long for readers before it marks
  // itself waiting.
  static constexpr Clock::duration kLongestTurn = std::chrono::milliseconds(500);

  void WriterGranted() { grantedAt_ = Clock::now(); }
  void WriterReleased() {
    releasedAt_ = Clock::now();
    turn_ = std::min(kHoldsPerTurn * (releasedAt_ - grantedAt_), kLongestTurn);
  }
  // When the readers' turn ends: readers that waited through the writer's last hold have had
  // theirs. Before the writer's first hold it has ended.
  Clock::time_point Ends() const { return releasedAt_ + turn_; }

private:
  Clock::time_point grantedAt_{};
  Clock::time_point releasedAt_{};
  Clock::duration turn_{};
};

// Readers that keep every processor busy leave a writer waking from its syncs, several times a
// commit, without a processor until a reader's time is up: on two processors beside four
// readers a writer kept a sixth of the commits it makes alone, waiting 1.5 ms a commit for a
// processor. A reader of a file other programs write gives the processor up now and then
// between two reads: that costs it nothing where a processor is free, and a writer waiting for
// one has it within that time.
void GiveWayBetweenReads();

}  // namespace ldb
