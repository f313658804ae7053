#pragma once
// TLDBDiskTableData: the storage object of one table inside a database file, shared by every
// cursor of the process that opens the table. Records live in record pages, BLOB values in
// BLOB pages, the definitions in the table's metadata file and the counters (autoincrement
// values, change counter, record count) in its most-updated file; in a multi-user database
// table and record locks go through the table's locks file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {

class TLDBDiskBlobManager;
class TLDBDiskDatabaseData;
class TLDBDiskPageManager;
class TLDBDiskRecordManager;
class TLDBInternalDBTransactedAccessFile;
class TLDBTableLocksFile;

class TLDBDiskTableData : public TLDBTableData {
public:
  TLDBDiskTableData(TLDBDiskDatabaseData& database, std::string tableName);
  ~TLDBDiskTableData() override;

  std::int32_t TableID = -1;

  TLDBDiskRecordManager& DiskRecords() const;
  TLDBDiskBlobManager* BlobManager() const { return blobManager_.get(); }
  bool IsOpen() const { return metadataFile_ != nullptr; }

  // Table and record locks of the session; granted at once unless the database is shared.
  bool LockTable(std::int32_t sessionID, TableLockType type, TLDBLockWait wait);
  bool UnlockTable(std::int32_t sessionID, TableLockType type, bool onlyIfHeld);
  bool UnlockRecord(std::int32_t sessionID);
  // The same locks as the cursors ask for them (lock type by number); a session holds one
  // record lock at a time, so unlocking a record frees the session's.
  bool LockTable(std::int32_t sessionID, std::int32_t lockType, TLDBLockWait wait) override;
  bool UnlockTable(std::int32_t sessionID, std::int32_t lockType, bool onlyIfHeld) override;
  bool LockRecord(std::int32_t sessionID, const RecordID& recordID, TLDBLockWait wait) override;
  bool UnlockRecord(std::int32_t sessionID, const RecordID& recordID) override;
  // The lock manager's hold of the session's read lock on the table, or of its transaction,
  // write or exclusive lock (TLDBTableLockList::HoldKeepingCommitsOff); 0 when none is held.
  std::uint64_t HoldKeepingCommitsOff(std::int32_t sessionID) override;
  // Whether the session's open transaction changed the table's records.
  bool ChangedBy(std::int32_t sessionID) const { return changingSession_ == sessionID; }
  // The start page of the table's locks file, which names the table in the locks of a slot;
  // -1 once the locks file is deleted. It outlives the cursors that keep the file open.
  std::int32_t LocksStartPage() const { return locksStartPage_; }
  // The counters as the most-updated file holds them for the session; 20176 while the table
  // is not open, 20164 for a header that is not whole.
  void LoadTableHeader(std::int32_t sessionID);
  void SaveTableHeader(std::int32_t sessionID);
  // Releases every BLOB value the record buffer holds, written or not.
  void FreeRecordBlobCache(std::uint8_t* recordBuffer);

