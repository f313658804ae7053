// Database files shared with other processes: a writer killed in the middle of a batch, and
// two writers on one file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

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

}  // namespace
}  // namespace ldb::disk_test
