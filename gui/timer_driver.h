#pragma once
// TimerDriver: a Qt timer for each timer component, running while the
// component is enabled with an interval; each tick is vcl::input::TimerFired.

#include <QPointer>
#include <QTimer>
#include <unordered_map>

#include "platform/vcl/observer.h"
#include "platform/vcl/timer.h"

namespace gui {

class TimerDriver : public vcl::ComponentObserver {
 public:
  TimerDriver();
  ~TimerDriver() override;
  TimerDriver(const TimerDriver&) = delete;
  TimerDriver& operator=(const TimerDriver&) = delete;

  // The Qt timer that drives a timer component (nullptr for none).
  const QTimer* TimerOf(const vcl::TTimer& timer) const;

  void ComponentCreated(vcl::TComponent& component) override;
  void ComponentDestroying(vcl::TComponent& component) override;
  void PropertyChanged(vcl::TComponent& component, std::string_view property) override;

 private:
  // Starts the interval afresh, as the component does when enabled or set.
  void Restart(const vcl::TTimer& timer);

  std::unordered_map<const vcl::TTimer*, QPointer<QTimer>> timers_;
};

}  // namespace gui
