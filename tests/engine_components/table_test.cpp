// A table opened directly: records appended, edited and deleted through the dataset and
// found again in the file, bookmarks, indexes, ranges, a master and its details, and the
// table operations with the errors they give.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_engine_error.h"
#include "dbengine/components/ldb_table.h"
#include "platform/data/data_source.h"
#include "platform/data/errors.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

using Strings = std::vector<std::string>;

// Goods and their lines in an encrypted file, with one index on each table. The goods are
// described but closed when a test begins, so that it can choose an index or a mode before opening
// them.
class Table : public DatabaseFolder {
 protected:
  // The goods go in as B2, A1, C3, so table order and code order differ and a test can tell which
  // one it got. A1 has two lines, B2 one and C3 none, which gives the ranges and the master with
  // details their cases.
  Table() : file(PathOf("data_velto.ldb")) {
    CreateFile("velto_setup", file, "ร้าน",
               "create table goods (code varchar(10), name varchar(30), qty integer, note memo);"
               "create index by_code on goods (code);"
               "insert into goods values ('B2', 'ชุดไทย', 5, null);"
               "insert into goods values ('A1', 'tent', 2, null);"
               "insert into goods values ('C3', 'chair', 7, null);"
               "create table lines (code varchar(10), line integer, amount float);"
               "create index by_line on lines (code, line);"
               "insert into lines values ('A1', 1, 10.5);"
               "insert into lines values ('B2', 1, 3);"
               "insert into lines values ('A1', 2, 4.25)");
    Describe(database, "d_b", file, "ร้าน");
    goods.SetDatabaseName("d_b");
    goods.SetTableName("goods");
    // A memo is written through a dataset.
    goods.Open();
    // A1 alone gets a memo; the notes of the other two goods stay null and read as empty texts.
    goods.Locate("code", data::Variant("A1"), {});
    goods.Edit();
    goods.FieldByName("note")->SetAsString("two poles");
    goods.Post();
    goods.Close();
  }

  // The field's texts from the first record on.
  static Strings Column(data::TDataSet& dataSet, const std::string& field) {
    // Walks whatever the dataset shows at the moment, with its index, range or master applied, and
    // leaves it at the end. A test that needs a certain record afterwards has to move there again.
    Strings values;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) values.push_back(dataSet.FieldByName(field)->AsString());
    return values;
  }

  // The field's texts as a fresh table on the file reads them.
  Strings Stored(const std::string& table, const std::string& field, const std::string& index = "") {
    // Reads through the alias "d_b" with a table of its own, so edits still pending in the
    // fixture's table are not seen. Without an index name the records come in table order.
    TLDBTable reader;
    reader.SetDatabaseName("d_b");
    reader.SetTableName(table);
    reader.SetIndexName(index);
    reader.Open();
    return Column(reader, field);
  }

  const std::string file;
  TLDBDatabase database;
  TLDBTable goods;
};

TEST_F(Table, AppendEditAndDeleteReachTheFile) {
  goods.Open();
  EXPECT_TRUE(goods.CanModify());
  // No index is chosen, so the goods come in the order they were inserted.
  EXPECT_EQ(Column(goods, "code"), (Strings{"B2", "A1", "C3"}));
  goods.Append();
  goods.FieldByName("code")->SetAsString("D4");
  goods.FieldByName("name")->SetAsString("โต๊ะ");
  goods.FieldByName("qty")->SetAsInteger(9);
  goods.Post();
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "D4");  // stays on the record posted
  EXPECT_EQ(goods.RecordCount(), 4);

  ASSERT_TRUE(goods.Locate("code", data::Variant("A1"), {}));
  goods.Edit();
  goods.FieldByName("qty")->SetAsInteger(12);
  goods.Post();
  // The lower-case c3 finds C3 because the option ignores case.
  ASSERT_TRUE(goods.Locate("code", data::Variant("c3"), {data::loCaseInsensitive}));
  goods.Delete();
  goods.Close();
  // With the table and the database both closed, the reads below have to open the file again and
  // cannot be answered from what was held open.
  database.Close();

  // The posted D4 follows the older goods, and C3 is gone.
  EXPECT_EQ(Stored("goods", "code"), (Strings{"B2", "A1", "D4"}));
  EXPECT_EQ(Stored("goods", "qty"), (Strings{"5", "12", "9"}));
  EXPECT_EQ(Stored("goods", "name"), (Strings{"ชุดไทย", "tent", "โต๊ะ"}));
  // The memo the edit did not touch is kept.
  EXPECT_EQ(Stored("goods", "note"), (Strings{"", "two poles", ""}));
}

