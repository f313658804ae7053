// Creating, renaming, deleting and emptying disk tables, and the geometry of their records.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/disk/disk_record_manager.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::disk_test {
namespace {

// Checks how a single-user disk database keeps its table list, pages and record slots through
// creating, renaming, dropping, emptying and deleting. The fixture makes a new database file
// before a test, and the test opens connections on it, sometimes a second after the first has
// closed, to see what reached the file. Rows go in through Fill with ascending ids, so a later
// walk can be compared with a computed list. Page counts and record positions show whether freed
// space is taken again. The parameterized cases at the end reuse the same fixture to check record
// sizes around the layout limits.
class TableStructureTest : public DiskDatabaseTest {
protected:
  void SetUp() override {
    DiskDatabaseTest::SetUp();
    path_ = PathOf("shop.ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path_, TLDBPassword{});
  }
  std::vector<std::string> Tables(DiskConnection& connection) {
    std::vector<std::string> names;
    connection.session.GetTablesList(names);
    return names;
  }
  // Ids start at 1 on each call, so a second call on a filled table repeats them. With dataSize 0
  // the "data" field is left alone, which lets tables without that column use this too.
  static void Fill(TestCursor& cursor, std::int32_t rows, std::int32_t dataSize = 0) {
    for (std::int32_t id = 1; id <= rows; ++id) {
      cursor.Append();
      cursor.SetInteger("id", id);
      if (dataSize > 0) cursor.SetText("data", std::string(static_cast<std::size_t>(dataSize), 'd'));
      cursor.PostRecord(true);
    }
  }
  // A text of this many characters beside the id makes records of 97 bytes at their length:
  // 40 to a page with their slots.
  static constexpr std::int32_t kFortyToAPage = 91;
  // Counts from the table's start until the page number changes; an empty table gives 0. The
  // cursor is moved and ends on the next page's first record or past the end, so callers position
  // it again before they go on.
  static std::int32_t RecordsOnTheFirstPage(TestCursor& cursor) {
    cursor.SetToBegin();
    std::int32_t count = 0;
    std::int32_t page = -1;
    while (cursor.GetRecord(grmNext) == grDone && (page == -1 || cursor.RecordID.PageNo == page)) {
      page = cursor.RecordID.PageNo;
      ++count;
    }
    return count;
  }

  std::string path_;
};

TEST_F(TableStructureTest, CreateRefusesMissingFieldsAndTakenNamesWithoutTrace) {
  DiskConnection connection(path_, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  // Taken after the first create, so that the two refused creates can be shown to have added no
  // page.
  const std::int32_t pages = connection.database->DiskPageManager().GetPageCount();
  EXPECT_EQ(NativeErrorOf([&] { connection.Create("items", TLDBFieldDefs()); }), EngineError::DiskTableWithoutFields);
  // The name differs from the existing one in case alone, so this also checks that table names are
  // compared without regard to case.
  EXPECT_EQ(NativeErrorOf([&] {
              connection.Create("STOCK", *MakeFields({{"id", aftInteger}}));
            }),
            EngineError::TableToAddExists);
  EXPECT_EQ(Tables(connection), std::vector<std::string>{"stock"});
  EXPECT_EQ(connection.database->DiskPageManager().GetPageCount(), pages);
}

TEST_F(TableStructureTest, RenameOntoAnExistingNameIsRefusedAndBothTablesStayReachable) {
  {
    DiskConnection connection(path_, "");
    connection.Create("stock", *MakeFields({{"id", aftInteger}}));
    connection.Create("items", *MakeFields({{"id", aftInteger}}));
    Fill(connection.Open("items"), 3);
  }
  DiskConnection connection(path_, "");
  TestCursor renamer(connection.session, "stock");
  EXPECT_EQ(NativeErrorOf([&] { renamer.RenameTable("Items"); }), EngineError::TableToAddExists);
  EXPECT_EQ(Tables(connection), (std::vector<std::string>{"stock", "items"}));
  renamer.RenameTable("stock_old");
  EXPECT_EQ(Tables(connection), (std::vector<std::string>{"stock_old", "items"}));
  // The row counts tell the tables apart: 3 rows stay with "items" and 0 with the renamed table,
  // so a mixed-up entry would show here.
  EXPECT_EQ(connection.Open("items").GetRecordCount(), 3);
  EXPECT_EQ(connection.Open("stock_old").GetRecordCount(), 0);
}

TEST_F(TableStructureTest, DeletedTableLeavesTheListAndItsPagesAreReused) {
  DiskConnection connection(path_, "");
  const auto fields = MakeFields({{"id", aftInteger}, {"memo", aftBlob}});
  const auto indexes = MakeIndexes({MakeIndex("by_id", {"id"})});
  connection.Create("stock", *fields, *indexes);
  {
    TestCursor& cursor = connection.Open("stock");
    Fill(cursor, 2000);
  }
  // Destroys the cursor the connection holds on the table before the drop. References returned by
  // Open are dangling from here on, which is why the one above lives in its own block.
  connection.cursors.clear();
  const std::int32_t pages = connection.database->DiskPageManager().GetPageCount();
  TestCursor dropper(connection.session, "stock");
  dropper.DeleteTable();
  EXPECT_TRUE(Tables(connection).empty());
  // Open stores the cursor in the connection before opening it, so the refused one stays in that
  // list until the connection ends.
  EXPECT_EQ(NativeErrorOf([&] { connection.Open("stock"); }), EngineError::TableInfoNotFound);
  connection.Create("stock", *fields, *indexes);
  Fill(connection.Open("stock"), 2000);
  // The same definition and the same 2000 rows need as many pages as before, so an equal count
  // means the pages of the dropped records and index were used again. Pages lost by the drop would
  // make the file grow.
  EXPECT_EQ(connection.database->DiskPageManager().GetPageCount(), pages);
}

TEST_F(TableStructureTest, EmptiedTableStartsCountersAgainAndStaysEmptyAfterReopen) {
  {
    DiskConnection connection(path_, "");
    auto fields = MakeFields({{"id", aftInteger}, {"no", aftAutoinc}});
    connection.Create("stock", *fields);
    TestCursor& cursor = connection.Open("stock");
    Fill(cursor, 300);
    cursor.EmptyTable();
    Fill(cursor, 2);
  }
  DiskConnection connection(path_, "");
  TestCursor& cursor = connection.Open("stock");
  EXPECT_EQ(cursor.GetRecordCount(), 2);
  // The counter had reached 300 before the table was emptied; had it been kept, these values would
  // be 301 and 302.
  EXPECT_EQ(cursor.IntegersForward("no"), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(TableStructureTest, AWalkReadsEveryRecordLeftAcrossPagesWithGapsInEitherDirection) {
  DiskConnection connection(path_, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}, {"data", aftString, kFortyToAPage}}));
  TestCursor& cursor = connection.Open("stock");
  Fill(cursor, 400, kFortyToAPage);
  ASSERT_EQ(RecordsOnTheFirstPage(cursor), 40);
  // Gaps inside pages, a page emptied whole, the first and the last record of a page gone.
  const auto removed = [](std::int32_t id) {
    // With 40 records to a page, ids 81 to 120 are the whole third page, 161 and 200 the ends of
    // the fifth, 201 the start of the sixth and 400 the end of the last.
    return id % 3 == 0 || (id > 80 && id <= 120) || id == 161 || id == 200 || id == 201 || id == 400;
  };
  // Each record is deleted from a walk of its own up to it.
  for (std::int32_t id = 1; id <= 400; ++id) {
    if (!removed(id)) continue;
    cursor.SetToBegin();
    // The id is read after a successful fetch, and the loop stops with the cursor on the record to
    // delete.
    while (cursor.GetRecord(grmNext) == grDone && *cursor.Integer("id") != id) {
    }
    cursor.DeleteRecord();
  }
  std::vector<std::int32_t> left;
  for (std::int32_t id = 1; id <= 400; ++id)
    if (!removed(id)) left.push_back(id);
  // Compared unsorted: nothing is inserted after the deletes, so the walk must still give the
  // order of insertion.
  EXPECT_EQ(cursor.IntegersForward("id"), left);
  EXPECT_EQ(cursor.IntegersBackward("id"), std::vector<std::int32_t>(left.rbegin(), left.rend()));
}

TEST_F(TableStructureTest, ARecordDeletedAfterThePagesFilledLeavesRoomTheNextInsertTakes) {
  DiskConnection connection(path_, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}, {"data", aftString, kFortyToAPage}}));
  TestCursor& cursor = connection.Open("stock");
  // In one transaction, so that what the table learnt of its full pages is kept between rows.
  connection.session.StartTransaction();
  // 120 rows fill three pages of 40, so the slot freed below is the one gap among them.
  Fill(cursor, 120, kFortyToAPage);
  ASSERT_EQ(RecordsOnTheFirstPage(cursor), 40);
  cursor.SetToBegin();
  ASSERT_EQ(cursor.GetRecord(grmNext), grDone);
  // A copy, because the cursor's own RecordID changes with the insert that follows.
  const RecordID freed = cursor.RecordID;
  cursor.DeleteRecord();
  cursor.Append();
  cursor.SetInteger("id", 121);
  cursor.SetText("data", std::string(kFortyToAPage, 'd'));
  cursor.PostRecord(true);
  EXPECT_EQ(cursor.RecordID.PageNo, freed.PageNo);
  EXPECT_EQ(cursor.RecordID.RowNo, freed.RowNo);
  // Pages full again: the next record starts a page of its own.
  cursor.Append();
  cursor.SetInteger("id", 122);
  cursor.SetText("data", std::string(kFortyToAPage, 'd'));
  cursor.PostRecord(true);
  EXPECT_NE(cursor.RecordID.PageNo, freed.PageNo);
  connection.session.Commit(true);
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 2; id <= 122; ++id) ids.push_back(id);
  std::vector<std::int32_t> stored = cursor.IntegersForward("id");
  // Id 121 took the place of id 1 and so comes early in the walk; sorting leaves just the question
  // of which rows exist.
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, ids);
}

