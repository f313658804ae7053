#pragma once
// Grants and releases the table and record locks of the connection slots of one database,
// with bounded retries. What each slot holds is kept in its lock list; what other processes
// must see is held as byte locks in the table's locks file, each check-and-lock step under
// the lock of that file.

#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/recursive_lock.h"
#include "dbengine/storage/file/lock_turns.h"
#include "dbengine/storage/file/lock_wait.h"
#include "dbengine/storage/file/table_lock_list.h"
#include "dbengine/storage/file/table_lock_type.h"

namespace ldb {

class TLDBDiskPageFile;
class TLDBTableLocksFile;

class TLDBDatabaseTableLockManager {
public:
  TLDBDatabaseTableLockManager(std::int32_t slotCount, TLDBDiskPageFile& file);

  // `alreadyInside`: the caller holds the lock section, which is then neither entered nor
  // left, not even during the waits.
  bool LockTable(std::int32_t slot, TableLockType type, bool alreadyInside, TLDBLockWait wait,
                 TLDBTableLocksFile& locksFile);
  // The same, given up at `giveUpAt`: one deadline for several requests of a caller.
  bool LockTable(std::int32_t slot, TableLockType type, TLDBLockDeadline& giveUpAt, TLDBTableLocksFile& locksFile);
  bool UnlockTable(std::int32_t slot, TableLockType type, bool force, bool ignoreMissing,
                   TLDBTableLocksFile& locksFile);
  // As a statement takes up a table it is about to read: the slot's read lock, when it is free
  // at the first try and the slot holds none, taken ahead of the statement's own request. That
  // request is then granted the lock without a look at the file, and the reads under it trust
  // what was read under it since it was taken. Every request of the process that must wait
  // gives back the locks taken ahead first, so that none is held while its holder waits. The
  // result is the lock's hold, 0 when it was not taken.
  std::uint64_t TakeReadLockAhead(std::int32_t slot, TLDBTableLocksFile& locksFile);
  // The open lock of a statement that takes up the table to read it, and its read lock taken
  // ahead where the slot holds neither yet and both are free at once, with one look at the
  // file for both: as LockTable of the open lock, then TakeReadLockAhead. `readAheadHold` is
  // the hold of the read lock taken ahead (TLDBTableLockList::HoldOf), 0 when it was not.
  bool LockTableToRead(std::int32_t slot, TLDBLockWait wait, TLDBTableLocksFile& locksFile,
                       std::uint64_t& readAheadHold);
  // The slot's read lock taken ahead on the table, when no request took it over.
  void GiveBackReadLockTakenAhead(std::int32_t slot, TLDBTableLocksFile& locksFile);
  // As a statement lets go of the table: GiveBackReadLockTakenAhead, or UnlockTable of the read
  // lock the statement holds (`withReadLock`), then UnlockTable of the slot's open lock where it
  // holds one, both bytes let go of in one release where both go.
  void UnlockOpenLockAndReadAhead(std::int32_t slot, TLDBTableLocksFile& locksFile, bool withReadLock = false);
  bool LockRecord(std::int32_t slot, TLDBTableLocksFile& locksFile, TLDBLockWait wait, const RecordID& record);
  // A slot holds one record lock per table, so the table names it.
  bool UnlockRecord(std::int32_t slot, TLDBTableLocksFile& locksFile);

  // Before a commit writes: a WriteLock on every table the slot changed in its transaction,
  // those it holds a TransactionLock on and `changedTables` (the start pages of their locks
  // files), whatever locks its caller took: readers never meet a commit half written.
  bool LockTablesForCommit(std::int32_t slot, const std::vector<std::int32_t>& changedTables);
  // The same, given up at `giveUpAt`, one deadline for all of its tables.
  bool LockTablesForCommit(std::int32_t slot, const std::vector<std::int32_t>& changedTables,
                           TLDBLockDeadline& giveUpAt);
  // Whether the slot's locks keep every other slot from committing to the tables its commit
  // writes (those LockTablesForCommit locks) until it lets them go: its commit may then
  // journal the pages it writes over before it takes their write locks.
  bool OthersCommitToNoneOf(std::int32_t slot, const std::vector<std::int32_t>& changedTables);
  // After a commit or at a rollback: the edit locks of records still in edit are taken back,
  // then the transaction's locks released.
  bool EndTransactionLocks(std::int32_t slot);
  bool RestoreEditLocks(std::int32_t slot);

  void EnterLockSection() { section_.lock(); }
  void LeaveLockSection() { section_.unlock(); }

  const TLDBTableLockList& LocksOf(std::int32_t slot) const;
  // The slot's hold of a lock under which no other slot commits a change of the table
  // (TLDBTableLockList::HoldKeepingCommitsOff); 0 when it holds none, or none is recorded (a
  // file opened exclusively).
  std::uint64_t HoldKeepingCommitsOff(std::int32_t slot, std::int32_t table);
  // HoldKeepingCommitsOff, asked as a read of the table begins: while other programs commit to
  // the file, the reader gives way first (GiveWayBeforeRead).
  std::uint64_t HoldAsReadBegins(std::int32_t slot, std::int32_t table);
  // 20201 when a slot still holds a lock, which the database's close must not drop unseen.
  void CheckNoLocksLeft() const;

private:
  void CheckSlot(std::int32_t slot) const;
  // LockTable, tried until `deadline`; without one, only a lock the slot holds already is
  // granted (no tries). A write lock refused by readers, or asked after readers waited in line
  // through the slot's last one, leaves them their turn first.
  bool LockTableUntil(std::int32_t slot, TableLockType type, bool alreadyInside, TLDBLockDeadline* deadline,
                      TLDBTableLocksFile& locksFile);
  // The tables a commit write-locks: `changedTables` and those the slot holds a transaction
  // lock on, in order, each once.
  static std::vector<std::int32_t> TablesOfCommit(const TLDBTableLockList& list,
                                                  const std::vector<std::int32_t>& changedTables);
  // Of every slot; inside the lock section.
  void GiveBackReadLocksTakenAhead();
  void GiveBackTakenAhead(TLDBTableLockList& list, std::int32_t slot, TLDBTableLocksFile& locksFile);
  TLDBTableLockList& ListOf(std::int32_t slot);
  TLDBReadersTurn& TurnOf(std::int32_t table);

  // Entered several times by every statement of a shared file, by a thread that mostly finds it
  // free or holds it already.
  TLDBRecursiveLock section_;
  std::vector<TLDBTableLockList> lists_;
  // The readers' turn after this process's last write lock on each table, by the table.
  std::unordered_map<std::int32_t, TLDBReadersTurn> turns_;
  TLDBDiskPageFile& file_;
};

}  // namespace ldb
