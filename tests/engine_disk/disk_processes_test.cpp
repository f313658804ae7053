// Database files shared with other processes: a writer killed in the middle of a batch, two
// writers on one file, readers scanning a table that a writer grows and shrinks, and readers
// and a writer that all go on without a pause.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

// Runs `work` in a child process; its result (true = success) is the child's exit code. An
// expectation that failed in the child fails it too: the test's process never sees it.
template <class Work>
pid_t RunChild(Work&& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool done = false;
    try {
      done = work();
    } catch (...) {
    }
    testsupport::EndChild(done ? 0 : 1);
  }
  return pid;
}

bool ChildSucceeded(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A byte from the pipe within `waitMs`, or 0.
char ByteWithin(int pipe, int waitMs) {
  pollfd ready{pipe, POLLIN, 0};
  char byte = 0;
  if (::poll(&ready, 1, waitMs) != 1 || ::read(pipe, &byte, 1) != 1) return 0;
  return byte;
}

bool SendByte(int pipe, char byte) { return ::write(pipe, &byte, 1) == 1; }

// Calls `atSync` once, at the first sync of the journal of the database file `path`.
class AtFirstJournalSync {
public:
  AtFirstJournalSync(const std::string& path, std::function<void()> atSync)
      : journal_(TLDBRollbackJournal::PathFor(path)), atSync_(std::move(atSync)) {
    SetFileWriteObserver([this](const FileWrite& write) {
      if (write.What != FileWrite::Kind::Sync || write.Path != journal_ || synced_) return;
      synced_ = true;
      atSync_();
    });
  }
  ~AtFirstJournalSync() { SetFileWriteObserver(nullptr); }
  AtFirstJournalSync(const AtFirstJournalSync&) = delete;
  AtFirstJournalSync& operator=(const AtFirstJournalSync&) = delete;
  bool Synced() const { return synced_; }

private:
  std::string journal_;
  std::function<void()> atSync_;
  bool synced_ = false;
};

TEST_F(DiskDatabaseTest, WriterKilledInTheMiddleOfABatchLeavesTheFileMarkedAndItsCommittedRowsReadable) {
  const std::string path = PathOf("shared.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{"pw"});
  {
    DiskConnection connection(path, "pw");
    connection.Create("stock", *MakeFields({{"id", aftInteger}}));
    InsertIds(connection.Open("stock"), 1, 10);
  }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = RunChild([&] {
    DiskConnection connection(path, "pw");
    TestCursor& cursor = connection.Open("stock");
    connection.session.StartTransaction();
    InsertIds(cursor, 11, 200);
    // The batch begins; the process dies before it ends.
    connection.database->DiskPageManager().File().RunBatchWrite([&] {
      const char signal = 'x';
      (void)::write(ready[1], &signal, 1);
      ::pause();
    });
    return false;
  });
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  DiskConnection reopened(path, "pw");
  EXPECT_TRUE(reopened.session.NotClosedCleanly);
  TestCursor& cursor = reopened.Open("stock");
  const std::vector<std::int32_t> ids = cursor.IntegersForward("id");
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(ids.back(), 10);
}

TEST_F(DiskDatabaseTest, TwoProcessesWritingOneFileLoseNoCommittedRow) {
  const std::string path = PathOf("shared.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{}, 10);
  {
    DiskConnection connection(path, "", true);
    connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  }
  constexpr std::int32_t kPerWriter = 150;
  const auto writer = [&](std::int32_t first) {
    return [&, first] {
      DiskConnection connection(path, "", true);
      TestCursor& cursor = connection.Open("stock");
      TLDBDiskTableData& table = connection.Table(cursor);
      for (std::int32_t id = first; id < first + kPerWriter; ++id) {
        // A post outside a transaction holds the table's write lock.
        if (!table.LockTable(connection.session.SessionID, TableLockType::WriteLock, kWriterWait)) return false;
        cursor.Append();
        cursor.SetInteger("id", id);
        cursor.PostRecord(true);
        table.UnlockTable(connection.session.SessionID, TableLockType::WriteLock, true);
        if (cursor.LastResult != crDone) return false;
      }
      return true;
    };
  };
  const pid_t first = RunChild(writer(1));
  const pid_t second = RunChild(writer(1001));
  EXPECT_TRUE(ChildSucceeded(first));
  EXPECT_TRUE(ChildSucceeded(second));

  DiskConnection reader(path, "", true);
  TestCursor& cursor = reader.Open("stock");
  const std::vector<std::int32_t> ids = cursor.IntegersForward("id");
  std::set<std::int32_t> expected;
  for (std::int32_t id = 0; id < kPerWriter; ++id) expected.insert({1 + id, 1001 + id});
  EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()), expected);
  EXPECT_EQ(ids.size(), expected.size());
  EXPECT_EQ(cursor.GetRecordCount(), static_cast<std::int64_t>(expected.size()));
}


// A commit whose transaction keeps other writers off its table syncs its journal before it
// takes the table's write lock: a reader in another process reads the table meanwhile and
// finds the rows committed before, and the commit's rows once it is done.
TEST_F(DiskDatabaseTest, AReaderOfASharedFileReadsWhileACommitsJournalIsSynced) {
  const std::string path = PathOf("shared.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection writer(path, "", true);
  writer.Create("stock", *MakeFields({{"id", aftInteger}}));
  TestCursor& rows = writer.Open("stock");
  writer.session.StartTransaction();
  InsertIds(rows, 1, 10);
  writer.session.Commit(false);

  int ask[2];
  int answer[2];
  ASSERT_EQ(::pipe(ask), 0);
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t reader = RunChild([&] {
    DiskConnection connection(path, "", true);
    TestCursor& cursor = connection.Open("stock");
    // Each 'c' asked is answered with the rows the reader counts; anything else ends it.
    while (ByteWithin(ask[0], 60000) == 'c')
      if (!SendByte(answer[1], static_cast<char>(cursor.IntegersForward("id").size()))) return false;
    return true;
  });
  const auto countedByReader = [&] {
    // A reader kept out by the commit answers only once the commit is done, which waits here.
    return SendByte(ask[1], 'c') ? static_cast<int>(ByteWithin(answer[0], 10000)) : 0;
  };
  ASSERT_EQ(countedByReader(), 10);

  writer.session.StartTransaction();
  ASSERT_TRUE(writer.LockForTransaction(rows));
  InsertIds(rows, 11, 20);
  int countedDuringSync = 0;
  {
    AtFirstJournalSync atSync(path, [&] { countedDuringSync = countedByReader(); });
    writer.session.Commit(false);
    EXPECT_TRUE(atSync.Synced());
  }
  EXPECT_EQ(countedDuringSync, 10);
  EXPECT_EQ(countedByReader(), 20);
  SendByte(ask[1], 'q');
  EXPECT_TRUE(ChildSucceeded(reader));
  for (const int end : {ask[0], ask[1], answer[0], answer[1]}) ::close(end);
}

// A commit that journals before it takes its table's write lock, and finds a reader's lock in
// the way, does not keep the database lock while it waits: the reader may itself need that lock
// before it lets its own go, here to commit a row of another table. Both commits are kept, and
// the file is left as after any commit.
TEST_F(DiskDatabaseTest, ACommitWaitingForAReaderThatCommitsMeanwhileKeepsBothCommits) {
  const std::string path = PathOf("shared.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection writer(path, "", true);
  writer.Create("stock", *MakeFields({{"id", aftInteger}}));
  writer.Create("notes", *MakeFields({{"id", aftInteger}}));
  TestCursor& stock = writer.Open("stock");

  int go[2];
  int ready[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t reader = RunChild([&] {
    DiskConnection connection(path, "", true);
    TestCursor& read = connection.Open("stock");
    TestCursor& notes = connection.Open("notes");
    TLDBDiskTableData& stockTable = connection.Table(read);
    if (!stockTable.LockTable(connection.session.SessionID, TableLockType::ReadLock, kWriterWait)) return false;
    if (!SendByte(ready[1], 'r')) return false;
    // Once the writer's journal is synced; a writer that locks before it journals never
    // gets there while this reader holds on, and the reader goes on after a while.
    ByteWithin(go[0], 2000);
    connection.session.StartTransaction();
    if (!connection.LockForTransaction(notes)) return false;
    InsertIds(notes, 1, 1);
    connection.session.Commit(false);
    return stockTable.UnlockTable(connection.session.SessionID, TableLockType::ReadLock, false);
  });
  ASSERT_EQ(ByteWithin(ready[0], 10000), 'r');
  writer.session.StartTransaction();
  ASSERT_TRUE(writer.LockForTransaction(stock));
  InsertIds(stock, 1, 5);
  {
    AtFirstJournalSync atSync(path, [&] { SendByte(go[1], 'g'); });
    writer.session.Commit(false);
  }
  EXPECT_TRUE(ChildSucceeded(reader));
  for (const int end : {go[0], go[1], ready[0], ready[1]}) ::close(end);
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));

  DiskConnection next(path, "", true);
  EXPECT_FALSE(next.session.NotClosedCleanly);
  EXPECT_EQ(next.Open("stock").IntegersForward("id"), IdsFromTo(1, 5));
  EXPECT_EQ(next.Open("notes").IntegersForward("id"), IdsFromTo(1, 1));
}

// Readers scan the table while the writer commits: rows added one a commit, which grow the
// file, all rows changed, and the added rows deleted, after which the file is cut. Every scan
// must end without an error, and every count a reader is given must be one the writer
// committed (each from the kept rows to all of them is).
TEST_F(DiskDatabaseTest, ReadersScanningATableAWriterGrowsAndShrinksMeetOnlyCommittedStates) {
  // The writer's transactions lock the table, as the SQL layer's do, or not: the commits of
  // the first journal before they take the write lock.
  for (const bool lockTable : {false, true}) {
    SCOPED_TRACE(lockTable ? "transactions lock the table" : "transactions take no table lock");
    const std::string path = PathOf(lockTable ? "shared-locked.ldb" : "shared.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    constexpr std::int32_t kKept = 100;
    constexpr std::int32_t kAdded = 300;
    constexpr std::int32_t kRounds = 5;
    constexpr std::int32_t kReaders = 3;
    DiskConnection writer(path, "", true);
    writer.Create("stock", *MakeFields({{"id", aftInteger}, {"code", aftString, 40}}));
    TestCursor& rows = writer.Open("stock");
    writer.session.StartTransaction();
    InsertIds(rows, 1, kKept);
    writer.session.Commit(false);

    int stop[2];
    int ready[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> readers;
    for (std::int32_t n = 0; n < kReaders; ++n) {
      readers.push_back(RunChild([&] {
        ::close(stop[1]);
        ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
        try {
          DiskConnection reader(path, "", true);
          TestCursor& cursor = reader.Open("stock");
          char signal = 'r';
          if (::write(ready[1], &signal, 1) != 1) return false;
          std::int32_t scans = 0;
          // Until the writer closes its end of the pipe.
          for (; ::read(stop[0], &signal, 1) < 0; ++scans) {
            const std::int64_t count = cursor.GetRecordCount();
            if (count < kKept || count > kKept + kAdded) {
              std::fprintf(stderr, "reader: %lld rows counted\n", static_cast<long long>(count));
              return false;
            }
            cursor.SetToBegin();
            while (cursor.GetRecord(grmNext) == grDone) {
            }
          }
          // The writer began once every reader was ready: each has scanned while it wrote.
          return scans > 0;
        } catch (const std::exception& error) {
          std::fprintf(stderr, "reader: %s\n", error.what());
          return false;
        }
      }));
    }
    ::close(stop[0]);
    for (std::int32_t n = 0; n < kReaders; ++n) {
      char signal = 0;
      ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    }
    for (std::int32_t round = 0; round < kRounds; ++round) {
      // One commit a row, as a shop adds them.
      for (std::int32_t id = kKept + 1; id <= kKept + kAdded; ++id) {
        writer.session.StartTransaction();
        if (lockTable) {
          EXPECT_TRUE(writer.LockForTransaction(rows));
        }
        rows.Append();
        rows.SetInteger("id", id);
        rows.SetText("code", std::string(40, static_cast<char>('a' + round)));
        rows.PostRecord(true);
        writer.session.Commit(false);
      }
      writer.session.StartTransaction();
      if (lockTable) {
        EXPECT_TRUE(writer.LockForTransaction(rows));
      }
      rows.SetToBegin();
      while (rows.GetRecord(grmNext) == grDone) {
        rows.SetText("code", std::string(40, static_cast<char>('A' + round)));
        rows.PostRecord(false);
      }
      writer.session.Commit(false);
      writer.session.StartTransaction();
      if (lockTable) {
        EXPECT_TRUE(writer.LockForTransaction(rows));
      }
      // The rows added last are at the table's end.
      for (rows.SetToEnd(); rows.GetRecord(grmPrior) == grDone && *rows.Integer("id") > kKept; rows.SetToEnd())
        rows.DeleteRecord();
      writer.session.Commit(false);
    }
    ::close(stop[1]);
    for (const pid_t reader : readers) EXPECT_TRUE(ChildSucceeded(reader));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(rows.GetRecordCount(), kKept);
  }
}

// A writer that commits again as soon as a commit ends, and readers that scan the table again
// as soon as a scan ends, of a file shared by all of them and of a single-user file its owner
// writes while the readers read it read-only: each side takes its turns. Readers waiting when
// a commit ends read before the writer's next, and the writer goes ahead of readers that come
// after it marked itself waiting, so the writer makes its commits while the readers scan, and
// each reader makes its rounds while the writer commits without pause. How many of either fit
// in a time depends on how busy the machine is, which this test does not measure (the shared
// writer bench does): it only gives up on a side that was held off for minutes.
TEST_F(DiskDatabaseTest, AWriterCommittingWithoutPauseAndReadersScanningWithoutPauseBothMove) {
  constexpr std::int32_t kRows = 100;
  constexpr std::int32_t kReaders = 2;
  constexpr std::int64_t kCommits = 1000;
  constexpr std::int64_t kRounds = 3;
  // Far longer than a busy machine takes: a side held off by the other for good.
  constexpr auto kHeldOffAfter = std::chrono::minutes(3);
  struct Case {
    const char* name;
    bool shared;
    // The writer's transactions hold their table's lock, as the SQL layer's do: its commits
    // journal before they take the write lock.
    bool transactionLock;
  };
  const Case cases[] = {
      {"a shared file", true, false},
      {"a shared file, the writer's transactions locking the table", true, true},
      {"a single-user file", false, false},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.name);
    const bool shared = tried.shared;
    const std::string path = PathOf(shared ? "shared.ldb" : "owned.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    DiskConnection writer(path, "", shared);
    writer.Create("stock", *MakeFields({{"id", aftInteger}, {"code", aftString, 20}}));
    TestCursor& rows = writer.Open("stock");
    writer.session.StartTransaction();
    InsertIds(rows, 1, kRows);
    writer.session.Commit(false);

    // Shared with the readers: their rounds, how many are ready, and the writer's word to
    // begin counting and to stop.
    struct Board {
      std::atomic<std::int64_t> rounds[kReaders];
      std::atomic<std::int32_t> ready;
      std::atomic<bool> counting;
      std::atomic<bool> stop;
    };
    void* memory = ::mmap(nullptr, sizeof(Board), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Board& board = *new (memory) Board{};
    std::vector<pid_t> readers;
    for (std::int32_t n = 0; n < kReaders; ++n) {
      readers.push_back(RunChild([&, n] {
        try {
          DiskConnection reader(path, "", shared);
          TestCursor& cursor = reader.Open("stock");
          ++board.ready;
          while (!board.stop.load()) {
            cursor.SetToBegin();
            std::int32_t seen = 0;
            while (cursor.GetRecord(grmNext) == grDone) ++seen;
            if (seen != kRows) {
              std::fprintf(stderr, "reader: %d rows scanned\n", seen);
              return false;
            }
            if (board.counting.load()) ++board.rounds[n];
          }
          return true;
        } catch (const std::exception& error) {
          std::fprintf(stderr, "reader: %s\n", error.what());
          ++board.ready;  // so that the writer does not wait for it
          return false;
        }
      }));
    }
    while (board.ready.load() < kReaders) ::usleep(1000);
    board.counting = true;
    // The writer goes on past its commits until every reader has made its rounds.
    const auto heldOffAt = std::chrono::steady_clock::now() + kHeldOffAfter;
    const auto everyReaderMoved = [&] {
      for (std::int32_t n = 0; n < kReaders; ++n)
        if (board.rounds[n].load() < kRounds) return false;
      return true;
    };
    std::int64_t commit = 0;
    for (; (commit < kCommits || !everyReaderMoved()) && std::chrono::steady_clock::now() < heldOffAt; ++commit) {
      writer.session.StartTransaction();
      if (tried.transactionLock) {
        EXPECT_TRUE(writer.LockForTransaction(rows));
      }
      if (rows.GetRecord(grmNext) != grDone) {
        rows.SetToBegin();
        rows.GetRecord(grmNext);
      }
      rows.SetText("code", "C" + std::to_string(commit));
      rows.PostRecord(false);
      writer.session.Commit(false);
    }
    board.stop = true;
    for (const pid_t reader : readers) EXPECT_TRUE(ChildSucceeded(reader));
    EXPECT_GE(commit, kCommits) << "the readers held the writer off";
    for (std::int32_t n = 0; n < kReaders; ++n) EXPECT_GE(board.rounds[n].load(), kRounds) << "reader " << n << " held off";
    ::munmap(memory, sizeof(Board));
  }
}

}  // namespace
}  // namespace ldb::disk_test
