#pragma once
// Taking turns at a byte lock that readers and a writer ask for over and over, between
// processes that can only try the lock and sleep (the system wakes nobody when it goes).
// A writer that marked itself waiting, and readers that wait for a writer, try again at short
// intervals: the hold they wait for is one commit or one read. A writer that let its lock go
// leaves the readers a turn, a few times as long as its hold, before it marks itself waiting
// again (their first reads after a commit look again at what it changed), so that a writer
// committing at once again after each commit and readers reading without pause both keep
// going.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace ldb {

// The short sleeps of one wait, which count as one try of the caller's each time they add up
// to its delay. The first few only give the processor up: the hold waited for is often over
// sooner than a sleep of a busy system ends.
class TLDBShortWaits {
public:
  static constexpr std::chrono::microseconds kInterval{100};
  static constexpr int kYields = 16;

  explicit TLDBShortWaits(std::int32_t delayMs) : delay_(std::chrono::milliseconds(delayMs)) {}
  // Sleeps one interval; true when the sleeps since the last count make a try.
  bool Sleep();
  // What the wait has slept in all.
  std::chrono::microseconds Slept() const { return slept_; }

private:
  std::chrono::microseconds delay_;
  std::chrono::microseconds sinceTry_{0};
  std::chrono::microseconds slept_{0};
  int yields_ = 0;
};

// Lets `turn` pass. A short one (as long as a commit) passes in a loop, since the sleep of a
// busy system, or its giving the processor up, ends late; a long one sleeps.
void WaitOutTurn(std::chrono::steady_clock::duration turn);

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
  // What is left of the readers' turn: a writer refused its lock marks itself waiting only
  // after it.
  Clock::duration Left() const { return std::max(turnEnds_ - Clock::now(), Clock::duration::zero()); }

private:
  int holds_;
  Clock::time_point grantedAt_{};
  Clock::time_point turnEnds_{};
};

}  // namespace ldb
