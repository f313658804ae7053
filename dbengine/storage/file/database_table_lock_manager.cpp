#include "dbengine/storage/file/database_table_lock_manager.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/lock_turns.h"
#include "dbengine/storage/file/table_locks_file.h"

namespace ldb {
namespace {

constexpr TLDBLockWait kCommitLockWait{900, std::chrono::milliseconds(100)};

// The lock section, entered and left by an operation unless its caller already holds it.
class SectionEntry {
public:
  SectionEntry(TLDBRecursiveLock& section, bool alreadyInside) : section_(section), managed_(!alreadyInside) {
    Enter();
  }
  ~SectionEntry() { Leave(); }
  void Enter() {
    if (managed_ && !held_) {
      section_.lock();
      held_ = true;
    }
  }
  void Leave() {
    if (managed_ && held_) {
      section_.unlock();
      held_ = false;
    }
  }

private:
  TLDBRecursiveLock& section_;
  bool managed_;
  bool held_ = false;
};

// A request of the lock manager as it takes turns (lock_turns.h): it waits with the lock
// section left, the read locks the process took ahead given back first (`giveBackTakenAhead`).
template <class Steps>
class ManagerRequest : public Steps {
public:
  void BeginWait() override {
    giveBackTakenAhead_();
    section_.Leave();
  }
  void EndWait() override { section_.Enter(); }

protected:
  template <class... StepsArgs>
  ManagerRequest(SectionEntry& section, std::function<void()> giveBackTakenAhead, StepsArgs&&... stepsArgs)
      : Steps(std::forward<StepsArgs>(stepsArgs)...), section_(section),
        giveBackTakenAhead_(std::move(giveBackTakenAhead)) {}

private:
  SectionEntry& section_;
  std::function<void()> giveBackTakenAhead_;
};

// A request of an open or read lock, as a reader takes turns at it (TLDBTableLocksFile::ReadBytes).
class TableReadRequest final : public ManagerRequest<TLDBTableLocksFile::ReadBytes> {
public:
  TableReadRequest(SectionEntry& section, std::function<void()> giveBackTakenAhead, TLDBTableLocksFile& locksFile,
                   std::int32_t slot, TableLockType type)
      : ManagerRequest(section, std::move(giveBackTakenAhead), locksFile, slot, type) {}
};

// A request of any other table lock, checked under the locks file. A write lock's request is a
// writer's, which marks itself waiting before readers; the others wait unmarked.
class TableLockRequest final : public ManagerRequest<TLDBWriterBytes> {
public:
  TableLockRequest(SectionEntry& section, std::function<void()> giveBackTakenAhead, TLDBTableLocksFile& locksFile,
                   std::int32_t slot, TableLockType type)
      : ManagerRequest(section, std::move(giveBackTakenAhead)), locksFile_(locksFile), slot_(slot), type_(type) {}

