#pragma once
// TLDBLocalCursor: the cursor over the table data of a database file or of the shared
// temporary or in-memory store. It creates, drops, empties and renames tables, opens a table
// for one session, navigates, filters and locates through the table data, and edits, posts
// and deletes records with the table and record locks that a database file shared between
// processes needs. Refused record operations are reported in LastResult, never raised; each
// re-read that checks for changes by others works on a copy and gives the caller's buffer
// back as it was. It also keeps the BLOB streams open on the current record.
//
// Locks between processes (lock type, tries, delay in ms), taken only for a multi-user
// database file, table lock first:
//   edit   table 2 (3 in a transaction), 900 x 100; record 15 x 100, held until post/cancel
//   post   table 4 (3 in a transaction), 2250 x 40
//   delete table 4 (3 in a transaction), 900 x 100; record 15 x 100
//   BLOB   table 1, 2250 x 40

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/session/cursor_record_source.h"
#include "dbengine/sql/session/local_blob_stream.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBDatabaseData;
class TLDBTableData;
class TLDBExpressionPredicate;
class TLDBLocalSession;

class TLDBLocalCursor : public TLDBCursor {
public:
  TLDBLocalCursor();
  ~TLDBLocalCursor() override;

  TLDBTableData* TableData = nullptr;        // of the open table
  TLDBDatabaseData* DatabaseData = nullptr;  // of the session, fetched by each table operation
  std::vector<std::unique_ptr<TLDBLocalBLOBStream>> BlobStreams;

  // The cursor as the rows that expressions read.
  TLDBCursorRecordSource& RecordSource() { return recordSource_; }

  // Opens the cursor directly on a table data object.
  void OpenTableData(TLDBTableData& tableData);

  // ---- table-level operations: on a closed cursor, which they leave closed ----
  // Replaces a table of the same name. 20151 "Pointer is nil" without a table data object.
  void CreateTable(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                   const TLDBConstraintDefs& constraintDefs) override;
  // 20132 "Table '%s' not found", 10027 without a table data object.
  void DeleteTable() override;
  // 20133 "Table '%s' not found", 10073 without a table data object.
  void EmptyTable() override;
  // 20134 "Table '%s' not found", 30452 "Cannot rename table '%s' into itself" (the name
  // differs only in letter case), 30451 "Table %s already exists", 10151.
  void RenameTable(const std::string& newName) override;
  // The table named `replacementName` takes this table's name and place, this table going
  // with its records, in one change of a database file. 20134 when either table is missing.
  void ReplaceTable(const std::string& replacementName);

  // ---- opening ----
  void InitFieldDefs() override;
  // A missing table of a shared store: 10028 "Table not found, table name = %s", unless
  // DesignTime is set, which creates it from the lists and drops it again at Close.
  void Open(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
            const TLDBConstraintDefs& constraintDefs) override;
  // Drops the open BLOB streams without writing them into the record buffer, then detaches
  // from the table.
  void Close() override;
  // Detaches from the table as Close does but keeps the definitions read at opening, for a
  // reader that goes on with them: Resume attaches again. Meanwhile the table may be changed
  // in any way; the caller must know its definitions unchanged before it resumes.
  void Suspend();
  // Done with the table until Resume: stays connected as the table's idle cursor where the
  // table allows it and no other cursor uses it, else suspends. Whoever comes for the table
  // has an idle cursor suspend first (LetGoOfTable). With `withReadLock` the read lock the
  // cursor's statement still holds goes too, with the open lock in one release where the cursor
  // stays connected idle; false when that lock could not be let go.
  bool Pause(bool withReadLock = false);
  void LetGoOfTable() override;
  // Takes the table up again after Pause or Suspend. 10028 "Table not found, table name = %s"
  // when the table is gone.
  void Resume();
  bool Suspended() const { return Opened && TableData == nullptr; }
  // 10260 / 10261 "Nil pointer occured" without a table.
  void Lock() override;
  void Unlock() override;
  // 20221 / 20222 "Pointer is nil" without a table; granted at once but for a multi-user file.
  bool LockTable(std::int32_t lockType, TLDBLockWait wait) override;
  bool UnlockTable(std::int32_t lockType, bool flag) override;
  // The table's write lock for a change of many rows, held until GiveBackWriteLockForChange:
  // the edits, posts and deletions between take no table lock of their own, which it covers.
  // False when it cannot be had.
  bool TakeWriteLockForChange(TLDBLockWait wait);
  void GiveBackWriteLockForChange();