  void CreateRecordManager() override;
  void CreateIndexManager(const TLDBIndexDefs& indexDefs) override;
  void CommitChanges(std::int32_t sessionID, bool inTransaction) override;
  void RollbackChanges(std::int32_t sessionID, bool inTransaction) override;
  // 20128 without fields, 30395 when the name is taken; a failure leaves nothing behind.
  void CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                   const TLDBConstraintDefs& constraintDefs) override;
  void DeleteTable(TLDBCursor* cursor, bool forced) override;
  // The table list loses this table and names the replacement after it in one batch; 10150
  // while the replacement is open.
  void ReplaceBy(TLDBTableData& replacement, TLDBCursor* cursor) override;
  void EmptyTable(TLDBCursor* cursor) override;
  // 30395 when another table has the new name; 10150 while the table is open.
  void RenameTable(const std::string& newName, TLDBCursor* cursor) override;
  void ConnectCursor(TLDBCursor& cursor) override;
  void DisconnectCursor(TLDBCursor& cursor) override;
  bool KeepsIdleCursor() const override;
  bool CursorGoesIdle(TLDBCursor& cursor, bool withReadLock) override;
  bool TakeUpIdleCursor(TLDBCursor& cursor) override;
  void RenameField(const std::string& oldName, const std::string& newName) override;
  // Builds the index and commits it, or leaves it to the session's transaction; on a file other
  // programs share, under the table's exclusive lock (20208 when another program keeps the
  // table open for longer than an open waits).
  void AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) override;
  // Drops the index and commits, or leaves it to the session's transaction; a stored index on a
  // file other programs share, under the table's exclusive lock (20208 as for AddIndex).
  void DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) override;

  std::int64_t PageIndexToRowNo(std::int32_t sessionID) override;
  std::int64_t RecordIDToRowNo(const RecordID& recordID) override;
  RecordID RowNoToRecordID(std::int64_t rowNo) override;

  void ReleaseRecordBuffer(std::uint8_t* recordBuffer) override;
  GetRecordResult GetRecord(TLDBCursor& cursor, GetRecordMode mode) override;
  bool Locate(TLDBCursor& cursor, RowPredicate* expression) override;
  bool FindKey(TLDBCursor& cursor, ScanConditionKind kind) override;
  bool CollectMatches(TLDBCursor& cursor, std::vector<RecordID, EngineAllocator<RecordID>>& matches,
                      std::size_t most, bool fromStart, RecordID& next) override;
  // `data` holds the plain value; an empty one makes the field null.
  void WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) override;
  void FreeBlob(std::uint8_t* recordBuffer, std::int32_t fieldNo) override;
  // The plain value of the field in the cursor's record (empty for mode 0, write).
  std::unique_ptr<TLDBStream> CreateBlobStream(TLDBCursor& cursor, std::int32_t fieldNo, std::int32_t mode) override;
  bool InsertRecord(TLDBCursor& cursor) override;
  bool DeleteRecord(TLDBCursor& cursor, std::uint8_t* stored) override;
  bool UpdateRecord(TLDBCursor& cursor, const std::uint8_t* stored) override;
  void SetRecNo(TLDBCursor& cursor, std::int64_t recNo) override;
  std::int64_t GetRecNo(TLDBCursor& cursor) override;
  void InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) override;
  std::int64_t InternalGetRecNo(TLDBCursor& cursor) override;
  std::int64_t InternalGetRecordCount(TLDBCursor& cursor) override;
  std::int64_t GetAutoincValue(std::int32_t fieldNo, TLDBBaseSession& session) override;
  void RefreshTableHeader(std::int32_t sessionID) override;
  void StorePendingHeader(std::int32_t sessionID) override;
  // A table whose counters are shared reads them from the session's view of the file; one
  // this session has alone holds them already.
  void LoadCountersForInsert(std::int32_t sessionID) override;
  using TLDBTableData::ReadRecord;
  bool ReadRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) override;
  // An insert's key is looked up under the lock the insert is checked in, as the insert itself
  // reads: the pages the look-up checked against the file are not checked again as the insert
  // fetches them. (An update's look-up reads the index only where the key changes.)
  bool IsDuplicateKey(std::int32_t sessionID, std::int32_t indexID, const RecordID& recordID, bool inserting,
                      const std::uint8_t* oldRecordBuffer, const std::uint8_t* recordBuffer) override;

protected:
  // A single-user table writes its header once with the commit of the session's changes
  // rather than with every record; tables shared with other processes write it at once, as
  // those read the counters from the file before each change.
  void RecordChanged(std::int32_t sessionID) override;