  bool Try() override {
    if (!locksFile_.LockLocksFile()) return false;
    bool granted = false;
    try {
      // The locks file stays locked for an exclusive lock: it is the lock. Another byte may be
      // held a moment by a request that waits until it is free, as it wakes: the request is
      // refused as a holder of the byte would refuse it, and tries again.
      if (locksFile_.CanLock(slot_, type_))
        granted = type_ == TableLockType::ExclusiveLock || locksFile_.LockTableByte(slot_, type_);
    } catch (...) {
      locksFile_.UnlockLocksFile();
      throw;
    }
    if (!(granted && type_ == TableLockType::ExclusiveLock)) locksFile_.UnlockLocksFile();
    return granted;
  }
  bool MarkWaiting() override { return type_ == TableLockType::WriteLock && locksFile_.MarkWriterWaiting(); }
  void UnmarkWaiting() override { locksFile_.UnmarkWriterWaiting(); }
  bool WaitForWay(Clock::time_point deadline) override {
    locksFile_.WaitForWay(slot_, type_, false, deadline);
    return false;
  }

private:
  TLDBTableLocksFile& locksFile_;
  std::int32_t slot_;
  TableLockType type_;
};

// A request of a record's lock. A record another slot edits is looked at again after the
// caller's delay; the locks file, held a moment by another request's check, is waited for as it
// goes: a writer of many records meeting such checks would otherwise lose a whole delay to each.
class RecordLockRequest final : public ManagerRequest<TLDBLockSteps> {
public:
  RecordLockRequest(SectionEntry& section, std::function<void()> giveBackTakenAhead, TLDBTableLocksFile& locksFile,
                    std::int32_t slot, const RecordID& record, std::chrono::milliseconds delay)
      : ManagerRequest(section, std::move(giveBackTakenAhead)), locksFile_(locksFile), slot_(slot), record_(record),
        delay_(delay) {}
  bool Try() override {
    locksFileHeld_ = !locksFile_.LockLocksFile();
    if (locksFileHeld_) return false;
    bool locked = false;
    try {
      if (!locksFile_.IsRecordLockedByOthers(slot_, record_)) {
        if (!locksFile_.LockRecordSlot(slot_, record_))
          throw ELDBException(EngineError::CannotLockRecord, "Cannot lock record");
        locked = true;
      }
    } catch (...) {
      locksFile_.UnlockLocksFile();
      throw;
    }
    locksFile_.UnlockLocksFile();
    return locked;
  }
  bool WaitForWay(Clock::time_point deadline) override {
    if (locksFileHeld_)
      locksFile_.WaitForLocksFile(deadline);
    else
      PauseUntil(std::min(deadline, Clock::now() + delay_));
    return false;
  }

private:
  TLDBTableLocksFile& locksFile_;
  std::int32_t slot_;
  const RecordID& record_;
  Clock::duration delay_;
  bool locksFileHeld_ = false;
};

// The release of an exclusive lock: the lock of the locks file, tried again with the lock
// section left while it waits, as every wait for a lock's byte is.
class ExclusiveRelease final : public ManagerRequest<TLDBLockSteps> {
public:
  ExclusiveRelease(SectionEntry& section, std::function<void()> giveBackTakenAhead, TLDBTableLocksFile& locksFile)
      : ManagerRequest(section, std::move(giveBackTakenAhead)), locksFile_(locksFile) {}
  bool Try() override { return locksFile_.UnlockLocksFile(); }
  bool WaitForWay(Clock::time_point deadline) override {
    pauses_.Pause(deadline);
    return false;
  }

private:
  TLDBTableLocksFile& locksFile_;
  TLDBWaitPauses pauses_;
};

}  // namespace

TLDBDatabaseTableLockManager::TLDBDatabaseTableLockManager(std::int32_t slotCount, TLDBDiskPageFile& file)
    : lists_(static_cast<std::size_t>(std::max(slotCount, 0))), file_(file) {}

void TLDBDatabaseTableLockManager::CheckSlot(std::int32_t slot) const {
  if (slot < 0 || slot >= static_cast<std::int32_t>(lists_.size())) {
    throw ELDBException(EngineError::TableLockSlotUnavailable,
                        "Cannot set table lock. Try to repair database or to increase number of allowed connections");
  }
}

TLDBReadersTurn& TLDBDatabaseTableLockManager::TurnOf(std::int32_t table) { return turns_[table]; }

TLDBTableLockList& TLDBDatabaseTableLockManager::ListOf(std::int32_t slot) {
  CheckSlot(slot);
  return lists_[slot];
}

const TLDBTableLockList& TLDBDatabaseTableLockManager::LocksOf(std::int32_t slot) const {
  CheckSlot(slot);
  return lists_[slot];
}

std::uint64_t TLDBDatabaseTableLockManager::HoldKeepingCommitsOff(std::int32_t slot, std::int32_t table) {
  std::lock_guard section(section_);
  return LocksOf(slot).HoldKeepingCommitsOff(table);
}

std::uint64_t TLDBDatabaseTableLockManager::HoldAsReadBegins(std::int32_t slot, std::int32_t table) {
  if (file_.Exclusive()) return 0;
  {
    std::lock_guard section(section_);
    const TLDBTableLockList& list = LocksOf(slot);
    const std::vector<TableLockEntry>& held = list.Entries();
    // A writer reading inside its transaction gives way to no one: it is the one readers give
    // way to, and a writer yielding at each of the many reads of a transaction that touches many
    // records would wait behind every reader for each.
    if (std::any_of(held.begin(), held.end(), [](const TableLockEntry& entry) {
          return entry.Type == TableLockType::TransactionLock || entry.Type == TableLockType::WriteLock;
        }))
      return list.HoldKeepingCommitsOff(table);
  }
  GiveWayBeforeRead(file_.ReadersGiveWay());
  return HoldKeepingCommitsOff(slot, table);
}

void TLDBDatabaseTableLockManager::CheckNoLocksLeft() const {
  for (const TLDBTableLockList& list : lists_) {
    if (!list.Empty()) throw ELDBException(EngineError::TableLocksLeftOver, "Some table locks still exist");
  }
}

bool TLDBDatabaseTableLockManager::LockTable(std::int32_t slot, TableLockType type, bool alreadyInside,
                                             TLDBLockWait wait, TLDBTableLocksFile& locksFile) {
  if (file_.Exclusive()) return true;
  // The tries and their delay make the time the request waits at most; it sleeps until what
  // stood in its way goes, and tries again.
  if (!wait.Tried()) return LockTableUntil(slot, type, alreadyInside, nullptr, locksFile);
  TLDBLockDeadline deadline = wait.Deadline();
  return LockTableUntil(slot, type, alreadyInside, &deadline, locksFile);
}

bool TLDBDatabaseTableLockManager::LockTable(std::int32_t slot, TableLockType type, TLDBLockDeadline& giveUpAt,
                                             TLDBTableLocksFile& locksFile) {
  return LockTableUntil(slot, type, false, &giveUpAt, locksFile);
}

bool TLDBDatabaseTableLockManager::LockTableUntil(std::int32_t slot, TableLockType type, bool alreadyInside,
                                                  TLDBLockDeadline* deadline, TLDBTableLocksFile& locksFile) {
  if (file_.Exclusive()) return true;
  SectionEntry section(section_, alreadyInside);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  if (const std::int32_t held = list.FindLock(type, table); held >= 0) {
    // A record is edited once at a time; every other lock nests.
    if (type == TableLockType::EditLock) return false;
    if (list.Entries()[held].TakenAhead)
      list.HandOver(held);
    else
      list.NestLock(held);
    return true;
  }
  if (list.IsCoveredByHeldLock(type, table)) {
    list.AddLock(type, table, false);
    return true;
  }
  if (deadline == nullptr) return false;
  const auto giveBack = [this] { GiveBackReadLocksTakenAhead(); };
  if (TLDBTableLocksFile::TakenWithoutTurn(type)) {
    TableReadRequest request(section, giveBack, locksFile, slot, type);
    if (!TakeReadLockInTurn(request, *deadline)) return false;
  } else {
    TableLockRequest request(section, giveBack, locksFile, slot, type);
    TLDBReadersTurn* readersTurn = type == TableLockType::WriteLock ? &TurnOf(table) : nullptr;
    if (!TakeWriteLockInTurn(request, readersTurn, *deadline)) return false;
    if (readersTurn != nullptr) readersTurn->WriterGranted();
  }
  list.AddLock(type, table, true);
  return true;
}

bool TLDBDatabaseTableLockManager::UnlockTable(std::int32_t slot, TableLockType type, bool force,
                                               bool ignoreMissing, TLDBTableLocksFile& locksFile) {
  if (file_.Exclusive()) return true;
  SectionEntry section(section_, false);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  if (ignoreMissing && !list.HasLock(type, table)) return true;
  if (!list.RemoveLock(type, table, force)) return true;
  if (type != TableLockType::ExclusiveLock) {
    TLDBReadersTurn* readersTurn = type == TableLockType::WriteLock ? &TurnOf(table) : nullptr;
    // While a write lock is held, only readers waiting in line for it hold their read bytes: those
    // held as it goes are owed their turn before the writer's next hold, though they may be
    // between two reads as it asks.
    const bool readersInLine = readersTurn != nullptr && readersTurn->ReadersMayBeInLine() &&
                               locksFile.IsLockedByOthers(slot, TableLockType::ReadLock);
    // A release needs no turn of the locks file: a check that meets the byte just before it
    // goes refuses as it would have a moment earlier, and tries again.
    if (!locksFile.UnlockTableByte(slot, type)) throw ELDBException(EngineError::CannotUnlockTable, "Cannot unlock table");
    if (readersTurn != nullptr) readersTurn->WriterReleased(readersInLine);
    return true;
  }
  ExclusiveRelease release(section, [this] { GiveBackReadLocksTakenAhead(); }, locksFile);
  return TakeLockWhenFree(release, LockWaitDeadline());
}

std::uint64_t TLDBDatabaseTableLockManager::TakeReadLockAhead(std::int32_t slot, TLDBTableLocksFile& locksFile) {
  if (file_.Exclusive()) return 0;
  std::lock_guard section(section_);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  if (list.HasLock(TableLockType::ReadLock, table) || list.IsCoveredByHeldLock(TableLockType::ReadLock, table))
    return 0;
  // Taken at the first try or not at all: it waits in no line.
  if (!locksFile.TakeSharedLock(slot, TableLockType::ReadLock)) return 0;
  return list.AddLock(TableLockType::ReadLock, table, true, true);
}

bool TLDBDatabaseTableLockManager::LockTableToRead(std::int32_t slot, TLDBLockWait wait, TLDBTableLocksFile& locksFile,
                                                   std::uint64_t& readAheadHold) {
  readAheadHold = 0;
  if (file_.Exclusive()) return true;
  {
    std::lock_guard section(section_);
    TLDBTableLockList& list = ListOf(slot);
    const std::int32_t table = locksFile.GetStartPageNo();
    if (!list.HasLock(TableLockType::OpenLock, table) && !list.HasLock(TableLockType::ReadLock, table) &&
        !list.IsCoveredByHeldLock(TableLockType::OpenLock, table)) {
      switch (locksFile.TakeOpenAndReadLocks(slot)) {
        case TLDBTableLocksFile::OpenAndRead::Both:
          list.AddLock(TableLockType::OpenLock, table, true);
          readAheadHold = list.AddLock(TableLockType::ReadLock, table, true, true);
          return true;
        case TLDBTableLocksFile::OpenAndRead::OpenOnly:
          list.AddLock(TableLockType::OpenLock, table, true);
          return true;
        case TLDBTableLocksFile::OpenAndRead::Neither:
          break;  // the open lock waits as every request does
      }
    }
  }
  if (!LockTable(slot, TableLockType::OpenLock, false, wait, locksFile)) return false;
  readAheadHold = TakeReadLockAhead(slot, locksFile);
  return true;
}

void TLDBDatabaseTableLockManager::GiveBackReadLockTakenAhead(std::int32_t slot, TLDBTableLocksFile& locksFile) {
  if (file_.Exclusive()) return;
  std::lock_guard section(section_);
  GiveBackTakenAhead(ListOf(slot), slot, locksFile);
}

void TLDBDatabaseTableLockManager::UnlockOpenLockAndReadAhead(std::int32_t slot, TLDBTableLocksFile& locksFile,
                                                              bool withReadLock) {
  if (file_.Exclusive()) return;
  std::lock_guard section(section_);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  bool readGoes = list.FindTakenAhead(table) >= 0;
  if (readGoes)
    list.RemoveLock(TableLockType::ReadLock, table, true);
  else if (withReadLock)
    readGoes = list.RemoveLock(TableLockType::ReadLock, table, false);  // as UnlockTable lets it go
  const bool openGoes =
      list.HasLock(TableLockType::OpenLock, table) && list.RemoveLock(TableLockType::OpenLock, table, false);
  if (!readGoes && !openGoes) return;
  const bool released = !readGoes  ? locksFile.UnlockTableByte(slot, TableLockType::OpenLock)
                        : !openGoes ? locksFile.UnlockTableByte(slot, TableLockType::ReadLock)
                                    : locksFile.UnlockOpenAndReadLocks(slot);
  if (!released) throw ELDBException(EngineError::CannotUnlockTable, "Cannot unlock table");
}

void TLDBDatabaseTableLockManager::GiveBackTakenAhead(TLDBTableLockList& list, std::int32_t slot,
                                                      TLDBTableLocksFile& locksFile) {
  const std::int32_t table = locksFile.GetStartPageNo();
  if (list.FindTakenAhead(table) < 0) return;
  list.RemoveLock(TableLockType::ReadLock, table, true);
  if (!locksFile.UnlockTableByte(slot, TableLockType::ReadLock))
    throw ELDBException(EngineError::CannotUnlockTable, "Cannot unlock table");
}

void TLDBDatabaseTableLockManager::GiveBackReadLocksTakenAhead() {
  for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
    TLDBTableLockList& list = lists_[slot];
    if (!list.AnyTakenAhead()) continue;
    const std::vector<TableLockEntry> held = list.Entries();
    for (const TableLockEntry& entry : held) {
      if (!entry.TakenAhead) continue;
      TLDBTableLocksFile locksFile(file_);
      locksFile.Open(entry.Table);
      GiveBackTakenAhead(list, static_cast<std::int32_t>(slot), locksFile);
    }
  }
}