// A walk that deletes the rows it does not keep and moves on from the others meets every row
// once, in the table's order and in an index's, on a file and in MEMORY: after a delete the
// dataset stands on the row that followed. Rows 1 and 12 stay; the ten between go in a run.
TEST_F(Table, AWalkThatDeletesARunOfRowsMeetsEveryRow) {
  // One walk: the database it runs on, the name SQL gives the table, and whether an index orders
  // it. The component opens the table as "walk" in all four cases.
  struct Case {
    const char* database;
    const char* table;  // as SQL names it
    bool byIndex;
  };
  for (const Case& c : {Case{"d_b", "walk", false}, Case{"d_b", "walk", true}, Case{"MEMORY", "memory walk", false},
                        Case{"MEMORY", "memory walk", true}}) {
    SCOPED_TRACE(std::string(c.database) + (c.byIndex ? ", by index" : ", table order"));
    Run(c.database, std::string("create table ") + c.table + " (n integer, k varchar(5))");
    Strings order;
    // Row 1 gets k = 99 and row 12 gets k = 88. All the keys have two digits, so their order as
    // text is also their order as numbers.
    for (int n = 1; n <= 12; ++n) {
      // k runs against n, so that the index reads the rows backwards.
      Run(c.database, std::string("insert into ") + c.table + " values (" + std::to_string(n) + ", '" +
                          std::to_string(100 - n) + "')");
      order.push_back(std::to_string(n));
    }
    if (c.byIndex) std::reverse(order.begin(), order.end());
    TLDBTable walk;
    walk.SetDatabaseName(c.database);
    walk.SetTableName("walk");
    walk.Open();
    if (c.byIndex) walk.SetTemporaryIndex("k", {});
    Strings met;
    // The loop has no step of its own. Delete already brings the next row under the cursor, so a
    // Next after it would pass over a row; Next is called just for the two rows that stay.
    for (walk.First(); !walk.Eof();) {
      met.push_back(walk.FieldByName("n")->AsString());
      if (met.back() == "1" || met.back() == "12")
        walk.Next();
      else
        walk.Delete();
    }
    // Rows are noted before they are deleted, so all twelve have to appear here, each one once.
    EXPECT_EQ(met, order);
    EXPECT_EQ(Column(walk, "n"), c.byIndex ? (Strings{"12", "1"}) : (Strings{"1", "12"}));
    walk.Close();
    // The next case creates a table of the same name, so this one has to go first.
    Run(c.database, std::string("drop table ") + c.table);
  }
}

TEST_F(Table, ACancelledInsertOrEditLeavesTheTableAsItWas) {
  goods.Open();
  goods.Insert();
  goods.FieldByName("code")->SetAsString("X9");
  goods.Close();  // closing while inserting discards the record
  goods.Open();
  // Opening again stands on the first record in table order, B2 with quantity 5.
  goods.Edit();
  goods.FieldByName("qty")->SetAsInteger(99);
  goods.Cancel();
  // Cancel brings back the value from before the edit at once, without reading the table again.
  EXPECT_EQ(goods.FieldByName("qty")->AsString(), "5");
  goods.Close();
  EXPECT_EQ(Stored("goods", "code"), (Strings{"B2", "A1", "C3"}));
  EXPECT_EQ(Stored("goods", "qty"), (Strings{"5", "2", "7"}));
}

