#pragma once
// Taking turns at a lock that readers and a writer ask for over and over. Readers read a row
// or a page under each of their locks, so a turn of one lock each would leave them next to
// nothing beside a writer's commit: a writer that let its lock go leaves the readers a turn, as
// long as its hold or a few times that, before it marks itself waiting again (and new readers
// step back while it waits). Readers that were waiting for its lock keep their place when it
// ends, so that they go before its next commit; a writer committing at once again after each
// commit and readers reading without pause both keep going. Both sides sleep while they wait.

#include <algorithm>
#include <chrono>

namespace ldb {

// The readers' turn after a writer's hold of one lock, kept by the writer's process: `holds`
// times as long as the hold.
class TLDBReadersTurn {
public:
  using Clock = std::chrono::steady_clock;
  // However long a hold was, a writer waits at most this long for readers before it marks
  // itself waiting.
  static constexpr Clock::duration kLongestTurn = std::chrono::milliseconds(500);

  explicit TLDBReadersTurn(int holds) : holds_(holds) {}

  void WriterGranted() { grantedAt_ = Clock::now(); }
  void WriterReleased() {
    const Clock::time_point now = Clock::now();
    turnEnds_ = now + std::min(holds_ * (now - grantedAt_), kLongestTurn);
  }
  // When the readers' turn ends: a writer refused its lock marks itself waiting only after it.
  Clock::time_point Ends() const { return turnEnds_; }

private:
  int holds_;
  Clock::time_point grantedAt_{};
  Clock::time_point turnEnds_{};
};

}  // namespace ldb
