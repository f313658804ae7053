// Table copy, import and restructure on real files: definitions and records
// moved, progress reported, errors logged or raised, and a table that is
// never lost, whatever fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dbengine/components/frm_wait.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "platform/vcl/driver.h"
#include "support/database_folder.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

using Strings = std::vector<std::string>;

// A table of ten goods with a unique code, a required name and a picture.
class TableOperations : public DatabaseFolder {
 protected:
  // PathOf can be used here because the base class has already made the folder. No insert sets a
  // picture, so that field is null in all ten records until a test fills it.
  TableOperations() : file(PathOf("shop.ldb")) {
    std::string sql =
        "create table goods (code varchar(10) not null, name varchar(30), qty integer, picture blob);"
        "create unique index by_code on goods (code)";
    // For i = 3 this adds ('G3', 'ชุด 3', 30), so a quantity is ten times the number in its code.
    for (int i = 1; i <= 10; ++i) {
      sql += ";insert into goods (code, name, qty) values ('G" + std::to_string(i) + "', 'ชุด " +
             std::to_string(i) + "', " + std::to_string(i * 10) + ")";
    }
    // The file is made under an alias of its own. CreateFile's database is gone when it returns,
    // and the fixture's database then describes the same file as "shop".
    CreateFile("shop_setup", file, "", sql);
    Describe(database, "shop", file, "");
    goods.SetDatabaseName("shop");
    goods.SetTableName("goods");
  }

  // The field's texts as a fresh table of the database reads them.
  static Strings Stored(const std::string& alias, const std::string& table, const std::string& field) {
    // A table of its own keeps the position and state of the fixture's table out of the answer.
    // The records come in table order, since no index is set, and a null field reads as an empty
    // text.
    TLDBTable reader;
    reader.SetDatabaseName(alias);
    reader.SetTableName(table);
    reader.Open();
    Strings values;
    for (reader.First(); !reader.Eof(); reader.Next())
      values.push_back(reader.FieldByName(field)->AsString());
    return values;
  }
  // The codes in the order they were inserted, G1 to G10. Sorted as text, G10 would come before
  // G2, so comparing with this list checks the order of the records too.
  static Strings Codes() {
    Strings codes;
    for (int i = 1; i <= 10; ++i) codes.push_back("G" + std::to_string(i));
    return codes;
  }
  // Handlers that keep the wait dialog away and note the progress.
  void Handle(TLDBTable& table) {
    // One counter serves all six events, so a single copy, import or restructure adds two: one
    // before and one after.
    table.BeforeCopy = table.AfterCopy = table.BeforeImport = table.AfterImport = table.BeforeRestructure =
        table.AfterRestructure = [this](TLDBTable&) { ++events; };
    // The percentage is noted before the stop is decided, so the report that stops the work is in
    // the list as well. With stopAt at 30, the reports 10 and 20 let the work go on and 30 ends
    // it.
    table.OnCopyProgress = table.OnImportProgress =
        table.OnRestructureProgress = [this](data::TDataSet&, int percent, bool& continueWork) {
          reported.push_back(percent);
          if (stopAt > 0 && percent >= stopAt) continueWork = false;
        };
  }

  const std::string file;
  TLDBDatabase database;
  TLDBTable goods;
  std::vector<int> reported;
  int events = 0;
  // The percentage at which the handler ends the work; 0 lets it run to the end.
  int stopAt = 0;
};

