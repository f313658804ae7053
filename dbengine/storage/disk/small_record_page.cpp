#include "dbengine/storage/disk/small_record_page.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {

TLDBSmallRecordPage::TLDBSmallRecordPage(TLDBPage& page, std::int32_t recordSize, std::int32_t slotsPerPage)
    : page_(page), recordSize_(recordSize), slots_(slotsPerPage), bitmapSize_((slotsPerPage + 7) / 8) {
  if (std::int64_t{bitmapSize_} + std::int64_t{slots_} * recordSize_ > page.GetDataSize())
    throw ELDBException(EngineError::InvalidRecordCountOnPage, "Invalid number of records on page");
}

std::int32_t TLDBSmallRecordPage::SlotsPerPage(std::int32_t dataSize, std::int32_t recordSize) {
  // (D - 1) / (S + 1/8) in whole numbers.
  return static_cast<std::int32_t>((std::int64_t{dataSize} - 1) * 8 / (std::int64_t{recordSize} * 8 + 1));
}

bool TLDBSmallRecordPage::IsUsed(std::int32_t slot) const {
  if (slot < 0 || slot >= slots_) return false;
  return (page_.GetData()[slot / 8] >> (slot % 8) & 1) != 0;
}

void TLDBSmallRecordPage::StoreUsed(std::int32_t slot, bool used) {
  std::uint8_t& byte = page_.GetData()[slot / 8];
  const auto bit = static_cast<std::uint8_t>(1u << (slot % 8));
  byte = used ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
  page_.MarkChanged(static_cast<std::int32_t>(&byte - page_.Buffer()), 1);
}

void TLDBSmallRecordPage::SetUsed(std::int32_t slot, bool used) {
  StoreUsed(slot, used);
  page_.ForgetKnownChanges();
}

std::uint8_t* TLDBSmallRecordPage::SlotData(std::int32_t slot) const {
  return page_.GetData() + bitmapSize_ + static_cast<std::int64_t>(slot) * recordSize_;
}

std::int64_t TLDBSmallRecordPage::CountRecords() const { return CountRecordsBefore(slots_); }

bool TLDBSmallRecordPage::HoldsRecords() const {
  // Whole bytes of used bits first; bits past the last slot count nothing.
  const std::uint8_t* used = page_.GetData();
  for (std::int32_t byte = 0; byte < slots_ / 8; ++byte)
    if (used[byte] != 0) return true;
  return slots_ % 8 != 0 && (used[slots_ / 8] & ((1u << (slots_ % 8)) - 1)) != 0;
}

std::int32_t TLDBSmallRecordPage::CountRecordsBefore(std::int32_t slot) const {
  // A byte of the used bits at a time: every deleted record asks whether its page is empty.
  const std::int32_t end = std::clamp(slot, 0, slots_);
  const std::uint8_t* used = page_.GetData();
  std::int32_t count = 0;
  for (std::int32_t byte = 0; byte < end / 8; ++byte) count += std::popcount(used[byte]);
  if (end % 8 != 0) count += std::popcount(static_cast<std::uint8_t>(used[end / 8] & ((1u << (end % 8)) - 1)));
  return count;
}

RecordID TLDBSmallRecordPage::AddRecord(const std::uint8_t* storedRecord) {
  // The first free slot, found a byte of the used bits at a time: pages fill from the front.
  const std::uint8_t* used = page_.GetData();
  for (std::int32_t byte = 0; byte < bitmapSize_; ++byte) {
    if (used[byte] == 0xFF) continue;
    const std::int32_t slot = byte * 8 + std::countr_one(used[byte]);
    if (slot >= slots_) break;
    SetUsed(slot, true);
    std::memcpy(SlotData(slot), storedRecord, static_cast<std::size_t>(recordSize_));
    return RecordID{page_.PageNo, static_cast<std::uint16_t>(slot)};
  }
  throw ELDBException(EngineError::RecordPageFull, "Cannot add record to page. Page is full");
}

bool TLDBSmallRecordPage::WriteRecord(const std::uint8_t* storedRecord, const RecordID& recordID) {
  if (!IsUsed(recordID.RowNo)) return false;
  std::memcpy(SlotData(recordID.RowNo), storedRecord, static_cast<std::size_t>(recordSize_));
  page_.Dirty = true;
  return true;
}

bool TLDBSmallRecordPage::RemoveRecord(const RecordID& recordID) {
  if (!IsUsed(recordID.RowNo)) return false;
  // The record's bytes stay as they were in the freed slot: its used bit alone changes.
  StoreUsed(recordID.RowNo, false);
  return true;
}

std::optional<RecordEntry> TLDBSmallRecordPage::EntryAt(std::int32_t slot) const {
  if (!IsUsed(slot)) return std::nullopt;
  return RecordEntry{RecordEntryKind::Record, SlotData(slot), recordSize_};
}

}  // namespace ldb
