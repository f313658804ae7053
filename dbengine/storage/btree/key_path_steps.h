#pragma once
// Moving a key path by one entry in key order, through the neighbour links of each level.
// The record index and the page-number indexes share it; each passes its own error codes.

#include <cstdint>

#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBBTreeKeyRef;
class TLDBKeyPath;
class TLDBPageManager;

struct KeyPathStepErrors {
  EngineError EmptyPath;  // "Index error: invalid position"
  EngineError MissingLink;  // "Index error: invalid page number"
};

// Moves the path to the next (or prior) entry; false, with the path unchanged, at the end.
bool StepKeyPath(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef, std::int32_t sessionId,
                 TLDBKeyPath& keyPath, bool forward, const KeyPathStepErrors& errors);

}  // namespace ldb
