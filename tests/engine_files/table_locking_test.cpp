#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/database_table_lock_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/lock_turns.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "dbengine/storage/file/table_locks_file.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::NativeErrorOf;
using enum TableLockType;

// A wait takes its tries first and its delay as a duration: the two figures the other way
// round, or a bare count for the delay, make no wait.
static_assert(!std::is_constructible_v<TLDBLockWait, std::chrono::milliseconds, std::int32_t>);
static_assert(!std::is_constructible_v<TLDBLockWait, std::int32_t, std::int32_t>);

constexpr TLDBLockWait kFastWait{3, std::chrono::milliseconds(2)};
// Ten seconds: longer than any of these requests should wait.
constexpr TLDBLockWait kLongWait{100, std::chrono::milliseconds(100)};

TEST(TableLockTypes, CompatibilityBetweenSlots) {
  // Row: held by another slot; column: requested.
  const std::array<std::array<int, 7>, 7> expected{{
      {1, 1, 1, 1, 1, 1, 0},
      {1, 1, 1, 1, 0, 1, 0},
      {1, 1, 1, 1, 1, 1, 0},  // a TransactionLock request passes another slot's EditLock
      {1, 1, 0, 0, 0, 1, 0},
      {1, 0, 1, 0, 0, 1, 0},
      {1, 1, 1, 1, 1, 1, 0},
      {0, 0, 0, 0, 0, 0, 0},
  }};
  for (int held = 0; held < 7; ++held) {
    for (int requested = 0; requested < 7; ++requested) {
      EXPECT_EQ(LockTypesCompatible(static_cast<TableLockType>(held), static_cast<TableLockType>(requested)),
                expected[held][requested] == 1)
          << held << " against " << requested;
    }
  }
}

TEST(TableLockTypes, HeldLocksCoverTheirOwnSlotsRequests) {
  const std::array<std::vector<int>, 7> covers{{
      {0, 5}, {0, 1, 5}, {0, 2, 5}, {0, 1, 2, 3, 5}, {0, 1, 2, 4, 5}, {0, 5}, {0, 1, 2, 3, 4, 5, 6}}};
  for (int held = 0; held < 7; ++held) {
    for (int requested = 0; requested < 7; ++requested) {
      const bool expected = std::find(covers[held].begin(), covers[held].end(), requested) != covers[held].end();
      EXPECT_EQ(LockCovers(static_cast<TableLockType>(held), static_cast<TableLockType>(requested)), expected)
          << held << " covering " << requested;
    }
  }
}

// Readers give their processor up now and then only while another program commits to the file,
// whose writer may want one: on a machine busy with other programs, each yield of a reader of a
// file no one writes would hand its processor to them.
TEST(ReadersGiveWay, NowAndThenOnlyWhileAnotherProgramsCommitsAreSeen) {
  using Clock = TLDBReadersGiveWay::Clock;
  using std::chrono::microseconds;
  constexpr Clock::duration kBetween = TLDBReadersGiveWay::kReadingBetweenYields;
  constexpr Clock::duration kRemembered = TLDBReadersGiveWay::kWriterRemembered;
  const Clock::time_point start = Clock::now();
  struct Read {
    const char* what;
    Clock::duration at;
    bool commitSeenJustBefore;
    bool yields;
  };
  const Read reads[] = {
      {"no commit seen yet", {}, false, false},
      {"no commit seen, long after", kRemembered * 3, false, false},
      {"a commit just seen", kRemembered * 4, true, true},
      {"too soon after the last yield", kRemembered * 4 + microseconds(1), false, false},
      {"a while after the last yield", kRemembered * 4 + kBetween, false, true},
      {"the commit seen a moment within memory", kRemembered * 5, false, true},
      {"no commit seen for too long", kRemembered * 5 + microseconds(1), false, false},
      {"a commit seen again", kRemembered * 6, true, true},
  };
  TLDBReadersGiveWay readers;
  Clock::time_point lastYield{};
  for (const Read& read : reads) {
    SCOPED_TRACE(read.what);
    const Clock::time_point now = start + read.at;
    if (read.commitSeenJustBefore) readers.OthersCommitSeen(now);
    const bool yields = readers.YieldsAt(now, lastYield);
    EXPECT_EQ(yields, read.yields);
    if (yields) lastYield = now;
  }
}

