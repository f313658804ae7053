#pragma once
// When a request for a lock stops waiting for it. Most requests are granted at their first
// try, a commit's dozen among them: a deadline given as a wait counts from the moment the
// request is first refused, and the clock is read only then.

#include <chrono>
#include <optional>

namespace ldb {

class TLDBLockDeadline {
public:
  using Clock = std::chrono::steady_clock;

  // A time set beforehand, which converts as it stands.
  TLDBLockDeadline(Clock::time_point at) : at_(at) {}
  // `wait` from the first time the request asks when it ends, as it is first refused.
  static TLDBLockDeadline AfterFirstRefusal(Clock::duration wait) { return TLDBLockDeadline(wait); }

  // The deadline, reckoned at the first call where it was given as a wait; the same after.
  Clock::time_point At() {
    if (!at_) at_ = Clock::now() + wait_;
    return *at_;
  }

private:
  explicit TLDBLockDeadline(Clock::duration wait) : wait_(wait) {}

  std::optional<Clock::time_point> at_;
  Clock::duration wait_{};
};

}  // namespace ldb