TEST_F(Table, BookmarksFindTheirRecordsAgainAndCompareInRecordOrder) {
  // Under this index the goods run A1, B2, C3; the record numbers and comparisons below count in
  // that order.
  goods.SetIndexName("by_code");
  goods.Open();
  ASSERT_TRUE(goods.Locate("code", data::Variant("B2"), {}));
  const data::TBookmark b2 = goods.GetBookmark();
  goods.Last();
  const data::TBookmark c3 = goods.GetBookmark();
  goods.First();
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "A1");
  goods.GotoBookmark(b2);
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "B2");
  EXPECT_EQ(goods.RecNo(), 2);
  // The result is -1 when the first bookmark comes earlier and 1 when it comes later. B2 lies
  // before C3 here, although it was also inserted before it.
  EXPECT_EQ(goods.CompareBookmarks(b2, c3), -1);
  EXPECT_EQ(goods.CompareBookmarks(c3, b2), 1);
  EXPECT_EQ(goods.CompareBookmarks(b2, b2), 0);
  // An empty bookmark compares as later than a real one.
  EXPECT_EQ(goods.CompareBookmarks(data::TBookmark(), b2), 1);
  EXPECT_EQ(goods.CompareBookmarks(b2, data::TBookmark()), -1);
  EXPECT_TRUE(goods.BookmarkValid(b2));
  // GotoBookmark left the table on B2 and the comparisons did not move it, so this deletes the
  // record b2 points to.
  goods.Delete();
  EXPECT_FALSE(goods.BookmarkValid(b2));
  // A bookmark whose record is gone is refused with an error instead of leading to a neighbour.
  EXPECT_THROW(goods.GotoBookmark(b2), data::EDatabaseError);
  // A1 and C3 are left, so the second record is now C3.
  goods.SetRecNo(2);
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "C3");
}

TEST_F(Table, TheIndexChosenByNameOrFieldsOrdersTheRecords) {
  goods.SetIndexFieldNames("code");
  goods.Open();
  EXPECT_EQ(Column(goods, "code"), (Strings{"A1", "B2", "C3"}));
  // The order can be changed while the table is open; an empty name goes back to table order and
  // clears the field names as well.
  goods.SetIndexName("");
  EXPECT_EQ(Column(goods, "code"), (Strings{"B2", "A1", "C3"}));
  EXPECT_EQ(goods.IndexFieldNames(), "");
  goods.SetIndexName("by_code");
  EXPECT_EQ(goods.IndexName(), "by_code");
  // Column had left the table at its end, and choosing the index brings it to the first record of
  // the new order.
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "A1");
  EXPECT_EQ(EngineCodeOf([&] { goods.SetIndexName("by_nothing"); }), EngineError::IndexNameNotFound);
  // The file has no index on qty. This one is made for the open table, and DESC turns its order
  // around: 7, 5, 2.
  goods.SetTemporaryIndex("qty", {"DESC"});
  EXPECT_EQ(Column(goods, "qty"), (Strings{"7", "5", "2"}));
  EXPECT_FALSE(goods.IndexName().empty());
  // The name of a temporary index is made by the component and returned, so a test can check just
  // that there is one.
  EXPECT_FALSE(goods.AddTemporaryIndex("name").empty());
  goods.Close();
  // Setting field names on a closed table is not checked yet. The missing index is found on
  // opening, which raises and leaves the table closed.
  goods.SetIndexFieldNames("qty");
  EXPECT_THROW(goods.Open(), data::EDatabaseError);
  EXPECT_FALSE(goods.Active());
}

TEST_F(Table, ARangeKeepsToItsKeys) {
  TLDBTable lines;
  lines.SetDatabaseName("d_b");
  lines.SetTableName("lines");
  lines.SetIndexName("by_line");
  lines.Open();
  // The index has two columns but the range gives one value, so all lines with code A1 match,
  // whatever their line number.
  lines.SetRange({data::Variant("A1")}, {data::Variant("A1")});
  EXPECT_EQ(Column(lines, "line"), (Strings{"1", "2"}));
  EXPECT_EQ(lines.RecordCount(), 2);
  lines.Last();
  lines.SetRange({data::Variant("A1")}, {data::Variant("A1")});  // the same range: stays put
  EXPECT_EQ(lines.FieldByName("line")->AsString(), "2");
  // The limits can have different lengths. From (A1, 2) up to any line of B2 leaves out (A1, 1),
  // hence the amounts 4.25 and 3.
  lines.SetRange({data::Variant("A1"), data::Variant(2)}, {data::Variant("B2")});
  EXPECT_EQ(Column(lines, "amount"), (Strings{"4.25", "3"}));
  lines.CancelRange();
  EXPECT_EQ(lines.RecordCount(), 3);
}

