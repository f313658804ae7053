#pragma once
// TLDBMemoryRecordManager: the records of one memory table in one contiguous array of
// slots, each holding a record exactly as a cursor's record buffer has it. Inserts append
// after the highest used slot (freed slots below it are not reused until the table is
// emptied), and after every slot kept for an undo; a bitmap marks the freed slots. A
// record's id is (slot, 0). A delete only marks its slot freed: the record's bytes stay
// there until an insert takes the slot again.
//
// Row numbers (1-based positions among the live records) equal slot + 1 until the first
// delete; after it they are counted over the bitmap, eight slots per step.

#include <algorithm>
#include <array>
#include <cstdint>

#include "dbengine/storage/records/base_record_manager.h"

namespace ldb {

class TLDBMemoryRecordManager : public TLDBBaseRecordManager, private PhysicalRecordOrder {
public:
  // 10011 "Invalid record size = 0".
  TLDBMemoryRecordManager(std::int32_t recordBufferSize, std::int32_t growthStep);
  ~TLDBMemoryRecordManager() override;

  std::int32_t Capacity() const { return capacity_; }
  std::int32_t MinSlot() const { return minSlot_; }
  std::int32_t MaxSlot() const { return maxSlot_; }
  bool IsLive(std::int32_t slot) const;
  // The stored bytes of a live slot, or null.
  const std::uint8_t* StoredRecord(std::int32_t slot) const;

  // The slot of the row with `rowNo` live rows before it, or -1 beyond the records.
  std::int32_t RowNoToSlot(std::int64_t rowNo) const;
  // The 1-based row number of the slot (live slots up to and including it); -1 beyond the
  // capacity.
  std::int64_t SlotToRowNo(std::int32_t slot) const;

  void EmptyTable(std::int32_t sessionID) override;
  bool InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                    RecordID& recordID) override;
  bool UpdateRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                    const RecordID& recordID) override;
  bool DeleteRecord(std::int32_t sessionID, const RecordID& recordID) override;
  // Keeps the slot a delete freed from every insert until ReuseKeptSlots, so that the record
  // it held stays in it, to be put back by RestoreRecord.
  void KeepSlotFromInserts(std::int32_t slot) { keptThrough_ = std::max(keptThrough_, slot + 1); }
  void ReuseKeptSlots() { keptThrough_ = 0; }
  // Puts the record a delete freed the kept slot of back (the undo of that delete), as it is
  // still held there, so that it keeps its id and its place in the table's order; false for a
  // slot in use or never used.
  bool RestoreRecord(std::int32_t slot);
  void GetRecord(std::int32_t sessionID, GetRecordRequest& request) override;
  // By slot only.
  std::int32_t CompareRecordIDs(const RecordID& first, const RecordID& second) const override;
  // -1 for a slot that holds no record; otherwise the row number interpolated between the
  // first (row 1) and the last live slot (row RecordCount): exact while nothing was deleted,
  // always within 1..RecordCount and growing with the slot.
  std::int64_t GetApproxRecNo(std::int32_t sessionID, const RecordID& recordID) override;

private:
  bool FirstRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool LastRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool NextRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool PriorRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool CopyRecord(std::int32_t sessionID, const RecordID& recordID,
                  std::uint8_t* recordBuffer) override;

  void SetDeleted(std::int32_t slot, bool deleted);
  std::uint8_t* SlotBytes(std::int32_t slot) const;

  std::uint8_t* recordArray_ = nullptr;   // capacity_ x RecordBufferSize bytes
  std::uint8_t* deletedBitmap_ = nullptr;  // bit set: the slot holds no record
  std::int32_t capacity_ = 0;
  std::int32_t growthStep_;
  std::int32_t minSlot_ = 0;
  std::int32_t maxSlot_ = 0;
  std::int32_t keptThrough_ = 0;  // inserts take no slot below it (KeepSlotFromInserts)
  std::array<std::uint8_t, 256> liveBitsPerByte_{};
  bool neverDeleted_ = true;
};

}  // namespace ldb
