#pragma once
// A process-wide observer of the pages written to database files and of the writes to their
// rollback journals. The fault tests use it to stop a writer between two writes of a commit,
// exactly where a killed process or a power loss would leave the file, or to make a write
// fail there; nothing else sets it.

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

// The page number the observer is given before records are appended to a rollback journal:
// an observer that raises there stands for a journal write that fails.
inline constexpr std::int32_t kJournalAppend = -1;

// Called after a page has been written to a database file, and with kJournalAppend before a
// rollback journal grows.
inline void NotifyPageWritten(std::int32_t pageNo) {
  if (const PageWriteObserver& observer = CurrentPageWriteObserver()) observer(pageNo);
}

}  // namespace ldb
