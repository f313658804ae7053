/*
 * Keeps one Qt timer per timer component, in step with the component through observer calls.
 * Creation makes and connects the timer, a change of Enabled or Interval restarts it, and
 * destruction stops it and drops its entry. A tick goes to the component first, and then the
 * current renderer, if there is one, follows the active form.
 */
#include "gui/timer_driver.h"

#include "gui/renderer.h"
#include "platform/vcl/input.h"

namespace gui {

TimerDriver::TimerDriver() { vcl::AddObserver(*this); }

TimerDriver::~TimerDriver() {
  vcl::RemoveObserver(*this);
  for (auto& [timer, qtTimer] : timers_) delete qtTimer;
}

const QTimer* TimerDriver::TimerOf(const vcl::TTimer& timer) const {
  const auto it = timers_.find(&timer);
  return it != timers_.end() ? it->second.data() : nullptr;
}

void TimerDriver::ComponentCreated(vcl::TComponent& component) {
  auto* timer = dynamic_cast<vcl::TTimer*>(&component);
  if (timer == nullptr) return;
  auto* qtTimer = new QTimer;
  QObject::connect(qtTimer, &QTimer::timeout, qtTimer, [timer] {
    vcl::input::TimerFired(*timer);
    // The tick's handler may have shown a form or moved the focus, so this comes after it.
    if (Renderer* renderer = Renderer::Current()) renderer->FollowActiveForm();
  });
  // The entry must be in place first, as Restart finds the Qt timer through the map.
  timers_[timer] = qtTimer;
  Restart(*timer);
}

void TimerDriver::ComponentDestroying(vcl::TComponent& component) {
  // Any other kind of component casts to null, which is never a key here.
  const auto it = timers_.find(dynamic_cast<vcl::TTimer*>(&component));
  if (it == timers_.end()) return;
  // The component may be freed by its own tick: the Qt timer goes afterwards.
  if (it->second != nullptr) {
    it->second->stop();
    it->second->deleteLater();
  }
  timers_.erase(it);
}

void TimerDriver::PropertyChanged(vcl::TComponent& component, std::string_view property) {
  if (property != vcl::prop::Enabled && property != vcl::prop::Interval) return;
  if (auto* timer = dynamic_cast<vcl::TTimer*>(&component)) Restart(*timer);
}

void TimerDriver::Restart(const vcl::TTimer& timer) {
  const auto it = timers_.find(&timer);
  if (it == timers_.end() || it->second == nullptr) return;
  QTimer& qtTimer = *it->second;
  qtTimer.stop();
  // An interval of 0 leaves the timer stopped; Qt would otherwise fire it on every pass of the
  // event loop.
  if (timer.Enabled() && timer.Interval() > 0) qtTimer.start(timer.Interval());
}

}  // namespace gui
