// ALTER TABLE ADD, DROP and MODIFY through the processor, on a database file and on the MEMORY
// store: the table is rebuilt with its rows, BLOBs and indexes, and a refused change leaves
// the table exactly as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "support/table_cursor.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using session_test::CodeOf;
using session_test::TableCursor;
using Texts = std::vector<std::string>;

enum class Store { File, Memory };

// Gives an empty text when the action raises nothing, so a StartsWith check also fails on a change
// that was wrongly accepted. Exceptions of other types pass through to the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& e) {
    return e.Message();
  }
  return {};
}

// A table "rent" of three rows with a primary key, an index on qty and a BLOB note, in a
// new database file or in the MEMORY store.
class AlterTable : public ::testing::TestWithParam<Store> {
protected:
  AlterTable() {
    if (GetParam() == Store::File) {
      std::filesystem::create_directories(directory_);
      session_.DatabaseName = "shop";
      session_.DatabaseFileName = (directory_ / "shop.ldb").string();
      session_.CreateDatabase();
    } else {
      MemoryDatabaseData();
      session_.DatabaseName = "MEMORY";
    }
    TemporaryDatabaseData();
    session_.SetConnected(true);
    Run("create table " + t + " (id integer primary key, name varchar(20), qty integer, "
        "note memo, index by_qty (qty))");
    // Notes go in through the BLOB stream, as the dataset writes them.
    TableCursor cursor(session_, t);
    const std::int32_t noteNo = cursor->FieldDefs.IndexOf("note");
    const struct {
      std::int32_t Id;
      const char* Name;
      std::optional<std::int32_t> Qty;
    } rows[] = {{1, "ชุดไทย", 5}, {2, "suit", 12}, {3, nullptr, std::nullopt}};
    // Row 3 leaves name and qty unset, which gives the tests a null in a text column and in an
    // indexed one. The note carries the row's id, so a BLOB attached to the wrong row after a
    // rebuild would show.
    for (const auto& row : rows) {
      cursor->InitRecord(cursor.Buffer(), true);
      cursor.Set("id", session_test::Int(row.Id));
      if (row.Name) cursor.Set("name", session_test::Text(row.Name));
      if (row.Qty) cursor.Set("qty", session_test::Int(*row.Qty));
      const std::string note = "note " + std::to_string(row.Id);
      // The BLOB is opened after InitRecord has prepared the record and closed before PostRecord
      // stores it, so the note goes in with its row.
      TLDBStream* stream = cursor->OpenBlob(noteNo, bomWrite, false, true);
      stream->Write(note.data(), static_cast<std::int32_t>(note.size()));
      cursor->CloseBlob(noteNo);
      cursor->PostRecord(true);
      EXPECT_EQ(cursor->LastResult, crDone);
    }
  }
  ~AlterTable() override {
    processor_.Params.Clear();
    // A test that ends early by an exception may leave its transaction open; it is ended before
    // the table is dropped.
    if (session_.InTransaction) session_.Rollback();
    // Tests compare the list of tables with t alone, so a table left in a store that outlives the
    // session would disturb the next test.
    Run("drop table " + t);
    session_.SetConnected(false);
    // With an error code remove_all does not throw, which matters in a destructor. For the MEMORY
    // store the directory was never created, and removing a missing one is no error.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  void Run(const std::string& sql) {
    processor_.SetSQLText(sql);
    processor_.ExecSQL();
  }
  int CodeOfRun(const std::string& sql) {
    return CodeOf([&] { Run(sql); });
  }

