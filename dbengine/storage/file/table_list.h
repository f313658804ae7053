#pragma once
// The tables of a database with their ids and the start pages of their internal files: the
// contents of the table list file, 272 bytes per table in the order created. Names compare
// without regard to the case of Latin letters.
//
// A restructure's scratch table (the copy it fills before it takes the table's name) carries a
// mark in the last byte of its entry's name field, a byte every other entry leaves zero: names
// of 255 characters, which fill that byte, are never marked. Files written before the mark
// simply lack it, and an engine that does not know it reads the entry as it always did.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ldb {

struct TableListEntry {
  static constexpr std::int32_t kStoredSize = 272;

  std::string Name;  // at most 255 characters
  std::int32_t TableID = 0;
  std::int32_t MetadataStart = -1;
  std::int32_t MostUpdatedStart = -1;
  std::int32_t LocksStart = -1;
  bool Scratch = false;  // a restructure's copy not yet put in its table's place
};

class TLDBTableList {
public:
  // The entry index of the table, or -1.
  std::int32_t FindTable(std::string_view name) const;
  bool TableExists(std::string_view name) const { return FindTable(name) >= 0; }
  // 30395 when a table of that name exists. A scratch table whose name leaves no room for
  // the mark is listed unmarked.
  void AddTable(std::int32_t tableID, std::string_view name, std::int32_t locksStart, std::int32_t mostUpdatedStart,
                std::int32_t metadataStart, bool scratch);
  // 30396, 30405 and 30397 for a table that does not exist.
  const TableListEntry& GetTableInfo(std::string_view name) const;
  void DeleteTable(std::string_view name);
  // The new name must not be another table's (30395): the other table would become
  // unreachable by name. A renamed table is no scratch table any more.
  void RenameTable(std::string_view name, std::string_view newName);
  void GetTablesList(std::vector<std::string>& names) const;
  std::vector<std::string> ScratchTables() const;

  const std::vector<TableListEntry>& Entries() const { return entries_; }

  std::vector<std::uint8_t> ToBytes() const;
  // Whole entries only: a size that is not a multiple of 272 leaves out the rest.
  static TLDBTableList FromBytes(std::span<const std::uint8_t> bytes);

private:
  std::vector<TableListEntry> entries_;
};

}  // namespace ldb