TEST_F(Table, DetailsFollowTheMastersRecordAndTakeItsKey) {
  goods.SetIndexName("by_code");
  goods.Open();
  // Passes the movements of the goods on to the lines, so each Next below changes which lines are
  // seen.
  data::TDataSource source(&goods);
  TLDBTable lines;
  lines.SetDatabaseName("d_b");
  lines.SetTableName("lines");
  lines.SetIndexName("by_line");
  lines.SetMasterSource(&source);
  // The code of the current goods is matched with the first column of by_line, which is why that
  // index is chosen before.
  lines.SetMasterFields("code");
  lines.Open();
  // The goods stand on A1, their first record in index order.
  EXPECT_EQ(Column(lines, "amount"), (Strings{"10.5", "4.25"}));
  goods.Next();
  EXPECT_EQ(Column(lines, "amount"), (Strings{"3"}));
  // C3 has no lines, so the details are empty and the next step can add the first one.
  goods.Next();
  EXPECT_TRUE(lines.IsEmpty());
  lines.Append();
  // The code was not typed in: a new detail takes it from the master's record, which keeps it
  // among the lines shown.
  EXPECT_EQ(lines.FieldByName("code")->AsString(), "C3");
  lines.FieldByName("line")->SetAsInteger(1);
  lines.Post();
  EXPECT_EQ(Column(lines, "code"), (Strings{"C3"}));
  EXPECT_THROW(goods.SetIndexName("x"), ELDBException);
  // A source that shows the lines themselves would make the table its own master, and this is
  // refused.
  data::TDataSource own(&lines);
  EXPECT_THROW(lines.SetMasterSource(&own), data::EDatabaseError);
}

// Follows one table from its definitions through an index, a new name and a transaction to its
// removal, then tries what has to be refused.
TEST_F(Table, TableOperations) {
  TLDBTable stock;
  stock.SetDatabaseName("d_b");
  stock.SetTableName("stock");
  stock.FieldDefs().Add("pro_code", data::ftString, 20);
  stock.FieldDefs().Add("qty", data::ftFloat);
  stock.CreateTable();
  EXPECT_TRUE(stock.Exists());
  stock.AddIndex("by_pro", "pro_code", {ixUnique});
  EXPECT_EQ(stock.IndexNames(), (Strings{"by_pro"}));
  stock.RenameTable("stock2");
  EXPECT_EQ(stock.TableName(), "stock2");
  std::vector<std::string> names;
  database.GetTableNames(names);
  EXPECT_EQ(names.size(), 3u);  // goods, lines, stock2
  // Table names are compared without regard to case, and the old name is free after the renaming.
  EXPECT_TRUE(database.TableExists("STOCK2"));
  EXPECT_FALSE(database.TableExists("stock"));

  // Changes to the tables themselves are refused from here on, each with an error of its own;
  // emptying the table is allowed.
  database.StartTransaction();
  EXPECT_EQ(MessageOf([&] { stock.DeleteTable(); }),
            "Cannot perform 'DeleteTable' operation on a database in transaction - Native error: 20183");
  EXPECT_EQ(EngineCodeOf([&] { stock.CreateTable(); }), EngineError::CreateTableInTransaction);
  EXPECT_EQ(EngineCodeOf([&] { stock.AddIndex("i", "qty"); }), EngineError::AddIndexInTransaction);
  EXPECT_EQ(EngineCodeOf([&] { stock.RenameTable("s"); }), EngineError::RenameTableInTransaction);
  EXPECT_NO_THROW(stock.EmptyTable());
  // Ends the transaction, without which DeleteTable below would be refused as it was above.
  database.Rollback();
  stock.DeleteIndex("by_pro");
  EXPECT_TRUE(stock.IndexNames().empty());
  stock.DeleteTable();
  EXPECT_FALSE(stock.Exists());

  TLDBTable numbered;
  numbered.SetDatabaseName("d_b");
  numbered.SetTableName("numbered");
  DatabaseFolder::Run("d_b", "create table numbered (id autoinc, name varchar(10));"
                             "insert into numbered (name) values ('a'); insert into numbered (name) values ('b')");
  // Two records were inserted, so the value is the last number given out, not the next one.
  EXPECT_EQ(numbered.GetAutoincValue("id"), 2);

  TLDBTable bad;
  bad.SetDatabaseName("d_b");
  bad.SetTableName("bad");
  // A text field of length 0 cannot be stored. The creation is refused, and the Exists check shows
  // that no table is left behind.
  bad.FieldDefs().Add("name", data::ftString, 0);
  EXPECT_EQ(EngineCodeOf([&] { bad.CreateTable(); }), EngineError::CannotCreateTableWithField);
  EXPECT_FALSE(bad.Exists());
  // An empty index name and an empty field list are told apart by their errors.
  EXPECT_EQ(EngineCodeOf([&] { goods.AddIndex("", "code"); }), EngineError::InvalidIndexNameToAdd);
  EXPECT_EQ(EngineCodeOf([&] { goods.AddIndex("i", ""); }), EngineError::IndexFieldNotFoundToAdd);
  TLDBTable nameless;
  nameless.SetDatabaseName("d_b");
  EXPECT_EQ(MessageOf([&] { nameless.Open(); }), "Missing TableName property");
  TLDBTable unreachable;
  unreachable.SetDatabaseName("no_such_alias");
  unreachable.SetTableName("goods");
  // An unknown alias makes Exists answer false; it does not raise.
  EXPECT_FALSE(unreachable.Exists());
}

