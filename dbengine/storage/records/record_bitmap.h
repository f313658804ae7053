#pragma once
// TLDBRecordBitmap: the set of records that pass a cursor's range and filters, one bit per
// position. Without a current index the positions are row numbers (the table data maps
// record ids to them); with one they are positions in index order, taken from key paths.
// The bitmap knows the table's change counter when it was reset, so a change of the table
// by anyone else shows it outdated.

#include <cstdint>

#include "dbengine/storage/definitions/bits_array.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/definitions/record_buffer.h"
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

  const TLDBBitsArray& Bits() const { return bits_; }
  void SetSize(std::int64_t size) { bits_.SetSize(size); }
  void Clear();
  void SetAll() { bits_.SetAll(); }
  bool IsOutdated() const;
  std::int64_t GetCount() const { return bits_.SetCount(); }

  // In index mode a record id has no position: these clear the bitmap (invalid, size 0).
  void IncludeRecord(const RecordID& recordID) { MarkRecord(recordID, true); }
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
  // with `fromStart`.
  bool FindNextRecord(bool fromStart, bool forward, RecordID& recordID,
                      const RecordID& currentRecordID) const;
  bool FindNextKeyPath(bool fromStart, bool forward, std::int32_t indexID,
                       TLDBKeyPath& keyPath, const TLDBKeyPath* currentKeyPath) const;

private:
  void MarkRecord(const RecordID& recordID, bool included);
  void MarkKeyPath(std::int32_t indexID, const TLDBKeyPath& keyPath, bool included);
  void MarkPosition(std::int64_t position, bool included);
  std::int64_t RecNoOfPosition(std::int64_t position) const;
  std::int64_t PositionOfRecNo(std::int64_t recNo) const;

  TLDBTableData* tableData_;
  TLDBBitsArray bits_;
  // The record FindNextRecord gave last and its row number: a walk through the marks steps
  // on from the record it was given, which then needs no mapping back to its row.
  mutable RecordID lastFound_;
  mutable std::int64_t lastFoundRowNo_ = -1;
};

}  // namespace ldb
