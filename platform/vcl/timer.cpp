/*
 * Simulates timers against one shared clock, clockNow, which moves only in AdvanceTimers. Timers
 * join a shared list on construction and leave it on destruction; AdvanceTimers repeatedly picks
 * the earliest due one, sets the clock to that time and fires it.
 */
#include "platform/vcl/timer.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/events.h"
#include "platform/vcl/input.h"

namespace vcl {
namespace {

std::int64_t clockNow = 0;

std::vector<TTimer*>& Timers() {
  static std::vector<TTimer*> timers;
  return timers;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), startedAt_(clockNow) { Timers().push_back(this); }

TTimer::~TTimer() { std::erase(Timers(), this); }

void TTimer::SetEnabled(bool enabled) {
  if (Update(enabled_, enabled, prop::Enabled) && enabled_) Restart();
}

void TTimer::SetInterval(int milliseconds) {
  if (Update(interval_, milliseconds, prop::Interval)) Restart();
}

void TTimer::Restart() {
  startedAt_ = clockNow;
  ticks_ = 0;
}

void TTimer::Tick() {
  // Counted before OnTimer runs, so a handler that restarts the timer through SetInterval leaves
  // ticks_ at 0.
  ++ticks_;
  if (enabled_ && interval_ > 0) Fire(OnTimer);
}

std::int64_t TTimer::DueAt() const {
  if (!enabled_ || interval_ <= 0 || !OnTimer) return -1;
  // Counting from the start avoids drift: start 500, interval 1000 and two ticks give 3500.
  return startedAt_ + (ticks_ + 1) * interval_;
}

void AdvanceTimers(int milliseconds) {
  const std::int64_t target = clockNow + milliseconds;
  for (;;) {
    TTimer* next = nullptr;
    for (TTimer* timer : Timers()) {
      const std::int64_t due = timer->DueAt();
      // The strict comparison lets the timer created first win a tie.
      if (due >= 0 && due <= target && (next == nullptr || due < next->DueAt())) next = timer;
    }
    if (next == nullptr) break;
    clockNow = next->DueAt();
    input::TimerFired(*next);
  }
  clockNow = target;
}

}  // namespace vcl
