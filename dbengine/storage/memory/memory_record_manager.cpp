/*
 * Stores fixed-size records in a growing array and addresses them by slot number. IsLive is the
 * gate that update, delete, restore and copy pass before they touch a slot. Its answer rests on
 * the record count, the lowest and highest live slot and the bitmap of freed slots, so inserting,
 * deleting and restoring adjust these together. The row-number conversions read the bitmap through
 * a table of live counts per byte built in the constructor, and skip the bitmap until a first
 * delete has happened since the table was last emptied.
 */
#include "dbengine/storage/memory/memory_record_manager.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

// The growth step is raised to at least 1, because InsertRecord adds it once to the capacity and a
// step of 0 would leave the new slot outside the arrays.
TLDBMemoryRecordManager::TLDBMemoryRecordManager(std::int32_t recordBufferSize,
                                                 std::int32_t growthStep)
    : growthStep_(std::max(growthStep, 1)) {
  if (recordBufferSize <= 0) throw ELDBException(EngineError::MemoryRecordSizeZero, "Invalid record size = 0");
  RecordBufferSize = recordBufferSize;
  // Counts the clear bits of each possible bitmap byte: 0b00000101 marks two freed slots, so its
  // entry is 6.
  for (int value = 0; value < 256; ++value)
    liveBitsPerByte_[static_cast<std::size_t>(value)] =
        static_cast<std::uint8_t>(8 - std::popcount(static_cast<unsigned>(value)));
}

TLDBMemoryRecordManager::~TLDBMemoryRecordManager() {
  EngineMemoryManager.FreeAndNillMem(recordArray_);
  EngineMemoryManager.FreeAndNillMem(deletedBitmap_);
}

void TLDBMemoryRecordManager::EmptyTable(std::int32_t) {
  EngineMemoryManager.FreeAndNillMem(recordArray_);
  EngineMemoryManager.FreeAndNillMem(deletedBitmap_);
  capacity_ = 0;
  keptThrough_ = 0;
  RecordCount = 0;
  ChangeCounter = 0;
  minSlot_ = 0;
  maxSlot_ = 0;
  neverDeleted_ = true;
}

std::uint8_t* TLDBMemoryRecordManager::SlotBytes(std::int32_t slot) const {
  // The product is taken in 64 bits: slot 50000 of 50000-byte records starts at byte 2500000000,
  // past the 32-bit range. Nothing is checked here, so the slot must lie below the capacity.
  return recordArray_ + static_cast<std::int64_t>(slot) * RecordBufferSize;
}

bool TLDBMemoryRecordManager::IsLive(std::int32_t slot) const {
  // An empty table has both bounds at 0, so without the count test slot 0 would reach the bitmap,
  // which may not be allocated yet.
  if (RecordCount == 0 || slot < minSlot_ || slot > maxSlot_) return false;
  return (deletedBitmap_[slot / 8] & (1u << (slot % 8))) == 0;
}

const std::uint8_t* TLDBMemoryRecordManager::StoredRecord(std::int32_t slot) const {
  return IsLive(slot) ? SlotBytes(slot) : nullptr;
}

void TLDBMemoryRecordManager::SetDeleted(std::int32_t slot, bool deleted) {
  const auto mask = static_cast<std::uint8_t>(1u << (slot % 8));
  if (deleted)
    deletedBitmap_[slot / 8] |= mask;
  else
    deletedBitmap_[slot / 8] &= static_cast<std::uint8_t>(~mask);
}

