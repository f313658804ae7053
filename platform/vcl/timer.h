#pragma once
// TTimer: fires OnTimer every Interval milliseconds while Enabled.
//
// The front end drives each timer with a real timer and calls
// vcl::input::TimerFired. Headless, time stands still until a test advances
// it with AdvanceTimers: every due tick then fires in time order. Enabling a
// timer, or changing its interval, starts its interval afresh.

#include <cstdint>
#include <functional>

#include "platform/vcl/component.h"

namespace vcl {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  std::string ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

  std::function<void()> OnTimer;
  // One tick: fires OnTimer while enabled (vcl::input::TimerFired calls it).
  void Tick();
  // Headless: the clock time of the next tick, or -1 while the timer cannot fire.
  std::int64_t DueAt() const;

 private:
  void Restart();

  bool enabled_ = true;
  int interval_ = 1000;
  std::int64_t startedAt_ = 0;
  std::int64_t ticks_ = 0;  // ticks since startedAt_
};

// Headless: moves the clock on, firing every tick that falls due on the way.
void AdvanceTimers(int milliseconds);

}  // namespace vcl
