#pragma once
// TLDBTemporaryTableData: one table of the "TEMP" database: intermediate results and work
// tables of the SQL processor and the dataset components. Records go to a
// TLDBTemporaryRecordManager and index pages to a TLDBTemporaryPageManager, both in memory
// up to their limits and in delete-on-close files beyond them, unless the creating cursor
// asked for memory only (InMemory or DisableTempFiles). Records can be inserted, not updated
// or deleted.
//
// BLOB values go to the table's BLOB store, one entry per value written (entries are never
// reused until the table is emptied): int32 block count, int64 uncompressed size, int64
// stored size, then the stored bytes. A record's BLOB field holds the int64 store position of
// its entry.

#include <cstdint>
#include <memory>

#include "dbengine/storage/tables/table_data.h"
#include "dbengine/storage/temporary/temporary_page_manager.h"
#include "dbengine/storage/temporary/temporary_record_manager.h"

namespace ldb {

class TLDBTemporaryTableData : public TLDBTableData {
public:
  static constexpr std::int32_t kWriteBufferRecords = 10;
  static constexpr std::int32_t kRecordGrowth = 1000;
  static constexpr std::int32_t kBlobEntryHeaderSize = 20;

  TLDBTemporaryTableData(TLDBDatabaseData& databaseData, std::string tableName);
  ~TLDBTemporaryTableData() override;

  bool InMemory() const { return inMemory_; }
  TLDBTemporaryPageManager& Pages() { return *pages_; }
  TLDBTemporaryRecordManager& Records() {
    return static_cast<TLDBTemporaryRecordManager&>(*RecordManager);
  }
  // The BLOB store, or null for a table without BLOB fields.
  TLDBStream* BlobStore() const { return blobStore_.get(); }

  void CreateRecordManager() override;
  void CreateIndexManager(const TLDBIndexDefs& indexDefs) override;
  // 10132 without fields.
  void CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                   const TLDBIndexDefs& indexDefs,
                   const TLDBConstraintDefs& constraintDefs) override;
  // Removes every record and BLOB value; a table with BLOB fields gets a new, empty store.
  void EmptyTable(TLDBCursor* cursor) override;
  void ConnectCursor(TLDBCursor& cursor) override;
  void AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) override;
  void DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) override;

  std::int64_t PageIndexToRowNo(std::int32_t) override;
  std::int64_t RecordIDToRowNo(const RecordID& recordID) override {
    return TLDBTemporaryRecordManager::NumberOf(recordID);
  }
  RecordID RowNoToRecordID(std::int64_t rowNo) override {
    return TLDBTemporaryRecordManager::IDOf(rowNo);
  }

  // Appends a modified value to the store and points the cursor's field at it; an empty
  // value makes the field null. 10144 without store, 10422 and 10145 when the store fails.
  void WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) override;
  // A TLDBStoredBLOBStream with the field's value, or empty in mode 0 or for a null field;
  // 10140 without store, 10141 and 10142 when the entry cannot be read.
  std::unique_ptr<TLDBStream> CreateBlobStream(TLDBCursor& cursor, std::int32_t fieldNo,
                                               std::int32_t mode) override;

  // 10134 without record manager, 10135 without record buffer.
  bool InsertRecord(TLDBCursor& cursor) override;
  bool DeleteRecord(TLDBCursor&, std::uint8_t*) override { return false; }
  bool UpdateRecord(TLDBCursor&, const std::uint8_t*) override { return false; }

  // 10136, 10137, 10133 without record manager.
  void InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) override;
  std::int64_t InternalGetRecNo(TLDBCursor& cursor) override;
  std::int64_t InternalGetRecordCount(TLDBCursor& cursor) override;

private:
  void CreateBlobStore();

  bool inMemory_ = false;
  std::unique_ptr<TLDBTemporaryPageManager> pages_;
  std::unique_ptr<TLDBStream> blobStore_;
};

}  // namespace ldb