  // The field's values of every row in table order; a null reads "-".
  Texts Column(const std::string& field) {
    // Opens a new cursor on each call, so the definitions and rows are those of the table as it
    // stands after the last statement.
    TableCursor cursor(session_, t);
    const std::int32_t fieldNo = cursor->FieldDefs.IndexOf(field);
    EXPECT_GE(fieldNo, 0) << field;
    Texts values;
    cursor->SetToBegin();
    while (cursor->GetRecord(grmNext) == grDone) {
      // BLOB fields are read as text without a null check, so a null one shows as "" and not as
      // "-".
      if (IsBlobBaseType(cursor->FieldDefs.GetFieldDef(fieldNo).BaseType)) {
        values.push_back(cursor->ReadBlobText(fieldNo, cursor.Buffer()));
        continue;
      }
      TLDBVariant value;
      cursor->GetFieldValue(value, fieldNo, false);
      values.push_back(value.IsNull() ? "-" : value.AsString());
    }
    return values;
  }
  Texts FieldNames() {
    TableCursor cursor(session_, t);
    Texts names;
    for (const auto& field : cursor->FieldDefs) names.push_back(field->Name);
    return names;
  }
  Texts IndexNames() {
    TableCursor cursor(session_, t);
    Texts names;
    for (const auto& index : cursor->GetIndexDefs()) names.push_back(index->Name);
    return names;
  }
  Texts TableNames() {
    std::vector<std::string> names;
    session_.GetTablesList(names);
    return names;
  }

  // The order of these members matters: the context is built from the session and the processor
  // from the context, and they are destroyed in reverse. The directory gets a name for both stores
  // but is created for the file store alone.
  const std::filesystem::path directory_ = std::filesystem::temp_directory_path() / GenerateUniqueName("alter");
  TLDBLocalSession session_;
  TLDBSQLContext context_{session_};
  TLDBSQLProcessor processor_{context_};
  const std::string t = GenerateUniqueName("RENT");
};

// The function gives the tests readable suffixes, /File and /Memory, in place of the index
// googletest would use.
INSTANTIATE_TEST_SUITE_P(Stores, AlterTable, ::testing::Values(Store::File, Store::Memory),
                         [](const auto& info) { return info.param == Store::File ? "File" : "Memory"; });