class TableLocking : public test_support::EngineFilesTest {
protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    {
      TLDBDiskPageFile creator;
      creator.CreateDatabase(path_, {}, 8, 4096);
      TLDBTableLocksFile stock(creator);
      stockTable_ = stock.Create(kSlots);
      TLDBTableLocksFile rent(creator);
      rentTable_ = rent.Create(kSlots);
    }
    Open(file_, false);
    stock_.Open(stockTable_);
    rent_.Open(rentTable_);
  }

  void Open(TLDBDiskPageFile& file, bool exclusive) {
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    file.OpenDatabase(path_, {}, multiUser, exclusive, needsRepair, readOnly);
  }

  // Another program on the file: its own connection to the file, the stock table's locks and
  // its lock manager.
  struct OtherOpener {
    TLDBDiskPageFile File;
    TLDBTableLocksFile Stock{File};
    TLDBDatabaseTableLockManager Locks{kSlots, File};
  };
  void Open(OtherOpener& other) {
    Open(other.File, false);
    other.Stock.Open(stockTable_);
  }
  // Whether the other opener's slot 3 is granted a lock of the type, given back at once.
  static bool OtherTakes(OtherOpener& other, TableLockType type) {
    const bool granted = other.Locks.LockTable(3, type, false, kFastWait, other.Stock);
    if (granted) EXPECT_TRUE(other.Locks.UnlockTable(3, type, false, false, other.Stock));
    return granted;
  }

  // The other opener's writer meets a reader: a write lock of its is refused by slot 5's read
  // lock, which then goes.
  void MeetAReader(OtherOpener& other) {
    ASSERT_TRUE(Lock(5, ReadLock, stock_));
    EXPECT_FALSE(other.Locks.LockTable(1, WriteLock, false, kFastWait, other.Stock));
    ASSERT_TRUE(Unlock(5, ReadLock, stock_));
  }

  // Who may hold a lock in a request's way: another slot of this process, or one of another
  // opener.
  struct Holder {
    const char* name;
    TLDBDatabaseTableLockManager& manager;
    TLDBTableLocksFile& locks;
  };
  std::array<Holder, 2> HoldersBeside(OtherOpener& other) {
    return {{{"this process", manager_, stock_}, {"another opener", other.Locks, other.Stock}}};
  }

  bool Lock(std::int32_t slot, TableLockType type, TLDBTableLocksFile& table) {
    return manager_.LockTable(slot, type, false, kFastWait, table);
  }
  bool Unlock(std::int32_t slot, TableLockType type, TLDBTableLocksFile& table) {
    return manager_.UnlockTable(slot, type, false, false, table);
  }

  // The writer's next hold after a reader that waited in line through its last one: when it let
  // go, when it asked again, and how long from that request it waited for the lock.
  struct NextHold {
    std::chrono::steady_clock::time_point released;
    std::chrono::steady_clock::time_point asked;
    std::chrono::steady_clock::duration waited{};
  };

  // With `writer` holding the stock table's write lock for slot 1 through `writersStock`: a
  // reader of slot 5 comes and waits in line, the writer lets go once it is in line and not
  // before `releaseAt`, the reader reads, and the writer asks again `asksAfter` its release. The
  // next grant is let go again; no wait when a step failed.
  NextHold TheWritersNextHold(TLDBDatabaseTableLockManager& writer, TLDBTableLocksFile& writersStock,
                              std::chrono::steady_clock::time_point releaseAt,
                              std::chrono::steady_clock::duration asksAfter = {}) {
    bool read = false;
    std::thread reader([&] {
      read = manager_.LockTable(5, ReadLock, false, kLongWait, stock_);
      if (read) read = Unlock(5, ReadLock, stock_);
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!writersStock.IsLockedByOthers(1, ReadLock) && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_until(releaseAt);
    NextHold next;
    next.released = std::chrono::steady_clock::now();
    const bool unlocked = writer.UnlockTable(1, WriteLock, false, false, writersStock);
    reader.join();
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(read) << "the reader in line did not get its turn";
    std::this_thread::sleep_until(next.released + asksAfter);
    next.asked = std::chrono::steady_clock::now();
    if (!unlocked || !read || !writer.LockTable(1, WriteLock, false, kLongWait, writersStock)) return next;
    next.waited = std::chrono::steady_clock::now() - next.asked;
    EXPECT_TRUE(writer.UnlockTable(1, WriteLock, false, false, writersStock));
    return next;
  }

  static constexpr std::int32_t kSlots = 100;
  std::int32_t stockTable_ = -1;
  std::int32_t rentTable_ = -1;
  TLDBDiskPageFile file_;
  TLDBTableLocksFile stock_{file_};
  TLDBTableLocksFile rent_{file_};
  TLDBDatabaseTableLockManager manager_{kSlots, file_};
};

TEST_F(TableLocking, ReadersShareATableAndAWriterWaitsForThem) {
  EXPECT_TRUE(Lock(0, ReadLock, stock_));
  EXPECT_TRUE(Lock(1, ReadLock, stock_));
  EXPECT_FALSE(Lock(2, WriteLock, stock_));
  EXPECT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_FALSE(Lock(2, WriteLock, stock_));
  EXPECT_TRUE(Unlock(1, ReadLock, stock_));
  EXPECT_TRUE(Lock(2, WriteLock, stock_));
  EXPECT_FALSE(Lock(0, ReadLock, stock_)) << "a writer keeps readers out";
  EXPECT_TRUE(Lock(0, ReadLock, rent_)) << "but only on its own table";
}

TEST_F(TableLocking, TransactionLocksAgainstEditLocks) {
  EXPECT_TRUE(Lock(0, TransactionLock, stock_));
  EXPECT_FALSE(Lock(1, EditLock, stock_));
  EXPECT_FALSE(Lock(1, WriteLock, stock_));
  EXPECT_TRUE(Lock(0, TransactionLock, stock_)) << "nests";
  EXPECT_EQ(manager_.LocksOf(0).Entries().front().Count, 2);
  EXPECT_TRUE(Lock(1, EditLock, rent_));
  EXPECT_TRUE(Lock(2, TransactionLock, rent_)) << "another slot's EditLock does not stop a TransactionLock";
}

TEST_F(TableLocking, AnExclusiveLockGrantsItsSlotEverythingAndOthersNothing) {
  EXPECT_TRUE(Lock(0, ExclusiveLock, stock_));
  for (TableLockType type : {OpenLock, ReadLock, EditLock, TransactionLock, WriteLock}) {
    EXPECT_TRUE(Lock(0, type, stock_)) << static_cast<int>(type);
    EXPECT_FALSE(manager_.LocksOf(0).Entries().back().FileLock) << "covered, without the file";
    EXPECT_FALSE(Lock(1, type, stock_)) << static_cast<int>(type);
  }
  EXPECT_TRUE(manager_.LockRecord(0, stock_, kFastWait, RecordID{5, 1}));
  EXPECT_TRUE(manager_.UnlockRecord(0, stock_));
  for (TableLockType type : {OpenLock, ReadLock, EditLock, TransactionLock, WriteLock}) Unlock(0, type, stock_);
  EXPECT_TRUE(Unlock(0, ExclusiveLock, stock_));
  EXPECT_TRUE(Lock(1, WriteLock, stock_));
}

TEST_F(TableLocking, OneEditLockAndOneRecordLockPerSlotAndTable) {
  EXPECT_TRUE(Lock(0, EditLock, stock_));
  EXPECT_FALSE(Lock(0, EditLock, stock_));
  EXPECT_TRUE(manager_.LockRecord(0, stock_, kFastWait, RecordID{5, 1}));
  EXPECT_FALSE(manager_.LockRecord(0, stock_, kFastWait, RecordID{5, 2}));
  EXPECT_TRUE(manager_.LockRecord(0, rent_, kFastWait, RecordID{5, 2}));
}

TEST_F(TableLocking, ARecordIsLockedByOneSlotAtATime) {
  EXPECT_TRUE(manager_.LockRecord(0, stock_, kFastWait, RecordID{5, 1}));
  EXPECT_FALSE(manager_.LockRecord(1, stock_, kFastWait, RecordID{5, 1}));
  EXPECT_TRUE(manager_.LockRecord(1, stock_, kFastWait, RecordID{5, 2}));
  EXPECT_TRUE(manager_.UnlockRecord(0, stock_));
  EXPECT_FALSE(manager_.UnlockRecord(0, stock_)) << "nothing left to unlock";
  EXPECT_TRUE(manager_.LockRecord(2, stock_, kFastWait, RecordID{5, 1}));
}

// A record's request that meets the locks file held a moment, by another opener's check, waits
// for it to go and is granted, however long the caller's delay between tries: a writer of many
// records beside readers must not lose a whole delay to each such moment.
TEST_F(TableLocking, ARecordRequestMeetingAnotherChecksLocksFileWaitsForItToGo) {
  OtherOpener other;
  Open(other);
  ASSERT_TRUE(other.Stock.LockLocksFile());
  std::thread checker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other.Stock.UnlockLocksFile();
  });
  // One try, and a delay far past the check: only a wait for the check's end grants it.
  EXPECT_TRUE(manager_.LockRecord(0, stock_, TLDBLockWait{1, std::chrono::minutes(1)}, RecordID{5, 1}));
  checker.join();
  EXPECT_FALSE(manager_.LockRecord(1, stock_, kFastWait, RecordID{5, 1})) << "the record is held";
}