bool TLDBDatabaseTableLockManager::LockRecord(std::int32_t slot, TLDBTableLocksFile& locksFile, TLDBLockWait wait,
                                              const RecordID& record) {
  SectionEntry section(section_, false);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  // A slot locks one record per table at a time.
  if (list.HasLock(TableLockType::RecordLock, table)) return false;
  if (list.HasLock(TableLockType::ExclusiveLock, table)) {
    list.AddLock(TableLockType::RecordLock, table, false);
    return true;
  }
  if (!wait.Tried()) return false;
  RecordLockRequest request(section, [this] { GiveBackReadLocksTakenAhead(); }, locksFile, slot, record, wait.Delay);
  // The tries and their delay make the time the request waits at most.
  if (!TakeLockWhenFree(request, wait.Deadline())) return false;
  list.AddLock(TableLockType::RecordLock, table, true);
  return true;
}

bool TLDBDatabaseTableLockManager::UnlockRecord(std::int32_t slot, TLDBTableLocksFile& locksFile) {
  SectionEntry section(section_, false);
  TLDBTableLockList& list = ListOf(slot);
  const std::int32_t table = locksFile.GetStartPageNo();
  if (!list.HasLock(TableLockType::RecordLock, table)) return false;
  if (!list.RemoveLock(TableLockType::RecordLock, table, false)) return true;
  // As a table lock's release: without a turn of the locks file.
  if (!locksFile.UnlockRecordSlot(slot)) throw ELDBException(EngineError::CannotUnlockRecord, "Cannot unlock record");
  return true;
}

