// Database files shared with other processes: a writer killed in the middle of a batch, two
// writers on one file, readers scanning a table that a writer grows and shrinks, and readers
// and a writer that all go on without a pause.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

// Runs `work` in a child process; its result (true = success) is the child's exit code.
template <class Work>
pid_t RunChild(Work&& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool done = false;
    try {
      done = work();
    } catch (...) {
    }
    ::_exit(done ? 0 : 1);
  }
  return pid;
}

bool ChildSucceeded(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
        if (!table.LockTable(connection.session.SessionID, TableLockType::WriteLock, 100, 900)) return false;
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


// Readers scan the table while the writer commits: rows added one a commit, which grow the
// file, all rows changed, and the added rows deleted, after which the file is cut. Every scan
// must end without an error, and every count a reader is given must be one the writer
// committed (each from the kept rows to all of them is).
TEST_F(DiskDatabaseTest, ReadersScanningATableAWriterGrowsAndShrinksMeetOnlyCommittedStates) {
  const std::string path = PathOf("shared.ldb");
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
      rows.Append();
      rows.SetInteger("id", id);
      rows.SetText("code", std::string(40, static_cast<char>('a' + round)));
      rows.PostRecord(true);
      writer.session.Commit(false);
    }
    writer.session.StartTransaction();
    rows.SetToBegin();
    while (rows.GetRecord(grmNext) == grDone) {
      rows.SetText("code", std::string(40, static_cast<char>('A' + round)));
      rows.PostRecord(false);
    }
    writer.session.Commit(false);
    writer.session.StartTransaction();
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

// A writer that commits again as soon as a commit ends, and readers that scan the table again
// as soon as a scan ends, of a file shared by all of them and of a single-user file its owner
// writes while the readers read it read-only: each side takes its turns. Readers waiting when
// a commit ends read in the turn the writer leaves them after it, so over the writer's commits
// every reader finishes rounds; readers that stepped back before every commit (or a writer
// that never got past them) would leave one side with next to nothing.
TEST_F(DiskDatabaseTest, AWriterCommittingWithoutPauseAndReadersScanningWithoutPauseBothMove) {
  constexpr std::int32_t kRows = 100;
  constexpr std::int32_t kReaders = 2;
  constexpr std::int64_t kCommits = 1000;
  constexpr std::int64_t kSecondsAtMost = 15;
  struct Case {
    const char* name;
    bool shared;
    // The rounds each reader makes at the least over the writer's commits.
    std::int64_t rounds;
  };
  const Case cases[] = {
      // Readers whose reads a waiting writer held off made 2 to 5 rounds in 20 seconds; taking
      // turns with both sides asleep while they wait, 47 to 90 over 1,000 commits on two
      // processors that other tests kept busy.
      {"a shared file", true, 25},
      // Each read after one of the owner's commits reads the file's table list and headers
      // again: 1 to 27 rounds over 1,000 commits on two busy processors, against 1 to 5 in 20
      // seconds when held off.
      {"a single-user file", false, 10},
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
    // The writer goes on past its commits until every reader has made its rounds: how many
    // rounds fit into a given number of commits depends on how busy the machine is, while
    // readers that are held off make next to none however long the writer goes on.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsAtMost);
    const auto everyReaderMoved = [&] {
      for (std::int32_t n = 0; n < kReaders; ++n)
        if (board.rounds[n].load() < tried.rounds) return false;
      return true;
    };
    for (std::int64_t commit = 0;
         commit < kCommits || (!everyReaderMoved() && std::chrono::steady_clock::now() < limit); ++commit) {
      writer.session.StartTransaction();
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
    for (std::int32_t n = 0; n < kReaders; ++n) EXPECT_GE(board.rounds[n].load(), tried.rounds) << "reader " << n;
    ::munmap(memory, sizeof(Board));
  }
}

}  // namespace
}  // namespace ldb::disk_test