// One stored record size and what it must lead to. The layout is not looked at when slots is 0,
// since the test returns after the refusal.
struct GeometryCase {
  std::int32_t storedSize;
  RecordLayout layout;
  std::int32_t slots;  // 0: refused
};

class RecordGeometryTest : public TableStructureTest, public ::testing::WithParamInterface<GeometryCase> {};

// Records are stored at their length while a page takes the longest that way with its entry,
// as many to a page as their least room lets; longer ones keep fixed slots.
TEST_P(RecordGeometryTest, TheLayoutAndSlotsPerPageFollowTheStoredRecordSize) {
  DiskConnection connection(path_, "");
  // One null-bitmap byte and a byte string make up the stored record.
  const std::int32_t bytes = GetParam().storedSize - 1;
  const auto fields = MakeFields({{"data", aftBytes, bytes}});
  if (GetParam().slots == 0) {
    EXPECT_EQ(NativeErrorOf([&] { connection.Create("wide", *fields); }), EngineError::RecordTooLargeForPage);
    EXPECT_TRUE(Tables(connection).empty());
    return;
  }
  connection.Create("wide", *fields);
  TestCursor& cursor = connection.Open("wide");
  EXPECT_EQ(connection.Table(cursor).DiskRecords().Layout(), GetParam().layout);
  EXPECT_EQ(connection.Table(cursor).DiskRecords().SlotsPerPage(), GetParam().slots);
}

// The sizes sit on both sides of each limit: 4046 is the last stored at its length, 4047 the first
// in a fixed slot, 4054 the last that fits and 4055 the first refused. Sizes 2, 100 and 4046 share
// 405 slots because that number comes from the least room a record takes, not from its longest
// size.
INSTANTIATE_TEST_SUITE_P(Sizes, RecordGeometryTest,
                         ::testing::Values(GeometryCase{100, RecordLayout::AtLength, 405},
                                           GeometryCase{2, RecordLayout::AtLength, 405},
                                           GeometryCase{4046, RecordLayout::AtLength, 405},
                                           GeometryCase{4047, RecordLayout::FixedSlots, 1},
                                           GeometryCase{4054, RecordLayout::FixedSlots, 1},
                                           GeometryCase{4055, RecordLayout::FixedSlots, 0}));

}  // namespace
}  // namespace ldb::disk_test
