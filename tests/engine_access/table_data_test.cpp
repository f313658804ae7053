/*
 * Exercises what lies beneath a cursor, on a database held in memory: the list of open databases,
 * the table data that cursors on one table share, the records in their pages, and the bitmaps that
 * mark a filter's matches. The table tests act through a cursor and then look below it, at stored
 * page images, index definitions, constraints or row marks, to see that these followed. An update
 * or a delete applies to the record the cursor stands on, so positioning comes first. The bitmap
 * tests use both row numbers, counted from 0, and record numbers, counted from 1; the two must not
 * be mixed up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "dbengine/storage/records/record_bitmap.h"
#include "dbengine/storage/tables/open_database_datas.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "engine_error.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

// The order of the fields matters: RecordsLiveInTheirPages reads id and name at fixed byte offsets
// and expects qty, the third field, at the third bit of the null bitmap.
std::unique_ptr<TLDBFieldDefs> StockFields() {
  return MakeFields({{"id", aftInteger}, {"name", aftString, 10}, {"qty", aftInteger}});
}

TEST(DatabaseData, TableDataFoundByNameIgnoringCaseAndSharedByCursors) {
  TestDatabase db;
  auto first = db.Create("STOCK", *StockFields());
  auto second = db.OpenCursor("Stock");
  // The addresses are compared, not the contents: both cursors must work on one and the same table
  // data, whatever case the name was given in.
  EXPECT_EQ(&first->Table(), &second->Table());
  EXPECT_EQ(first->Table().Cursors.size(), 2u);
  // The returned cursor is not kept, yet the table data of "other" stays listed, which makes two.
  db.Create("other", *StockFields());
  EXPECT_EQ(db.database->TableDatas().size(), 2u);
  EXPECT_TRUE(db.database->TableExists("stock"));
  EXPECT_FALSE(db.database->TableExists("stock2"));
}

TEST(DatabaseData, EverySessionOfTheBaseHasSessionIdZero) {
  MemoryDatabaseData database;
  TestSession one(database), two(database);
  EXPECT_EQ(one.SessionID, 0);
  EXPECT_EQ(two.SessionID, 0);
  EXPECT_EQ(database.Sessions().size(), 2u);
}

TEST(DatabaseData, RollbackLetsEveryTableReadItsHeaderAgain) {
  TestDatabase db;
  auto changed = db.Create("changed", *StockFields());
  auto untouched = db.Create("untouched", *StockFields());
  db.session.StartTransaction();
  InsertIntegers(*changed, "id", {1});
  db.session.Rollback();
  // The table that was left alone counts one refresh just as the changed one does, so a rollback
  // does not pick out the tables written to in the transaction.
  EXPECT_EQ(static_cast<MemoryTableData&>(changed->Table()).HeaderRefreshes, 1);
  EXPECT_EQ(static_cast<MemoryTableData&>(untouched->Table()).HeaderRefreshes, 1);
}

TEST(DatabaseData, ReleasedOnlyOnceTheLastSessionIsGone) {
  // The list takes over the unique_ptr and the test keeps only a borrowed pointer, which it must
  // not use once Release has succeeded.
  TLDBDatabaseData* database = OpenDatabaseDatas().Add(std::make_unique<MemoryDatabaseData>());
  database->DatabaseFileName = "/data/Release_Test.ldb";
  // Counted after the add, so a refused Release leaves this number and a successful one leaves one
  // less, however many other databases are listed.
  const std::size_t before = OpenDatabaseDatas().Count();
  auto session = std::make_unique<TestSession>(*database);
  EXPECT_EQ(OpenDatabaseDatas().Find("/DATA/release_test.ldb"), database);
  EXPECT_FALSE(database->Release());
  EXPECT_EQ(OpenDatabaseDatas().Count(), before);
  session.reset();
  EXPECT_TRUE(database->Release());
  EXPECT_EQ(OpenDatabaseDatas().Count(), before - 1);
  EXPECT_EQ(OpenDatabaseDatas().Find("/data/release_test.ldb"), nullptr);
}

// Even grmPrior answers grNoNext here, not grNoPrior: with no records at all the direction makes
// no difference.
TEST(TableData, EmptyTableAnswersNoNextForEveryMode) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  for (const GetRecordMode mode : {grmCurrent, grmNext, grmPrior})
    EXPECT_EQ(cursor->GetRecord(mode), grNoNext) << int(mode);
  cursor->RecordID = {3, 3};
  // There is no record to go to, so the RecordID set by hand just above stays as it is and the
  // cursor is at Bof.
  cursor->SetRecNo(5);
  EXPECT_EQ(cursor->RecordID, (RecordID{3, 3}));
  EXPECT_TRUE(cursor->Bof);
}

TEST(TableData, RecordNumbers) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  InsertIntegers(*cursor, "id", {10, 20, 30});
  cursor->SetToBegin();
  // Before the first record the cursor has no record number, which shows as -1; on a record the
  // numbers start at 1.
  EXPECT_EQ(cursor->GetRecNo(), -1);
  cursor->SetRecNo(99);  // beyond the count: the last record
  ASSERT_EQ(cursor->GetRecord(grmCurrent), grDone);
  EXPECT_EQ(cursor->Integer("id"), 30);
  EXPECT_EQ(cursor->GetRecNo(), 3);
  cursor->SetRecNo(2);
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Integer("id"), 20);
  EXPECT_EQ(cursor->GetRecordCount(), 3);
}

TEST(TableData, TableOperationsRefusedWhileOpen) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields(), *MakeIndexes({MakeIndex("byName", {"name"})}));
  // Constructed directly and not opened: the refusals below come from the first cursor, which
  // holds the table open, and end once that one is reset.
  TestCursor other(db.session, "t");
  EXPECT_EQ(CodeOf([&] { other.RenameTable("u"); }), EngineError::TableToRenameIsOpen);
  EXPECT_EQ(CodeOf([&] { other.DeleteTable(); }), EngineError::CannotDeleteTable);
  EXPECT_EQ(CodeOf([&] { cursor->Table().RenameField("missing", "x"); }), EngineError::TableFieldToRenameNotFound);
  // The clash is found regardless of case: "QTY" is taken by the field qty.
  EXPECT_EQ(CodeOf([&] { cursor->Table().RenameField("id", "QTY"); }), EngineError::TableFieldNameTaken);
  cursor->Table().RenameField("NAME", "title");
  // Renaming a field must carry over to the index columns that refer to it by name, or byName
  // would point at a field that is gone.
  EXPECT_EQ(cursor->Table().IndexManager->IndexDefs().GetIndexDef(0).Columns[0].FieldName, "title");
  // The table has an index, but the cursor has not chosen one by SetIndexName, so a key search has
  // nothing to search.
  EXPECT_EQ(CodeOf([&] { cursor->FindKey(ScanConditionKind::Equal); }), EngineError::NoActiveIndexForKeySearch);
  cursor.reset();
  other.RenameTable("u");
  EXPECT_TRUE(db.database->TableExists("u"));
}

// A failed search must put back not only the RecordID but also the flags: the cursor may end up
// neither at Bof nor at Eof. A successful one loads the record too, so its fields can be read
// without another GetRecord.
TEST(TableData, LocateThatFindsNothingKeepsThePosition) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  InsertIntegers(*cursor, "id", {1, 2, 3});
  cursor->SetRecNo(2);
  cursor->GetRecord(grmCurrent);
  const RecordID before = cursor->RecordID;
  TLDBVariant missing;
  missing.SetAsInteger(9);
  EXPECT_FALSE(cursor->Locate({"id"}, {missing}, false, false));
  EXPECT_EQ(cursor->RecordID, before);
  EXPECT_FALSE(cursor->Bof || cursor->Eof);
  TLDBVariant three;
  three.SetAsInteger(3);
  EXPECT_TRUE(cursor->Locate({"id"}, {three}, false, false));
  EXPECT_EQ(cursor->Integer("id"), 3);
}

TEST(TableData, RecordsLiveInTheirPages) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  cursor->Append();
  // Four different bytes, so that a wrong offset or a partly written value shows in the
  // comparison.
  cursor->SetInteger("id", 0x0A0B0C0D);
  cursor->SetText("name", "pen");
  cursor->PostRecord(true);
  ASSERT_EQ(cursor->LastResult, crDone);
  auto& records = static_cast<MemoryTableData&>(cursor->Table()).Records();
  ASSERT_EQ(records.RecordPages().size(), 1u);
  const std::int32_t pageNo = records.RecordPages()[0];
  EXPECT_EQ(cursor->RecordID, (RecordID{pageNo, 0}));
  // Committed: the stored image holds the page header, the in-use byte and the packed record.
  const std::vector<std::uint8_t>* image = db.database->Pages().StoredPage(pageNo);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ((*image)[kPageTypeOffset], kRecordPageType);
  // The first slot starts at byte 40. Within it byte 0 is the in-use flag, byte 1 the null bitmap,
  // bytes 2 to 5 the id, and the name starts at byte 6.
  const std::uint8_t* slot = image->data() + 40;
  EXPECT_EQ(slot[0], 1);
  EXPECT_EQ(slot[1], 0x04);  // null bitmap: qty null
  std::int32_t id = 0;
  // The id starts at an offset that need not be aligned for an integer, hence a copy rather than a
  // cast.
  std::memcpy(&id, slot + 2, 4);
  EXPECT_EQ(id, 0x0A0B0C0D);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 6)), "pen");

  cursor->SetText("name", "ink");
  cursor->PostRecord(false);
  // Byte 46 is the name again: 40 for the slot, plus 1 in-use byte, 1 bitmap byte and 4 bytes of
  // id. The page is looked up anew instead of going through the earlier pointer.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(db.database->Pages().StoredPage(pageNo)->data() + 46)), "ink");
  cursor->DeleteRecord();
  EXPECT_EQ(cursor->LastResult, crDone);
  EXPECT_EQ((*db.database->Pages().StoredPage(pageNo))[40], 0);
  EXPECT_EQ(cursor->Table().RecordManager->RecordCount, 0);
  // The cursor still stands on the slot just freed, so a second delete finds no record in use and
  // reports failure through LastResult instead of throwing.
  cursor->DeleteRecord();
  EXPECT_EQ(cursor->LastResult, crDeleteFailed);
}

// An index that fails while a record is written (here its root page is damaged) must not
// leave the record changed without its keys.
TEST(TableData, WriteThatFailsInAnIndexChangesNothing) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields(), *MakeIndexes({MakeIndex("byId", {"id"})}));
  InsertIntegers(*cursor, "id", {1, 2});
  const std::int32_t root = cursor->Table().IndexManager->IndexDefs().GetIndexDef(0).RootPageNo;
  db.database->Pages().Close();  // nothing cached: the next use reads the stored pages
  // A reference into the stored bytes themselves, so that the damage, and the repair further down,
  // reach the page that the next read loads.
  std::uint8_t& rootType = (*db.database->Pages().StoredPage(root))[kPageTypeOffset];
  const std::uint8_t goodType = rootType;
  rootType = 0x7F;

  cursor->Append();
  cursor->SetInteger("id", 3);
  EXPECT_EQ(CodeOf([&] { cursor->PostRecord(true); }), EngineError::UnexpectedPageType);
  cursor->SetToBegin();
  ASSERT_EQ(cursor->GetRecord(grmNext), grDone);  // id 1, read in record order
  cursor->SetInteger("id", 5);
  EXPECT_EQ(CodeOf([&] { cursor->PostRecord(false); }), EngineError::UnexpectedPageType);
  // Neither the failed insert nor the failed update may leave changed pages waiting in the
  // session, where a later commit would store a record without its key.
  EXPECT_EQ(db.database->Pages().DirtyPageCount(db.session.SessionID), 0);

  // The root has to be whole again before the scan in byId order, which reads it. That scan and
  // the one in record order must then agree, showing that records and keys are still in step.
  rootType = goodType;
  EXPECT_EQ(cursor->Table().RecordManager->RecordCount, 2);
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 2}));
  cursor->SetIndexName("byId");
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 2}));
  InsertIntegers(*cursor, "id", {3});
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(TableData, NoConstraintForAnIndexOfATemporaryTable) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  cursor->Temporary = true;
  // Even a primary key index brings no constraint while the cursor is marked temporary.
  cursor->AddIndex(MakeIndex("pk", {"id"}, true, true));
  EXPECT_EQ(cursor->Table().ConstraintManager->ConstraintDefs.GetCount(), 0);
  cursor->Temporary = false;
  cursor->AddIndex(MakeIndex("code", {"name"}, true));
  ASSERT_EQ(cursor->Table().ConstraintManager->ConstraintDefs.GetCount(), 1);
  // The constraint's name is built from the indexed column, name, and not from the index's own
  // name, code; deleting the index takes the constraint away with it.
  EXPECT_EQ(cursor->Table().ConstraintManager->ConstraintDefs.GetConstraintDef(0).Name,
            "C_Unique$name");
  cursor->DeleteIndex("code");
  EXPECT_EQ(cursor->Table().ConstraintManager->ConstraintDefs.GetCount(), 0);
}

TEST(RecordBitmap, NumbersAmongMarkedRows) {
  EXPECT_EQ(CodeOf([] { TLDBRecordBitmap bitmap(nullptr); }), EngineError::TableDataMissingForRecordBitmap);
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  InsertIntegers(*cursor, "id", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  TLDBTableData& table = cursor->Table();
  TLDBRecordBitmap bitmap(&table);
  for (const std::int64_t row : {2, 5, 9}) bitmap.IncludeRecord(table.RowNoToRecordID(row));
  EXPECT_EQ(bitmap.GetCount(), 3);
  // Row 5 is the second of the marked rows 2, 5 and 9, so its record number is 2; the other way
  // round, record number 3 leads to row 9.
  EXPECT_EQ(bitmap.GetRecNoOfRecord(table.RowNoToRecordID(5)), 2);
  EXPECT_EQ(table.RecordIDToRowNo(bitmap.GetRecordByRecNo(3)), 9);
  RecordID next;
  ASSERT_TRUE(bitmap.FindNextRecord(false, true, next, table.RowNoToRecordID(5)));
  EXPECT_EQ(table.RecordIDToRowNo(next), 9);
  // With the first argument true the walk starts at an end and needs no starting record: going
  // backward it begins at the last marked row, 9.
  ASSERT_TRUE(bitmap.FindNextRecord(true, false, next, RecordID{}));
  EXPECT_EQ(table.RecordIDToRowNo(next), 9);
  // Stepping on from the record found last, and from any other, in either direction.
  for (const auto& [from, forward, expected] : std::vector<std::tuple<std::int64_t, bool, std::int64_t>>{
           {9, false, 5}, {5, false, 2}, {2, true, 5}, {9, true, -1}, {3, true, 5}, {2, false, -1}}) {
    // The starting row need not be marked itself: from row 3 forward the answer is 5. Where no
    // marked row is left, -1 stands for the missing result.
    const bool found = bitmap.FindNextRecord(false, forward, next, table.RowNoToRecordID(from));
    EXPECT_EQ(found ? table.RecordIDToRowNo(next) : -1, expected) << "from " << from << (forward ? " forward" : " back");
  }
  bitmap.ExcludeRecord(table.RowNoToRecordID(5));
  EXPECT_EQ(bitmap.GetCount(), 2);

  bitmap.Valid = true;
  bitmap.IndexMode = true;
  // In index mode, marking a record by its row drops the whole bitmap: Valid goes false and the
  // earlier marks are cleared as well.
  bitmap.IncludeRecord(table.RowNoToRecordID(1));
  EXPECT_FALSE(bitmap.Valid);
  EXPECT_EQ(bitmap.Bits().BitCount(), 0);
}

// Marks made in the order of the rows are kept as runs until a mark out of that order, a row
// taken out or a question of numbers spreads them into the bits; either way a walk meets each
// marked row once, in row order, and the count is of the rows marked.
TEST(RecordBitmap, WalkMeetsEachMarkedRowOnceInRowOrder) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  for (std::int32_t id = 0; id < 600; ++id) {
    cursor->Append();
    cursor->SetInteger("id", id);
    cursor->PostRecord(true);
  }
  TLDBTableData& table = cursor->Table();
  ASSERT_NE(table.RowNoToRecordID(599).PageNo, table.RowNoToRecordID(0).PageNo);  // rows of several pages
  struct Case {
    const char* Name;
    std::vector<std::int64_t> Marked;
    std::vector<std::int64_t> TakenOut;
  };
  const std::vector<Case> cases{
      {"neighbours", {3, 4, 5, 6, 7}, {}},
      {"gaps, over several pages", {0, 2, 3, 190, 191, 192, 193, 194, 195, 196, 400, 401, 599}, {}},
      {"a mark before the last", {5, 6, 7, 2, 8}, {}},
      {"marks made again", {5, 6, 6, 5, 7, 7}, {}},
      {"a row taken out", {1, 2, 3, 4}, {3}},
      {"a row never marked taken out", {1, 2}, {9}},
  };
  for (const Case& c : cases) {
    TLDBRecordBitmap bitmap(&table);
    bitmap.SetSize(table.PageIndexToRowNo(0));
    for (const std::int64_t row : c.Marked) bitmap.IncludeRecord(table.RowNoToRecordID(row));
    for (const std::int64_t row : c.TakenOut) bitmap.ExcludeRecord(table.RowNoToRecordID(row));
    // A set gives both the order and the single occurrence that the walk must show: marks 5, 6, 6,
    // 5, 7, 7 come to rows 5, 6, 7 and a count of 3.
    std::set<std::int64_t> expected(c.Marked.begin(), c.Marked.end());
    for (const std::int64_t row : c.TakenOut) expected.erase(row);
    EXPECT_EQ(bitmap.GetCount(), static_cast<std::int64_t>(expected.size())) << c.Name;
    std::vector<std::int64_t> walked;
    RecordID at;
    // The same variable is the record to step from and the one found, so each step continues from
    // the last; the first call ignores its empty value.
    for (bool fromStart = true; bitmap.FindNextRecord(fromStart, true, at, at); fromStart = false)
      walked.push_back(table.RecordIDToRowNo(at));
    EXPECT_EQ(walked, std::vector<std::int64_t>(expected.begin(), expected.end())) << c.Name;
  }

  // A walk goes on where it stood when the runs are spread on its way, and a mark made
  // meanwhile after the last one is met too.
  TLDBRecordBitmap bitmap(&table);
  for (const std::int64_t row : {10, 11, 12, 13, 300, 301}) bitmap.IncludeRecord(table.RowNoToRecordID(row));
  RecordID at;
  ASSERT_TRUE(bitmap.FindNextRecord(true, true, at, at));
  ASSERT_TRUE(bitmap.FindNextRecord(false, true, at, at));
  EXPECT_EQ(table.RecordIDToRowNo(at), 11);
  bitmap.IncludeRecord(table.RowNoToRecordID(302));
  // Asking for a number is what spreads the runs, here in the middle of the walk: row 11 is second
  // after row 10.
  EXPECT_EQ(bitmap.GetRecNoOfRecord(at), 2);
  bitmap.IncludeRecord(table.RowNoToRecordID(303));
  std::vector<std::int64_t> rest;
  while (bitmap.FindNextRecord(false, true, at, at)) rest.push_back(table.RecordIDToRowNo(at));
  EXPECT_EQ(rest, (std::vector<std::int64_t>{12, 13, 300, 301, 302, 303}));
  EXPECT_EQ(bitmap.GetCount(), 8);
}

TEST(RecordBitmap, OutdatedByAnotherCursorsInsert) {
  TestDatabase db;
  auto cursor = db.Create("t", *StockFields());
  InsertIntegers(*cursor, "id", {1, 2, 3});
  // The callback accepts every record, so the counts below equal the number of records in the
  // table, and a bitmap that missed an insert would show as a count too low.
  cursor->FilterCallback = [&](const std::uint8_t*) { return true; };
  EXPECT_EQ(cursor->GetRecordCount(), 3);
  EXPECT_TRUE(cursor->FilterBitmap->Valid);
  EXPECT_FALSE(cursor->FilterBitmap->IsOutdated());
  auto other = db.OpenCursor("t");
  InsertIntegers(*other, "id", {4});
  // The other cursor does not touch this bitmap; it is recognised as outdated when asked, and the
  // next count includes the new record.
  EXPECT_TRUE(cursor->FilterBitmap->IsOutdated());
  EXPECT_EQ(cursor->GetRecordCount(), 4);
  // The cursor's own insert keeps its bitmap in step.
  InsertIntegers(*cursor, "id", {5});
  EXPECT_FALSE(cursor->FilterBitmap->IsOutdated());
  EXPECT_EQ(cursor->GetRecordCount(), 5);
}

}  // namespace
}  // namespace ldb