TEST_F(TableOperations, ACopyTakesTheRecordsIndexesAndConstraintsAndReportsEachTenth) {
  Handle(goods);
  std::string log;
  bool continueCopy = true;
  // After the row numbers, the flags ask in turn for the indexes and constraints, for overwriting
  // an existing table, and for errors to go to the log instead of being raised. The two texts
  // after them are the password and path of another file; left empty, the copy stays in this
  // database.
  ASSERT_TRUE(goods.CopyTable("goods_copy", log, 100, 0, true, false, false, "", "", continueCopy)) << log;
  EXPECT_EQ(log, "");
  // Ten records make each one a tenth of the work, hence one report for each record.
  EXPECT_EQ(reported, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(events, 2);
  EXPECT_FALSE(goods.Active()) << "a table that was closed is closed again";
  EXPECT_EQ(Stored("shop", "goods_copy", "code"), Codes());
  EXPECT_EQ(Stored("shop", "goods_copy", "name")[0], "ชุด 1");

  TLDBTable copy;
  copy.SetDatabaseName("shop");
  copy.SetTableName("goods_copy");
  EXPECT_EQ(copy.IndexNames(), Strings{"by_code"});
  // The copied constraints hold: a second G1 and a record without code are refused.
  copy.Open();
  copy.Append();
  copy.FieldByName("code")->SetAsString("G1");
  // The refused Post leaves the new record pending, so it is cancelled before the next one is
  // appended.
  EXPECT_THROW(copy.Post(), std::exception);
  copy.Cancel();
  copy.Append();
  copy.FieldByName("name")->SetAsString("no code");
  EXPECT_THROW(copy.Post(), std::exception);
  copy.Cancel();
}

TEST_F(TableOperations, ACopyGoesIntoAnotherFileAndAnOpenTableKeepsItsRecord) {
  // The other file has a password and one table with a different name, so nothing called "goods"
  // is there before the copy.
  CreateFile("other_setup", PathOf("other.ldb"), "อื่น", "create table unrelated (a integer)");
  TLDBDatabase other;
  Describe(other, "other", PathOf("other.ldb"), "อื่น");
  goods.Open();
  // The copy has to read all ten records, which moves through the table; standing on G4 beforehand
  // shows that the position is brought back.
  goods.Locate("code", data::Variant("G4"), {});
  Handle(goods);
  std::string log;
  bool continueCopy = true;
  ASSERT_TRUE(
      goods.CopyTable("goods", log, 100, 0, false, false, false, "อื่น", PathOf("other.ldb"), continueCopy))
      << log;
  EXPECT_TRUE(goods.Active());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "G4");
  // The tenth record carries 10 * 10 = 100, so the last record arrived too.
  EXPECT_EQ(Stored("other", "goods", "qty")[9], "100");
  TLDBTable copy;
  copy.SetDatabaseName("other");
  copy.SetTableName("goods");
  EXPECT_TRUE(copy.IndexNames().empty()) << "indexes only when asked for";
}

// A copy onto the table itself would replace the table with an empty one.
// It is refused, also when the destination names this database's own file.
TEST_F(TableOperations, ACopyOntoTheTableItselfIsRefusedAndTheTableKeepsItsRecords) {
  Handle(goods);
  // An empty destination and the path of the database's own file both lead to the same table, one
  // by default and one by name.
  for (const std::string& destination : {std::string(), file}) {
    SCOPED_TRACE(destination);
    std::string log;
    bool continueCopy = true;
    // The name in capitals still means the same table. Overwriting is allowed here, so the refusal
    // cannot come from the table merely existing.
    EXPECT_EQ(
        EngineCodeOf([&] { goods.CopyTable("GOODS", log, 100, 0, true, true, false, "", destination, continueCopy); }),
        EngineError::CannotCopyTableIntoItself);
    // The same refusal with errors sent to the log: the call returns false instead of raising.
    EXPECT_FALSE(goods.CopyTable("goods", log, 100, 0, true, true, true, "", destination, continueCopy));
    EXPECT_NE(log.find("into it self"), std::string::npos) << log;
  }
  // Four refused calls, two for each destination, have left all ten records in place.
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
}

TEST_F(TableOperations, AnExistingDestinationIsKeptUnlessOverwritingIsAsked) {
  // The table in the way has a different column and one record, so its replacement could not go
  // unnoticed.
  Run("shop", "create table goods_copy (x integer); insert into goods_copy values (1)");
  Handle(goods);
  std::string log;
  bool continueCopy = true;
  // With the log flag off the existing table is raised as an error; the next call has it on and
  // gets false and a line in the log instead.
  EXPECT_EQ(EngineCodeOf([&] { goods.CopyTable("goods_copy", log, 100, 0, true, false, false, "", "", continueCopy); }),
            EngineError::CopiedTableExists);
  EXPECT_FALSE(goods.CopyTable("goods_copy", log, 100, 0, true, false, true, "", "", continueCopy));
  // Both calls share this log. One line in it means the call that raised wrote nothing there.
  EXPECT_EQ(log, "Table '.goods' already exists\r\n");
  EXPECT_EQ(Stored("shop", "goods_copy", "x"), Strings{"1"});

  // With overwriting on, the table with column x gives way to a full copy of the goods.
  EXPECT_TRUE(goods.CopyTable("goods_copy", log, 100, 0, true, true, false, "", "", continueCopy));
  EXPECT_EQ(Stored("shop", "goods_copy", "code"), Codes());
}

