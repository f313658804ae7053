/*
 * Keeps a list of kind and start page pairs and packs it into bytes and back, entries in the same
 * order both ways.
 */
#include "dbengine/storage/file/system_directory_entries.h"

#include "dbengine/storage/file/file_bytes.h"

namespace ldb {

void SystemDirectoryEntries::AddEntry(SystemFileKind kind, std::int32_t startPage) {
  entries_.push_back({static_cast<std::uint8_t>(kind), startPage});
}

std::int32_t SystemDirectoryEntries::FindEntry(SystemFileKind kind) const {
  for (const Entry& entry : entries_) {
    if (entry.kind == static_cast<std::uint8_t>(kind)) return entry.startPage;
  }
  return -1;
}

std::vector<std::uint8_t> SystemDirectoryEntries::ToBytes() const {
  std::vector<std::uint8_t> bytes(entries_.size() * kEntrySize);
  // Entry 1 takes bytes 5 to 9: its kind at 5, its page at 6 to 9.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    bytes[i * kEntrySize] = entries_[i].kind;
    StoreLE(&bytes[i * kEntrySize + 1], entries_[i].startPage);
  }
  return bytes;
}

SystemDirectoryEntries SystemDirectoryEntries::FromBytes(std::span<const std::uint8_t> bytes) {
  SystemDirectoryEntries directory;
  // A tail shorter than an entry is dropped: 12 bytes give two entries. Kinds are kept unchecked.
  for (std::size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
    directory.entries_.push_back({bytes[at], LoadLE<std::int32_t>(&bytes[at + 1])});
  }
  return directory;
}

}  // namespace ldb