TEST_F(TableLocking, ReleasingWhatIsNotHeldAndSlotsOutOfRange) {
  EXPECT_EQ(NativeErrorOf([&] { Unlock(0, ReadLock, stock_); }), EngineError::TableLockNotFound);
  EXPECT_TRUE(manager_.UnlockTable(0, ReadLock, false, true, stock_)) << "unless missing locks are ignored";
  EXPECT_EQ(NativeErrorOf([&] { Lock(kSlots, ReadLock, stock_); }), EngineError::TableLockSlotUnavailable);
  TLDBDatabaseTableLockManager wider(kSlots + 1, file_);
  EXPECT_EQ(NativeErrorOf([&] { wider.LockTable(kSlots, ReadLock, false, kFastWait, stock_); }),
            EngineError::TableLockSlotUnavailable);
}

TEST_F(TableLocking, NestedLocksAreReleasedByTheirLastUnlock) {
  EXPECT_TRUE(Lock(0, ReadLock, stock_));
  EXPECT_TRUE(Lock(0, ReadLock, stock_));
  EXPECT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_FALSE(Lock(1, WriteLock, stock_));
  EXPECT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_TRUE(Lock(1, WriteLock, stock_));
  EXPECT_EQ(NativeErrorOf([&] { manager_.CheckNoLocksLeft(); }), EngineError::TableLocksLeftOver);
  Unlock(1, WriteLock, stock_);
  EXPECT_EQ(NativeErrorOf([&] { manager_.CheckNoLocksLeft(); }), 0);
}

TEST_F(TableLocking, CommitTakesWriteLocksAndTheEndOfTheTransactionRestoresEditLocks) {
  EXPECT_TRUE(Lock(0, TransactionLock, stock_));
  EXPECT_TRUE(Lock(0, TransactionLock, rent_));
  EXPECT_TRUE(manager_.LockRecord(0, rent_, kFastWait, RecordID{9, 0}));
  EXPECT_TRUE(manager_.LockTablesForCommit(0, {}));
  EXPECT_TRUE(manager_.LocksOf(0).HasLock(WriteLock, stockTable_));
  EXPECT_TRUE(manager_.LocksOf(0).HasLock(WriteLock, rentTable_));
  EXPECT_FALSE(Lock(1, ReadLock, stock_));
  EXPECT_TRUE(manager_.EndTransactionLocks(0));
  const TLDBTableLockList& held = manager_.LocksOf(0);
  EXPECT_FALSE(held.HasLock(TransactionLock, stockTable_));
  EXPECT_FALSE(held.HasLock(WriteLock, rentTable_));
  EXPECT_TRUE(held.HasLock(EditLock, rentTable_)) << "the record still in edit";
  EXPECT_TRUE(held.HasLock(RecordLock, rentTable_));
  EXPECT_TRUE(Lock(1, ReadLock, stock_));
  EXPECT_FALSE(Lock(1, ExclusiveLock, rent_)) << "the edit lock keeps an exclusive opener out";
}

// A statement takes its read lock ahead as it takes up its table; the slot's next read-lock
// request is granted that very lock, given back once, and a statement that does not come gives
// it back itself.
TEST_F(TableLocking, AReadLockTakenAheadGoesToTheNextRequestOrIsGivenBack) {
  ASSERT_NE(manager_.TakeReadLockAhead(0, stock_), 0u);
  EXPECT_TRUE(stock_.IsLockedByOthers(1, ReadLock)) << "its byte is held";
  EXPECT_TRUE(Lock(0, ReadLock, stock_));
  ASSERT_EQ(manager_.LocksOf(0).Entries().size(), 1u);
  EXPECT_EQ(manager_.LocksOf(0).Entries().front().Count, 1) << "handed over, not nested";
  manager_.GiveBackReadLockTakenAhead(0, stock_);
  EXPECT_TRUE(stock_.IsLockedByOthers(1, ReadLock)) << "a lock handed over is its requester's";
  EXPECT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_FALSE(stock_.IsLockedByOthers(1, ReadLock));

  ASSERT_NE(manager_.TakeReadLockAhead(0, stock_), 0u);
  manager_.GiveBackReadLockTakenAhead(0, stock_);
  EXPECT_TRUE(manager_.LocksOf(0).Empty());
  EXPECT_FALSE(stock_.IsLockedByOthers(1, ReadLock));
  EXPECT_EQ(NativeErrorOf([&] { manager_.CheckNoLocksLeft(); }), 0);
}

TEST_F(TableLocking, AReadLockIsTakenAheadOnlyWhereItIsFreeAndNeeded) {
  struct Case {
    const char* what;
    std::int32_t holder;  // of the lock held before
    TableLockType held;
  };
  const Case cases[] = {
      {"another slot writes", 1, WriteLock},
      {"another slot holds the table exclusively", 1, ExclusiveLock},
      {"the slot reads already", 0, ReadLock},
      {"the slot writes, which covers reading", 0, WriteLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Lock(c.holder, c.held, stock_));
    const std::size_t before = manager_.LocksOf(0).Entries().size();
    EXPECT_EQ(manager_.TakeReadLockAhead(0, stock_), 0u);
    EXPECT_EQ(manager_.LocksOf(0).Entries().size(), before);
    ASSERT_TRUE(Unlock(c.holder, c.held, stock_));
    EXPECT_TRUE(manager_.LocksOf(0).Empty());
  }
  EXPECT_FALSE(stock_.IsLockedByOthers(1, ReadLock)) << "a refusal leaves no byte behind";
}