std::vector<std::int32_t> TLDBDatabaseTableLockManager::TablesOfCommit(
    const TLDBTableLockList& list, const std::vector<std::int32_t>& changedTables) {
  std::vector<std::int32_t> tables = changedTables;
  for (const TableLockEntry& entry : list.Entries())
    if (entry.Type == TableLockType::TransactionLock) tables.push_back(entry.Table);
  std::sort(tables.begin(), tables.end());
  tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
  return tables;
}

bool TLDBDatabaseTableLockManager::OthersCommitToNoneOf(std::int32_t slot,
                                                        const std::vector<std::int32_t>& changedTables) {
  if (file_.Exclusive()) return true;
  std::lock_guard section(section_);
  const TLDBTableLockList& list = ListOf(slot);
  const std::vector<std::int32_t> tables = TablesOfCommit(list, changedTables);
  // A transaction lock keeps every other slot's transaction and write locks off the table, and
  // so every commit of theirs; an exclusive or write lock keeps off all.
  return std::all_of(tables.begin(), tables.end(), [&](std::int32_t table) {
    return list.HasLock(TableLockType::TransactionLock, table) || list.HasLock(TableLockType::WriteLock, table) ||
           list.HasLock(TableLockType::ExclusiveLock, table);
  });
}

bool TLDBDatabaseTableLockManager::LockTablesForCommit(std::int32_t slot,
                                                       const std::vector<std::int32_t>& changedTables) {
  TLDBLockDeadline giveUpAt = kCommitLockWait.Deadline();
  return LockTablesForCommit(slot, changedTables, giveUpAt);
}