bool TLDBMemoryRecordManager::InsertRecord(std::int32_t, const std::uint8_t* recordBuffer,
                                           RecordID& recordID) {
  try {
    // Kept slots can lie above maxSlot_, since deleting the highest record lowers it: with records
    // in slots 0 to 4, deleting and keeping slot 4 leaves maxSlot_ at 3 and keptThrough_ at 5, so
    // the insert takes slot 5.
    const std::int32_t slot = std::max(RecordCount > 0 ? maxSlot_ + 1 : 0, keptThrough_);
    if (slot >= capacity_) {
      const std::int32_t capacity = capacity_ + growthStep_;
      EngineMemoryManager.ReallocMem(recordArray_, std::int64_t{capacity} * RecordBufferSize, false);
      EngineMemoryManager.ReallocMem(deletedBitmap_, (capacity + 7) / 8, true);
      // Set after both arrays have grown, so that an allocation that throws leaves the old
      // capacity in force.
      capacity_ = capacity;
    }
    std::memcpy(SlotBytes(slot), recordBuffer, static_cast<std::size_t>(RecordBufferSize));
    SetDeleted(slot, false);
    if (RecordCount == 0) minSlot_ = slot;
    maxSlot_ = slot;
    ++RecordCount;
    ++ChangeCounter;
    recordID = RecordID{slot, 0};
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TLDBMemoryRecordManager::UpdateRecord(std::int32_t, const std::uint8_t* recordBuffer,
                                           const RecordID& recordID) {
  // A freed slot inside the used range is no record either: writing it would bring a
  // deleted record's bytes back under a live id of nobody.
  if (!IsLive(recordID.PageNo)) return false;
  std::memcpy(SlotBytes(recordID.PageNo), recordBuffer, static_cast<std::size_t>(RecordBufferSize));
  ++ChangeCounter;
  return true;
}

bool TLDBMemoryRecordManager::DeleteRecord(std::int32_t, const RecordID& recordID) {
  const std::int32_t slot = recordID.PageNo;
  if (!IsLive(slot)) return false;
  SetDeleted(slot, true);
  --RecordCount;
  if (RecordCount == 0) {
    minSlot_ = 0;
    maxSlot_ = 0;
  } else if (slot == minSlot_) {
    // At least one live record remains here, so the walk stops inside the range.
    do ++minSlot_;
    while (!IsLive(minSlot_));
  } else if (slot == maxSlot_) {
    do --maxSlot_;
    while (!IsLive(maxSlot_));
  }
  // From now on row numbers come from the bitmap. Restoring the record does not turn this back;
  // EmptyTable does.
  neverDeleted_ = false;
  ++ChangeCounter;
  return true;
}

bool TLDBMemoryRecordManager::RestoreRecord(std::int32_t slot) {
  if (slot < 0 || slot >= capacity_ || IsLive(slot)) return false;
  SetDeleted(slot, false);
  if (RecordCount == 0) {
    minSlot_ = slot;
    maxSlot_ = slot;
  } else {
    // The slot may lie outside the live range, because deleting a record at either end narrowed
    // it.
    minSlot_ = std::min(minSlot_, slot);
    maxSlot_ = std::max(maxSlot_, slot);
  }
  ++RecordCount;
  ++ChangeCounter;
  return true;
}

void TLDBMemoryRecordManager::GetRecord(std::int32_t sessionID, GetRecordRequest& request) {
  ServeInPhysicalOrder(sessionID, request, *this);
}

std::int32_t TLDBMemoryRecordManager::CompareRecordIDs(const RecordID& first,
                                                       const RecordID& second) const {
  return first.PageNo > second.PageNo ? 1 : first.PageNo < second.PageNo ? -1 : 0;
}

std::int64_t TLDBMemoryRecordManager::GetApproxRecNo(std::int32_t, const RecordID& recordID) {
  const std::int32_t slot = recordID.PageNo;
  if (!IsLive(slot)) return -1;
  if (RecordCount == 1) return 1;
  if (neverDeleted_) return slot + 1;
  // Two or more records are live here, so the span is not zero. With live slots 2, 5 and 10, slot
  // 5 gives 1 + 3 * 2 / 8 = 1 and slot 10 gives 1 + 8 * 2 / 8 = 3.
  const std::int64_t span = maxSlot_ - minSlot_;
  return 1 + (static_cast<std::int64_t>(slot - minSlot_) * (RecordCount - 1)) / span;
}

std::int32_t TLDBMemoryRecordManager::RowNoToSlot(std::int64_t rowNo) const {
  if (rowNo < 0 || rowNo >= RecordCount) return -1;
  if (neverDeleted_) return static_cast<std::int32_t>(rowNo);
  std::int64_t before = 0;
  std::int32_t byte = 0;
  // Skips whole bytes that end before the wanted row. With a first byte of 0b00000101, row 6 is
  // past its 6 live slots and the search moves on to byte 1, while row 3 stays and ends at slot 5.
  // The check against RecordCount is what makes both loops stop.
  for (;; ++byte) {
    const std::uint8_t live = liveBitsPerByte_[deletedBitmap_[byte]];
    if (before + live > rowNo) break;
    before += live;
  }
  for (std::int32_t slot = byte * 8;; ++slot) {
    if ((deletedBitmap_[byte] & (1u << (slot % 8))) != 0) continue;
    if (before == rowNo) return slot;
    ++before;
  }
}

std::int64_t TLDBMemoryRecordManager::SlotToRowNo(std::int32_t slot) const {
  if (slot < 0 || slot >= capacity_) return -1;
  if (neverDeleted_) return slot + 1;
  // Bits past the highest used slot were never cleared; only the used range counts.
  const std::int32_t last = std::min(slot, maxSlot_);
  std::int64_t rowNo = 0;
  std::int32_t at = 0;
  // With last at 10, slots 0 to 7 are counted in one step and slots 8 to 10 one by one.
  for (; at + 8 <= last + 1; at += 8) rowNo += liveBitsPerByte_[deletedBitmap_[at / 8]];
  for (; at <= last; ++at)
    if ((deletedBitmap_[at / 8] & (1u << (at % 8))) == 0) ++rowNo;
  return rowNo;
}

bool TLDBMemoryRecordManager::FirstRecord(std::int32_t, RecordID& recordID) {
  recordID = RecordID{minSlot_, 0};
  return RecordCount > 0;
}

bool TLDBMemoryRecordManager::LastRecord(std::int32_t, RecordID& recordID) {
  recordID = RecordID{maxSlot_, 0};
  return RecordCount > 0;
}

bool TLDBMemoryRecordManager::NextRecord(std::int32_t, RecordID& recordID) {
  // The starting id need not be live: a freed slot leads to the next live one, and an id below the
  // range leads to the first record.
  for (std::int32_t slot = std::max(recordID.PageNo + 1, minSlot_); slot <= maxSlot_; ++slot)
    if (IsLive(slot)) {
      recordID = RecordID{slot, 0};
      return true;
    }
  return false;
}

bool TLDBMemoryRecordManager::PriorRecord(std::int32_t, RecordID& recordID) {
  for (std::int32_t slot = std::min(recordID.PageNo - 1, maxSlot_); slot >= minSlot_; --slot)
    if (IsLive(slot)) {
      recordID = RecordID{slot, 0};
      return true;
    }
  return false;
}

bool TLDBMemoryRecordManager::CopyRecord(std::int32_t, const RecordID& recordID,
                                         std::uint8_t* recordBuffer) {
  if (!IsLive(recordID.PageNo)) return false;
  // A null buffer turns the call into a test of whether the record exists.
  if (recordBuffer != nullptr)
    std::memcpy(recordBuffer, SlotBytes(recordID.PageNo), static_cast<std::size_t>(RecordBufferSize));
  return true;
}

}  // namespace ldb
