// CREATE, DROP and TRUNCATE TABLE through the processor, on the in-memory store.

#include <gtest/gtest.h>

#include "dbengine/storage/definitions/index_defs.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Runs definition statements and then looks at what they left behind, through TableExists or a
// cursor opened on the table. The fixture supplies the session and the table names t and u, which
// are spliced into the SQL text. Failures are listed as pairs of SQL text and expected code and
// run in a loop on the same session, so a case relies on the earlier refused ones having changed
// nothing. Cursors are mostly kept in small blocks, so that they are closed before the table is
// dropped or renamed.
class CreateTable : public StatementFixture {};

TEST_F(CreateTable, ColumnTypesSizesAndMemoryKeyword) {
  // The stock card's work table, made from a query on another database.
  TLDBLocalSession tempSession;
  // This session is connected to a database of another name than the fixture's, with its own
  // context and processor, so that the two table lookups below can tell where the table went.
  tempSession.DatabaseName = "TEMP";
  tempSession.SetConnected(true);
  TLDBSQLContext tempContext{tempSession};
  TLDBSQLProcessor tempProcessor{tempContext};
  // The brackets let the keyword WHEN serve as a column name; the stored name, checked below, is
  // without them.
  tempProcessor.SetSQLText(" create table memory " + t +
                           " (inv_no varchar(20), name char(5) not null, qty integer, price float, "
                           "note memo, [when] date) ");
  tempProcessor.ExecSQL();
  // Creating a table counts no rows as affected.
  EXPECT_EQ(tempProcessor.RowsAffected, 0);
  // MEMORY decides where the table goes, not the session that ran the statement: the fixture's
  // session sees it and the creating one does not.
  EXPECT_TRUE(session.TableExists(t));
  EXPECT_FALSE(tempSession.TableExists(t));

  TableCursor cursor(session, t);
  const TLDBFieldDefs& fields = cursor->FieldDefs;
  // The loop below reads six definitions by position, so a different count has to stop the test
  // here.
  ASSERT_EQ(fields.GetCount(), 6);
  struct Expected {
    const char* Name;
    AdvancedFieldType Type;
    std::int32_t Size;
  };
  // A size of 0 in this list means that the size is not compared, not that 0 is expected.
  const Expected expected[] = {{"inv_no", aftString, 20}, {"name", aftChar, 5}, {"qty", aftInteger, 0},
                               {"price", aftFloat, 0},    {"note", aftMemo, 0}, {"when", aftDate, 0}};
  // Going by position checks the order of the columns as well as their names.
  for (std::int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(fields.GetFieldDef(i).Name, expected[i].Name);
    EXPECT_EQ(fields.GetFieldDef(i).AdvancedType, expected[i].Type);
    if (expected[i].Size != 0) {
      EXPECT_EQ(fields.GetFieldDef(i).Size, expected[i].Size);
    }
  }
}

TEST_F(CreateTable, AnExistingTableIsRefusedUnlessIfNotExists) {
  Run("create table memory " + t + " (a integer)");
  EXPECT_EQ(CodeOfRun("create table memory " + t + " (b integer)"), EngineError::TableToCreateExists);
  // The statement is accepted but has no effect: the first column is still a, not the b asked for
  // here.
  Run("create table if not exists " + t + " (b integer)");
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(0).Name, "a");
}

