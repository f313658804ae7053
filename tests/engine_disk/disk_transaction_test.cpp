// Session transactions on a disk database, and the lenient reading of record pages.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/file/file_bytes.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

TEST_F(DiskDatabaseTest, RolledBackRowsNeverReachTheFileAndCommittedOnesDo) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{"pw"});
  {
    DiskConnection connection(path, "pw");
    connection.Create("stock", *MakeFields({{"id", aftInteger}}), *MakeIndexes({MakeIndex("by_id", {"id"})}));
    TestCursor& cursor = connection.Open("stock");
    InsertIds(cursor, 1, 5);
    const auto fileSize = ldb::test_support::ReadFileBytes(path).size();

    connection.session.StartTransaction();
    InsertIds(cursor, 6, 400);
    EXPECT_EQ(ldb::test_support::ReadFileBytes(path).size(), fileSize) << "pages written before the commit";
    connection.session.Rollback();
    EXPECT_EQ(cursor.GetRecordCount(), 5);
    cursor.SetIndexName("by_id");
    EXPECT_EQ(cursor.IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

    connection.session.StartTransaction();
    InsertIds(cursor, 6, 8);
    connection.session.Commit(true);
  }
  DiskConnection reopened(path, "pw");
  EXPECT_FALSE(reopened.session.NotClosedCleanly);
  TestCursor& cursor = reopened.Open("stock");
  cursor.SetIndexName("by_id");
  EXPECT_EQ(cursor.IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A file of one process keeps the free-space map of its allocations in memory until the next
// batch of writes; a shared file writes each at once. Either way the pages of committed rows
// are never handed out again: after rollbacks, and after a writer that stopped without closing
// the file, its last transaction left open.
TEST_F(DiskDatabaseTest, PagesOfCommittedRowsAreNeverHandedOutAgain) {
  for (const bool multiUser : {false, true}) {
    SCOPED_TRACE(multiUser ? "shared file" : "file of one process");
    const std::string path = PathOf(multiUser ? "shared.ldb" : "alone.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      DiskConnection connection(path, "", multiUser);
      connection.Create("stock", *MakeFields({{"id", aftInteger}}), *MakeIndexes({MakeIndex("by_id", {"id"})}));
      TestCursor& cursor = connection.Open("stock");
      connection.session.StartTransaction();
      InsertIds(cursor, 1, 3000);
      connection.session.Commit(true);
      connection.session.StartTransaction();
      InsertIds(cursor, 3001, 9000);
      connection.session.Rollback();
      connection.session.StartTransaction();
      InsertIds(cursor, 10001, 13000);
      connection.session.Commit(true);
      connection.session.StartTransaction();
      InsertIds(cursor, 20001, 20005);
      testsupport::EndChild(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::int32_t from : {30001, 40001}) {
      DiskConnection reopened(path, "", multiUser);
      TestCursor& cursor = reopened.Open("stock");
      reopened.session.StartTransaction();
      InsertIds(cursor, from, from + 3999);
      reopened.session.Commit(true);
    }
    std::vector<std::int32_t> expected;
    for (const auto& [from, to] : {std::pair{1, 3000}, {10001, 13000}, {30001, 34000}, {40001, 44000}})
      for (std::int32_t id = from; id <= to; ++id) expected.push_back(id);
    DiskConnection last(path, "", multiUser);
    TestCursor& cursor = last.Open("stock");
    EXPECT_EQ(cursor.GetRecordCount(), 14000);
    cursor.SetIndexName("by_id");
    EXPECT_EQ(cursor.IntegersForward("id"), expected);
  }
}

TEST_F(DiskDatabaseTest, TheRecordCountOfATransactionReachesTheFileWithItsCommit) {
  // The table's counters are written once for the transaction: with the commit, or when the
  // table is closed before it.
  for (const bool closedBeforeCommit : {false, true}) {
    SCOPED_TRACE(closedBeforeCommit ? "closed before the commit" : "open at the commit");
    const std::string path = PathOf(closedBeforeCommit ? "closed.ldb" : "open.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    {
      DiskConnection connection(path, "");
      connection.Create("stock", *MakeFields({{"id", aftInteger}}));
      InsertIds(connection.Open("stock"), 1, 3);
      connection.session.StartTransaction();
      InsertIds(*connection.cursors.front(), 4, 700);
      if (closedBeforeCommit) connection.cursors.clear();
      connection.session.Commit(true);
      // A rolled-back transaction leaves the committed count.
      connection.session.StartTransaction();
      InsertIds(connection.Open("stock"), 701, 710);
      connection.session.Rollback();
      EXPECT_EQ(connection.cursors.back()->GetRecordCount(), 700);
    }
    DiskConnection reopened(path, "");
    TestCursor& cursor = reopened.Open("stock");
    EXPECT_EQ(cursor.GetRecordCount(), 700);
    EXPECT_EQ(cursor.IntegersForward("id").size(), 700u);
  }
}

// The counters of a transaction whose statements each open and close the table wait with the
// kept definitions for the commit; another session opening the table meanwhile must not lose
// them.
TEST_F(DiskDatabaseTest, CountersKeptWhileTheTableIsClosedReachTheFileWithTheCommit) {
  struct Case {
    const char* name;
    void (*between)(DiskSession& other);
    std::int64_t rows;
  };
  const Case cases[] = {
      {"nothing between", [](DiskSession&) {}, 200},
      {"another session opens the table",
       [](DiskSession& other) {
         TestCursor reader(other, "stock");
         reader.Open();
       },
       200},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = PathOf(std::string(test.name) + ".ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    {
      DiskConnection connection(path, "");
      DiskSession other(*connection.database);
      other.SetConnected(true);
      connection.Create("stock", *MakeFields({{"id", aftInteger}, {"no", aftAutoinc}}));
      InsertIds(connection.Open("stock"), 1, 3);
      connection.cursors.clear();
      connection.session.StartTransaction();
      for (std::int32_t from = 4; from <= 200; from += 50) {
        InsertIds(connection.Open("stock"), from, std::min(from + 49, 200));
        connection.cursors.clear();
        test.between(other);
      }
      connection.session.Commit(true);
      EXPECT_EQ(connection.Open("stock").GetRecordCount(), test.rows);
    }
    DiskConnection reopened(path, "");
    TestCursor& cursor = reopened.Open("stock");
    EXPECT_EQ(cursor.GetRecordCount(), test.rows);
    EXPECT_EQ(cursor.IntegersForward("id").size(), static_cast<std::size_t>(test.rows));
    // The autoincrement counter came through too: the next row takes the number after the last.
    InsertIds(cursor, 201, 201);
    const std::vector<std::int32_t> numbers = cursor.IntegersForward("no");
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), test.rows + 1);
  }
}

// A table whose last cursor closes keeps its definitions for the next open; what a rollback
// or a temporary index leaves behind must not come with them.
TEST_F(DiskDatabaseTest, ATableOpenedAgainShowsNoneOfWhatWasThrownAwayWhileItWasClosed) {
  struct Case {
    const char* name;
    bool inTransaction;
    void (*change)(TestCursor& cursor);
  };
  const Case cases[] = {
      {"rows rolled back", true, [](TestCursor& cursor) { InsertIds(cursor, 4, 300); }},
      {"index rolled back", true, [](TestCursor& cursor) { cursor.AddIndex(MakeIndex("by_id", {"id"})); }},
      {"temporary index", false,
       [](TestCursor& cursor) { cursor.SetTemporaryIndex({"id"}, {"ASC"}, {"CASE"}); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = PathOf(std::string(test.name) + ".ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    DiskConnection connection(path, "");
    connection.Create("stock", *MakeFields({{"id", aftInteger}}));
    InsertIds(connection.Open("stock"), 1, 3);
    connection.cursors.clear();
    // Opened and closed once more, so that the change is made on definitions kept between opens.
    connection.Open("stock");
    connection.cursors.clear();

    if (test.inTransaction) connection.session.StartTransaction();
    test.change(connection.Open("stock"));
    connection.cursors.clear();
    if (test.inTransaction) connection.session.Rollback();

    TestCursor& cursor = connection.Open("stock");
    EXPECT_EQ(cursor.GetRecordCount(), 3);
    EXPECT_EQ(cursor.IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(cursor.Table().IndexManager->IndexDefs().GetCount(), 0);
  }
}

// A table kept between opens follows a rename, and a table made again under the name of a
// dropped one opens with its own definitions.
TEST_F(DiskDatabaseTest, ATableKeptBetweenOpensFollowsRenameAndDrop) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  InsertIds(connection.Open("stock"), 1, 3);
  connection.cursors.clear();

  TestCursor renamer(connection.session, "stock");
  renamer.RenameTable("goods");
  EXPECT_EQ(connection.Open("goods").IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3}));
  connection.cursors.clear();
  EXPECT_THROW(connection.Open("stock"), ELDBException);
  connection.cursors.clear();

  TestCursor dropper(connection.session, "goods");
  dropper.DeleteTable();
  connection.Create("goods", *MakeFields({{"id", aftInteger}, {"qty", aftInteger}}));
  TestCursor& cursor = connection.Open("goods");
  EXPECT_EQ(cursor.TableFieldDefs.GetCount(), 2);
  EXPECT_EQ(cursor.GetRecordCount(), 0);
}

// Reading the current record again gives it as stored now, or nothing once another cursor
// has deleted it.
TEST_F(DiskDatabaseTest, TheCurrentRecordReadAgainIsGoneOnceAnotherCursorDeletedIt) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  TestCursor& reader = connection.Open("stock");
  InsertIds(reader, 1, 3);
  TestCursor& deleter = connection.Open("stock");
  for (TestCursor* cursor : {&reader, &deleter}) {
    cursor->SetToBegin();
    ASSERT_EQ(cursor->GetRecord(grmNext), grDone);
    ASSERT_EQ(cursor->GetRecord(grmNext), grDone);
    ASSERT_EQ(cursor->Integer("id"), 2);
  }
  EXPECT_EQ(reader.GetRecord(grmCurrent), grDone);
  EXPECT_EQ(reader.Integer("id"), 2);
  deleter.DeleteRecord();
  EXPECT_EQ(reader.GetRecord(grmCurrent), grNotFound);
  EXPECT_EQ(reader.GetRecord(grmNext), grDone);
  EXPECT_EQ(reader.Integer("id"), 3);
}

// A delete takes out the keys of the record as stored, whatever the cursor's buffer holds, and
// one of a record another cursor deleted first changes nothing.
TEST_F(DiskDatabaseTest, ADeleteTakesOutTheStoredKeysWhateverTheCursorHolds) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}), *MakeIndexes({MakeIndex("by_id", {"id"})}));
  TestCursor& cursor = connection.Open("stock");
  InsertIds(cursor, 1, 3);
  TestCursor& late = connection.Open("stock");
  for (TestCursor* each : {&cursor, &late}) {
    each->SetToBegin();
    ASSERT_EQ(each->GetRecord(grmNext), grDone);
    ASSERT_EQ(each->GetRecord(grmNext), grDone);
    ASSERT_EQ(each->Integer("id"), 2);
  }
  cursor.SetInteger("id", 20);
  cursor.DeleteRecord();
  EXPECT_EQ(cursor.LastResult, crDone);
  late.DeleteRecord();
  EXPECT_EQ(late.LastResult, crDeleteFailed);
  cursor.SetIndexName("by_id");
  EXPECT_EQ(cursor.IntegersForward("id"), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(DiskDatabaseTest, AWalkSeesEachRecordOnceAfterPagesEmptiedAndARollback) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  TestCursor& cursor = connection.Open("stock");
  InsertIds(cursor, 1, 1500);
  std::vector<std::int32_t> all(1500);
  for (std::int32_t i = 0; i < 1500; ++i) all[static_cast<std::size_t>(i)] = i + 1;

  // Deleting every record from the first one on empties whole pages as the walk goes.
  connection.session.StartTransaction();
  cursor.SetToBegin();
  std::int32_t deleted = 0;
  while (deleted < 1000 && cursor.GetRecord(grmNext) == grDone) {
    cursor.DeleteRecord();
    ASSERT_EQ(cursor.LastResult, crDone);
    ++deleted;
    cursor.SetToBegin();
  }
  EXPECT_EQ(cursor.IntegersForward("id"), std::vector<std::int32_t>(all.begin() + 1000, all.end()));
  connection.session.Rollback();
  EXPECT_EQ(cursor.IntegersForward("id"), all);
}

