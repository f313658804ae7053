/*
 * Adds, replaces and removes records of differing length on one page. New bytes go into the gap
 * below the records already there; when the gap is too small but the holes make up the difference,
 * Pack closes them before Place writes. The room is checked before anything is written, so a
 * refusal leaves the page as it was. The header's counts are mirrored in members, and both change
 * together in StoreHeader.
 */
#include "dbengine/storage/disk/length_record_page.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/pages/damaged_page.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {
namespace {

constexpr std::int32_t kLengthBits = TLDBLengthRecordPage::kLengthBits;
constexpr std::uint16_t kLengthMask = TLDBLengthRecordPage::kLongestEntry;

}  // namespace

bool TLDBLengthRecordPage::Takes(std::int32_t dataSize, std::int32_t longest) {
  return longest <= kLongestEntry && kHeaderSize + kEntrySize + RoomOf(longest) <= dataSize;
}

std::int32_t TLDBLengthRecordPage::MostEntries(std::int32_t dataSize) {
  return (dataSize - kHeaderSize) / (kEntrySize + kForwardSize);
}

std::uint8_t* TLDBLengthRecordPage::Data() const { return page_.GetData(); }

std::int32_t TLDBLengthRecordPage::OffsetOf(std::int32_t slot) const {
  return LoadLE<std::uint16_t>(Data() + kHeaderSize + slot * kEntrySize);
}

std::uint16_t TLDBLengthRecordPage::WordOf(std::int32_t slot) const {
  return LoadLE<std::uint16_t>(Data() + kHeaderSize + slot * kEntrySize + 2);
}

void TLDBLengthRecordPage::StoreEntry(std::int32_t slot, std::int32_t offset, RecordEntryKind kind,
                                      std::int32_t length) {
  std::uint8_t* entry = Data() + kHeaderSize + slot * kEntrySize;
  StoreLE<std::uint16_t>(entry, static_cast<std::uint16_t>(offset));
  const std::int32_t word = static_cast<std::int32_t>(kind) << kLengthBits | length;
  StoreLE<std::uint16_t>(entry + 2, static_cast<std::uint16_t>(word));
  page_.MarkChanged(static_cast<std::int32_t>(entry - page_.Buffer()), kEntrySize);
}

void TLDBLengthRecordPage::SetEntry(std::int32_t slot, std::int32_t offset, RecordEntryKind kind, std::int32_t length) {
  StoreEntry(slot, offset, kind, length);
  page_.ForgetKnownChanges();
}

void TLDBLengthRecordPage::StoreHeader(std::int32_t entries, std::int32_t heap, std::int32_t firstFree) {
  entries_ = entries;
  heap_ = heap;
  firstFree_ = firstFree;
  StoreLE<std::uint16_t>(Data(), static_cast<std::uint16_t>(entries));
  StoreLE<std::uint16_t>(Data() + 2, static_cast<std::uint16_t>(heap));
  StoreLE<std::uint16_t>(Data() + 4, static_cast<std::uint16_t>(firstFree));
  page_.MarkChanged(static_cast<std::int32_t>(Data() - page_.Buffer()), kHeaderSize);
}

void TLDBLengthRecordPage::SetHeader(std::int32_t entries, std::int32_t heap, std::int32_t firstFree) {
  StoreHeader(entries, heap, firstFree);
  page_.ForgetKnownChanges();
}

std::int32_t TLDBLengthRecordPage::CountRecordsBefore(std::int32_t slot) const {
  const std::int32_t end = std::clamp(slot, 0, entries_);
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < end; ++i) count += IsUsed(i) ? 1 : 0;
  return count;
}

RecordID TLDBLengthRecordPage::ForwardTarget(const RecordEntry& forward) {
  return RecordID::Load(forward.Bytes);
}

// `entries` may be one more than the directory holds, to charge a new record for its entry; the
// loop still stops at entries_, as the added slot has no entry yet. With 100 data bytes and two
// entries of room 20 and 30, 100 - 6 - 8 - 50 leaves 36.
std::int32_t TLDBLengthRecordPage::FreeBytes(std::int32_t entries, std::int32_t skip) const {
  std::int32_t taken = kHeaderSize + entries * kEntrySize;
  for (std::int32_t i = 0; i < entries_; ++i)
    if (i != skip && OffsetOf(i) != 0) taken += RoomOf(WordOf(i) & kLengthMask);
  return dataSize_ - taken;
}

