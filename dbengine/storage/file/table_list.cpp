/*
 * Holds the table entries in memory and turns them into fixed-size stored form and back. Adding,
 * reading, deleting and renaming all find their table through FindTable, a linear search by name.
 * They check before they change anything, so a refused call leaves the list as it was. A change
 * reaches the stored form only through a later ToBytes.
 */
#include "dbengine/storage/file/table_list.h"

#include "dbengine/storage/definitions/def_stream_io.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

constexpr std::size_t kMarkOffset = 255;  // the name field's last byte
constexpr std::uint8_t kScratchMark = 1;
constexpr const char* kNotExists = "Table '%s' not exists.";

void RefuseDuplicate(std::string_view name) {
  throw ELDBException::CreateFmt(EngineError::TableToAddExists, "Cannot create table. Table '%s' already exists", name);
}

}  // namespace

std::int32_t TLDBTableList::FindTable(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The name sought goes through the same AsShortString as the names stored, so both are
    // compared in the form the list keeps.
    if (text::SameText(entries_[i].Name, AsShortString(name))) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void TLDBTableList::AddTable(std::int32_t tableID, std::string_view name, std::int32_t locksStart,
                             std::int32_t mostUpdatedStart, std::int32_t metadataStart, bool scratch) {
  if (TableExists(name)) RefuseDuplicate(name);
  const std::string_view stored = AsShortString(name);
  // The values follow the field order of TableListEntry, where the three start pages stand in the
  // reverse of the parameters' order; all are int32, so a swap would still compile.
  entries_.push_back(
      {std::string(stored), tableID, metadataStart, mostUpdatedStart, locksStart, scratch && stored.size() < kMarkOffset});
}

const TableListEntry& TLDBTableList::GetTableInfo(std::string_view name) const {
  const std::int32_t index = FindTable(name);
  if (index < 0) throw ELDBException::CreateFmt(EngineError::TableInfoNotFound, kNotExists, name);
  // The reference points into the vector: adding or deleting a table can invalidate it.
  return entries_[index];
}

void TLDBTableList::DeleteTable(std::string_view name) {
  const std::int32_t index = FindTable(name);
  if (index < 0) throw ELDBException::CreateFmt(EngineError::TableToDeleteNotListed, kNotExists, name);
  // Later entries move down by one, so an index taken from FindTable before this no longer holds.
  entries_.erase(entries_.begin() + index);
}

void TLDBTableList::RenameTable(std::string_view name, std::string_view newName) {
  const std::int32_t index = FindTable(name);
  if (index < 0) throw ELDBException::CreateFmt(EngineError::TableToRenameNotListed, kNotExists, name);
  const std::int32_t holder = FindTable(newName);
  // A holder that is the table itself is let through, so a rename may change only the case, as
  // from "orders" to "Orders".
  if (holder >= 0 && holder != index) RefuseDuplicate(newName);
  entries_[index].Name = std::string(AsShortString(newName));
  entries_[index].Scratch = false;
}

void TLDBTableList::GetTablesList(std::vector<std::string>& names) const {
  names.clear();
  for (const TableListEntry& entry : entries_) names.push_back(entry.Name);
}

std::vector<std::string> TLDBTableList::ScratchTables() const {
  std::vector<std::string> names;
  for (const TableListEntry& entry : entries_)
    if (entry.Scratch) names.push_back(entry.Name);
  return names;
}

std::vector<std::uint8_t> TLDBTableList::ToBytes() const {
  // The zero fill matters: bytes after a short name, the mark's byte among them, are not written
  // again.
  std::vector<std::uint8_t> bytes(entries_.size() * TableListEntry::kStoredSize, 0);
  std::uint8_t* at = bytes.data();
  for (const TableListEntry& entry : entries_) {
    at[0] = static_cast<std::uint8_t>(entry.Name.size());
    std::copy(entry.Name.begin(), entry.Name.end(), at + 1);
    if (entry.Scratch) at[kMarkOffset] = kScratchMark;
    StoreLE(at + 256, entry.TableID);
    StoreLE(at + 260, entry.MetadataStart);
    StoreLE(at + 264, entry.MostUpdatedStart);
    StoreLE(at + 268, entry.LocksStart);
    at += TableListEntry::kStoredSize;
  }
  return bytes;
}

TLDBTableList TLDBTableList::FromBytes(std::span<const std::uint8_t> bytes) {
  TLDBTableList list;
  for (std::size_t start = 0; start + TableListEntry::kStoredSize <= bytes.size(); start += TableListEntry::kStoredSize) {
    const std::uint8_t* at = bytes.data() + start;
    TableListEntry entry;
    entry.Name.assign(reinterpret_cast<const char*>(at + 1), at[0]);
    // The length is tested first because a name of 255 characters has its last character in the
    // mark's byte; one of 254 ends just before it.
    entry.Scratch = at[0] < kMarkOffset && at[kMarkOffset] == kScratchMark;
    entry.TableID = LoadLE<std::int32_t>(at + 256);
    entry.MetadataStart = LoadLE<std::int32_t>(at + 260);
    entry.MostUpdatedStart = LoadLE<std::int32_t>(at + 264);
    entry.LocksStart = LoadLE<std::int32_t>(at + 268);
    list.entries_.push_back(std::move(entry));
  }
  return list;
}

}  // namespace ldb