  // ---- definitions ----
  // On a file other programs share, under the table's exclusive lock (20208 when another
  // program keeps the table open longer than an open waits).
  void RenameField(const std::string& oldName, const std::string& newName) override;
  TLDBIndexDefs& GetIndexDefs() override;
  // 20022 "Cannot create index '%s'. Index already exists"; 20175 "Cannot perform 'AddIndex'
  // operation on a database in transaction" inside the session's transaction.
  void AddIndex(const TLDBIndexDef& indexDef) override;
  // 20021 "Cannot delete index '%s'. Index not found"; 20177 (as 20175 for 'DeleteIndex')
  // inside the session's transaction.
  void DeleteIndex(const std::string& indexName) override;
  void DeleteAllIndexes() override;
  // Projection aliases among the names stand for the table fields they show.
  void AddTemporaryIndex(const std::vector<std::string>& fieldNames,
                         const std::vector<std::string>& orders, std::string& indexName,
                         const std::vector<std::string>& cases) override;
  void SetTemporaryIndex(const std::vector<std::string>& fieldNames,
                         const std::vector<std::string>& orders,
                         const std::vector<std::string>& cases) override;

  // ---- records and navigation ----
  // Every field null, data zero; the field defaults when asked (not in temporary tables).
  void InitRecord(std::uint8_t* buffer, bool applyDefaults) override;
  void FreeRecordBuffer(std::uint8_t*& buffer) override;
  std::int64_t GetRecordCount() override;
  // A record read carries its id and the bookmark flag 0 at BookmarkOffset.
  GetRecordResult GetRecord(GetRecordMode mode) override;
  // TLDBTableData::CollectMatches on the open table.
  bool CollectMatches(std::vector<ldb::RecordID, EngineAllocator<ldb::RecordID>>& matches, std::size_t most,
                      bool fromStart, ldb::RecordID& next);
  void SetRecNo(std::int64_t recNo) override;
  std::int64_t GetRecNo() override;
  void SetToBegin() override;
  void SetToEnd() override;
  void EditRecord() override;
  void CancelRecord(bool isInsert) override;
  // After an insert the record buffer carries the new record id and the bookmark flag 3.
  void PostRecord(bool isInsert) override;
  void DeleteRecord() override;
  // What an edit or a deletion needs to take the record the caller has just read for the
  // stored one, without reading it again: taken before the read (MarkRead), the session's
  // hold of a lock that keeps every other session's and program's commits off the table, and
  // how far this process had changed the table's records and pages. While the same hold is
  // held and nothing of this process changed since, the stored record is the one read. A
  // file this process opened alone needs no lock for that: no other program commits to it,
  // and every commit or rollback of the process's sessions moves the page generation.
  struct ReadMark {
    // The hold of a file other programs share; none of a file held alone.
    static constexpr std::uint64_t kFileHeldAlone = ~std::uint64_t{0};
    std::uint64_t Hold = 0;
    std::uint64_t Generation = 0;
    std::int32_t RecordChanges = 0;
  };
  ReadMark MarkRead();
  // Whether a record read after `mark` was taken is still the stored one.
  bool MarkHolds(const ReadMark& mark);
  // EditRecord and DeleteRecord of the record read after `mark` was taken, as read in
  // CurrentRecordBuffer.
  void EditRecordAsRead(const ReadMark& mark);
  void DeleteRecordAsRead(const ReadMark& mark);

  // ---- filters and searches ----
  // A text that does not parse leaves the former filter in place.
  void SetFilter(const std::string& text, bool caseInsensitive, bool partialCompare) override;
  void CancelFilter() override;
  // The record found is read into CurrentRecordBuffer with its bookmark; a search that finds
  // nothing keeps the position.
  bool Locate(const std::vector<std::string>& fieldNames, const std::vector<TLDBVariant>& values,
              bool partialKey, bool caseInsensitive) override;
  bool FindKey(ScanConditionKind kind) override;
  // `option` is the comparison operator code of the expressions.
  bool LocateValue(const std::string& fieldName, std::int32_t option,
                   const TLDBVariant& value) override;