TEST_F(CreateTable, KeysAndIndexesGetTheirNamesAndSettings) {
  // The keys are declared in each available place: on the column, as a named index, as an unnamed
  // one and, for the second table, as a key over two columns.
  Run("create table " + t +
      " (id integer primary key, code char(5) unique, a integer, b varchar(10), "
      "index ix (a desc, b nocase), index (a), unique index (a, b))");
  Run("create table " + u + " (id integer, code char(5), primary key (id, code))");
  struct Expected {
    std::string Table;
    std::string Name;
    bool Primary;
    bool Unique;
    std::vector<std::string> Columns;
    std::vector<int> Descending;
    std::vector<int> CaseInsensitive;
  };
  // An index without a name gets one from its kind and its columns joined by $, so UNIQUE INDEX
  // (a, b) becomes C_Unique$a$b, while ix keeps the name it was given. A primary key carries only
  // the Primary flag; Unique stays unset for it.
  const Expected expected[] = {
      {t, "C_PK$id", true, false, {"id"}, {0}, {0}},
      {t, "C_Unique$code", false, true, {"code"}, {0}, {0}},
      {t, "ix", false, false, {"a", "b"}, {1, 0}, {0, 1}},
      {t, "i$a", false, false, {"a"}, {0}, {0}},
      {t, "C_Unique$a$b", false, true, {"a", "b"}, {0, 0}, {0, 0}},
      {u, "C_PK$id$code", true, false, {"id", "code"}, {0, 0}, {0, 0}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.Name);
    TableCursor cursor(session, e.Table);
    const TLDBIndexDef* index = cursor->GetIndexDefs().FindIndexDef(e.Name);
    // The pointer is dereferenced right below, so a missing index must end the test here.
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Primary != 0, e.Primary);
    EXPECT_EQ(index->Unique != 0, e.Unique);
    std::vector<std::string> columns;
    std::vector<int> descending, caseInsensitive;
    // The lists run in parallel, one entry per index column. For ix (a desc, b nocase) they become
    // a, b with descending 1, 0 and case-insensitive 0, 1.
    for (const TLDBIndexColumn& column : index->Columns) {
      columns.push_back(column.FieldName);
      descending.push_back(column.Descending);
      caseInsensitive.push_back(column.CaseInsensitive);
    }
    EXPECT_EQ(columns, e.Columns);
    EXPECT_EQ(descending, e.Descending);
    EXPECT_EQ(caseInsensitive, e.CaseInsensitive);
  }
}

TEST_F(CreateTable, ColumnSettingsReachTheRows) {
  Run("create table " + t +
      " (id autoinc(integer, increment 5, initialvalue 100), qty integer default -3, "
      "name varchar(10) default 'none', code integer not null)");
  // Only code is given, so every other value in the two rows has to come from the column settings.
  Run("insert into " + t + " (code) values (1); insert into " + t + " (code) values (2)");
  TableCursor cursor(session, t);
  // The counter starts at the initial value; each row takes the next step.
  EXPECT_EQ(cursor.Integers("id"), (Ints{105, 110}));
  EXPECT_EQ(cursor.Integers("qty"), (Ints{-3, -3}));
  // The cursor must stand on a row before a single field is read from it.
  ASSERT_TRUE(cursor.MoveTo("code", 1));
  EXPECT_EQ(cursor.String("name"), "none");
  EXPECT_EQ(CodeOfRun("insert into " + t + " (qty) values (1)"), EngineError::NotNullValueNull) << "code is NOT NULL";
  // The refused row does not show up in the cursor that was already open.
  EXPECT_EQ(cursor.Integers("code"), (Ints{1, 2}));
}

TEST_F(CreateTable, DropAndTruncate) {
  Run("create table " + t + " (a integer)");
  Run("insert into " + t + " values (1); insert into " + t + " values (2)");
  Run("truncate table " + t);
  {
    // Opening the cursor shows that the table outlived the truncation, and only its rows are gone.
    // The block closes it before the table is dropped.
    TableCursor cursor(session, t);
    EXPECT_EQ(cursor.Integers("a"), Ints{});
  }
  Run("drop table " + t);
  EXPECT_FALSE(session.TableExists(t));
  // Missing tables are no error: the application drops its work tables without asking.
  EXPECT_EQ(CodeOfRun("drop table " + t), 0);
  EXPECT_EQ(CodeOfRun("drop table if exists " + t), 0);
  // TRUNCATE is also accepted without the word TABLE, and on a missing table it neither fails nor
  // creates one.
  EXPECT_EQ(CodeOfRun("truncate " + t), 0);
  EXPECT_FALSE(session.TableExists(t));
}