// Nobody waits for a lock taken ahead: a request of the process that must wait gives back
// every one first, whoever took it. A lock taken ahead covers no request of its slot either,
// as it may go before the covered one.
// A settled read trusts the pages it checked for as long as a hold keeps every other slot's
// commit of the table off: a lock that stands in the way of the write lock a commit takes,
// held with its own byte; a lock only covered by another has none of its own.
TEST_F(TableLocking, OnlyALockInTheWayOfACommitKeepsOtherCommitsOffTheTable) {
  struct Case {
    const char* what;
    std::vector<TableLockType> taken;  // by slot 0 on the stock table, in this order
    std::optional<TableLockType> keeping;
  };
  const Case cases[] = {
      {"nothing held", {}, std::nullopt},
      {"an open lock", {OpenLock}, std::nullopt},
      {"an edit lock", {EditLock}, std::nullopt},
      {"a read lock", {ReadLock}, ReadLock},
      {"a transaction lock", {TransactionLock}, TransactionLock},
      {"a write lock", {WriteLock}, WriteLock},
      {"an exclusive lock", {ExclusiveLock}, ExclusiveLock},
      {"a write lock inside an exclusive one", {ExclusiveLock, WriteLock}, ExclusiveLock},
      {"a read lock inside a write lock", {WriteLock, ReadLock}, WriteLock},
      {"a write lock taken under a read lock", {ReadLock, WriteLock}, ReadLock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const TableLockType type : c.taken) ASSERT_TRUE(Lock(0, type, stock_));
    ASSERT_TRUE(Lock(0, WriteLock, rent_));
    const TLDBTableLockList& held = manager_.LocksOf(0);
    EXPECT_EQ(manager_.HoldKeepingCommitsOff(0, stockTable_), c.keeping ? held.HoldOf(*c.keeping, stockTable_) : 0u);
    EXPECT_NE(manager_.HoldKeepingCommitsOff(0, rentTable_), 0u);
    EXPECT_EQ(manager_.HoldKeepingCommitsOff(1, stockTable_), 0u) << "another slot's locks count";
    ASSERT_TRUE(Unlock(0, WriteLock, rent_));
    for (auto type = c.taken.rbegin(); type != c.taken.rend(); ++type) ASSERT_TRUE(Unlock(0, *type, stock_));
  }
}

TEST_F(TableLocking, ARequestThatWaitsGivesBackEveryReadLockTakenAhead) {
  ASSERT_NE(manager_.TakeReadLockAhead(0, stock_), 0u);
  ASSERT_NE(manager_.TakeReadLockAhead(2, rent_), 0u);
  ASSERT_TRUE(Lock(3, ReadLock, rent_));
  EXPECT_TRUE(Lock(1, WriteLock, stock_)) << "granted at its second try";
  EXPECT_TRUE(manager_.LocksOf(0).Empty());
  EXPECT_TRUE(manager_.LocksOf(2).Empty());
  EXPECT_FALSE(Lock(1, WriteLock, rent_)) << "a read lock taken for itself stays";
  EXPECT_TRUE(Unlock(1, WriteLock, stock_));

  ASSERT_NE(manager_.TakeReadLockAhead(0, stock_), 0u);
  ASSERT_TRUE(Lock(0, OpenLock, stock_));
  EXPECT_TRUE(manager_.LocksOf(0).Entries().back().FileLock) << "the open lock takes its own byte";
  manager_.GiveBackReadLockTakenAhead(0, stock_);
  EXPECT_FALSE(Lock(1, ExclusiveLock, stock_)) << "the open lock still keeps an exclusive opener out";
}

TEST_F(TableLocking, AnExclusivelyOpenedDatabaseGrantsTableLocksWithoutRecordingThem) {
  file_.CloseDatabase();
  TLDBDiskPageFile exclusive;
  Open(exclusive, true);
  TLDBTableLocksFile stock(exclusive);
  stock.Open(stockTable_);
  TLDBDatabaseTableLockManager manager(kSlots, exclusive);
  EXPECT_TRUE(manager.LockTable(0, WriteLock, false, kFastWait, stock));
  EXPECT_TRUE(manager.LockTable(1, WriteLock, false, kFastWait, stock));
  EXPECT_TRUE(manager.LocksOf(0).Empty());
  EXPECT_TRUE(manager.UnlockTable(0, ReadLock, false, false, stock));
  EXPECT_TRUE(manager.LockRecord(0, stock, kFastWait, RecordID{3, 3}));
  EXPECT_FALSE(manager.LockRecord(1, stock, kFastWait, RecordID{3, 3})) << "records still use the file";
}