// The entry at `skip` keeps its old offset though other bytes may now lie there, so Replace must
// Place it straight afterwards.
void TLDBLengthRecordPage::Pack(std::int32_t skip) {
  // The highest bytes first, each moved up against the one above it: a move never reaches
  // bytes still to be moved.
  std::vector<std::int32_t> slots;
  for (std::int32_t i = 0; i < entries_; ++i)
    if (i != skip && OffsetOf(i) != 0) slots.push_back(i);
  std::sort(slots.begin(), slots.end(), [&](std::int32_t a, std::int32_t b) { return OffsetOf(a) > OffsetOf(b); });
  std::int32_t heap = 0;
  for (const std::int32_t slot : slots) {
    const std::uint16_t word = WordOf(slot);
    const std::int32_t room = RoomOf(word & kLengthMask);
    heap += room;
    // On 100 data bytes, a room of 20 at 80 stays there, and one of 30 at 40 moves to 100 - 50 =
    // 50, closing the hole at 70 to 79. Its old and new places overlap, which is why memmove is
    // needed.
    const std::int32_t offset = dataSize_ - heap;
    std::memmove(Data() + offset, Data() + OffsetOf(slot), static_cast<std::size_t>(room));
    SetEntry(slot, offset, static_cast<RecordEntryKind>(word >> kLengthBits), word & kLengthMask);
  }
  SetHeader(entries_, heap, firstFree_);
}

// Needs a gap of at least the room, which Add and Replace check first. With 100 data bytes and a
// heap of 50, a room of 20 goes to offset 30.
void TLDBLengthRecordPage::Place(std::int32_t slot, RecordEntryKind kind, const std::uint8_t* bytes,
                                 std::int32_t length) {
  const std::int32_t room = RoomOf(length);
  const std::int32_t offset = dataSize_ - heap_ - room;
  std::memcpy(Data() + offset, bytes, static_cast<std::size_t>(length));
  std::memset(Data() + offset + length, 0, static_cast<std::size_t>(room - length));
  SetEntry(slot, offset, kind, length);
  SetHeader(entries_, heap_ + room, firstFree_);
}

std::optional<std::uint16_t> TLDBLengthRecordPage::Add(RecordEntryKind kind, const std::uint8_t* bytes,
                                                        std::int32_t length) {
  const std::int32_t slot = firstFree_;
  if (slot < entries_ && OffsetOf(slot) != 0) ThrowDamagedPage(page_.PageNo);
  const std::int32_t entries = std::max(entries_, slot + 1);
  const std::int32_t room = RoomOf(length);
  if (Gap(entries) < room) {
    if (FreeBytes(entries, kNoSlot) < room) return std::nullopt;
    // Packs while entries_ still has its old value, so a slot about to be appended is not read as
    // an entry.
    Pack(kNoSlot);
  }
  // The slots below the one taken are in use, so the search starts above it: with slots 1 and 3 of
  // five free, the record takes 1 and the header then names 3.
  std::int32_t nextFree = slot + 1;
  while (nextFree < entries && OffsetOf(nextFree) != 0) ++nextFree;
  // Goes before Place, which writes the header again from entries_ and firstFree_.
  SetHeader(entries, heap_, nextFree);
  Place(slot, kind, bytes, length);
  return static_cast<std::uint16_t>(slot);
}

bool TLDBLengthRecordPage::Replace(std::int32_t slot, RecordEntryKind kind, const std::uint8_t* bytes,
                                   std::int32_t length) {
  const RecordEntry old = *EntryAt(slot);
  const std::int32_t room = RoomOf(length);
  // Bytes that need no more room stay at their offset, and heap_ stays too: a room of 40 cut to 25
  // leaves a hole of 15 for a later Pack to close.
  if (room <= RoomOf(old.Length)) {
    const std::int32_t offset = OffsetOf(slot);
    std::memcpy(Data() + offset, bytes, static_cast<std::size_t>(length));
    std::memset(Data() + offset + length, 0, static_cast<std::size_t>(room - length));
    SetEntry(slot, offset, kind, length);
    return true;
  }
  if (Gap(entries_) < room) {
    // The old bytes count as free here, since the new ones replace them.
    if (FreeBytes(entries_, slot) < room) return false;
    Pack(slot);
  }
  Place(slot, kind, bytes, length);
  return true;
}

void TLDBLengthRecordPage::Remove(std::int32_t slot) {
  const std::int32_t offset = OffsetOf(slot);
  std::int32_t heap = heap_;
  // The lowest bytes give their room straight back.
  if (offset == dataSize_ - heap_) heap -= RoomOf(WordOf(slot) & kLengthMask);
  // The record's bytes stay as they were, outside every entry: the slot and the header alone change.
  StoreEntry(slot, 0, RecordEntryKind::Record, 0);
  // Free entries at the directory's end are dropped, which can be more than one: with slot 2
  // already free, removing slot 3, the last of four, leaves two. A page left without entries
  // starts over with no heap, which ends its holes as well.
  std::int32_t entries = entries_;
  while (entries > 0 && OffsetOf(entries - 1) == 0) --entries;
  StoreHeader(entries, entries == 0 ? 0 : heap, std::min({firstFree_, slot, entries}));
}

}  // namespace ldb
