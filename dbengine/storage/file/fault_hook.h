#pragma once
// A process-wide hook into one kind of storage step. The fault tests set it to stop a process
// between two steps, exactly where a kill or a power loss would leave the file, or to make a
// write fail there; nothing else sets it. `Kind` tells the hooks apart, `Event` is what a step
// reports.

#include <functional>
#include <utility>

namespace ldb {

template <class Kind, class Event>
class FaultHook {
public:
  using Observer = std::function<void(Event)>;

  // Replaces the observer; an empty one turns observing off.
  static void Set(Observer observer) { Current() = std::move(observer); }
  static void Notify(Event event) {
    if (const Observer& observer = Current()) observer(event);
  }

private:
  static Observer& Current() {
    static Observer observer;
    return observer;
  }
};

}  // namespace ldb
