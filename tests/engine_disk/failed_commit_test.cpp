// A commit whose writes fail part-way (no room, an input/output error, a file size limit; in
// the rollback journal or in the database) in a session that goes on: the commit reports the
// transaction rolled back, and the same session then reads exactly the rows committed before,
// without any damaged-file error, commits again, and the file opens again with those rows.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kCommitted = 150;

// Clears the process-wide observer however the test leaves.
struct ObserverReset {
  ~ObserverReset() { SetPageWriteObserver({}); }
};

// A file whose "items" hold the ids 1 to kCommitted.
void MakeCommittedFile(const std::string& path, const std::string& password) {
  MakeItemsFile(path, password, kCommitted);
}

// The transaction whose commit the tests make fail: new rows, some deleted ones (which frees
// pages, so the free-space pages change in the commit too) and changed ones.
void ChangeItems(DiskConnection& connection) {
  TestCursor& cursor = connection.Open("items");
  connection.session.StartTransaction();
  InsertItems(cursor, kCommitted + 1, kCommitted + 80);
  cursor.SetToBegin();
  for (int n = 0; n < 15 && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
}

// What the same session sees after its commit failed, then a commit of its own: exactly the
// rows committed before, through the table and its index, and then those and the new ones.
void ExpectSessionGoesOn(DiskConnection& connection, const std::vector<std::int32_t>& committed) {
  const auto [natural, byCode] = ReadItemIds(connection);
  EXPECT_EQ(natural, committed);
  EXPECT_EQ(byCode, committed);
  TestCursor& cursor = connection.Open("items");
  connection.session.StartTransaction();
  InsertItems(cursor, 5001, 5010);
  connection.session.Commit(true);
  std::vector<std::int32_t> expected = committed;
  for (const std::int32_t id : IdsFromTo(5001, 5010)) expected.push_back(id);
  EXPECT_EQ(ReadItemIds(connection).second, expected);
}

void ExpectFileHolds(const std::string& path, const std::string& password, std::size_t rows,
                     bool leftInACommit = false) {
  DiskConnection connection(path, password);
  EXPECT_EQ(connection.session.NotClosedCleanly, leftInACommit);
  const auto [natural, byCode] = ReadItemIds(connection);
  EXPECT_EQ(natural.size(), rows);
  EXPECT_EQ(byCode, natural);
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));
}

TEST_F(DiskDatabaseTest, ACommitWhoseWriteFailsAtAnyPointLeavesTheSessionWithTheCommittedRows) {
  ObserverReset reset;
  for (const std::string password : {"", "pw"}) {
    const std::string original = PathOf("committed" + password + ".ldb");
    MakeCommittedFile(original, password);
    const std::vector<std::int32_t> committed = IdsFromTo(1, kCommitted);
    // Every write of the commit in turn, the journal's and the database's, fails, until the
    // commit has fewer writes than that and succeeds.
    bool succeeded = false;
    int maxWrites = 0;
    for (int failAt = 1; !succeeded; ++failAt) {
      SCOPED_TRACE("password '" + password + "', write " + std::to_string(failAt) + " fails");
      const std::string path = PathOf("work.ldb");
      std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
      {
        DiskConnection connection(path, password);
        ChangeItems(connection);
        int writes = 0;
        bool journalFailed = false;
        SetPageWriteObserver([&](std::int32_t pageNo) {
          if (++writes != failAt) return;
          journalFailed = pageNo == kJournalAppend;
          if (journalFailed)
            throw ELDBException(EngineError::CannotWriteJournal,
                                "Cannot write rollback journal: no space left on device");
          throw ELDBException(EngineError::CannotWritePages, "Cannot Write to file: Input/output error");
        });
        try {
          connection.session.Commit(true);
          succeeded = true;
        } catch (const ELDBException& error) {
          EXPECT_EQ(error.NativeError(),
                    journalFailed ? EngineError::CannotWriteJournal : EngineError::CannotWritePages);
          EXPECT_NE(std::string(error.what()).find("the transaction was rolled back"), std::string::npos)
              << error.what();
        }
        SetPageWriteObserver({});
        EXPECT_FALSE(connection.session.InTransaction);
        if (succeeded) break;
        ASSERT_NO_THROW(ExpectSessionGoesOn(connection, committed));
        maxWrites = failAt;
      }
      ExpectFileHolds(path, password, committed.size() + 10);
      ASSERT_LT(failAt, 500) << "the commit never succeeded";
    }
    // The commit writes the journal and pages enough for every kind of write to have failed.
    EXPECT_GT(maxWrites, 20);
  }
}

