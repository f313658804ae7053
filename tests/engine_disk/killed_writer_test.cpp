// A writer process that stops in the middle of a commit, after any of its page writes, as a
// killed process or a power loss stops it: the file opens again and holds exactly the rows
// committed before, through the table and through its index, and takes new commits. The
// commit adds rows, deletes rows and changes rows in place, in a file of its own or in one it
// shares with other processes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

TEST_F(DiskDatabaseTest, AWriterStoppedAfterAnyPageWriteOfACommitLeavesExactlyTheCommittedRows) {
  test_support::LostSpaceAllowed stoppedWriters;
  constexpr unsigned kDeleted = 300;
  constexpr std::int32_t kChangedIdStep = 100000;
  // Stopped as its journal's first sync ends: on a shared file, before the writer that holds
  // its transaction's lock takes its write lock.
  constexpr int kAtJournalSync = 0;
  constexpr int kNotStopped = 100000;
  struct Writer {
    const char* name;
    std::string password;
    // A file shared with other processes, written by a transaction that holds its table's lock.
    bool shared;
  };
  const Writer writers[] = {{"single-user", "", false},
                            {"single-user, encrypted", "pw", false},
                            {"shared", "", true},
                            {"shared, encrypted", "pw", true}};
  for (const Writer& tried : writers) {
    const std::string& password = tried.password;
    for (const int stopAfter : {kAtJournalSync, 1, 3, 10, 25, 60, kNotStopped}) {
      SCOPED_TRACE(std::string(tried.name) + ", stop after page write " + std::to_string(stopAfter));
      const std::string path =
          PathOf("items-" + std::to_string(stopAfter) + password + (tried.shared ? "-shared" : "") + ".ldb");
      TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
      {
        DiskConnection connection(path, password);
        CreateItemsTable(connection);
        TestCursor& cursor = connection.Open("items");
        connection.session.StartTransaction();
        InsertItems(cursor, 1, 150);
        connection.session.Commit(true);
      }
      const pid_t writer = ::fork();
      if (writer == 0) {
        int exitCode = 1;
        try {
          DiskConnection connection(path, password, tried.shared);
          TestCursor& cursor = connection.Open("items");
          connection.session.StartTransaction();
          if (tried.shared && !connection.LockForTransaction(cursor)) testsupport::EndChild(4);
          InsertItems(cursor, 151, 600);
          // Deleting half the rows empties whole pages: the commit frees them and changes the
          // free-space pages it holds back until its end.
          cursor.SetToBegin();
          for (unsigned n = 0; n < kDeleted && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
          // Rows changed in place, committed ones among them, of the same size and with their
          // indexed code kept: the commit writes only the changed parts of their pages.
          cursor.SetToBegin();
          for (int n = 0; n < 100 && cursor.GetRecord(grmNext) == grDone; ++n) {
            cursor.SetInteger("id", *cursor.Integer("id") + kChangedIdStep);
            cursor.PostRecord(false);
            if (cursor.LastResult != crDone) testsupport::EndChild(3);
          }
          int written = 0;
          SetPageWriteObserver([&](std::int32_t pageNo) {
            if (pageNo != kJournalAppend && ++written == stopAfter) testsupport::EndChild(0);
          });
          const std::string journal = TLDBRollbackJournal::PathFor(path);
          if (stopAfter == kAtJournalSync)
            SetFileWriteObserver([&](const FileWrite& write) {
              if (write.What == FileWrite::Kind::Sync && write.Path == journal) testsupport::EndChild(0);
            });
          connection.session.Commit(true);
          exitCode = 2;
        } catch (...) {
        }
        testsupport::EndChild(exitCode);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status));
      const bool stopped = WEXITSTATUS(status) == 0;
      ASSERT_EQ(stopped, stopAfter != kNotStopped) << "exit code " << WEXITSTATUS(status);

      std::vector<std::int32_t> expected = IdsFromTo(1, 150);
      if (!stopped) {
        // The deleted rows are the first of the table's order, which is not the id order.
        DiskConnection connection(path, password);
        expected = ReadItemIds(connection).first;
        ASSERT_EQ(expected.size(), 150u + 450u - kDeleted);
        ASSERT_EQ(std::count_if(expected.begin(), expected.end(), [](std::int32_t id) { return id > kChangedIdStep; }),
                  100);
        // Committed rows were among those changed in place, so their pages were written in part.
        EXPECT_GT(std::count_if(expected.begin(), expected.end(),
                                [](std::int32_t id) { return id > kChangedIdStep && id <= kChangedIdStep + 150; }),
                  0);
      }
      {
        DiskConnection connection(path, password);
        EXPECT_EQ(connection.session.NotClosedCleanly, stopped);
        const auto [natural, byCode] = ReadItemIds(connection);
        EXPECT_EQ(natural, expected);
        EXPECT_EQ(byCode, expected);
        EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));
        TestCursor& cursor = connection.Open("items");
        connection.session.StartTransaction();
        InsertItems(cursor, 1001, 1010);
        connection.session.Commit(true);
      }
      DiskConnection connection(path, password);
      EXPECT_EQ(ReadItemIds(connection).second.size(), expected.size() + 10);
    }
  }
}

}  // namespace
}  // namespace ldb::disk_test
