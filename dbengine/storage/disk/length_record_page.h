#pragma once
// TLDBLengthRecordPage: one pinned record page whose records are stored at their length. The
// data area starts with a 6-byte header (uint16 directory entries, uint16 bytes the records
// take at the end of the data area, holes included, uint16 the lowest free slot, the entries
// when none is free) and the directory of 4-byte entries
// (uint16 offset of the entry's bytes in the data area, 0 for a free entry; uint16 kind in the
// top 2 bits and length in the other 14). The records lie at the end of the data area, the
// free space between them and the directory; an entry's number is the slot of its record id
// and never moves, while its bytes move as the page is packed to reuse the holes that deleted
// and shrunk records leave. Every entry's bytes take at least the room of a forward, so that a
// record that grows beyond the page's room can always be turned into one in place.

#include <cstdint>
#include <optional>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/pages/damaged_page.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/disk/record_entry.h"
#include "dbengine/storage/disk/used_slot_walk.h"

namespace ldb {

class TLDBPage;

class TLDBLengthRecordPage : public TLDBUsedSlotWalk<TLDBLengthRecordPage> {
public:
  static constexpr std::int32_t kHeaderSize = 6;
  static constexpr std::int32_t kEntrySize = 4;
  // A forward holds the record id the record went to.
  static constexpr std::int32_t kForwardSize = kStoredRecordIDSize;
  // An entry's second word: kind above these bits, length in them.
  static constexpr std::int32_t kLengthBits = 14;
  static constexpr std::int32_t kLongestEntry = (1 << kLengthBits) - 1;

  // Whether records of at most `longest` bytes are stored this way on pages of `dataSize`
  // bytes: a page takes one of the longest with its entry.
  static bool Takes(std::int32_t dataSize, std::int32_t longest);
  // The bytes an entry of `length` takes in the page.
  static std::int32_t RoomOf(std::int32_t length) { return length > kForwardSize ? length : kForwardSize; }
  // The most entries a page holds, each with the least room of its bytes.
  static std::int32_t MostEntries(std::int32_t dataSize);

  // Raises the damaged-page error when the header does not fit the data area. Inline, as
  // every record read views its page.
  explicit TLDBLengthRecordPage(TLDBPage& page) : TLDBLengthRecordPage(page, page.GetData()) {}

  // Records are the entries at their home (kinds Record and Forward): the rows of the page.
  std::int64_t CountRecords() const { return CountRecordsBefore(entries_); }
  bool HoldsRecords() const { return FirstSlot() != kNoSlot; }
  // Whether any entry is in use, a moved record included.
  bool HoldsEntries() const { return entries_ > 0; }
  // Inline, as walks and counts ask it of every slot.
  bool IsUsed(std::int32_t slot) const {
    if (slot < 0 || slot >= entries_) return false;
    const std::uint8_t* entry = directory_ + slot * kEntrySize;
    return (entry[0] | entry[1]) != 0 && (entry[3] >> (kLengthBits - 8)) != static_cast<int>(RecordEntryKind::Moved);
  }
  std::int32_t SlotCount() const { return entries_; }
  std::int32_t CountRecordsBefore(std::int32_t slot) const;

  // The entry in use at the slot, moved records included; none for a free slot. Raises the
  // damaged-page error for an entry whose bytes lie outside the records' part of the page.
  // Inline, as every record read asks it.
  std::optional<RecordEntry> EntryAt(std::int32_t slot) const {
    if (slot < 0 || slot >= entries_) return std::nullopt;
    const std::uint8_t* entry = directory_ + slot * kEntrySize;
    const std::int32_t offset = LoadLE<std::uint16_t>(entry);
    if (offset == 0) return std::nullopt;
    const std::uint16_t word = LoadLE<std::uint16_t>(entry + 2);
    const std::int32_t kind = word >> kLengthBits;
    const std::int32_t length = word & kLongestEntry;
    if (kind > static_cast<std::int32_t>(RecordEntryKind::Moved) || offset < dataSize_ - heap_ ||
        offset + RoomOf(length) > dataSize_ ||
        (kind == static_cast<std::int32_t>(RecordEntryKind::Forward) && length != kForwardSize))
      ThrowDamagedPage(page_.PageNo);
    return RecordEntry{static_cast<RecordEntryKind>(kind), directory_ - kHeaderSize + offset, length};
  }
  // Whether the slot holds a moved record.
  bool HoldsMovedAt(std::int32_t slot) const {
    const std::optional<RecordEntry> entry = EntryAt(slot);
    return entry && entry->Kind == RecordEntryKind::Moved;
  }
  // The record id a forward holds.
  static RecordID ForwardTarget(const RecordEntry& forward);

  // A new entry of `length` bytes (at most kLongestEntry) in the lowest free slot, the page
  // packed when only its holes leave the room; none, and nothing changed, without room.
  std::optional<std::uint16_t> Add(RecordEntryKind kind, const std::uint8_t* bytes, std::int32_t length);
  // Replaces the bytes and kind of the entry in use at the slot; false, and nothing changed,
  // without room. `bytes` lie outside the page.
  bool Replace(std::int32_t slot, RecordEntryKind kind, const std::uint8_t* bytes, std::int32_t length);
  void Remove(std::int32_t slot);

private:
  TLDBLengthRecordPage(TLDBPage& page, const std::uint8_t* data)
      : page_(page),
        directory_(data + kHeaderSize),
        dataSize_(page.GetDataSize()),
        entries_(LoadLE<std::uint16_t>(data)),
        heap_(LoadLE<std::uint16_t>(data + 2)),
        firstFree_(LoadLE<std::uint16_t>(data + 4)) {
    if (Gap(entries_) < 0 || firstFree_ > entries_) ThrowDamagedPage(page.PageNo);
  }
  std::uint8_t* Data() const;
  std::int32_t OffsetOf(std::int32_t slot) const;
  std::uint16_t WordOf(std::int32_t slot) const;
  // Write a directory entry or the header as a change that writes other bytes of the page too,
  // whose changes the page then leaves to its commit to find.
  void SetEntry(std::int32_t slot, std::int32_t offset, RecordEntryKind kind, std::int32_t length);
  void SetHeader(std::int32_t entries, std::int32_t heap, std::int32_t firstFree);
  // The same as a change of those bytes alone, which the page is told.
  void StoreEntry(std::int32_t slot, std::int32_t offset, RecordEntryKind kind, std::int32_t length);
  void StoreHeader(std::int32_t entries, std::int32_t heap, std::int32_t firstFree);
  // Bytes between the directory (with `entries` entries) and the records.
  std::int32_t Gap(std::int32_t entries) const { return dataSize_ - heap_ - kHeaderSize - entries * kEntrySize; }
  // Bytes no entry takes, holes included, the entry at `skip` counted free.
  std::int32_t FreeBytes(std::int32_t entries, std::int32_t skip) const;
  // Moves every entry's bytes but `skip`'s to the end of the data area, closing the holes;
  // `skip`'s entry is left without bytes.
  void Pack(std::int32_t skip);
  // Writes the entry's bytes below the records.
  void Place(std::int32_t slot, RecordEntryKind kind, const std::uint8_t* bytes, std::int32_t length);

  TLDBPage& page_;
  const std::uint8_t* directory_;
  std::int32_t dataSize_;
  std::int32_t entries_;
  std::int32_t heap_;
  // Every slot below it is in use: a new record takes it without a look through the directory.
  std::int32_t firstFree_;
};

}  // namespace ldb