bool TLDBDatabaseTableLockManager::LockTablesForCommit(std::int32_t slot,
                                                       const std::vector<std::int32_t>& changedTables,
                                                       TLDBLockDeadline& giveUpAt) {
  std::lock_guard section(section_);
  TLDBTableLockList& list = ListOf(slot);
  bool locked = true;
  for (const std::int32_t table : TablesOfCommit(list, changedTables)) {
    if (list.HasLock(TableLockType::ExclusiveLock, table)) continue;
    TLDBTableLocksFile locksFile(file_);
    locksFile.Open(table);
    if (!LockTableUntil(slot, TableLockType::WriteLock, true, &giveUpAt, locksFile)) {
      locked = false;
      break;
    }
  }
  if (locked) return true;
  const std::vector<TableLockEntry> afterFailure = list.Entries();
  for (const TableLockEntry& entry : afterFailure) {
    if (entry.Type != TableLockType::WriteLock) continue;
    TLDBTableLocksFile locksFile(file_);
    locksFile.Open(entry.Table);
    UnlockTable(slot, TableLockType::WriteLock, false, false, locksFile);
    if (list.HasLock(TableLockType::WriteLock, entry.Table)) {
      throw ELDBException(EngineError::TableLocksLeftOverAtCommit, "Some table locks still exist");
    }
  }
  return false;
}