TEST_F(TableOperations, StoppingACopyEndsItAndSaysSoInTheLog) {
  Handle(goods);
  // With ten records, 30 percent is reached at the third one.
  stopAt = 30;
  std::string log;
  bool continueCopy = true;
  EXPECT_FALSE(goods.CopyTable("goods_copy", log, 100, 0, true, false, false, "", "", continueCopy));
  EXPECT_EQ(log, "Terminated by User.\r\n");
  // Stopping does not undo the work: the new table stays, with the three records moved before the
  // stop.
  EXPECT_EQ(Stored("shop", "goods_copy", "code"), (Strings{"G1", "G2", "G3"}));
}

TEST_F(TableOperations, ABlobLosesTheHeaderOfItsWriterAndNothingElse) {
  // Both blobs begin with the same four bytes. In the first, the 3 agrees with the three bytes
  // that follow the leading eight, and the copy drops those eight. In the second, the 9 does not
  // agree with the single byte left, so the blob has to arrive unchanged.
  const data::TBytes headed{1, 0, 0, 1, 3, 0, 0, 0, 'a', 'b', 'c'};
  const data::TBytes plain{1, 0, 0, 1, 9, 0, 0, 0, 'x'};
  goods.Open();
  goods.Locate("code", data::Variant("G1"), {});
  goods.Edit();
  goods.FieldByName("picture")->SetAsBlob(headed);
  goods.Post();
  goods.Locate("code", data::Variant("G2"), {});
  goods.Edit();
  goods.FieldByName("picture")->SetAsBlob(plain);
  goods.Post();
  // Closed again, so the copy opens the table itself and reads the posted pictures.
  goods.Close();
  Handle(goods);
  std::string log;
  bool continueCopy = true;
  ASSERT_TRUE(goods.CopyTable("goods_copy", log, 100, 0, true, false, false, "", "", continueCopy)) << log;
  TLDBTable copy;
  copy.SetDatabaseName("shop");
  copy.SetTableName("goods_copy");
  copy.Open();
  ASSERT_TRUE(copy.Locate("code", data::Variant("G1"), {}));
  EXPECT_EQ(copy.FieldByName("picture")->AsBlob(), (data::TBytes{'a', 'b', 'c'}));
  ASSERT_TRUE(copy.Locate("code", data::Variant("G2"), {}));
  EXPECT_EQ(copy.FieldByName("picture")->AsBlob(), plain);
}

TEST_F(TableOperations, AnImportMakesTheTableFromAQueryAndFillsIt) {
  TLDBQuery source;
  source.SetDatabaseName("shop");
  // The condition leaves G6 to G10. The order is that of text, so G10 comes first, as the expected
  // list shows.
  source.SQL().Add("select code, qty from goods where qty > 50 order by code");
  source.Open();
  TLDBTable imported;
  imported.SetDatabaseName("shop");
  imported.SetTableName("big_goods");
  Handle(imported);
  // Starting with a line in the log shows that an import without errors neither clears the log nor
  // adds to it.
  std::string log = "earlier\r\n";
  EXPECT_TRUE(imported.ImportTable(source, log)) << log;
  EXPECT_EQ(log, "earlier\r\n");
  EXPECT_FALSE(imported.Active());
  EXPECT_EQ(Stored("shop", "big_goods", "code"), (Strings{"G10", "G6", "G7", "G8", "G9"}));
  // Five records report in other steps than ten, so just the last report is checked.
  EXPECT_EQ(reported.back(), 100);
}