TEST_F(Table, ARecordAnotherUserHoldsIsReportedAsLocked) {
  // The constructor has already worked through this database in single-user mode, so it is closed
  // before the mode is changed.
  database.Close();
  database.SetMultiUser(true);
  TLDBDatabase other;
  // A second alias on the same file plays the other user.
  Describe(other, "d_b_other", file, "ร้าน");
  other.SetMultiUser(true);
  TLDBTable theirs;
  theirs.SetDatabaseName("d_b_other");
  theirs.SetTableName("goods");
  goods.Open();
  theirs.Open();
  theirs.Edit();  // holds the record lock
  try {
    goods.Edit();
    FAIL() << "the edit of a locked record went through";
  } catch (const ELDBEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), -12);
    EXPECT_EQ(std::string(error.what()), "Duzevaza Engine Error # -12 Record is locked");
  }
  // The refused edit leaves the table browsing, so nothing has to be cancelled before the next
  // try.
  EXPECT_EQ(goods.State(), data::dsBrowse);
  theirs.FieldByName("qty")->SetAsInteger(50);
  theirs.Post();
  // Their Post gave the lock back and wrote 50. The goods still hold the record as it was read
  // before, so they are refreshed before the value is checked and edited.
  goods.Refresh();
  EXPECT_EQ(goods.FieldByName("qty")->AsString(), "50");
  goods.Edit();
  goods.FieldByName("qty")->SetAsInteger(51);
  goods.Post();
  // B2 went from 5 to their 50 and then to 51, so the second edit built on the first.
  EXPECT_EQ(Stored("goods", "qty"), (Strings{"51", "2", "7"}));
}

// Needs no file and so no fixture: it checks just how a message is put together.
TEST(EngineError, TheMessageCarriesTheCodeAndTheText) {
  const struct {
    std::int32_t Code;
    std::string Message;
  } cases[] = {
      {-4, "Duzevaza Engine Error # -4 Error updating record - record was modified by other process"},
      {-12, "Duzevaza Engine Error # -12 Record is locked"},
      {-1, "Duzevaza Engine Error # -1 Error adding record"},
  };
  for (const auto& c : cases) {
    // With no text of its own, the code's standard text is used; the case after the loop shows
    // that a text given along with the code is returned as it is.
    const ELDBEngineError error(c.Code, ELDBEngineError::TextOf(c.Code, ""));
    EXPECT_EQ(std::string(error.what()), c.Message);
    EXPECT_EQ(error.ErrorCode(), c.Code);
  }
  EXPECT_EQ(ELDBEngineError::TextOf(-8, "C_PK$code violated"), "C_PK$code violated");
}

}  // namespace
}  // namespace ldb::components_test
