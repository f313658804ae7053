#pragma once
// TLDBSessionNamedObjectSequenceValue: the last value one session took from the sequence
// (autoincrement counter) of a field; other sessions never see it.

#include <cstdint>

#include "dbengine/storage/access/session_named_object.h"

namespace ldb {

class TLDBSessionNamedObjectSequenceValue : public TLDBSessionNamedObject {
public:
  TLDBSessionNamedObjectSequenceValue(std::int32_t objectID, std::int64_t lastValue)
      : TLDBSessionNamedObject(objectID), LastValue(lastValue) {}

  std::int64_t LastValue;
};

}  // namespace ldb