// The three changes build on one another, so the later ones also rebuild a table that was itself
// the result of a rebuild.
TEST_P(AlterTable, AddDropAndModifyKeepEveryRowBlobAndIndex) {
  Run("alter table " + t + " add (price float default 5, code varchar(4), index by_code (code))");
  EXPECT_EQ(FieldNames(), (Texts{"id", "name", "qty", "note", "price", "code"}));
  EXPECT_EQ(Column("id"), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column("name"), (Texts{"ชุดไทย", "suit", "-"}));
  EXPECT_EQ(Column("price"), (Texts{"5", "5", "5"}));  // the new column's default
  EXPECT_EQ(Column("code"), (Texts{"-", "-", "-"}));
  EXPECT_EQ(Column("note"), (Texts{"note 1", "note 2", "note 3"}));
  EXPECT_EQ(IndexNames(), (Texts{"C_PK$id", "by_qty", "by_code"}));

  // Turning qty into text means by_qty has to be built again over keys of another type; the null
  // in row 3 must stay a null and not become text.
  Run("alter table " + t + " modify (qty varchar(6), name varchar(3))");
  EXPECT_EQ(Column("qty"), (Texts{"5", "12", "-"}));
  // The width counts bytes here: a Thai letter takes three in UTF-8, so a width of 3 holds one of
  // them but three letters of "suit". The full word takes 18 bytes and fitted the old width of 20.
  EXPECT_EQ(Column("name"), (Texts{"ช", "sui", "-"}));  // cut to the new width, as any insert
  EXPECT_EQ(IndexNames(), (Texts{"C_PK$id", "by_qty", "by_code"}));

  Run("alter table " + t + " drop (qty, code)");
  EXPECT_EQ(FieldNames(), (Texts{"id", "name", "note", "price"}));
  EXPECT_EQ(IndexNames(), (Texts{"C_PK$id"}));  // the dropped columns' indexes go with them
  EXPECT_EQ(Column("note"), (Texts{"note 1", "note 2", "note 3"}));
  // The keys still hold: a second row 2 is refused.
  EXPECT_EQ(CodeOfRun("insert into " + t + " (id) values (2)"), EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  EXPECT_EQ(TableNames(), Texts{t});  // no copy of the old table is left behind
}

TEST_P(AlterTable, ModifiedTypesConvertTheValues) {
  // Covers three conversions in one rebuild: the primary key from integer to text, a BLOB into an
  // ordinary column, and an ordinary column into a BLOB.
  Run("alter table " + t + " modify (id varchar(5), note varchar(20), name memo)");
  EXPECT_EQ(Column("id"), (Texts{"1", "2", "3"}));
  EXPECT_EQ(Column("note"), (Texts{"note 1", "note 2", "note 3"}));
  // The null name of row 3 reads as empty text now that the column is a BLOB.
  EXPECT_EQ(Column("name"), (Texts{"ชุดไทย", "suit", ""}));
  // The key goes back to integer, which works because its texts are all numbers; the insert then
  // shows that the table still takes new rows.
  Run("alter table " + t + " modify (id integer)");
  Run("insert into " + t + " (id) values (4)");
  EXPECT_EQ(Column("id"), (Texts{"1", "2", "3", "4"}));
}

TEST_P(AlterTable, AnAddedColumnThatExistsIsRefusedUnlessIfNotExists) {
  // The existing column wins: name stays a varchar with its values although the statement asks for
  // an integer, and no error is raised.
  Run("alter table " + t + " add (if not exists name integer)");
  EXPECT_EQ(Column("name"), (Texts{"ชุดไทย", "suit", "-"}));
  // The reason is quoted inside the general message. Only the start is compared, so whatever
  // follows the reason does not matter.
  EXPECT_THAT(MessageOf([&] { Run("alter table " + t + " add (name integer)"); }),
              ::testing::StartsWith("Error altering table: 'Field by name 'name' already exists"));
}

TEST_P(AlterTable, ARefusedChangeLeavesTheTableAsItWas) {
  // Replaces the null name, so the checks after each case compare a real text in all three rows.
  Run("update " + t + " set name = 'abc' where id = 3");
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // The first eight statements parse but cannot be carried out, and share CannotAlterTable. The
  // other seven fail while being parsed and have codes of their own: SELECT is a known keyword but
  // no ALTER action, whereas "frobnicate" and 5 are no keywords at all.
  const Case cases[] = {
      {"alter table " + t + " add (name integer)", EngineError::CannotAlterTable},           // exists already
      {"alter table " + t + " modify (nosuch varchar(40))", EngineError::CannotAlterTable},  // no such column
      {"alter table " + t + " drop (qty, nosuch)", EngineError::CannotAlterTable},           // no such column
      {"alter table " + t + " modify (name integer)", EngineError::CannotAlterTable},        // 'abc' is no number
      {"alter table " + t + " add (must integer not null)", EngineError::CannotAlterTable},  // rows without a value
      {"alter table " + t + " drop (id, name, qty, note)", EngineError::CannotAlterTable},   // no column left
      {"alter table " + t + " add (qty2 integer, index by_qty (qty2))",
       EngineError::CannotAlterTable},  // index name taken
      {"alter table nosuch add (a integer)", EngineError::CannotAlterTable},
      {"alter table " + t + " select (a integer)", EngineError::AlterActionUnknown},
      {"alter table " + t + " frobnicate (a integer)", EngineError::AlterActionKeywordExpected},
      {"alter table " + t + " 5", EngineError::AlterActionKeywordExpected},
      {"alter table " + t + " drop ()", EngineError::FieldNameInListExpected},
      {"alter table " + t + " drop (qty, )", EngineError::UnexpectedTokenInFieldNameList},
      {"alter table " + t + " drop column qty,", EngineError::UnexpectedEndInFieldNameList},
      {"alter table " + t + " add (a)", EngineError::FieldTypeExpected},
  };
  // The cases run on one table without a reset, so a change that slipped through would fail the
  // later cases too. For "drop (qty, nosuch)" the checks show that the valid qty is not dropped
  // before the bad name is found.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
    EXPECT_EQ(FieldNames(), (Texts{"id", "name", "qty", "note"}));
    EXPECT_EQ(Column("name"), (Texts{"ชุดไทย", "suit", "abc"}));
    EXPECT_EQ(Column("note"), (Texts{"note 1", "note 2", "note 3"}));
    EXPECT_EQ(IndexNames(), (Texts{"C_PK$id", "by_qty"}));
    EXPECT_EQ(TableNames(), Texts{t});
  }
}

