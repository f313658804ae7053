#pragma once
// The record whose keys an index change works on: what a cursor that inserts, edits or
// deletes a record knows of it.

#include <cstdint>

#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

struct IndexedRecord {
  std::int32_t SessionID = -1;
  ldb::RecordID RecordID;
  // The record as it is stored now, or as it will be stored (memory layout).
  std::uint8_t* CurrentRecordBuffer = nullptr;
  // The record before an edit; read only by the changes of an edit's keys and their give-back.
  const std::uint8_t* OldRecordBuffer = nullptr;
};

}  // namespace ldb