TEST_F(CreateTable, SyntaxErrorsGiveTheirCodesAndCreateNothing) {
  const std::string name = t;
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // In the case with two statements the first is well formed, yet the fault in the second means
  // that not even the first table may exist afterwards. The others break off at successive points
  // of the grammar, as with char, which lacks its size, and char(x), whose size is not a number.
  const Case cases[] = {
      {"create table", EngineError::BlankCreateTable},
      {"create table " + name + " a integer", EngineError::ColumnListParenthesisExpected},
      {"create table " + name + " (a integer) x", EngineError::UnexpectedTokenAtEnd},
      {"create table " + name + " (a nosuchtype)", EngineError::UnknownFieldType},
      {"create table " + name + " (a char)", EngineError::ColumnTypeParenthesisExpected},
      {"create table " + name + " (a char(x))", EngineError::DecimalConstantExpected},
      {"create table " + name + " (a autoinc(float))", EngineError::UnsupportedAutoincType},
      {"create table " + name + " (a autoincinteger(integer))", EngineError::UnexpectedTokenInAutoincOptions},
      {"create table " + name + " (a autoinc(increment x))", EngineError::IntegerExpected},
      {"create table " + name + " (a integer default 1 default 2)", EngineError::DefaultValueDeclaredTwice},
      {"create table " + name + " (a integer not 5)", EngineError::NullExpectedAfterNot},
      {"create table " + name + " (a integer, unique x (a))", EngineError::IndexKeywordExpected},
      {"create table " + name + " (a integer, unique key (a))", EngineError::CreateIndexKeywordExpected},
      {"create table if " + name + " (a integer)", EngineError::DropTableNotKeywordExpected},
      {"create table if not " + name + " (a integer)", EngineError::CreateTableExistsKeywordExpected},
      {"create table " + name + " (a integer); create tabl x (a integer)", EngineError::CreateObjectTypeExpected},
      {"drop table " + name + " x", EngineError::UnexpectedTokenAtEnd},
      {"drop table if " + name, EngineError::DropTableExistsKeywordExpected},
      {"drop table", EngineError::BlankDropTable},
      {"truncate", EngineError::BlankTruncateTable},
      {"truncate table " + name + " x", EngineError::UnexpectedTokenAtEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
    // This also keeps the cases apart, since a table left over from one of them would change what
    // a later CREATE TABLE meets.
    EXPECT_FALSE(session.TableExists(name));
  }
}

TEST_F(CreateTable, RenameTablesAndColumns) {
  Run("create table " + t + " (a integer, b integer)");
  Run("insert into " + t + " values (1, 2)");
  // The word COLUMN is optional in a rename, and both forms are run in one request.
  Run("alter table " + t + " rename column a to x; alter table " + t + " rename b to y");
  Run("alter table " + t + " rename to " + u);
  EXPECT_FALSE(session.TableExists(t));
  {
    TableCursor cursor(session, u);
    // The values 1 and 2 are still found under the new column names and the new table name.
    EXPECT_EQ(cursor.Integers("x"), Ints{1});
    EXPECT_EQ(cursor.Integers("y"), Ints{2});
  }
  // The table goes from u to t and back, once with the word TABLE and once without. It must end as
  // u, because the cases below use u as the existing table and t as the missing one.
  Run("rename table " + u + " to " + t + "; rename " + t + " to " + u);
  EXPECT_TRUE(session.TableExists(u));
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // Altering the missing t is an error, unlike dropping or truncating a missing table. The rename
  // of an unknown column gives the same code, CannotAlterTable.
  const Case cases[] = {
      {"alter", EngineError::UnexpectedEndAfterStatementKeyword},
      {"alter index " + u, EngineError::TableKeywordExpected},
      {"alter table", EngineError::BlankAlterTable},
      {"alter table " + u + " x", EngineError::AlterActionKeywordExpected},
      {"alter table " + u + " select", EngineError::AlterActionUnknown},
      {"alter table " + u + " rename x y", EngineError::ToKeywordExpectedInRename},
      {"alter table " + u + " rename column nosuch to z", EngineError::CannotAlterTable},
      {"alter table " + t + " rename to z", EngineError::CannotAlterTable},
      {"rename", EngineError::UnexpectedEndAfterObjectType},
      {"rename table " + u + " as " + t, EngineError::ToKeywordExpected},
      {"rename table " + u + " to " + t + " x", EngineError::UnexpectedTokenAtEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  // The last case is a complete rename followed by a stray token, so u still being there shows
  // that it was not carried out.
  EXPECT_TRUE(session.TableExists(u));
}

}  // namespace
}  // namespace ldb::statements_test
