#pragma once
// TLDBRecordBitmap: the set of records that pass a cursor's range and filters, one bit per
// position. Without a current index the positions are row numbers (the table data maps
// record ids to them); with one they are positions in index order, taken from key paths.
// The bitmap knows the table's change counter when it was reset, so a change of the table
// by anyone else shows it outdated.
// Records marked one after another in the order of their ids, as a scan of an index whose
// order follows the records' marks them (a key that grows with each record added), are first
// kept as runs of neighbouring rows of a page: a mark extends the last run and a forward walk
// steps through them, neither mapping a record id to its row number nor searching the bits.
// Any other mark or question spreads the runs into the bits first, as do more runs than a
// small bound.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/bits_array.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/key_path_marks.h"

namespace ldb {

class TLDBTableData;

class TLDBRecordBitmap : public KeyPathMarks {
public:
  // 10425 "Nil pointer occured" without table data.
  explicit TLDBRecordBitmap(TLDBTableData* tableData);
  virtual ~TLDBRecordBitmap() = default;

  bool Valid = false;      // the bits hold the whole result of the cursor's filter
  bool IndexMode = false;  // positions in index order instead of row numbers
  std::int32_t ChangeCounter = -1;

  const TLDBBitsArray& Bits() const {
    SpreadRuns();
    return bits_;
  }
  void SetSize(std::int64_t size) {
    if (!runs_.empty()) SpreadRuns();
    bits_.SetSize(size);
  }
  // Forgets every mark. Inline, and touching only what holds marks: a lookup by key clears its
  // bitmap, which holds none, at every search.
  void Clear() {
    Valid = false;
    if (bits_.BitCount() != 0 || bits_.SetCount() != 0 || !bits_.Bits().empty()) bits_.SetSize(0);
    if (!runs_.empty()) DropRuns();
    keepsRuns_ = true;
    lastFoundRowNo_ = -1;
  }
  void SetAll() {
    SpreadRuns();
    bits_.SetAll();
  }
  bool IsOutdated() const;
  std::int64_t GetCount() const { return runs_.empty() ? bits_.SetCount() : runMarks_; }

  // In index mode a record id has no position: these clear the bitmap (invalid, size 0).
  // Inline for a record next to the last one marked, as a scan of an index in the records'
  // order meets them.
  void IncludeRecord(const RecordID& recordID) {
    if (!IndexMode && keepsRuns_ && ExtendsLastRun(recordID)) return;
    MarkRecord(recordID, true);
  }
  void ExcludeRecord(const RecordID& recordID) { MarkRecord(recordID, false); }
  void IncludeKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath) {
    MarkKeyPath(indexID, keyPath, true);
  }
  void ExcludeKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath) override {
    MarkKeyPath(indexID, keyPath, false);
  }
  bool IsKeyPathIncluded(std::int32_t indexID, const TLDBKeyPath& keyPath) override;

  // The 1-based number of the record (key path) among the marked ones.
  std::int64_t GetRecNoOfRecord(const RecordID& recordID) const;
  std::int64_t GetRecNoOfKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath) const;
  // The marked position with that 1-based number.
  RecordID GetRecordByRecNo(std::int64_t recNo) const;
  void GetKeyPathByRecNo(std::int32_t indexID, TLDBKeyPath& keyPath, std::int64_t recNo) const;

  // The next marked position after (forward) or before the current one, or the first (last)
  // with `fromStart`. Inline for the next row of a run after the record it gave last, the
  // step of a forward walk through the marks of a scan in the records' order.
  bool FindNextRecord(bool fromStart, bool forward, RecordID& recordID, const RecordID& currentRecordID) const {
    if (forward && !fromStart && lastFromRuns_ && currentRecordID == lastFound_ &&
        lastFound_.RowNo < runs_[lastRun_].LastRow) {
      ++lastFound_.RowNo;
      recordID = lastFound_;
      return true;
    }
    return FindNextRecordAnywhere(fromStart, forward, recordID, currentRecordID);
  }
  bool FindNextKeyPath(bool fromStart, bool forward, std::int32_t indexID,
                       TLDBKeyPath& keyPath, const TLDBKeyPath* currentKeyPath) const;

private:
  // Neighbouring rows of one page, all marked: their row numbers follow each other from the
  // first's.
  struct TRowRun {
    std::int64_t FirstRowNo;
    std::int32_t PageNo;
    std::uint16_t FirstRow;
    std::uint16_t LastRow;
  };
  using RowRuns = std::vector<TRowRun, EngineAllocator<TRowRun>>;
  static constexpr std::size_t kMostRuns = 4096;

  // Marks the record in the runs; false when its row number does not follow the marks or the
  // runs are full, so that the bits must take it.
  bool MarkInRuns(const RecordID& recordID);
  // Marks the row after the last run's, on its page, by extending the run.
  bool ExtendsLastRun(const RecordID& recordID) {
    if (runs_.empty()) return false;
    TRowRun& last = runs_.back();
    if (recordID.PageNo != last.PageNo || recordID.RowNo != last.LastRow + 1) return false;
    ++last.LastRow;
    ++runMarks_;
    return true;
  }
  bool FindNextRecordAnywhere(bool fromStart, bool forward, RecordID& recordID, const RecordID& currentRecordID) const;
  // The next record of the runs after the one FindNextRecord gave last, or the first.
  bool StepThroughRuns(bool fromStart, RecordID& recordID) const;
  // Moves the runs' marks into the bits; from then on every mark goes to the bits until Clear.
  void SpreadRuns() const;
  // Forgets the runs and gives back their memory.
  void DropRuns() const;
  void MarkRecord(const RecordID& recordID, bool included);
  void MarkKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath, bool included);
  std::int64_t RecNoOfPosition(std::int64_t position) const;
  std::int64_t PositionOfRecNo(std::int64_t recNo) const;

  TLDBTableData* tableData_;
  // The marks are the bits and the runs together; spreading the runs changes only how they
  // are kept, so a question may spread them.
  mutable TLDBBitsArray bits_;
  mutable RowRuns runs_;
  mutable bool keepsRuns_ = true;  // marks may still go to the runs
  mutable std::int64_t runMarks_ = 0;  // the records the runs mark
  mutable std::size_t lastRun_ = 0;  // the run of the record FindNextRecord gave last from the runs
  mutable bool lastFromRuns_ = false;
  // The record FindNextRecord gave last and its row number: a walk through the marks steps
  // on from the record it was given, which then needs no mapping back to its row.
  mutable RecordID lastFound_;
  mutable std::int64_t lastFoundRowNo_ = -1;
};

}  // namespace ldb
