// What a transaction that grows the file costs in syncs: a file that no other process shares
// lengthens at once but counts the new pages only in the commit's journaled batch, so that one
// sync of the batch makes the length durable with the pages, however often the file grew, and
// the counters of the pages it took go with the one write of the header that ends the batch. A
// shared file counts new pages at once, where the other processes see them.

#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

struct FileEvents {
  int Syncs = 0;
  int Resizes = 0;
  int HeaderWrites = 0;
};

// The syncs and length changes of the database file at `path` and its journal, and the writes
// of the database file's header, while `work` runs.
template <class Work>
FileEvents CountedFileEvents(const std::string& path, Work&& work) {
  FileEvents events;
  SetFileWriteObserver([&](const FileWrite& write) {
    if (write.What == FileWrite::Kind::Sync) ++events.Syncs;
    if (write.What == FileWrite::Kind::Resize) ++events.Resizes;
    if (write.What == FileWrite::Kind::Write && write.Path == path && write.Offset < DatabaseFileHeader::kSize)
      ++events.HeaderWrites;
  });
  work();
  SetFileWriteObserver({});
  return events;
}

TEST_F(DiskDatabaseTest, ATransactionThatGrowsTheFileManyTimesCommitsWithTheSyncsOfOneRow) {
  struct Case {
    const char* Name;
    std::int32_t Rows;
    bool FileGrows;
  };
  // The rows BLOBs of up to 40 KB each: the large transaction makes the file several times longer.
  const Case cases[] = {{"one row", 1, false}, {"a thousand rows", 1000, true}};
  const std::string path = PathOf("items.ldb");
  MakeItemsFile(path, "", 150);
  std::int32_t next = 151;
  for (const Case& one : cases) {
    SCOPED_TRACE(one.Name);
    {
      DiskConnection connection(path, "");
      TestCursor& cursor = connection.Open("items");
      const FileEvents events = CountedFileEvents(path, [&] {
        connection.session.StartTransaction();
        InsertItems(cursor, next, next + one.Rows - 1);
        connection.session.Commit(false);
      });
      // The journal's images, the database, the emptied journal (a COMMIT without FLUSH).
      EXPECT_EQ(events.Syncs, 3);
      EXPECT_EQ(events.HeaderWrites, 1);
      if (one.FileGrows) {
        EXPECT_GT(events.Resizes, 5);
      }
    }
    next += one.Rows;
    DiskConnection reopened(path, "");
    const auto [natural, byCode] = ReadItemIds(reopened);
    EXPECT_EQ(natural, IdsFromTo(1, next - 1));
    EXPECT_EQ(byCode, natural);
  }
}

}  // namespace
}  // namespace ldb::disk_test
