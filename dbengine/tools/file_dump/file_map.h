#pragma once
// A database file read as dbengine/FILE_FORMAT.md describes it, and only so: the bytes of the
// file and of a live rollback journal beside it, turned into pages, tables and rows without
// the engine's storage code. It is how the map is kept true: whatever this reader gets wrong,
// the map got wrong first.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ldb::file_dump {

using Bytes = std::vector<std::uint8_t>;

// A file this reader cannot follow; the message says where it stopped.
class MapError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct FieldShape {
  std::string Name;
  std::uint8_t BaseType = 0;
  std::int32_t Size = 0;
  std::uint8_t BlobCompression = 0;
  std::int32_t StoredOffset = 0;
  std::int32_t StoredSize = 0;
};

struct IndexShape {
  std::string Name;
  std::int32_t RootPage = -1;
  bool Unique = false;
  bool Primary = false;
  std::uint8_t Kind = 0;  // 1: leaves may keep a last text column only as far as it goes
  std::vector<std::string> Columns;
};

struct TableShape {
  std::string Name;
  std::int32_t Id = 0;
  std::int32_t MetadataStart = -1;
  std::int32_t CountersStart = -1;
  std::int32_t LocksStart = -1;
  bool Scratch = false;  // a restructure's copy, marked in its table list entry
  std::vector<FieldShape> Fields;
  std::vector<IndexShape> Indexes;
  std::int32_t ConstraintCount = 0;
  std::int32_t RecordPagesRoot = -1;
  std::int32_t BlobPagesRoot = -1;
  std::int32_t RecordCount = 0;  // as the table's counters keep it
  std::int32_t StoredRecordSize = 0;
  bool RecordsAtLength = false;  // the layout mark after the index roots (section 7)
};

struct PageView {
  std::int32_t PageNo = 0;
  std::uint16_t Kind = 0;
  std::int32_t NextPage = -1;
  std::int32_t OwningTable = -1;
  bool WasEncrypted = false;
  Bytes Data;  // the data area, decrypted
};

// One entry of a B-tree page: its key bytes and its pointer bytes.
struct TreeEntry {
  Bytes Key;
  Bytes Pointer;
};

class MappedFile {
public:
  // Reads the file and puts back the images of a live journal beside it, as the next opener
  // would; `password` for an encrypted file.
  MappedFile(const std::string& path, std::string password);

  std::int32_t PageSize() const { return pageSize_; }
  std::int32_t PageCount() const { return pageCount_; }
  bool Encrypted() const { return encrypted_; }
  std::int32_t JournalImages() const { return journalImages_; }

  PageView Page(std::int32_t pageNo) const;
  std::vector<TableShape> Tables() const;
  // Every entry of a tree's leaves, left to right, walking the neighbour links from the
  // leftmost leaf; each pointer `pointerSize` bytes.
  std::vector<TreeEntry> LeafEntries(std::int32_t root, std::int32_t pointerSize) const;
  // Each record of the table as text, one string per field ("null" for a null), in page order.
  std::vector<std::vector<std::string>> Rows(const TableShape& table) const;

private:
  Bytes InternalFile(std::int32_t startPage) const;
  TableShape ReadMetadata(TableShape table) const;
  Bytes BlobValue(const TableShape& table, const FieldShape& field, const std::uint8_t* reference) const;
  std::string FieldText(const TableShape& table, const FieldShape& field, const std::uint8_t* record) const;
  // The stored records of one listed record page, each in the fixed form.
  std::vector<Bytes> FixedRecords(const TableShape& table, const PageView& page) const;
  std::vector<Bytes> RecordsAtLength(const TableShape& table, const PageView& page) const;
  // The bytes of a record page's entry at its length, checked to lie inside the page; its kind
  // and length through the arguments.
  const std::uint8_t* LengthEntry(const PageView& page, std::int32_t slot, std::int32_t& kind,
                                  std::int32_t& length) const;
  void ApplyJournal(const std::string& journalPath);

  Bytes file_;
  std::string password_;
  std::int32_t pageSize_ = 0;
  std::int32_t pageCount_ = 0;
  bool encrypted_ = false;
  bool pageCheckBound_ = false;
  std::int32_t journalImages_ = 0;
};

}  // namespace ldb::file_dump