// The exit code of a child process that opens the database on its own and asks for a lock as
// slot 1.
int ChildLocks(const std::string& path, std::int32_t table, TableLockType type) {
  const pid_t child = ::fork();
  if (child == 0) {
    TLDBDiskPageFile theirs;
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    theirs.OpenDatabase(path, {}, multiUser, false, needsRepair, readOnly);
    TLDBTableLocksFile locks(theirs);
    locks.Open(table);
    TLDBDatabaseTableLockManager manager(100, theirs);
    testsupport::EndChild(manager.LockTable(1, type, false, kFastWait, locks) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(TableLocking, LocksKeepAnotherProcessOut) {
  ASSERT_TRUE(Lock(0, ReadLock, stock_));
  EXPECT_EQ(ChildLocks(path_, stockTable_, WriteLock), 0);
  EXPECT_EQ(ChildLocks(path_, stockTable_, ReadLock), 1);
  EXPECT_EQ(ChildLocks(path_, rentTable_, WriteLock), 1);
  ASSERT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_EQ(ChildLocks(path_, stockTable_, WriteLock), 1);
  ASSERT_TRUE(Lock(0, ExclusiveLock, stock_));
  EXPECT_EQ(ChildLocks(path_, stockTable_, OpenLock), 0);
}

// Open and read locks take their byte first and look at what stands in their way after,
// without a turn of the locks file: they step back while the locks file is held (another
// request's turn, or an exclusive lock), a read lock also while a writer waits, and a request
// that steps back leaves no byte behind.
TEST_F(TableLocking, OpenAndReadLocksOfAnotherOpenerStepBackAndLeaveNothingBehind) {
  OtherOpener other;
  Open(other);
  const auto otherLocks = [&](TableLockType type) {
    const bool granted = other.Locks.LockTable(1, type, false, kFastWait, other.Stock);
    if (granted) {
      EXPECT_TRUE(other.Locks.UnlockTable(1, type, false, false, other.Stock));
    }
    return granted;
  };
  struct Case {
    const char* held;
    bool (TLDBTableLocksFile::*take)();
    bool (TLDBTableLocksFile::*release)();
    bool openGranted;
    bool readGranted;
  };
  const Case cases[] = {
      {"the locks file", &TLDBTableLocksFile::LockLocksFile, &TLDBTableLocksFile::UnlockLocksFile, false, false},
      {"a writer waiting", &TLDBTableLocksFile::MarkWriterWaiting, &TLDBTableLocksFile::UnmarkWriterWaiting, true,
       false},
  };
  for (const Case& held : cases) {
    SCOPED_TRACE(held.held);
    ASSERT_TRUE((stock_.*held.take)());
    EXPECT_EQ(otherLocks(OpenLock), held.openGranted);
    EXPECT_EQ(otherLocks(ReadLock), held.readGranted);
    ASSERT_TRUE((stock_.*held.release)());
    EXPECT_TRUE(Lock(2, WriteLock, stock_)) << "no byte of a request that stepped back is left";
    EXPECT_FALSE(otherLocks(ReadLock)) << "a writer keeps readers of another opener out";
    EXPECT_TRUE(otherLocks(OpenLock));
    ASSERT_TRUE(Unlock(2, WriteLock, stock_));
  }
  EXPECT_TRUE(otherLocks(ReadLock));
  EXPECT_TRUE(otherLocks(OpenLock));
}

// Readers that come while a writer waits step back without taking their byte even for a
// moment: each byte taken only to be let go again would wake the waiting writer, and with
// readers reading row after row, send it back to sleep over and over.
TEST_F(TableLocking, AReaderMeetingAWritersMarkLeavesItsByteAlone) {
  OtherOpener other;
  Open(other);
  ASSERT_TRUE(stock_.MarkWriterWaiting());
  std::atomic<bool> stop{false};
  std::atomic<int> granted{0};
  std::thread reader([&] {
    while (!stop) {
      if (!other.Stock.TakeSharedLock(1, ReadLock)) continue;
      ++granted;
      other.Stock.UnlockTableByte(1, ReadLock);
    }
  });
  int seenHeld = 0;
  for (int look = 0; look < 2000; ++look) seenHeld += stock_.IsLockedByOthers(5, ReadLock) ? 1 : 0;
  stop = true;
  reader.join();
  ASSERT_TRUE(stock_.UnmarkWriterWaiting());
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(seenHeld, 0) << "the reader's byte was held while the writer waited";
  EXPECT_TRUE(other.Stock.TakeSharedLock(1, ReadLock)) << "the mark gone";
  EXPECT_TRUE(other.Stock.UnlockTableByte(1, ReadLock));
}

// A read lock looks at each kind of lock in its way at once for all other slots: whatever another
// slot of this process or another opener holds in its way refuses it, on either side of its own
// slot, and what they hold beside it (open, read, edit and transaction locks) does not.
TEST_F(TableLocking, AReadLockSeesWhatStandsInItsWayWhoeverHoldsIt) {
  OtherOpener other;
  Open(other);
  struct Case {
    const char* held;
    std::int32_t slot;  // the reader is slot 5
    TableLockType type;
    bool readGranted;
  };
  const Case cases[] = {
      {"a write lock of a slot before", 1, WriteLock, false}, {"a write lock of a slot after", 7, WriteLock, false},
      {"an open lock", 7, OpenLock, true},                    {"a read lock", 1, ReadLock, true},
      {"an edit lock", 7, EditLock, true},                    {"a transaction lock", 1, TransactionLock, true},
  };
  for (const Holder& holder : HoldersBeside(other)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.held) + " of " + holder.name);
      ASSERT_TRUE(holder.manager.LockTable(c.slot, c.type, false, kFastWait, holder.locks));
      EXPECT_EQ(Lock(5, ReadLock, stock_), c.readGranted);
      if (c.readGranted) {
        EXPECT_TRUE(Unlock(5, ReadLock, stock_));
      }
      ASSERT_TRUE(holder.manager.UnlockTable(c.slot, c.type, false, false, holder.locks));
    }
    for (const auto& [held, take, release] :
         {std::tuple{"the locks file", &TLDBTableLocksFile::LockLocksFile, &TLDBTableLocksFile::UnlockLocksFile},
          std::tuple{"a writer waiting", &TLDBTableLocksFile::MarkWriterWaiting,
                     &TLDBTableLocksFile::UnmarkWriterWaiting}}) {
      SCOPED_TRACE(std::string(held) + " of " + holder.name);
      ASSERT_TRUE((holder.locks.*take)());
      EXPECT_FALSE(Lock(5, ReadLock, stock_));
      ASSERT_TRUE((holder.locks.*release)());
    }
  }
  EXPECT_TRUE(Lock(5, ReadLock, stock_));
}