private:
  // Frees the table's pages and takes it off the table list, naming `replacement` (when
  // given) after it in the same batch.
  void DropTable(TLDBCursor* cursor, bool forced, TLDBTableData* replacement);
  TLDBDiskDatabaseData& Database() const;
  TLDBDiskPageManager& DiskPages() const;
  bool MultiUser() const;
  // Whether other sessions, of this process or of others, may read or change the table's
  // counters between two changes of a session: then a change reads them from the session's
  // view of the file first and writes them at once, and no definitions are kept.
  bool CountersShared() const;
  // A table whose records a session's open transaction changed takes no change of another
  // session of the process, of its records, indexes or existence, until that transaction
  // ends (20090): the two would change the same pages, and the later commit would write
  // over the earlier one's records and counters.
  void ClaimChanges(std::int32_t sessionID);
  void EndChanges(std::int32_t sessionID);
  std::int32_t SlotsPerPage() const;

  // One round of an open that reads the table from the table list: true once the cursor is
  // connected and the table's lock held; false when the table changed while the open waited
  // for its lock without the table list, and the open is to begin again. 20208 or 20209 once
  // `giveUpAt` passes.
  bool ConnectFromTableList(TLDBCursor& cursor, TLDBLockDeadline& giveUpAt);
  // Under the table list's lock, after the open waited for the table's lock without it: whether
  // the file is still in the committed state the definitions were read in, and the table list
  // still names this table.
  bool DefinitionsStillHold(const std::string& tableName);
  bool LockTableUntil(std::int32_t sessionID, TableLockType type, TLDBLockDeadline& giveUpAt);

  void CreateInternalFiles();
  void OpenInternalFiles(std::int32_t metadataPage, std::int32_t mostUpdatedPage, std::int32_t locksPage);
  void DeleteInternalFiles();
  void FreeInternalFiles();
  void FreeManagers();
  // Reads the definitions; read in another shape than the one last read or written here,
  // they count as a change of the database's definitions.
  void OpenManagers(std::int32_t sessionID);
  // A table whose last cursor closes keeps its managers and metadata for the next open of
  // the same session, so that each query need not read and unpack the definitions again:
  // of a shared database only while its committed state tells whether other processes
  // changed anything since, not after an exclusive use or a change of the definitions, and
  // not while temporary indexes exist, as those would go on being kept up to date by every
  // later change.
  bool CanKeepManagers() const;
  bool CanReuseKeptManagers(const TLDBCursor& cursor) const;
  // Of a file other programs share: takes the table's open lock for the kept definitions
  // and tells whether they still hold, the file being in the committed state they were read
  // in, or in the one this process's last batch ended in when it began in that state;
  // without that the lock is let go again. Under the open lock no other program changes
  // the table's structure, and every change that ended before it shows in the state.
  // With `takeReadAhead` (an idle cursor of a statement that reads the table, taken up for its
  // next run) the session's read lock is taken ahead with it where it is free: the one reading
  // of the state then also serves that run's reads.
  bool OpenWithKeptDefinitions(std::int32_t sessionID, bool takeReadAhead);
  // Gives back the read lock taken ahead, where the statement did not take it over.
  void GiveBackReadLockTakenAhead(std::int32_t sessionID);
  // The session's open lock let go of, where it holds one, and the read lock taken ahead given
  // back with it, or the read lock its statement holds (`withReadLock`).
  void UnlockOpenLock(std::int32_t sessionID, bool withReadLock = false);
  void ReleaseKeptManagers();
  void LoadMetadata(std::int32_t sessionID);
  void SaveMetadata(std::int32_t sessionID);
  // The fields and stored indexes as statements are planned on them, without what moves as
  // rows change (index roots).
  std::vector<std::uint8_t> DefinitionsShape() const;
  void CreateBlobManager();
  // Before the counters go with the managers.
  void StorePendingHeaders();
  void StoreHeaderOf(std::int32_t sessionID);
  // The counters as the session's view of the file holds them, where they are shared.
  void LoadSessionCounters(std::int32_t sessionID);
  // Under a settled read of a file other programs share: the counters of the session's view,
  // read again only when they may differ from those in memory (see countersView_).
  void LoadCountersOfSettledRead(std::int32_t sessionID);
  // Before the session changes or deletes a stored record: the table is claimed for it and
  // holds the counters and temporary indexes of its view.
  void BeginStoredRecordChange(std::int32_t sessionID);
  // Stores the record buffer's BLOB values, then the record through `store`; a failure or a
  // refusal outside a transaction throws the session's page changes away.
  template <class Store>
  bool StoreWithBlobs(TLDBCursor& cursor, const std::uint8_t* storedRecord, Store&& store);
  // After a record change that failed or was refused: outside any transaction the session's
  // page changes go; inside one, where the table has BLOB fields, the transaction is left to
  // its rollback.
  void DiscardUnlessInTransaction(TLDBCursor& cursor);
  // Runs `work` under the session's read lock in a shared database (`lockedError` when it
  // cannot be had), plainly otherwise.
  template <class Work>
  auto UnderReadLock(std::int32_t sessionID, EngineError lockedError, Work&& work);
  // Connects the cursor for exclusive use for the length of a structural change.
  class ExclusiveUse;
  // Holds an owned-file read of the table's database for a scope, where the database only
  // reads a file another program may own (TLDBDiskDatabaseData::ReadsOwnedFile).
  class OwnedFileRead;
  // The session's read lock of the table for the length of one call: a statement that holds
  // it for its whole run already lends its hold (the same session reads in turn), and so does
  // a writer's lock that keeps other programs' commits off the table; otherwise it is taken
  // for the call and given back at its end.
  class ReadLockForCall;
  // The same, asked by a read as it begins (TLDBDatabaseTableLockManager::HoldAsReadBegins).
  std::uint64_t HoldAsReadBegins(std::int32_t sessionID);
  // A settled read of the table's pages under such a hold of the session (see
  // TLDBPageManager::BeginSettledRead): the committed state the first one under a hold found
  // serves every later one under the same hold, as no other program commits a change of the
  // table's pages while it is held.
  class SettledReadUnderLock;
  struct ReadHoldState {
    std::int32_t Session = -1;
    std::uint64_t Hold = 0;  // the lock manager's hold (HoldKeepingCommitsOff)
    std::optional<std::int32_t> State;
  };
  // A change of the table's records as one settled read under the session's writer's lock,
  // where it holds one: a page the change checked against the file once is not checked again
  // at its next fetch.
  class SettledChange;
  // ReadRecord outside a settled read of a shared file, kept out of the searches' way.
  [[gnu::noinline]] bool ReadRecordAsChange(std::int32_t sessionID, const RecordID& recordID,
                                            std::uint8_t* recordBuffer);
  ReadHoldState readHoldState_;
  // The session whose read lock was taken ahead at the take-up and not yet asked for; -1
  // when none was (the lock manager may have given it back meanwhile).
  std::int32_t readAheadSession_ = -1;

  // The locks file, read from the file when first needed: a single-user connection takes no
  // table or record locks, so opening a table need not read the file's chain of lock pages.
  TLDBTableLocksFile& LocksFile();

  std::unique_ptr<TLDBTableLocksFile> locksFile_;
  std::int32_t locksStartPage_ = -1;
  std::unique_ptr<TLDBInternalDBTransactedAccessFile> metadataFile_;
  std::unique_ptr<TLDBInternalDBTransactedAccessFile> mostUpdatedFile_;
  std::unique_ptr<TLDBDiskBlobManager> blobManager_;
  std::unique_ptr<TLDBPageManager> temporaryPages_;
  bool openedExclusively_ = false;
  std::int32_t managersSessionID_ = -1;  // whose view of the file the definitions were read in
  // Of a file other programs share, the committed state it was in when the definitions were
  // read; nothing when it could not be told, and the definitions are not kept then.
  std::optional<std::int32_t> definitionsState_;
  bool metadataSaved_ = false;           // the definitions changed since they were read
  // The shape of the definitions last read or written (DefinitionsShape); kept while the
  // managers go, so that the next reading can tell another process changed them.
  std::optional<std::vector<std::uint8_t>> definitionsShape_;
  std::vector<std::int32_t> pendingHeaderSessions_;  // whose changed counters await their commit
  std::int32_t changingSession_ = -1;                // whose open transaction changed the records
  // The counters in memory are those of changes thrown away: the rollback could not read the
  // stored ones back (the file awaits the undo of a failed commit). They are read at the
  // table's next change or count.
  bool countersThrownAway_ = false;
  // Whose view of the file the counters in memory are, read in which committed state of a
  // file other programs share, with the page manager in which generation: while all three
  // hold, reading them again would give the same. Forgotten as any session of the process
  // changes, stores, commits or throws away counters.
  struct CountersView {
    std::int32_t Session = -1;
    std::int32_t State = 0;
    std::uint64_t Generation = 0;
  };
  std::optional<CountersView> countersView_;
  // The counters an insert's post read for it (LoadCountersForInsert), under which hold of a
  // lock that keeps other programs' commits off the table: while the session holds it still,
  // the insert writes on from them and the autoincrement values given meanwhile, not from a
  // second reading, which would hand out the same values again. Each insert uses it once.
  struct CountersForInsert {
    std::int32_t Session = -1;
    std::uint64_t Hold = 0;
  };
  CountersForInsert countersForInsert_;
  // The stored header as a change last wrote it or a read of the counters last loaded it: a
  // change of a shared file does both, into room kept from the one before.
  std::vector<std::uint8_t> headerBytes_;
};

}  // namespace ldb
