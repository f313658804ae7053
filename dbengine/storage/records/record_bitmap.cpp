#include "dbengine/storage/records/record_bitmap.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {

TLDBRecordBitmap::TLDBRecordBitmap(TLDBTableData* tableData) : tableData_(tableData) {
  if (tableData == nullptr) throw ELDBException(EngineError::TableDataMissingForRecordBitmap, "Nil pointer occured");
}

[[gnu::hot]] void TLDBRecordBitmap::Clear() {
  Valid = false;
  bits_.SetSize(0);
  lastFoundRowNo_ = -1;
}

[[gnu::hot]] bool TLDBRecordBitmap::IsOutdated() const {
  return tableData_->RecordChangeCounter() != ChangeCounter;
}

void TLDBRecordBitmap::MarkRecord(const RecordID& recordID, bool included) {
  if (IndexMode) {
    Clear();
    return;
  }
  MarkPosition(tableData_->RecordIDToRowNo(recordID), included);
}

void TLDBRecordBitmap::MarkKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath,
                                   bool included) {
  MarkPosition(tableData_->KeyPathToPosition(indexID, keyPath), included);
}

void TLDBRecordBitmap::MarkPosition(std::int64_t position, bool included) {
  if (position >= bits_.BitCount()) {
    if (!included) return;  // positions beyond the bits are not marked already
    bits_.SetSize(position + 1);
  }
  bits_.SetBit(position, included);
}

bool TLDBRecordBitmap::IsKeyPathIncluded(std::int32_t indexID, const TLDBKeyPath& keyPath) {
  const std::int64_t position = tableData_->KeyPathToPosition(indexID, keyPath);
  return position < bits_.BitCount() && bits_.GetBit(position);
}

std::int64_t TLDBRecordBitmap::RecNoOfPosition(std::int64_t position) const {
  if (position >= bits_.BitCount()) return bits_.SetCount();
  return bits_.OrdinalOfBitNo(position) + 1;
}

std::int64_t TLDBRecordBitmap::PositionOfRecNo(std::int64_t recNo) const {
  return bits_.BitNoOfOrdinal(recNo - 1);
}

std::int64_t TLDBRecordBitmap::GetRecNoOfRecord(const RecordID& recordID) const {
  return RecNoOfPosition(tableData_->RecordIDToRowNo(recordID));
}

std::int64_t TLDBRecordBitmap::GetRecNoOfKeyPath(std::int32_t indexID,
                                                 const TLDBKeyPath& keyPath) const {
  return RecNoOfPosition(tableData_->KeyPathToPosition(indexID, keyPath));
}

RecordID TLDBRecordBitmap::GetRecordByRecNo(std::int64_t recNo) const {
  return tableData_->RowNoToRecordID(PositionOfRecNo(recNo));
}

void TLDBRecordBitmap::GetKeyPathByRecNo(std::int32_t indexID, TLDBKeyPath& keyPath,
                                         std::int64_t recNo) const {
  tableData_->PositionToKeyPath(indexID, keyPath, PositionOfRecNo(recNo));
}

bool TLDBRecordBitmap::FindNextRecord(bool fromStart, bool forward, RecordID& recordID,
                                      const RecordID& currentRecordID) const {
  std::int64_t current = 0;
  if (!fromStart) {
    const bool known = lastFoundRowNo_ >= 0 && currentRecordID == lastFound_;
    current = std::min(known ? lastFoundRowNo_ : tableData_->RecordIDToRowNo(currentRecordID), bits_.BitCount());
  }
  std::int64_t found = 0;
  if (!bits_.FindNext(fromStart, forward, found, current)) return false;
  recordID = tableData_->RowNoToRecordID(found);
  lastFound_ = recordID;
  lastFoundRowNo_ = found;
  return true;
}

bool TLDBRecordBitmap::FindNextKeyPath(bool fromStart, bool forward, std::int32_t indexID,
                                       TLDBKeyPath& keyPath,
                                       const TLDBKeyPath* currentKeyPath) const {
  // A current position beyond the bits is one past the last bit for a backward search.
  const std::int64_t current =
      fromStart || currentKeyPath == nullptr
          ? 0
          : std::min(tableData_->KeyPathToPosition(indexID, *currentKeyPath), bits_.BitCount());
  std::int64_t found = 0;
  if (!bits_.FindNext(fromStart, forward, found, current)) return false;
  tableData_->PositionToKeyPath(indexID, keyPath, found);
  return true;
}

}  // namespace ldb
