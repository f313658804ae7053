#pragma once
// A process-wide observer of the steps of maintenance that replace or cut a database file
// outside any commit (a shrink's header and cut, a repair's backup and swap). The fault tests
// use it to stop a process between two steps, exactly where a kill would leave the file;
// nothing else sets it.

#include <functional>
#include <string_view>
#include <utility>

namespace ldb {

using FileStepObserver = std::function<void(std::string_view step)>;

inline FileStepObserver& CurrentFileStepObserver() {
  static FileStepObserver observer;
  return observer;
}

// Replaces the observer; an empty one turns observing off.
inline void SetFileStepObserver(FileStepObserver observer) { CurrentFileStepObserver() = std::move(observer); }

// Called after a step has reached the file.
inline void NotifyFileStep(std::string_view step) {
  if (const FileStepObserver& observer = CurrentFileStepObserver()) observer(step);
}

}  // namespace ldb