// A real limit of the file size: the system refuses a write past it, in the journal or in the
// database, wherever the commit's writes reach it first.
TEST_F(DiskDatabaseTest, ACommitStoppedByTheFileSizeLimitLeavesTheSessionWithTheCommittedRows) {
  test_support::LostSpaceAllowed undoneCommits;
  for (const std::string password : {"", "pw"}) {
    const std::string original = PathOf("limited" + password + ".ldb");
    MakeCommittedFile(original, password);
    for (const std::int64_t limit : {std::int64_t{4096}, std::int64_t{40000}, std::int64_t{0}}) {
      SCOPED_TRACE("password '" + password + "', file size limit " + std::to_string(limit));
      const std::string path = PathOf("limited-work.ldb");
      std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
      const pid_t writer = ::fork();
      if (writer == 0) {
        bool failed = false;
        {
          DiskConnection connection(path, password);
          ChangeItems(connection);
          // Zero: half the database's size, so that the pages of its second half cannot be written.
          const auto size = static_cast<rlim_t>(limit > 0 ? limit : std::filesystem::file_size(path) / 2);
          std::signal(SIGXFSZ, SIG_IGN);
          rlimit restricted{size, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &restricted);
          try {
            connection.session.Commit(true);
          } catch (const ELDBException& error) {
            failed = true;
            EXPECT_NE(std::string(error.what()).find("the transaction was rolled back"), std::string::npos)
                << error.what();
          }
          rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &lifted);
          EXPECT_TRUE(failed);
          EXPECT_FALSE(connection.session.InTransaction);
          EXPECT_NO_THROW(ExpectSessionGoesOn(connection, IdsFromTo(1, kCommitted)));
        }
        testsupport::EndChild(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      ExpectFileHolds(path, password, kCommitted + 10);
    }
  }
}

// The writer whose commit fails in a child process, with the file refusing every write past
// its first page from the failing write on, so that the undo fails too and waits beside the
// file; `whileWaiting` runs in the child then.
pid_t FailWithUndoWaiting(const std::string& path, int failed, const std::function<void(DiskConnection&)>& whileWaiting) {
  const pid_t writer = ::fork();
  if (writer != 0) return writer;
  {
    DiskConnection connection(path, "");
    ChangeItems(connection);
    int writes = 0;
    SetPageWriteObserver([&](std::int32_t pageNo) {
      if (pageNo == kJournalAppend || ++writes != 5) return;
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{4096, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      throw ELDBException(EngineError::CannotWritePages, "Cannot Write to file: Input/output error");
    });
    EXPECT_THROW(connection.session.Commit(true), ELDBException);
    SetPageWriteObserver({});
    EXPECT_TRUE(TLDBRollbackJournal::LeftOver(path));
    char signal = 'f';
    (void)::write(failed, &signal, 1);
    whileWaiting(connection);
  }
  testsupport::EndChild(0);
}

TEST_F(DiskDatabaseTest, ACommitWhoseUndoMustWaitKeepsOthersOutUntilItsWriterUndoesItOrEnds) {
  test_support::LostSpaceAllowed undoneCommits;
  const std::string path = PathOf("pending.ldb");
  MakeCommittedFile(path, "");
  int failed[2];
  int goOn[2];
  int undone[2];
  for (int* ends : {failed, goOn, undone}) ASSERT_EQ(::pipe(ends), 0);
  // A writer that lives on undoes its commit itself as soon as the file takes writes again.
  const pid_t living = FailWithUndoWaiting(path, failed[1], [&](DiskConnection& connection) {
    char signal = 0;
    (void)::read(goOn[0], &signal, 1);
    rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &lifted);
    EXPECT_NO_THROW(ExpectSessionGoesOn(connection, IdsFromTo(1, kCommitted)));
    EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));
    (void)::write(undone[1], &signal, 1);
    (void)::read(goOn[0], &signal, 1);
  });
  char signal = 'g';
  ASSERT_EQ(::read(failed[0], &signal, 1), 1);
  const int whileWriting = NativeErrorOf([&] { DiskConnection opener(path, ""); });
  EXPECT_EQ(whileWriting, EngineError::DatabaseFileWrittenByOther)
      << "another program opening the file is told it is being written";
  ASSERT_EQ(::write(goOn[1], &signal, 1), 1);
  ASSERT_EQ(::read(undone[0], &signal, 1), 1);
  {
    DiskConnection reader(path, "");
    EXPECT_TRUE(reader.session.ReadOnly);
    EXPECT_EQ(ReadItemIds(reader).second.size(), static_cast<std::size_t>(kCommitted + 10));
  }
  ASSERT_EQ(::write(goOn[1], &signal, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(living, &status, 0), living);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // A writer that ends first leaves its journal to the next opener that may write.
  const pid_t ending = FailWithUndoWaiting(path, failed[1], [](DiskConnection&) {});
  ASSERT_EQ(::waitpid(ending, &status, 0), ending);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(::read(failed[0], &signal, 1), 1);
  {
    TLDBDiskDatabaseData database;
    database.DatabaseFileName = path;
    DiskSession reading(database);
    reading.ReadOnly = true;
    EXPECT_EQ(NativeErrorOf([&] { reading.SetConnected(true); }), EngineError::DatabaseFileLeftMidCommit);
  }
  ExpectFileHolds(path, "", kCommitted + 10, true);
  for (int* ends : {failed, goOn, undone}) {
    ::close(ends[0]);
    ::close(ends[1]);
  }
}

}  // namespace
}  // namespace ldb::disk_test