// A write lock is kept off by read, transaction and write locks of any other slot, one before
// it or after it, of this process or another opener, and by nothing else: not by an edit lock,
// whose bytes lie between theirs, not even beside a lock that does keep it off, nor by an open
// or a record lock.
TEST_F(TableLocking, AWriteLockSeesWhatStandsInItsWayWhoeverHoldsIt) {
  OtherOpener other;
  Open(other);
  struct Held {
    std::int32_t slot;  // the writer is slot 5
    TableLockType type;
  };
  const struct Case {
    const char* held;
    std::vector<Held> locks;
    bool writeGranted;
  } cases[] = {
      {"a read lock of a slot before", {{1, ReadLock}}, false},
      {"a read lock of a slot after", {{7, ReadLock}}, false},
      {"a transaction lock", {{7, TransactionLock}}, false},
      {"a write lock", {{1, WriteLock}}, false},
      {"an edit lock", {{7, EditLock}}, true},
      {"edit locks before and after", {{1, EditLock}, {7, EditLock}}, true},
      {"an open lock", {{7, OpenLock}}, true},
      {"an edit lock and a read lock", {{7, EditLock}, {1, ReadLock}}, false},
      {"an edit lock and a write lock", {{1, EditLock}, {7, WriteLock}}, false},
  };
  for (const Holder& holder : HoldersBeside(other)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.held) + " of " + holder.name);
      for (const Held& held : c.locks)
        ASSERT_TRUE(holder.manager.LockTable(held.slot, held.type, false, kFastWait, holder.locks));
      EXPECT_EQ(Lock(5, WriteLock, stock_), c.writeGranted);
      if (c.writeGranted) EXPECT_TRUE(Unlock(5, WriteLock, stock_));
      for (const Held& held : c.locks)
        ASSERT_TRUE(holder.manager.UnlockTable(held.slot, held.type, false, false, holder.locks));
    }
    SCOPED_TRACE(std::string("a record lock of ") + holder.name);
    ASSERT_TRUE(holder.manager.LockRecord(7, holder.locks, kFastWait, RecordID{5, 1}));
    EXPECT_TRUE(Lock(5, WriteLock, stock_));
    EXPECT_TRUE(Unlock(5, WriteLock, stock_));
    ASSERT_TRUE(holder.manager.UnlockRecord(7, holder.locks));
  }
  ASSERT_TRUE(Lock(5, ReadLock, stock_));
  EXPECT_TRUE(Lock(5, WriteLock, stock_)) << "its own slot's read lock is not in its way";
}

// The bytes of the file that some handle holds exclusively, one look at the system for each.
std::vector<std::int64_t> ExclusivelyHeldBytes(const std::string& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const std::int64_t size = ::lseek(handle, 0, SEEK_END);
  std::vector<std::int64_t> held;
  for (std::int64_t position = 0; position < size; ++position) {
    struct flock probe = ByteRangeLock(F_RDLCK, position, 1);
    if (::fcntl(handle, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) held.push_back(position);
  }
  ::close(handle);
  return held;
}

// A reader that waits for another slot's write lock wakes as that lock goes holding its byte
// shared, for a moment: a request that meets that moment, the writer's next among them, finds
// no write lock in its way. A write lock held is in the way of each.
TEST_F(TableLocking, AReadersWaitOnAWriteLockKeepsNoRequestOut) {
  OtherOpener other;
  Open(other);
  const std::vector<std::int64_t> before = ExclusivelyHeldBytes(path_);
  ASSERT_TRUE(other.Locks.LockTable(1, WriteLock, false, kFastWait, other.Stock));
  std::vector<std::int64_t> writeByte;
  for (const std::int64_t position : ExclusivelyHeldBytes(path_))
    if (std::find(before.begin(), before.end(), position) == before.end()) writeByte.push_back(position);
  ASSERT_EQ(writeByte.size(), 1u) << "the byte of slot 1's write lock";
  for (const TableLockType type : {ReadLock, TransactionLock, WriteLock}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_FALSE(Lock(5, type, stock_)) << "a write lock held";
  }
  ASSERT_TRUE(other.Locks.UnlockTable(1, WriteLock, false, false, other.Stock));

  const int waiter = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  struct flock wake = ByteRangeLock(F_RDLCK, writeByte.front(), 1);
  ASSERT_EQ(::fcntl(waiter, F_OFD_SETLK, &wake), 0);
  for (const TableLockType type : {ReadLock, TransactionLock, WriteLock}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_TRUE(Lock(5, type, stock_)) << "a reader waking from its wait for the write lock";
    EXPECT_TRUE(Unlock(5, type, stock_));
  }
  ::close(waiter);
}

// A request that a lock in its way holds off sleeps until that lock goes, looking again after
// pauses that grow with the wait: a reader waiting for a writer's commit and a
// marked writer waiting for a reader, the lock held by another opener of the file or by another
// slot of this one, through the same handle. Each wait is long enough that one at intervals of a
// few microseconds would wake tens of thousands of times meanwhile, and one that took its own
// handle's locks for free would spin, using the whole wait's time.
TEST_F(TableLocking, AWaitingRequestSleepsUntilTheLockInItsWayGoes) {
  OtherOpener other;
  Open(other);
  struct Usage {
    long switches;
    std::chrono::microseconds processorTime;
  };
  const auto usage = [] {
    rusage now{};
    ::getrusage(RUSAGE_THREAD, &now);
    const auto time = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return Usage{now.ru_nvcsw, time(now.ru_utime) + time(now.ru_stime)};
  };
  struct Case {
    const char* name;
    TLDBDatabaseTableLockManager& holder;
    TLDBTableLocksFile& holderStock;
    TableLockType held;
    TableLockType wanted;
  };
  const Case cases[] = {{"a reader waiting for another opener's writer", other.Locks, other.Stock, WriteLock, ReadLock},
                        {"a writer waiting for another opener's reader", other.Locks, other.Stock, ReadLock, WriteLock},
                        {"a reader waiting for a writer in another slot", manager_, stock_, WriteLock, ReadLock},
                        {"a writer waiting for a reader in another slot", manager_, stock_, ReadLock, WriteLock}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.holder.LockTable(1, c.held, false, kFastWait, c.holderStock));
    std::thread holder([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      c.holder.UnlockTable(1, c.held, false, false, c.holderStock);
    });
    const Usage before = usage();
    const bool granted = manager_.LockTable(5, c.wanted, false, kLongWait, stock_);
    const Usage after = usage();
    holder.join();
    EXPECT_TRUE(granted);
    // 400 ms at pauses of a sixteenth of the time waited take about a hundred looks, where
    // pauses that stopped growing at a quarter of a millisecond took over a thousand; a busy
    // machine only lengthens the pauses.
    EXPECT_LT(after.switches - before.switches, 400) << "the wait woke at short intervals";
    EXPECT_LT(after.processorTime - before.processorTime, std::chrono::milliseconds(200)) << "the wait spun";
    if (granted) {
      EXPECT_TRUE(Unlock(5, c.wanted, stock_));
    }
  }
}