TEST_F(DiskDatabaseTest, RecordPageOfAnotherTableIsDamagedAndReadOnlyWhenPageChecksAreSkipped) {
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  std::int32_t recordPage = -1;
  {
    DiskConnection connection(path, "");
    connection.Create("stock", *MakeFields({{"id", aftInteger}}));
    TestCursor& cursor = connection.Open("stock");
    InsertIds(cursor, 1, 3);
    recordPage = cursor.RecordID.PageNo;
  }
  // The page's owning table is changed on disk.
  {
    TLDBDiskPageManager pages;
    bool multiUser = false, needsRepair = false, readOnly = false;
    pages.OpenDatabase(path, TLDBPassword{}, multiUser, false, needsRepair, readOnly);
    std::uint8_t owner[4];
    StoreLE<std::int32_t>(owner, 987654);
    pages.File().WritePageBytes(owner, recordPage, 4, kPageTableIDOffset);
  }
  DiskConnection connection(path, "");
  connection.fileCheck.LeaveUnchecked();  // damaged on purpose: the walk names the owner
  TestCursor& cursor = connection.Open("stock");
  // Never the end of the table: the damaged-file error with the page number.
  try {
    cursor.IntegersForward("id");
    ADD_FAILURE() << "the damaged page was read as the end of the table";
  } catch (const ELDBException& error) {
    EXPECT_EQ(error.NativeError(), EngineError::DamagedPage);
    EXPECT_NE(error.Message().find("page " + std::to_string(recordPage)), std::string::npos) << error.Message();
  }
  connection.session.SetSkipPageChecks(true);
  EXPECT_EQ(cursor.IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace ldb::disk_test
