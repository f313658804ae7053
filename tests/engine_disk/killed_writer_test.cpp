// A writer process that stops in the middle of a commit, after any of its page writes, as a
// killed process or a power loss stops it: the file opens again and holds exactly the rows
// committed before, through the table and through its index, and takes new commits.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

std::vector<std::int32_t> IdsFromTo(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> ids(static_cast<std::size_t>(to - from + 1));
  std::iota(ids.begin(), ids.end(), from);
  return ids;
}

void InsertRows(TestCursor& cursor, std::int32_t from, std::int32_t to) {
  for (std::int32_t id = from; id <= to; ++id) {
    cursor.Append();
    cursor.SetInteger("id", id);
    cursor.SetText("code", "k" + std::to_string(100000 - id));
    if (id % 7 == 0) WriteBlob(cursor, 2, NoiseText(static_cast<std::size_t>(id * 40), static_cast<std::uint32_t>(id)));
    cursor.PostRecord(true);
  }
}

// Ids in the table's order, and the same ids read through the index on code.
std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> ReadIds(DiskConnection& connection) {
  TestCursor& table = connection.Open("items");
  std::vector<std::int32_t> natural = table.IntegersForward("id");
  std::sort(natural.begin(), natural.end());
  TestCursor& indexed = connection.Open("items");
  indexed.SetIndexName("by_code");
  std::vector<std::int32_t> byCode = indexed.IntegersForward("id");
  std::sort(byCode.begin(), byCode.end());
  return {natural, byCode};
}

TEST_F(DiskDatabaseTest, AWriterStoppedAfterAnyPageWriteOfACommitLeavesExactlyTheCommittedRows) {
  for (const std::string password : {"", "pw"}) {
    for (const int stopAfter : {1, 3, 10, 25, 60, 100000}) {
      SCOPED_TRACE("password '" + password + "', stop after page write " + std::to_string(stopAfter));
      const std::string path = PathOf("items-" + std::to_string(stopAfter) + password + ".ldb");
      TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
      {
        DiskConnection connection(path, password);
        connection.Create("items", *MakeFields({{"id", aftInteger}, {"code", aftString, 10}, {"doc", aftBlob}}),
                          *MakeIndexes({MakeIndex("by_code", {"code"})}));
        TestCursor& cursor = connection.Open("items");
        connection.session.StartTransaction();
        InsertRows(cursor, 1, 150);
        connection.session.Commit(true);
      }
      const pid_t writer = ::fork();
      if (writer == 0) {
        int exitCode = 1;
        try {
          DiskConnection connection(path, password);
          TestCursor& cursor = connection.Open("items");
          connection.session.StartTransaction();
          InsertRows(cursor, 151, 600);
          // Deleting rows frees pages and changes the free-space pages inside the commit too.
          cursor.SetToBegin();
          for (int n = 0; n < 40 && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
          int written = 0;
          SetPageWriteObserver([&](std::int32_t) {
            if (++written == stopAfter) ::_exit(0);
          });
          connection.session.Commit(true);
          exitCode = 2;
        } catch (...) {
        }
        ::_exit(exitCode);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status));
      const bool stopped = WEXITSTATUS(status) == 0;
      ASSERT_EQ(stopped, stopAfter < 100000) << "exit code " << WEXITSTATUS(status);

      std::vector<std::int32_t> expected = IdsFromTo(1, 150);
      if (!stopped) {
        // The 40 deleted rows are the first 40 of the table's order, which is not the id order.
        DiskConnection connection(path, password);
        expected = ReadIds(connection).first;
        ASSERT_EQ(expected.size(), 150u + 450u - 40u);
      }
      {
        DiskConnection connection(path, password);
        EXPECT_EQ(connection.session.NotClosedCleanly, stopped);
        const auto [natural, byCode] = ReadIds(connection);
        EXPECT_EQ(natural, expected);
        EXPECT_EQ(byCode, expected);
        EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path));
        TestCursor& cursor = connection.Open("items");
        connection.session.StartTransaction();
        InsertRows(cursor, 1001, 1010);
        connection.session.Commit(true);
      }
      DiskConnection connection(path, password);
      EXPECT_EQ(ReadIds(connection).second.size(), expected.size() + 10);
    }
  }
}

}  // namespace
}  // namespace ldb::disk_test