// A reader held off by a writer's mark takes its place in line as soon as the mark goes, as
// the writer's hold begins: its byte is held before the hold ends, so that the writer's next
// request finds it in the way and lets it read first. Asleep until the hold ended instead, it
// would still be waking when a writer committing without pause asks again.
TEST_F(TableLocking, AReaderHeldOffByAWritersMarkWaitsInLineThroughTheWritersHold) {
  OtherOpener other;
  Open(other);
  ASSERT_TRUE(other.Stock.MarkWriterWaiting());
  bool granted = false;
  std::thread reader([&] { granted = manager_.LockTable(5, ReadLock, false, kLongWait, stock_); });
  // Time for the reader to meet the mark; one that has not yet only comes to the line sooner.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The reader may hold its byte a moment as it looks at the mark: the writer waits for it.
  const bool writing = other.Locks.LockTable(1, WriteLock, false, kLongWait, other.Stock);
  EXPECT_TRUE(writing);
  other.Stock.UnmarkWriterWaiting();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool inLine = false;
  while (!(inLine = other.Stock.IsLockedByOthers(1, ReadLock)) && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(inLine) << "the reader's byte was not held while the writer held its lock";
  if (writing) {
    EXPECT_TRUE(other.Locks.UnlockTable(1, WriteLock, false, false, other.Stock));
  }
  reader.join();
  EXPECT_TRUE(granted);
  if (granted) {
    EXPECT_TRUE(Unlock(5, ReadLock, stock_));
  }
}

// Readers that waited in line through a writer's hold are owed their turn before its next
// hold, and get it though they are between two reads (the lock free) as the writer asks again:
// a writer that took a free lock at once would leave readers of one row at a time little more
// than its own work between two commits. A writer looks for them once it has met readers (a
// request of its refused by one). Their turn lasts as long as the writer kept them out, K,
// counted from the writer's next request, however long its own work between holds took. A
// busy machine only lengthens the hold and the waits.
TEST_F(TableLocking, AWriterLeavesReadersThatWaitedInLineThroughItsHoldTheirTurnBeforeItsNext) {
  OtherOpener other;
  Open(other);
  MeetAReader(other);
  constexpr auto kHold = std::chrono::milliseconds(100);
  struct Case {
    const char* what;
    std::chrono::steady_clock::duration asksAfter;
  };
  const Case cases[] = {
      {"the writer asks at once", {}},
      {"the writer's own work takes half its hold", kHold / 2},
      {"the writer's own work takes three times its hold", 3 * kHold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(other.Locks.LockTable(1, WriteLock, false, kLongWait, other.Stock));
    const auto heldAt = std::chrono::steady_clock::now();
    const NextHold next = TheWritersNextHold(other.Locks, other.Stock, heldAt + kHold, c.asksAfter);
    // The readers were kept out at least from `heldAt` to `released`.
    EXPECT_GE(next.waited, std::min(next.released - heldAt, TLDBReadersTurn::kLongestTurn))
        << "the writer took the free lock before the readers' turn ended";
  }
}

// Readers of a row at a time are mostly between two reads as a writer asks, none of them in
// line; what they lack beside a writer of long transactions is a processor, which the writer
// leaves them only while it waits. A writer that has met readers lately leaves them their turn
// at each request, in line or not.
TEST_F(TableLocking, AWriterThatMetReadersLatelyLeavesThemATurnThoughNoneWaitsInLine) {
  OtherOpener other;
  Open(other);
  MeetAReader(other);
  constexpr auto kHold = std::chrono::milliseconds(100);
  ASSERT_TRUE(other.Locks.LockTable(1, WriteLock, false, kLongWait, other.Stock));
  const auto heldAt = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(heldAt + kHold);
  const auto released = std::chrono::steady_clock::now();
  ASSERT_TRUE(other.Locks.UnlockTable(1, WriteLock, false, false, other.Stock));
  // The writer's own work between its holds, long beside its hold.
  std::this_thread::sleep_for(3 * kHold);
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(other.Locks.LockTable(1, WriteLock, false, kLongWait, other.Stock));
  EXPECT_GE(std::chrono::steady_clock::now() - asked, released - heldAt)
      << "the writer took the free lock before the readers' turn ended";
  EXPECT_TRUE(other.Locks.UnlockTable(1, WriteLock, false, false, other.Stock));
}

// Readers that stepped back from a writer's mark were kept out as surely as those its hold kept
// out: their turn counts from the mark. A writer that waited long for a reader to let go and
// then held the lock a moment leaves the readers in line at its release a turn reckoned from
// its mark before its next hold, where a turn reckoned from its hold alone would let it back
// in at once.
TEST_F(TableLocking, AWritersMarkCountsInTheReadersTurnAfterItsHold) {
  OtherOpener other;
  Open(other);
  ASSERT_TRUE(Lock(5, ReadLock, stock_));
  bool writing = false;
  std::thread request([&] { writing = other.Locks.LockTable(1, WriteLock, false, kLongWait, other.Stock); });
  TLDBTableLocksFile::ReadBytes look(stock_, 6, ReadLock);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!look.WriterWaiting() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto markSeenAt = std::chrono::steady_clock::now();
  // Seen as the writer marks itself, or a moment before: twice what the test counts on.
  constexpr auto kKeptOut = std::chrono::milliseconds(100);
  std::this_thread::sleep_until(markSeenAt + 2 * kKeptOut);
  const bool readDone = Unlock(5, ReadLock, stock_);
  request.join();
  ASSERT_TRUE(readDone);
  ASSERT_TRUE(writing);
  EXPECT_GE(TheWritersNextHold(other.Locks, other.Stock, std::chrono::steady_clock::now()).waited, kKeptOut)
      << "the writer took the lock again before the readers its mark kept out had their turn";
}

// A table taken up to be read: its open lock and, where it is free at once, its read lock
// ahead, both looked at once; what stands in the read lock's way leaves the open lock alone,
// what stands in the open lock's way makes the request wait, and a refusal leaves no byte.
TEST_F(TableLocking, ATableTakenUpToBeReadGetsItsOpenLockAndItsReadLockAhead) {
  OtherOpener other;
  Open(other);
  struct Case {
    const char* what;
    std::function<bool()> take;
    std::function<bool()> release;
    bool openGranted;
    bool readAhead;
  };
  const Case cases[] = {
      {"nothing in the way", [] { return true; }, [] { return true; }, true, true},
      {"another slot writes", [&] { return Lock(2, WriteLock, stock_); }, [&] { return Unlock(2, WriteLock, stock_); },
       true, false},
      {"a writer waiting", [&] { return stock_.MarkWriterWaiting(); }, [&] { return stock_.UnmarkWriterWaiting(); },
       true, false},
      {"another slot holds the table exclusively", [&] { return Lock(2, ExclusiveLock, stock_); },
       [&] { return Unlock(2, ExclusiveLock, stock_); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.take());
    std::uint64_t readAhead = 99;
    EXPECT_EQ(other.Locks.LockTableToRead(1, kFastWait, other.Stock, readAhead), c.openGranted);
    EXPECT_EQ(readAhead, c.readAhead ? other.Locks.LocksOf(1).HoldOf(ReadLock, stockTable_) : 0u);
    const TLDBTableLockList& held = other.Locks.LocksOf(1);
    EXPECT_EQ(held.HasLock(OpenLock, stockTable_), c.openGranted);
    EXPECT_EQ(held.FindTakenAhead(stockTable_) >= 0, c.readAhead);
    ASSERT_TRUE(c.release());
    EXPECT_EQ(Lock(0, ExclusiveLock, stock_), !c.openGranted) << "the open lock's byte is held";
    if (!c.openGranted) {
      ASSERT_TRUE(Unlock(0, ExclusiveLock, stock_));
    }
    EXPECT_EQ(Lock(0, WriteLock, stock_), !c.readAhead) << "the read lock's byte is held";
    if (!c.readAhead) {
      ASSERT_TRUE(Unlock(0, WriteLock, stock_));
    }
    other.Locks.GiveBackReadLockTakenAhead(1, other.Stock);
    if (c.openGranted) {
      EXPECT_TRUE(other.Locks.UnlockTable(1, OpenLock, false, false, other.Stock));
    }
    EXPECT_TRUE(other.Locks.LocksOf(1).Empty());
    EXPECT_TRUE(Lock(0, ExclusiveLock, stock_)) << "nothing is left behind";
    ASSERT_TRUE(Unlock(0, ExclusiveLock, stock_));
  }
}

TEST_F(TableLocking, AStatementsOpenLockGoesWithItsReadLockTakenAheadAndNothingBetweenThem) {
  OtherOpener other;
  Open(other);
  const auto otherTakes = [&](TableLockType type) { return OtherTakes(other, type); };
  std::uint64_t readAhead = 0;
  ASSERT_TRUE(manager_.LockTableToRead(1, kFastWait, stock_, readAhead));
  ASSERT_NE(readAhead, 0u);
  // Between slot 1's open byte and its read byte lie slot 2's open byte and slot 0's read byte.
  ASSERT_TRUE(Lock(2, OpenLock, stock_));
  ASSERT_TRUE(Lock(0, ReadLock, stock_));
  manager_.UnlockOpenLockAndReadAhead(1, stock_);
  EXPECT_TRUE(manager_.LocksOf(1).Empty());
  EXPECT_FALSE(otherTakes(WriteLock)) << "slot 0's read lock";
  ASSERT_TRUE(Unlock(0, ReadLock, stock_));
  EXPECT_TRUE(otherTakes(WriteLock));
  EXPECT_FALSE(otherTakes(ExclusiveLock)) << "slot 2's open lock";
  ASSERT_TRUE(Unlock(2, OpenLock, stock_));
  EXPECT_TRUE(otherTakes(ExclusiveLock)) << "nothing of slot 1 is left behind";

  // An open lock held twice (two cursors of the session) stays for the other one.
  ASSERT_TRUE(manager_.LockTableToRead(1, kFastWait, stock_, readAhead));
  ASSERT_NE(readAhead, 0u);
  ASSERT_TRUE(Lock(1, OpenLock, stock_));
  manager_.UnlockOpenLockAndReadAhead(1, stock_);
  EXPECT_TRUE(otherTakes(WriteLock)) << "the read lock taken ahead went";
  EXPECT_FALSE(otherTakes(ExclusiveLock)) << "the other cursor's open lock";
  manager_.UnlockOpenLockAndReadAhead(1, stock_);
  EXPECT_TRUE(otherTakes(ExclusiveLock));
  EXPECT_TRUE(manager_.LocksOf(1).Empty());
}

TEST_F(TableLocking, AStatementsReadLockGoesWithItsOpenLockOnlyAsItsLastHoldGoes) {
  OtherOpener other;
  Open(other);
  // The statement takes over the read lock taken ahead with its open lock.
  std::uint64_t readAhead = 0;
  ASSERT_TRUE(manager_.LockTableToRead(1, kFastWait, stock_, readAhead));
  ASSERT_NE(readAhead, 0u);
  ASSERT_TRUE(manager_.LockTable(1, ReadLock, false, kFastWait, stock_));
  ASSERT_LT(manager_.LocksOf(1).FindTakenAhead(stockTable_), 0);
  manager_.UnlockOpenLockAndReadAhead(1, stock_, true);
  EXPECT_TRUE(manager_.LocksOf(1).Empty());
  EXPECT_TRUE(OtherTakes(other, ExclusiveLock)) << "nothing of slot 1 is left behind";

  // A read lock the session holds for another reader too stays for it; without the statement's
  // read lock, only the open lock goes.
  ASSERT_TRUE(manager_.LockTableToRead(1, kFastWait, stock_, readAhead));
  ASSERT_TRUE(manager_.LockTable(1, ReadLock, false, kFastWait, stock_));
  ASSERT_TRUE(manager_.LockTable(1, ReadLock, false, kFastWait, stock_));
  manager_.UnlockOpenLockAndReadAhead(1, stock_, true);
  EXPECT_FALSE(manager_.LocksOf(1).HasLock(OpenLock, stockTable_));
  EXPECT_FALSE(OtherTakes(other, WriteLock)) << "the other reader's read lock";
  ASSERT_TRUE(manager_.LockTable(1, OpenLock, false, kFastWait, stock_));
  manager_.UnlockOpenLockAndReadAhead(1, stock_, false);
  EXPECT_FALSE(OtherTakes(other, WriteLock)) << "the read lock stays without the statement's";
  ASSERT_TRUE(manager_.UnlockTable(1, ReadLock, false, false, stock_));
  EXPECT_TRUE(manager_.LocksOf(1).Empty());
  EXPECT_TRUE(OtherTakes(other, ExclusiveLock));
}

}  // namespace
}  // namespace ldb
