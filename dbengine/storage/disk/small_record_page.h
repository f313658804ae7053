#pragma once
// TLDBSmallRecordPage: the slot layout of one pinned record page. The data area holds a slot
// bitmap (bit i set while slot i holds a record, least significant bit first) followed by the
// fixed-size slots.

#include <cstdint>

#include <optional>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/disk/record_entry.h"
#include "dbengine/storage/disk/used_slot_walk.h"

namespace ldb {

class TLDBPage;

class TLDBSmallRecordPage : public TLDBUsedSlotWalk<TLDBSmallRecordPage> {
public:
  // 20140 when the slots do not fit the data area.
  TLDBSmallRecordPage(TLDBPage& page, std::int32_t recordSize, std::int32_t slotsPerPage);

  // The slots a page of `dataSize` bytes holds for records of `recordSize` bytes: each slot
  // costs its bytes and one bitmap bit, one byte kept for the rounding of the bitmap.
  static std::int32_t SlotsPerPage(std::int32_t dataSize, std::int32_t recordSize);

  std::int64_t CountRecords() const;
  // Whether any slot holds a record.
  bool HoldsRecords() const;
  // 20141 when no slot is free.
  RecordID AddRecord(const std::uint8_t* storedRecord);
  bool WriteRecord(const std::uint8_t* storedRecord, const RecordID& recordID);
  bool RemoveRecord(const RecordID& recordID);
  // A used slot's record, in the page itself, as a page of records at their length tells its
  // entries; none for a free slot.
  std::optional<RecordEntry> EntryAt(std::int32_t slot) const;
  std::int32_t CountRecordsBefore(std::int32_t slot) const;
  std::int32_t SlotCount() const { return slots_; }
  bool IsUsed(std::int32_t slot) const;

private:
  // Sets the slot's used bit as a change that writes the slot too, whose changes the page then
  // leaves to its commit to find.
  void SetUsed(std::int32_t slot, bool used);
  // The same as a change of the bit alone, which the page is told.
  void StoreUsed(std::int32_t slot, bool used);
  std::uint8_t* SlotData(std::int32_t slot) const;

  TLDBPage& page_;
  std::int32_t recordSize_;
  std::int32_t slots_;
  std::int32_t bitmapSize_;
};

}  // namespace ldb
