#include "dbengine/storage/records/base_record_manager.h"

namespace ldb {

std::int32_t TLDBBaseRecordManager::CompareRecordIDs(const RecordID& first,
                                                     const RecordID& second) const {
  if (first.PageNo != second.PageNo) return first.PageNo < second.PageNo ? -1 : 1;
  if (first.RowNo != second.RowNo) return first.RowNo < second.RowNo ? -1 : 1;
  return 0;
}

void TLDBBaseRecordManager::ServeInPhysicalOrder(std::int32_t sessionID,
                                                 GetRecordRequest& request,
                                                 PhysicalRecordOrder& order) {
  if (RecordCount == 0) {
    request.Result = grNoNext;
    return;
  }
  RecordID target = request.RecordID;
  bool found = false;
  GetRecordResult failure = grNotFound;
  switch (request.Mode) {
    case grmCurrent:
      // One look at the record both finds it and copies it.
      if (request.Bof || request.Eof || !order.CopyRecord(sessionID, target, request.RecordBuffer)) break;
      request.Result = grDone;
      return;
    case grmNext:
      failure = grNoNext;
      if (request.Eof) break;
      found = request.Bof ? order.FirstRecord(sessionID, target)
                          : order.NextRecord(sessionID, target);
      break;
    case grmPrior:
      failure = grNoPrior;
      if (request.Bof) break;
      found = request.Eof ? order.LastRecord(sessionID, target)
                          : order.PriorRecord(sessionID, target);
      break;
  }
  if (!found) {
    request.Result = failure;
    return;
  }
  if (!order.CopyFoundRecord(sessionID, target, request.RecordBuffer)) {
    request.Result = grNotFound;
    return;
  }
  request.RecordID = target;
  request.Bof = request.Eof = false;
  request.Result = grDone;
}

}  // namespace ldb
