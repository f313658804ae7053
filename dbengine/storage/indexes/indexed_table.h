#pragma once
// What the indexes of a table need of the table itself: its record layout, the page manager
// of its permanent indexes, its records and their change counter, and new object ids. The
// table data implements it, so the index layer never calls up into table data or cursors
// (an index is built by iterating the records here, not through a helper cursor).

#include <cstdint>
#include <functional>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/pages/damaged_page.h"

namespace ldb {

class TLDBFieldDefs;
class TLDBPageManager;

class IndexedTable {
public:
  // The table's field definitions, which fix the record layout; null while there are none.
  virtual const TLDBFieldDefs* IndexedFieldDefs() const = 0;
  // The page manager that keeps the pages of the table's permanent indexes.
  virtual TLDBPageManager& TablePageManager() = 0;
  // A new object id for an index definition, unique in the database.
  virtual std::int32_t NewObjectID() = 0;
  // The record manager's change counter: it changes with every insert, update and delete.
  virtual std::int32_t RecordChangeCounter() const = 0;

  // Reads the stored record `recordId` into `recordBuffer` (memory layout of
  // IndexedFieldDefs, GetRecordSize bytes); false when the table holds no such record.
  virtual bool ReadRecord(std::int32_t sessionId, const RecordID& recordId,
                          std::uint8_t* recordBuffer) = 0;
  // Whether `recordId` lies among the table's row numbers as the session sees them.
  virtual bool HoldsRecordID(std::int32_t sessionId, const RecordID& recordId) = 0;
  // The record id of an index entry on page `indexPageNo`, checked before anything is sized
  // or addressed by it: a damaged entry may point anywhere, past the file or far beyond it.
  RecordID CheckedIndexedRecordID(std::int32_t sessionId, const RecordID& recordId, std::int32_t indexPageNo) {
    if (!HoldsRecordID(sessionId, recordId)) ThrowDamagedPage(indexPageNo);
    return recordId;
  }
  // Reads the record an index entry points to. An entry that leads to no record is damage,
  // never a record to pass over: it raises the damaged-file error with the entry's page.
  void ReadIndexedRecord(std::int32_t sessionId, const RecordID& recordId, std::uint8_t* recordBuffer) {
    if (!ReadRecord(sessionId, recordId, recordBuffer)) ThrowDamagedPage(recordId.PageNo);
  }
  // Reads every record of the table in physical order into `recordBuffer` and calls `visit`
  // with its id after each read. An exception from `visit` ends the walk and passes on.
  virtual void ForEachRecord(std::int32_t sessionId, std::uint8_t* recordBuffer,
                             const std::function<void(const RecordID&)>& visit) = 0;

protected:
  ~IndexedTable() = default;
};

}  // namespace ldb
