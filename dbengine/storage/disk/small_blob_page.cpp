/*
 * Adds, finds, reads and removes variable-length BLOB entries packed back to back in one page's
 * data area. There is no offset table: the methods reach an entry by walking from the count at the
 * front, adding up stored sizes. Adding and deleting change the page in place and mark it dirty,
 * while reading hands out a separate value.
 */
#include "dbengine/storage/disk/small_blob_page.h"

#include <cstring>

#include "dbengine/storage/disk/disk_blob_manager.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {
namespace {

[[noreturn]] void EntryNotFound() { throw ELDBException(EngineError::BlobFieldNotFound, "Cannot find blob field"); }

}  // namespace

std::int32_t TLDBSmallBlobPage::GetEntryCount() const { return LoadLE<std::uint16_t>(page_.GetData()); }

// Checks the header's bounds before reading the size in it, then that the stored bytes end within
// the data area. The result includes the header.
std::int32_t TLDBSmallBlobPage::EntrySize(std::int32_t offset) const {
  const std::int32_t dataSize = page_.GetDataSize();
  if (offset + kEntryHeaderSize > dataSize) EntryNotFound();
  const auto stored = LoadLE<std::int64_t>(page_.GetData() + offset + 6);
  if (stored < 0 || offset + kEntryHeaderSize + stored > dataSize) EntryNotFound();
  return kEntryHeaderSize + static_cast<std::int32_t>(stored);
}

// A negative id matches no entry, so the walk runs through the whole count and yields the end: 2
// on an empty page, 34 after one entry with 10 stored bytes (2 + 22 + 10).
std::int32_t TLDBSmallBlobPage::Find(std::int32_t entryID) const {
  std::int32_t offset = kCountSize;
  for (std::int32_t i = 0, count = GetEntryCount(); i < count; ++i) {
    const std::int32_t size = EntrySize(offset);
    if (entryID >= 0 && LoadLE<std::uint16_t>(page_.GetData() + offset) == entryID) return offset;
    offset += size;
  }
  return entryID < 0 ? offset : -1;
}

// Starts at the count, not at the lowest gap: with ids 0 and 2 left, 2 is taken and 3 is returned.
// After 65534 the search wraps to 0; 65535 is never given out.
std::uint16_t TLDBSmallBlobPage::NewEntryID() const {
  std::int32_t candidate = GetEntryCount();
  for (std::int32_t tried = 0; tried < 65535; ++tried) {
    if (candidate == 65535) break;
    if (Find(candidate) < 0) return static_cast<std::uint16_t>(candidate);
    candidate = candidate == 65534 ? 0 : candidate + 1;
  }
  throw ELDBException(EngineError::InvalidBlobFieldId, "Invalid blob field ID");
}

std::uint16_t TLDBSmallBlobPage::AddEntry(const BlobValue& value) {
  const std::int32_t end = Find(-1);
  const auto size = static_cast<std::int64_t>(value.Bytes.size());
  // Both checks that can throw, for room and for a free id, come before the first write, so a
  // refused entry leaves the page unchanged.
  if (end + kEntryHeaderSize + size > page_.GetDataSize())
    throw ELDBException(EngineError::BlobPageFull, "Cannot add blob. Page is full");
  const std::uint16_t id = NewEntryID();
  std::uint8_t* at = page_.GetData() + end;
  StoreLE<std::uint16_t>(at, id);
  StoreLE<std::int32_t>(at + 2, value.BlockCount);
  StoreLE<std::int64_t>(at + 6, size);
  StoreLE<std::int64_t>(at + 14, value.UncompressedSize);
  if (size > 0) std::memcpy(at + kEntryHeaderSize, value.Bytes.data(), value.Bytes.size());
  StoreLE<std::uint16_t>(page_.GetData(), static_cast<std::uint16_t>(GetEntryCount() + 1));
  page_.Dirty = true;
  return id;
}

std::int32_t TLDBSmallBlobPage::DeleteEntry(std::uint16_t entryID) {
  const std::int32_t offset = Find(entryID);
  if (offset < 0) EntryNotFound();
  const std::int32_t size = EntrySize(offset);
  // The end must be found before the count drops, or the walk would stop one entry short. Deleting
  // a 32-byte entry at 2 when the end is 74 moves 40 bytes down and zeroes 42 to 73; later entries
  // change offset but keep their ids.
  const std::int32_t end = Find(-1);
  std::uint8_t* data = page_.GetData();
  std::memmove(data + offset, data + offset + size, static_cast<std::size_t>(end - offset - size));
  std::memset(data + end - size, 0, static_cast<std::size_t>(size));
  StoreLE<std::uint16_t>(data, static_cast<std::uint16_t>(GetEntryCount() - 1));
  page_.Dirty = true;
  return size;
}

std::optional<BlobValue> TLDBSmallBlobPage::ReadEntry(std::uint16_t entryID) const {
  const std::int32_t offset = Find(entryID);
  if (offset < 0) return std::nullopt;
  const std::int32_t size = EntrySize(offset);
  const std::uint8_t* at = page_.GetData() + offset;
  BlobValue value;
  value.BlockCount = LoadLE<std::int32_t>(at + 2);
  value.UncompressedSize = LoadLE<std::int64_t>(at + 14);
  value.Bytes.assign(at + kEntryHeaderSize, at + size);
  return value;
}

}  // namespace ldb
