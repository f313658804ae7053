// What a commit costs in walks of the journal's path and in touches of the file's header: the
// journal is opened by its first batch and kept open, so that the commits after it neither open
// it again nor look it up by name, whether the file is held by this program alone or shared
// with other programs (whose journal checks read the same open file). A single-row commit
// writes the database header once; of a file held alone it never reads the journal's header,
// since no batch can be left beside it by anyone else, while of a shared file it reads it once,
// under the database lock, for a batch another program may have left as it died: only the
// journal's header tells of such a batch, whose writer's locks went with it and which never
// reached the database header. Nor does a commit of a file held alone read the database header,
// whose bytes it wrote or read last (the journal takes its old image from them); of a shared file
// it reads it once, under the database lock, for what other programs committed since. The
// journal is written twice: its header goes with the old images in one write, and is zeroed once
// the batch is in the file.

#include <gtest/gtest.h>

#include <functional>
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

// What one commit did to the files, as the file-write observer saw it.
struct CommitTouches {
  int HeaderWrites = 0;   // writes of the database file at its header's offset
  int HeaderReads = 0;    // reads of the database file at its header's offset
  int JournalLooks = 0;   // reads of the journal's header: none while it is as the last read found it
  int DatabaseSyncs = 0;  // the commit reached the disk
  int JournalWrites = 0;  // writes of the journal: its header with the old images, then its emptied header
};

struct SingleRowChange {
  const char* Name;
  std::function<void(TestCursor&, std::int32_t round)> Change;
  // The ids the table holds after the rounds 1 to 3.
  std::vector<std::int32_t> IdsAfter;
};

// Moves the cursor to the row of `id`.
void GoToId(TestCursor& cursor, std::int32_t id) {
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone)
    if (cursor.Integer("id") == id) return;
  FAIL() << "no row " << id;
}

TEST_F(DiskDatabaseTest, ASingleRowCommitWritesTheHeaderOnceAndReadsHeadersOnlyWhereOthersWrite) {
  const std::vector<SingleRowChange> changes = {
      {"insert", [](TestCursor& cursor, std::int32_t round) { InsertItems(cursor, 10 + round, 10 + round); },
       IdsFromTo(1, 13)},
      {"update",
       [](TestCursor& cursor, std::int32_t round) {
         GoToId(cursor, round);
         cursor.SetText("code", "changed " + std::to_string(round));
         cursor.PostRecord(false);
       },
       IdsFromTo(1, 10)},
      {"delete",
       [](TestCursor& cursor, std::int32_t round) {
         GoToId(cursor, round);
         cursor.DeleteRecord();
       },
       IdsFromTo(4, 10)},
  };
  for (const bool multiUser : {false, true}) {
    for (const SingleRowChange& change : changes) {
      SCOPED_TRACE(std::string(multiUser ? "shared file, " : "file held alone, ") + change.Name);
      const std::string path = PathOf(std::string(multiUser ? "shared-" : "alone-") + change.Name + ".ldb");
      MakeItemsFile(path, "", 10);
      const std::string journal = TLDBRollbackJournal::PathFor(path);
      {
        DiskConnection connection(path, "", multiUser);
        TestCursor& cursor = connection.Open("items");
        // The first commit opens the journal it keeps for the others.
        connection.session.StartTransaction();
        InsertItems(cursor, 100, 100);
        connection.session.Commit(false);
        for (std::int32_t round = 1; round <= 3; ++round) {
          connection.session.StartTransaction();
          change.Change(cursor, round);
          CommitTouches touches;
          SetFileWriteObserver([&](const FileWrite& write) {
            if (write.Path == path && write.What == FileWrite::Kind::Write && write.Offset == 0) ++touches.HeaderWrites;
            if (write.Path == path && write.What == FileWrite::Kind::Read && write.Offset == 0) ++touches.HeaderReads;
            if (write.Path == path && write.What == FileWrite::Kind::Sync) ++touches.DatabaseSyncs;
            if (write.Path == journal && write.What == FileWrite::Kind::Look) ++touches.JournalLooks;
            if (write.Path == journal && write.What == FileWrite::Kind::Write) ++touches.JournalWrites;
          });
          connection.session.Commit(false);
          SetFileWriteObserver({});
          EXPECT_EQ(touches.HeaderWrites, 1) << "round " << round;
          EXPECT_EQ(touches.HeaderReads, multiUser ? 1 : 0) << "round " << round;
          EXPECT_LE(touches.JournalLooks, multiUser ? 1 : 0) << "round " << round;
          EXPECT_EQ(touches.DatabaseSyncs, 1) << "round " << round;
          EXPECT_EQ(touches.JournalWrites, 2) << "round " << round;
        }
        connection.session.StartTransaction();
        GoToId(cursor, 100);
        cursor.DeleteRecord();
        connection.session.Commit(false);
      }
      DiskConnection reopened(path, "", multiUser);
      EXPECT_EQ(ReadItemIds(reopened), std::make_pair(change.IdsAfter, change.IdsAfter));
    }
  }
}

}  // namespace
}  // namespace ldb::disk_test
