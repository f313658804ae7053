/*
 * Keeps a set of marked records as one bit per position, with a shorter form for marks that arrive
 * in ascending order: these stay runs of neighbouring rows until something needs the bits.
 * Questions by number, by key path or backwards call SpreadRuns first, so that the bits alone hold
 * the answer, while a forward walk over the runs goes through StepThroughRuns. The table data
 * translates between positions and record ids or key paths.
 */
#include "dbengine/storage/records/record_bitmap.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

// Including position 9 when there are 4 bits first makes the size 10; excluding it changes
// nothing.
void MarkPosition(TLDBBitsArray& bits, std::int64_t position, bool included) {
  if (position >= bits.BitCount()) {
    if (!included) return;  // positions beyond the bits are not marked already
    bits.SetSize(position + 1);
  }
  bits.SetBit(position, included);
}

}  // namespace

TLDBRecordBitmap::TLDBRecordBitmap(TLDBTableData* tableData) : tableData_(tableData) {
  if (tableData == nullptr) throw ELDBException(EngineError::TableDataMissingForRecordBitmap, "Nil pointer occured");
}

[[gnu::hot]] bool TLDBRecordBitmap::IsOutdated() const {
  return tableData_->RecordChangeCounter() != ChangeCounter;
}

void TLDBRecordBitmap::MarkRecord(const RecordID& recordID, bool included) {
  if (IndexMode) {
    Clear();
    return;
  }
  // An exclusion cannot be expressed in the runs, so it goes straight to the bits, as does an
  // inclusion the runs refuse.
  if (included && keepsRuns_ && MarkInRuns(recordID)) return;
  SpreadRuns();
  MarkPosition(bits_, tableData_->RecordIDToRowNo(recordID), included);
}

bool TLDBRecordBitmap::MarkInRuns(const RecordID& recordID) {
  if (recordID.PageNo < 0) return false;
  if (ExtendsLastRun(recordID)) return true;
  const TRowRun* last = runs_.empty() ? nullptr : &runs_.back();
  if (last != nullptr && recordID.PageNo == last->PageNo && recordID.RowNo >= last->FirstRow &&
      recordID.RowNo <= last->LastRow)
    return true;  // marked already
  if (runs_.size() >= kMostRuns) return false;
  // Only a record that starts a new run pays for the mapping to a row number.
  const std::int64_t rowNo = tableData_->RecordIDToRowNo(recordID);
  // Runs must ascend by row number, or a forward walk through them would differ from one through
  // the bits. With a last run of FirstRowNo 100 and rows 3 to 7, the last marked row number is
  // 104, so 104 is refused and 105 starts a new run.
  if (last != nullptr && rowNo <= last->FirstRowNo + (last->LastRow - last->FirstRow)) return false;
  runs_.push_back(TRowRun{rowNo, recordID.PageNo, recordID.RowNo, recordID.RowNo});
  ++runMarks_;
  return true;
}

void TLDBRecordBitmap::SpreadRuns() const {
  if (!runs_.empty()) {
    // Should a mark fail, the runs still hold every mark, and marking again changes nothing.
    for (const TRowRun& run : runs_)
      for (std::int64_t rowNo = run.FirstRowNo; rowNo <= run.FirstRowNo + (run.LastRow - run.FirstRow); ++rowNo)
        MarkPosition(bits_, rowNo, true);
    DropRuns();
  }
  // Cleared even when there were no runs: marks must not be split between runs and bits, as
  // GetCount asks only one of the two.
  keepsRuns_ = false;
}

void TLDBRecordBitmap::DropRuns() const {
  runs_.clear();
  runs_.shrink_to_fit();
  runMarks_ = 0;
  // FindNextRecord indexes runs_ while this flag is set, so it must fall together with the runs.
  lastFromRuns_ = false;
}

void TLDBRecordBitmap::MarkKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath,
                                   bool included) {
  SpreadRuns();
  MarkPosition(bits_, tableData_->KeyPathToPosition(indexID, keyPath), included);
}

bool TLDBRecordBitmap::IsKeyPathIncluded(std::int32_t indexID, const TLDBKeyPath& keyPath) {
  SpreadRuns();
  const std::int64_t position = tableData_->KeyPathToPosition(indexID, keyPath);
  return position < bits_.BitCount() && bits_.GetBit(position);
}

std::int64_t TLDBRecordBitmap::RecNoOfPosition(std::int64_t position) const {
  SpreadRuns();
  // A position past the last bit lies behind every mark, so it gets the number of the last one.
  if (position >= bits_.BitCount()) return bits_.SetCount();
  // With bits 2, 5 and 9 set, position 5 has ordinal 1 and so record number 2.
  return bits_.OrdinalOfBitNo(position) + 1;
}

std::int64_t TLDBRecordBitmap::PositionOfRecNo(std::int64_t recNo) const {
  SpreadRuns();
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

bool TLDBRecordBitmap::FindNextRecordAnywhere(bool fromStart, bool forward, RecordID& recordID,
                                              const RecordID& currentRecordID) const {
  if (!runs_.empty()) {
    // The runs can go on only from the record they gave last; any other starting point, or a
    // backward step, needs the bits.
    if (forward && (fromStart || (lastFromRuns_ && currentRecordID == lastFound_)))
      return StepThroughRuns(fromStart, recordID);
    SpreadRuns();
  }
  std::int64_t current = 0;
  if (!fromStart) {
    // The remembered row number serves only if the caller steps on from that same record; after a
    // step through the runs it is -1 and the id is mapped again.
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

// Needs at least one run when starting. Runs of page 4 rows 2 to 3 and page 6 row 0 give 4:2, 4:3,
// 6:0 and then false, with the last record still remembered.
bool TLDBRecordBitmap::StepThroughRuns(bool fromStart, RecordID& recordID) const {
  if (fromStart) {
    lastRun_ = 0;
    lastFound_ = RecordID{runs_.front().PageNo, runs_.front().FirstRow};
  } else if (lastFound_.RowNo < runs_[lastRun_].LastRow) {
    ++lastFound_.RowNo;
  } else if (lastRun_ + 1 < runs_.size()) {
    ++lastRun_;
    lastFound_ = RecordID{runs_[lastRun_].PageNo, runs_[lastRun_].FirstRow};
  } else {
    return false;
  }
  recordID = lastFound_;
  // The row number was not worked out here, and an older one would belong to another record.
  lastFoundRowNo_ = -1;
  lastFromRuns_ = true;
  return true;
}

bool TLDBRecordBitmap::FindNextKeyPath(bool fromStart, bool forward, std::int32_t indexID,
                                       TLDBKeyPath& keyPath,
                                       const TLDBKeyPath* currentKeyPath) const {
  SpreadRuns();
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