TEST_P(AlterTable, IsRefusedInsideATransaction) {
  Run("start transaction");
  EXPECT_THAT(MessageOf([&] { Run("alter table " + t + " add (price float)"); }),
              ::testing::StartsWith(
                  "Error altering table: 'Cannot perform 'RestructureTable' operation on a database in transaction"));
  // The refused change leaves the transaction open, so it is ended here before the table is looked
  // at.
  Run("rollback");
  EXPECT_EQ(FieldNames(), (Texts{"id", "name", "qty", "note"}));
  EXPECT_EQ(Column("id"), (Texts{"1", "2", "3"}));
}

TEST_P(AlterTable, AnAddedNotNullColumnWithADefaultFillsEveryRow) {
  // Without the default this would be refused, as the column "must" is in the test of refused
  // changes: the existing rows would have no value.
  Run("alter table " + t + " add (status char(1) not null default '1')");
  EXPECT_EQ(Column("status"), (Texts{"1", "1", "1"}));
  // The default does not stand in for a null that the insert names itself.
  EXPECT_EQ(CodeOfRun("insert into " + t + " (id, status) values (9, null)"), EngineError::NotNullValueNull);
}

TEST(AlterTableFile, TheRebuiltTableIsWhatTheFileHoldsWhenOpenedAgain) {
  const auto directory = std::filesystem::temp_directory_path() / GenerateUniqueName("alterfile");
  std::filesystem::create_directories(directory);
  // Both sessions are pointed at the same file through this, one after the other.
  const auto describe = [&](TLDBLocalSession& session) {
    session.DatabaseName = "shop";
    session.DatabaseFileName = (directory / "shop.ldb").string();
  };
  {
    // Session, context and processor end with this block, so the second session has to take the
    // table from the file and not from anything the first one held.
    TLDBLocalSession session;
    describe(session);
    session.CreateDatabase();
    session.SetConnected(true);
    TLDBSQLContext context{session};
    TLDBSQLProcessor processor{context};
    // All five statements are run by one ExecSQL call, in the order written. The drop comes after
    // the add, so price moves from the third column to the second.
    processor.SetSQLText(
        "create table stock (code varchar(8), qty integer); insert into stock values ('A1', 3); "
        "insert into stock values ('B2', 7); alter table stock add (price float default 2.5); "
        "alter table stock drop (qty)");
    processor.ExecSQL();
  }
  TLDBLocalSession session;
  describe(session);
  // Connects without CreateDatabase, since the file already exists.
  session.SetConnected(true);
  TableCursor cursor(session, "stock");
  // Stops the test here on a wrong count, because the next line reads field 1.
  ASSERT_EQ(cursor->FieldDefs.GetCount(), 2);
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(1).Name, "price");
  Texts codes;
  cursor->SetToBegin();
  while (cursor->GetRecord(grmNext) == grDone) codes.push_back(cursor.String("code") + "/" + cursor.String("price"));
  // Both rows were there before price was added, so their 2.5 is the default that the rebuild
  // filled in and the file kept.
  EXPECT_EQ(codes, (Texts{"A1/2.5", "B2/2.5"}));
  std::vector<std::string> tables;
  session.GetTablesList(tables);
  // A working copy left over from either rebuild would appear in this list.
  EXPECT_EQ(tables, Texts{"stock"});
  session.SetConnected(false);
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace
}  // namespace ldb::statements_test
