#pragma once
// TLDBBaseRecordManager: how a storage engine keeps the records of one table. The disk,
// temporary and memory engines implement the seven operations; the table data serves
// cursors through them.

#include <cstdint>
#include <functional>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/records/get_record_request.h"

namespace ldb {

// The physical order of a store's records, for stores that serve navigation requests through
// TLDBBaseRecordManager::ServeInPhysicalOrder.
class PhysicalRecordOrder {
public:
  // The first (last) record, or false when there is none.
  virtual bool FirstRecord(std::int32_t sessionID, RecordID& recordID) = 0;
  virtual bool LastRecord(std::int32_t sessionID, RecordID& recordID) = 0;
  // The record after (before) `recordID`, which need not exist any more; false at the end.
  virtual bool NextRecord(std::int32_t sessionID, RecordID& recordID) = 0;
  virtual bool PriorRecord(std::int32_t sessionID, RecordID& recordID) = 0;
  // Copies the record in memory layout into `recordBuffer` (null: only tests it exists).
  virtual bool CopyRecord(std::int32_t sessionID, const RecordID& recordID,
                          std::uint8_t* recordBuffer) = 0;
  // The same for a record First, Last, Next or Prior has just found, which an order may read
  // without checking again that it is there.
  virtual bool CopyFoundRecord(std::int32_t sessionID, const RecordID& recordID,
                               std::uint8_t* recordBuffer) {
    return CopyRecord(sessionID, recordID, recordBuffer);
  }
  // NextRecord and then CopyFoundRecord: grDone with `recordID` moved on, grNoNext at the end,
  // grNotFound when the record found cannot be read. An order that finds and reads the next
  // record in one look at where it is kept does both at once.
  virtual GetRecordResult ReadNextRecord(std::int32_t sessionID, RecordID& recordID, std::uint8_t* recordBuffer) {
    if (!NextRecord(sessionID, recordID)) return grNoNext;
    return CopyFoundRecord(sessionID, recordID, recordBuffer) ? grDone : grNotFound;
  }

protected:
  ~PhysicalRecordOrder() = default;
};

class TLDBBaseRecordManager {
public:
  virtual ~TLDBBaseRecordManager() = default;

  std::int64_t RecordCount = 0;     // records visible in the table
  std::int32_t ChangeCounter = 0;   // grows with every insert, update and delete; 0 when emptied
  std::int32_t RecordBufferSize = 0;  // one record in memory layout

  // Removes all records; RecordCount and ChangeCounter become 0.
  virtual void EmptyTable(std::int32_t sessionID) = 0;
  // Stores the record and returns its new id; false when it was not stored.
  virtual bool InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                            RecordID& recordID) = 0;
  virtual bool UpdateRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                            const RecordID& recordID) = 0;
  virtual bool DeleteRecord(std::int32_t sessionID, const RecordID& recordID) = 0;
  // Serves a request in physical order (its index id is ignored).
  virtual void GetRecord(std::int32_t sessionID, GetRecordRequest& request) = 0;
  // Reads the record at the id into the buffer (null: only tests it is there); false when
  // there is none. A store that can look a record up by its id does so without a request.
  virtual bool ReadRecordAt(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer);
  // Reads every record in physical order into `recordBuffer` and calls `visit` with its id
  // after each read, as next requests from BOF would; an exception from `visit` ends the walk
  // and passes on. A store that can read its records a page at a time does so.
  virtual void ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                             const std::function<void(const RecordID&)>& visit);
  // -1, 0 or 1 by page number (signed), then slot.
  virtual std::int32_t CompareRecordIDs(const RecordID& first, const RecordID& second) const;
  // Estimated 1-based row of the record in physical order, -1 when not found; for cost
  // estimates only.
  virtual std::int64_t GetApproxRecNo(std::int32_t sessionID, const RecordID& recordID) = 0;

protected:
  // The rules of a navigation step in physical order: an empty table answers 2; at BOF next
  // reads the first record, prior answers 1, current 3; at EOF prior reads the last, next
  // answers 2, current 3; otherwise current reads the record (3 when it is gone) and next or
  // prior move from it (2 or 1 at the ends). A successful step fills the buffer, sets the
  // record id and clears BOF and EOF.
  void ServeInPhysicalOrder(std::int32_t sessionID, GetRecordRequest& request,
                            PhysicalRecordOrder& order);
};

}  // namespace ldb
