// What a commit costs in walks of the journal's path: the journal is opened by its first batch
// and kept open, so that the commits after it neither open it again nor look it up by name,
// whether the file is held by this program alone or shared with other programs (whose journal
// checks read the same open file).

#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

struct JournalWalks {
  int Opens = 0;
  int LookUps = 0;
};

TEST_F(DiskDatabaseTest, CommitsAfterTheFirstNeitherOpenNorLookUpTheJournal) {
  for (const bool multiUser : {false, true}) {
    SCOPED_TRACE(multiUser ? "shared file" : "file held alone");
    const std::string path = PathOf(multiUser ? "shared.ldb" : "alone.ldb");
    MakeItemsFile(path, "", 10);
    const std::string journal = TLDBRollbackJournal::PathFor(path);
    {
      DiskConnection connection(path, "", multiUser);
      TestCursor& cursor = connection.Open("items");
      const auto commitOneRow = [&](std::int32_t id) {
        connection.session.StartTransaction();
        InsertItems(cursor, id, id);
        connection.session.Commit(false);
      };
      commitOneRow(11);
      JournalWalks walks;
      SetFileWriteObserver([&](const FileWrite& write) {
        if (write.Path != journal) return;
        if (write.What == FileWrite::Kind::Open) ++walks.Opens;
        if (write.What == FileWrite::Kind::LookUp) ++walks.LookUps;
      });
      for (std::int32_t id = 12; id <= 20; ++id) commitOneRow(id);
      SetFileWriteObserver({});
      EXPECT_EQ(walks.Opens, 0);
      EXPECT_EQ(walks.LookUps, 0);
    }
    // The emptied journal goes as the file closes, and every commit is in the file.
    EXPECT_FALSE(std::filesystem::exists(journal));
    DiskConnection reopened(path, "", multiUser);
    EXPECT_EQ(ReadItemIds(reopened).first, IdsFromTo(1, 20));
  }
}

}  // namespace
}  // namespace ldb::disk_test