bool TLDBDatabaseTableLockManager::EndTransactionLocks(std::int32_t slot) {
  std::lock_guard section(section_);
  const bool restored = RestoreEditLocks(slot);
  if (!restored) return false;
  TLDBTableLockList& list = ListOf(slot);
  const std::vector<TableLockEntry> held = list.Entries();
  // The write locks first, in the reverse of the order they were taken in: readers wait for
  // those alone, and go on while the transaction locks that keep other writers off still go.
  for (const TableLockType type : {TableLockType::WriteLock, TableLockType::TransactionLock}) {
    for (const TableLockEntry& entry : held) {
      if (entry.Type != type) continue;
      TLDBTableLocksFile locksFile(file_);
      locksFile.Open(entry.Table);
      UnlockTable(slot, entry.Type, true, false, locksFile);
    }
  }
  return true;
}

bool TLDBDatabaseTableLockManager::RestoreEditLocks(std::int32_t slot) {
  std::lock_guard section(section_);
  TLDBTableLockList& list = ListOf(slot);
  const std::vector<TableLockEntry> held = list.Entries();
  for (const TableLockEntry& entry : held) {
    if (entry.Type != TableLockType::RecordLock) continue;
    const bool exclusive = list.HasLock(TableLockType::ExclusiveLock, entry.Table);
    if (!exclusive && list.HasLock(TableLockType::EditLock, entry.Table)) continue;
    TLDBTableLocksFile locksFile(file_);
    locksFile.Open(entry.Table);
    if (!LockTable(slot, TableLockType::EditLock, true, kCommitLockWait, locksFile)) {
      return false;
    }
  }
  return true;
}

}  // namespace ldb
