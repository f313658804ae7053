#pragma once
// A process-wide observer of the pages written to database files. The fault tests use it to
// stop a writer between two page writes of a commit, exactly where a killed process or a power
// loss would leave the file; nothing else sets it.

#include <cstdint>
#include <functional>
#include <utility>

namespace ldb {

using PageWriteObserver = std::function<void(std::int32_t pageNo)>;

inline PageWriteObserver& CurrentPageWriteObserver() {
  static PageWriteObserver observer;
  return observer;
}

// Replaces the observer; an empty one turns observing off.
inline void SetPageWriteObserver(PageWriteObserver observer) { CurrentPageWriteObserver() = std::move(observer); }

// Called after a page has been written to a database file.
inline void NotifyPageWritten(std::int32_t pageNo) {
  if (const PageWriteObserver& observer = CurrentPageWriteObserver()) observer(pageNo);
}

}  // namespace ldb
