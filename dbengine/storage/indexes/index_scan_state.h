#pragma once
// The state of one range scan over an index: where it stands and where the range ends.

#include <memory>

#include "dbengine/storage/definitions/key_path.h"

namespace ldb {

// An index may keep more of its own in a state it makes (TLDBIndex::CreateScanState).
struct TLDBIndexScanState {
  virtual ~TLDBIndexScanState() = default;
  // Makes the state as new for the next scan, letting go of whatever it holds; room it made
  // may stay for reuse.
  virtual void Reset() {
    Forward = false;
    Started = false;
    if (EndKeyPath) spareEndKeyPath_ = std::move(EndKeyPath);
    CurrentKeyPath.Clear();
  }
  // An empty path for the range end, made once for every scan this state serves.
  void MakeEndKeyPath() {
    EndKeyPath = spareEndKeyPath_ ? std::move(spareEndKeyPath_) : std::make_unique<TLDBKeyPath>();
    EndKeyPath->Clear();
  }

  bool Forward = false;  // direction of the scan, fixed by its first successful step
  bool Started = false;  // false until the first successful step
  // The last position of the range in the scan direction; null for a range without end.
  std::unique_ptr<TLDBKeyPath> EndKeyPath;
  TLDBKeyPath CurrentKeyPath;

private:
  std::unique_ptr<TLDBKeyPath> spareEndKeyPath_;
};

}  // namespace ldb