TEST_F(TableOperations, ARestructureKeepsTheValuesOfRenamedFieldsAndDropsRemovedOnes) {
  Handle(goods);
  // Fills the target definitions from the table as it is. The changes below are made to them, and
  // nothing reaches the file until RestructureTable.
  goods.LoadAdvancedDefs();
  // A definition renamed in place still leads to its old field, which is how the values of name
  // arrive in title. Deleting one and adding another would not carry them over.
  goods.TargetAdvFieldDefs.Find("name")->Name = "title";
  goods.TargetAdvFieldDefs.Delete("qty");
  TLDBAdvFieldDef& added = goods.TargetAdvFieldDefs.Add();
  added.Name = "price";
  added.DataType = aftFloat;
  std::string log;
  ASSERT_TRUE(goods.RestructureTable(log)) << log;
  EXPECT_EQ(log, "");
  EXPECT_EQ(goods.TableName(), "goods");
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
  EXPECT_EQ(Stored("shop", "goods", "title")[1], "ชุด 2");
  // The added field has no source in the old table, so the records hold null in it.
  EXPECT_EQ(Stored("shop", "goods", "price")[0], "");
  goods.Open();
  // FindField answers null for a field that does not exist, so it can show that qty is gone
  // without raising.
  EXPECT_EQ(goods.FindField("qty"), nullptr);
  goods.Close();
  std::vector<std::string> tables;
  database.GetTableNames(tables);
  EXPECT_EQ(tables, Strings{"goods"}) << "the old table is gone";
  // The rebuilt table's rules are named after the table, not after the name it was built under.
  EXPECT_NE(MessageOf([] { Run("shop", "insert into goods (title) values ('x')"); }).find("'$C_NotNull$goods$code'"),
            std::string::npos);
}

// A record the new definitions refuse stops the restructure: the table stays
// as it was, under its name, with every record.
TEST_F(TableOperations, ARestructureThatFailsLeavesTheTableAsItWas) {
  Handle(goods);
  goods.LoadAdvancedDefs();
  // A required field that the ten records have no value for, so they cannot be moved into the new
  // definitions.
  TLDBAdvFieldDef& required = goods.TargetAdvFieldDefs.Add();
  required.Name = "size";
  required.DataType = aftInteger;
  required.Required = true;
  std::string log;
  EXPECT_THROW(goods.RestructureTable(log), std::exception);
  EXPECT_EQ(goods.TableName(), "goods");
  EXPECT_EQ(Stored("shop", "goods", "qty")[0], "10");
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
  std::vector<std::string> tables;
  database.GetTableNames(tables);
  // A single name in the list also shows that the table being built did not stay behind.
  EXPECT_EQ(tables, Strings{"goods"});

  // The second half stops the work by the handler instead of by an error: RestructureTable returns
  // false, logs the stop and keeps the table as well.
  stopAt = 50;
  // Loading again puts the target definitions back to those of the table, without the required
  // size that failed above.
  goods.LoadAdvancedDefs();
  EXPECT_FALSE(goods.RestructureTable(log));
  EXPECT_EQ(log, "Terminated by User.\r\n");
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
}

TEST_F(TableOperations, ARestructureInsideATransactionIsRefused) {
  Handle(goods);
  goods.LoadAdvancedDefs();
  database.Open();
  database.StartTransaction();
  std::string log;
  // The refusal is raised, not written to the log, and comes before any record is touched.
  EXPECT_EQ(EngineCodeOf([&] { goods.RestructureTable(log); }), EngineError::OperationInTransaction);
  database.Rollback();
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
}

// A unique or primary index over goods that already share a quantity is
// refused with the key violation an insert meets, however it is added: the
// table keeps its records, its one index and no new rule.
TEST_F(TableOperations, AUniqueIndexOverSharedValuesIsRefusedHoweverItIsAdded) {
  // One manner of adding the index: through AddIndex or through a restructure, with the error it
  // has to give.
  struct Way {
    const char* Name;
    TLDBIndexOptions Options;
    bool ByRestructure;
    EngineError Expected;
  };
  const Way ways[] = {
      {"unique", {ixUnique}, false, EngineError::UniqueViolatedOrColumnFieldIdUnwritable},
      {"primary", {ixPrimary}, false, EngineError::PrimaryKeyViolatedOrColumnCountUnwritable},
      {"unique by restructure", {ixUnique}, true, EngineError::UniqueViolatedOrColumnFieldIdUnwritable},
  };
  // G5 goes from 50 to 10, the quantity G1 already has.
  Run("shop", "update goods set qty = 10 where code = 'G5'");
  // Taken after the update, so the comparison below covers the shared value as well.
  const Strings quantities = Stored("shop", "goods", "qty");
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    Handle(goods);
    std::string log;
    // MessageOf returns an empty text when nothing is raised, and then the search for the error
    // number fails, so an index that was wrongly accepted is caught here.
    const std::string message = MessageOf([&] {
      if (!way.ByRestructure) return goods.AddIndex("by_qty", "qty", way.Options);
      goods.LoadAdvancedDefs();
      // The same name, field and options as in the direct call, but as a target definition that
      // takes effect while the table is rebuilt.
      goods.TargetAdvIndexDefs.Add("by_qty", "qty", "", "", "", false, way.Options);
      goods.RestructureTable(log);
    });
    EXPECT_NE(message.find("Native error: " + std::to_string(static_cast<int>(way.Expected))), std::string::npos)
        << message;
    EXPECT_EQ(goods.IndexNames(), Strings{"by_code"});
    EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
    EXPECT_EQ(Stored("shop", "goods", "qty"), quantities);
  }
  // No rule was left on the quantity.
  EXPECT_NO_THROW(Run("shop", "insert into goods (code, qty) values ('G11', 10)"));
}

