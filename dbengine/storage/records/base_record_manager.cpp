/*
 * Supplies the record manager operations that can be built on others: ReadRecordAt and
 * ForEachRecord phrase their work as GetRecord requests, and ServeInPhysicalOrder answers such a
 * request through a PhysicalRecordOrder. The request carries the position between steps, as a
 * record id with the BOF and EOF flags, and a step that fails leaves that position alone.
 */
#include "dbengine/storage/records/base_record_manager.h"

namespace ldb {

std::int32_t TLDBBaseRecordManager::CompareRecordIDs(const RecordID& first,
                                                     const RecordID& second) const {
  // The page decides first, so page 3 row 9 comes before page 4 row 1. Comparing instead of
  // subtracting avoids overflow for page numbers far apart.
  if (first.PageNo != second.PageNo) return first.PageNo < second.PageNo ? -1 : 1;
  if (first.RowNo != second.RowNo) return first.RowNo < second.RowNo ? -1 : 1;
  return 0;
}

bool TLDBBaseRecordManager::ReadRecordAt(std::int32_t sessionID, const RecordID& recordID,
                                         std::uint8_t* recordBuffer) {
  GetRecordRequest request;
  request.Mode = grmCurrent;
  request.RecordID = recordID;
  request.RecordBuffer = recordBuffer;
  GetRecord(sessionID, request);
  return request.Result == grDone;
}

void TLDBBaseRecordManager::ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                                          const std::function<void(const RecordID&)>& visit) {
  GetRecordRequest request;
  request.Mode = grmNext;
  request.RecordBuffer = recordBuffer;
  request.Bof = true;
  for (;;) {
    // The same request goes in again each time: the id a successful step leaves in it is where the
    // next step starts.
    GetRecord(sessionID, request);
    if (request.Result != grDone) return;
    visit(request.RecordID);
  }
}

void TLDBBaseRecordManager::ServeInPhysicalOrder(std::int32_t sessionID,
                                                 GetRecordRequest& request,
                                                 PhysicalRecordOrder& order) {
  // This comes before the mode is looked at, so a prior or current request on an empty table gets
  // grNoNext too.
  if (RecordCount == 0) {
    request.Result = grNoNext;
    return;
  }
  // The order moves this copy, and the request takes it over only after grDone.
  RecordID target = request.RecordID;
  // A record found is copied; `failure` answers when none was found.
  const auto copyFound = [&](bool found, GetRecordResult failure) {
    if (!found) return failure;
    return order.CopyFoundRecord(sessionID, target, request.RecordBuffer) ? grDone : grNotFound;
  };
  GetRecordResult result = grNotFound;
  switch (request.Mode) {
    case grmCurrent:
      // One look at the record both finds it and copies it.
      if (request.Bof || request.Eof || !order.CopyRecord(sessionID, target, request.RecordBuffer)) break;
      // The id is already right and both flags are known to be clear, so nothing else needs
      // setting.
      request.Result = grDone;
      return;
    case grmNext:
      if (request.Eof)
        result = grNoNext;
      else
        result = request.Bof ? copyFound(order.FirstRecord(sessionID, target), grNoNext)
                             : order.ReadNextRecord(sessionID, target, request.RecordBuffer);
      break;
    case grmPrior:
      if (request.Bof)
        result = grNoPrior;
      else
        result = copyFound(request.Eof ? order.LastRecord(sessionID, target) : order.PriorRecord(sessionID, target),
                           grNoPrior);
      break;
  }
  request.Result = result;
  if (result != grDone) return;
  request.RecordID = target;
  request.Bof = request.Eof = false;
}

}  // namespace ldb
