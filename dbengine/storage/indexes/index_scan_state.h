#pragma once
// The state of one range scan over an index: where it stands and where the range ends.

#include <memory>

#include "dbengine/storage/definitions/key_path.h"

namespace ldb {

// An index may keep more of its own in a state it makes (TLDBIndex::CreateScanState).
struct TLDBIndexScanState {
  virtual ~TLDBIndexScanState() = default;
  bool Forward = false;  // direction of the scan, fixed by its first successful step
  bool Started = false;  // false until the first successful step
  // The last position of the range in the scan direction; null for a range without end.
  std::unique_ptr<TLDBKeyPath> EndKeyPath;
  TLDBKeyPath CurrentKeyPath;
};

}  // namespace ldb