// A primary index over goods of which one has no quantity is refused with the
// error an insert of a row without its key meets, and changes nothing; a key
// of two columns of which one is set is taken, as an insert takes it.
TEST_F(TableOperations, APrimaryIndexOverARowWithoutItsKeyIsRefusedAsAnInsertOfItIs) {
  Run("shop", "update goods set qty = null where code = 'G5'");
  const Strings quantities = Stored("shop", "goods", "qty");
  Handle(goods);
  // The message is kept whole and compared at the end with the one an insert gives.
  const std::string refusal = MessageOf([&] { goods.AddIndex("by_qty", "qty", {ixPrimary}); });
  EXPECT_EQ(goods.IndexNames(), Strings{"by_code"});
  EXPECT_EQ(Stored("shop", "goods", "code"), Codes());
  EXPECT_EQ(Stored("shop", "goods", "qty"), quantities);

  // G5 has a code but no quantity. One of the two key columns is set, which is enough for the key
  // to be taken.
  EXPECT_NO_THROW(goods.AddIndex("by_code_qty", "code;qty", {ixPrimary}));
  EXPECT_EQ(goods.IndexNames(), (Strings{"by_code", "by_code_qty"}));
  // Takes the two-column key away again, so the table is back to its one index before the key on
  // qty is added.
  goods.DeleteIndex("by_code_qty");

  // The other quantities are tens from 10 to 100, so 55 fills the gap without meeting one of them,
  // and the key on qty can now be added.
  Run("shop", "update goods set qty = 55 where code = 'G5'");
  goods.AddIndex("by_qty", "qty", {ixPrimary});
  const std::string insertRefusal =
      MessageOf([&] { Run("shop", "insert into goods (code, qty) values ('G11', null)"); });
  EXPECT_NE(insertRefusal.find("Native error: " + std::to_string(static_cast<int>(EngineError::UniqueValueNull))),
            std::string::npos)
      << insertRefusal;
  // The insert's message was checked for its error number above; being equal to it, the refusal of
  // the index carries the same number.
  EXPECT_EQ(refusal, insertRefusal);
}

// Without handlers the engine's wait dialog follows the work, unless the
// database is to ask nothing.
TEST_F(TableOperations, WithoutHandlersTheWaitDialogFollowsACopyUnlessTheDatabaseIsSilent) {
  // The dialog needs an application to live in, here the driver's, and is installed before
  // WaitDialog hands it out. Handle is not called in this test, which leaves the progress to the
  // dialog.
  vcl::TestDriver driver;
  InstallWaitDialog(driver.App());
  TfrmWait& wait = WaitDialog();
  std::string log;
  bool continueCopy = true;
  ASSERT_TRUE(goods.CopyTable("goods_copy", log, 100, 0, true, false, false, "", "", continueCopy)) << log;
  // The dialog keeps its last caption and position after the work, so they can be read once the
  // copy has returned.
  EXPECT_EQ(wait.lMessage->Caption(), "Copy Table...");
  EXPECT_EQ(wait.pb->Position(), 100);
  EXPECT_FALSE(wait.Visible());
  // A timer still waiting to show the dialog would fire within this second.
  driver.AdvanceTimers(1000);
  EXPECT_FALSE(wait.Visible()) << "work that is over shows nothing afterwards";

  database.SetSilentMode(true);
  // A text that a copy does not set. If the silent copy used the dialog, the caption would read
  // "Copy Table..." again.
  wait.lMessage->SetCaption("Wait...");
  ASSERT_TRUE(goods.CopyTable("goods_again", log, 100, 0, true, false, false, "", "", continueCopy)) << log;
  EXPECT_EQ(wait.lMessage->Caption(), "Wait...");
  EXPECT_EQ(Stored("shop", "goods_again", "code"), Codes());
}

}  // namespace
}  // namespace ldb::components_test