  // ---- BLOBs ----
  // 10110 for a field number out of range; 10115 "BLOB field already opened. FieldNo = %d,
  // FieldName = %s" for a second writable stream on a field. Null when the lock of a shared
  // file is refused or the record is gone.
  TLDBStream* OpenBlob(std::int32_t fieldNo, std::int32_t mode, bool editing,
                       bool inserting) override;
  // Writes every writable stream of the field into the record and closes them all; 10118.
  void CloseBlob(std::int32_t fieldNo) override;
  // Closes every stream, or only the writable ones, writing those back into the record.
  void FreeBlobs(bool onlyWritable) override;
  // The whole content of a BLOB field (table field number) of a record buffer.
  std::string ReadBlobText(std::int32_t tableFieldNo, const std::uint8_t* buffer);
  // Replaces the content of a BLOB field (cursor field number) of CurrentRecordBuffer
  // through a stream; empty content makes the field null. 20224 "Table is locked" when a
  // shared file refuses the stream.
  void WriteBlobContent(std::int32_t fieldNo, std::string_view content, bool inserting);

  // ---- transactions and checks ----
  std::int64_t GetAutoincValue(std::int32_t fieldNo) override;
  void BeginImplicitTransaction() override;
  void CommitImplicitTransaction() override;
  void RollbackImplicitTransaction() override;
  bool CheckConstraints(bool isInsert) override;
  // Table and record locks apply: a multi-user session on a database file.
  bool SharesLocks() const;

private:
  // Runs a table-level operation under the database's lock on the closed cursor.
  template <class Operation>
  void RunTableOperation(Operation&& operation);
  TLDBDatabaseData& SessionStorage();
  TLDBTableData& OpenTable(EngineError nilCode, const char* message) const;
  // The session as a local one; null for a cursor without one or of another kind.
  TLDBLocalSession* LocalSession() const;
  std::int32_t SessionID() const;
  bool InTransaction() const;
  // An index added or dropped inside a transaction, on any store, is refused before anything
  // changes: on a file other programs share the change holds the table alone only while it
  // runs, and the later commit would meet what they committed to the table since (rows the new
  // index lacks, an index they kept up since it was dropped); the rule is the same everywhere.
  void RefuseIndexChangeInTransaction(EngineError code, const char* operation) const;
  bool InDatabaseFile() const;
  // The stored record at RecordID into CurrentRecordBuffer; false when it is gone.
  bool ReReadCurrent();
  void Edit(const ReadMark* asRead);
  void Delete(const ReadMark* asRead);
  bool SameRecord(const std::uint8_t* first, const std::uint8_t* second) const;
  void StoreBookmark(std::uint8_t flag);
  // Positions on the first record the search predicate accepts; the record read carries its
  // bookmark like one read by GetRecord.
  bool LocateBy(TLDBTableData& table);
  void PreparePost(bool isInsert);
  void PostInsert();
  void PostUpdate();
  void CloseStream(std::size_t position);
  // The record lock of the edit and, outside a transaction, its table lock.
  void ReleaseEditLocks(TLDBTableData& table);
  // Ends the edit and the open streams and takes the cursor off the table and its session.
  void Detach(TLDBTableData& table);
  // After a change of the table's indexes: the cursor takes up the new definitions, and the
  // database tells what was planned on the old ones.
  void RefreshDefinitions();
  void CommitTableChanges();

  TLDBCursorRecordSource recordSource_;
  std::unique_ptr<TLDBExpressionPredicate> searchPredicate_;  // of the last Locate
  bool createdAtOpen_ = false;  // the table was made by a design-time Open
  bool editLocked_ = false;     // an edit holds its locks until post, cancel or Close
  bool editTableLocked_ = false;  // the edit took a table lock of its own
  bool changeWriteLocked_ = false;  // TakeWriteLockForChange's lock is held
  // The stored record a post or a delete reads under the table's lock before it replaces or
  // removes it; kept for the cursor's next.
  std::vector<std::uint8_t> storedRead_;
  // The stored record as the edit read it under its record lock (editStored_), which its post
  // replaces without reading it again: while the edit keeps the record lock no other session
  // or program starts a change of the record, and while the table's pages keep the change
  // generation it was read at no commit or rollback of this process has put another version
  // in its place. The record lock does not keep out a change another program posted before
  // the edit and commits after it (its post gives the record lock back before its commit),
  // and that program's commit moves nothing of this process: on a file other programs share,
  // the read stands only while the same hold of a table lock that keeps every other
  // program's commit of the table off (HoldKeepingCommitsOff) has been kept since the edit.
  struct EditRead {
    ldb::RecordID Record;
    std::uint64_t Generation;
    std::uint64_t CommitsKeptOff;  // the hold at the edit; 0 when none was held or none is needed
  };
  std::optional<EditRead> editRead_;
  std::vector<std::uint8_t> editStored_;
  // The record the edit read, when it is still the stored one (see editRead_); null otherwise.
  const std::uint8_t* StoredAsEditRead() const;
};

}  // namespace ldb
