#pragma once
// Taking turns at a lock that readers and a writer ask for over and over. Readers read a row or a
// page under each of their locks, so a turn of one lock each would leave them next to nothing
// beside a writer's commit: a writer refused its lock by readers leaves them a turn, from the
// moment it asks (a commit asks as it begins, before its journal's writes and sync), as long as its
// last hold or a few times that, before it marks itself waiting (and new readers step back while it
// waits). The turn runs beside what the writer does between its holds, so that each side keeps more
// than half of what it makes alone (a turn counted from the hold's end would leave readers less
// than the hold, which they only begin to use once they have woken). Readers that were waiting for
// its lock keep their place when it ends, so that they go before its next commit; a writer
// committing at once again after each commit and readers reading without pause both keep going.
// Both sides sleep while they wait.

#include <algorithm>
#include <chrono>

namespace ldb {

// The readers' turn before a writer's next hold of one lock, kept by the writer's process:
// `holds` times as long as its last hold.
class TLDBReadersTurn {
public:
  using Clock = std::chrono::steady_clock;
  // However long a hold was, a writer waits at most this long for readers before it marks
  // itself waiting.
  static constexpr Clock::duration kLongestTurn = std::chrono::milliseconds(500);

  explicit TLDBReadersTurn(int holds) : holds_(holds) {}

  void WriterGranted() { grantedAt_ = Clock::now(); }
  void WriterReleased() {
    releasedAt_ = Clock::now();
    turn_ = std::min(holds_ * (releasedAt_ - grantedAt_), kLongestTurn);
  }
  // Whether a turn has passed at `now` since the writer's last hold ended: readers that waited
  // through that hold have had theirs.
  bool TurnPassedSinceHold(Clock::time_point now) const { return now - releasedAt_ >= turn_; }
  // When the readers' turn ends for a writer refused its lock at `refused`: it marks itself
  // waiting only after it. No later than `refused` before the writer's first hold.
  Clock::time_point EndsFrom(Clock::time_point refused) const { return refused + turn_; }

private:
  int holds_;
  Clock::time_point grantedAt_{};
  Clock::time_point releasedAt_{};
  Clock::duration turn_{};
};

}  // namespace ldb
