// The rules a table keeps for its columns and the statements that set or read them, on a
// database file and in MEMORY: NOT NULL and MINVALUE / MAXVALUE rules follow a renamed
// column, CREATE TABLE is refused in a transaction, LASTAUTOINC reads the request's tables,
// and bad input (a missing parameter, a compression mode outside 1..9) gets an engine error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbengine/storage/tables/base_constraint_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using test_support::CaughtFrom;

// Sends SQL through the statement fixture, once per store, and judges each rule by what comes
// back: affected row counts, rows read by a query, error codes, or the definitions behind a
// cursor. The tables are named by the fixture's t and u, which are spliced into the SQL text.
// Refused statements are followed by a check that the stored rows or the table list did not
// change. The last test stands outside the fixture, because it has to close a database file and
// open it again in a second session.
class ColumnRules : public StoreStatementFixture {};

TEST_P(ColumnRules, MinValueAndMaxValueBecomeTheColumnsCheckRule) {
  // The three columns cover a range with both ends, one with only a lower end and one with only an
  // upper end.
  Run("create table " + t + " (id integer, pct smallint minvalue 0 maxvalue 100, low integer minvalue -5,"
      " high integer nominvalue maxvalue 10)");
  // These two rows sit exactly on the bounds (pct 0 and 100, low -5, high 10), which shows that
  // the bounds are inclusive. The -1000 in high passes because NOMINVALUE leaves that column
  // without a lower end.
  EXPECT_EQ(Run("insert into " + t + " values (1, 0, -5, -1000)"), 1);
  EXPECT_EQ(Run("insert into " + t + " values (2, 100, 7, 10)"), 1);
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // The inserts name only id and the column under test, so no other range can be the one that
  // refuses them. The update lifts row 2 from 100 to 101, which shows that the rule also guards
  // computed values of an existing row.
  const Case cases[] = {
      {"insert into " + t + " (id, pct) values (3, 500)", EngineError::CheckValueTooHigh},
      {"insert into " + t + " (id, pct) values (3, -1)", EngineError::CheckValueTooLow},
      {"insert into " + t + " (id, low) values (3, -6)", EngineError::CheckValueTooLow},
      {"insert into " + t + " (id, high) values (3, 11)", EngineError::CheckValueTooHigh},
      {"update " + t + " set pct = pct + 1 where id = 2", EngineError::CheckValueTooHigh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  // Neither the refused inserts nor the refused update left a trace: id 3 is absent and row 2
  // still holds 100.
  EXPECT_EQ(Query("select id, pct from " + t + " order by id"), (Rows{{"1", "0"}, {"2", "100"}}));
  EXPECT_EQ(Run("insert into " + t + " (id, pct) values (3, null)"), 1) << "a null is not out of range";
  // ALTER TABLE MODIFY sets a new range and NOMAXVALUE drops the bound.
  Run("alter table " + t + " modify (pct smallint minvalue 0 nomaxvalue)");
  // 500 was refused under the old maximum of 100, so its acceptance shows the bound is gone, while
  // the next line shows that the minimum of 0 still holds.
  EXPECT_EQ(Run("update " + t + " set pct = 500 where id = 1"), 1);
  EXPECT_EQ(CodeOfRun("update " + t + " set pct = -1 where id = 1"), EngineError::CheckValueTooLow);
}

TEST_P(ColumnRules, RenamedColumnsKeepTheirRulesAndIndexes) {
  Run("create table " + t + " (id integer primary key, nm varchar(10) not null, qty integer minvalue 0,"
      " index by_qty (qty))");
  Run("insert into " + t + " values (1, 'a', 5)");
  // Both spellings are used, with and without the word COLUMN. Each renamed column carries
  // something that refers to it by name: nm its NOT NULL rule, qty its range and the index by_qty.
  Run("alter table " + t + " rename column nm to name; alter table " + t + " rename qty to amount");
  EXPECT_EQ(Run("insert into " + t + " values (2, 'b', 6)"), 1);
  EXPECT_EQ(Run("update " + t + " set name = 'c' where id = 2"), 1);
  // Leaving name out makes it null. The id is new and amount 1 is in range, so NOT NULL is the
  // only rule that can refuse the row.
  EXPECT_EQ(CodeOfRun("insert into " + t + " (id, amount) values (3, 1)"), EngineError::NotNullValueNull)
      << "NOT NULL follows the name";
  // Here the id is new and the name is given, which leaves the -1 in amount as the only fault.
  EXPECT_EQ(CodeOfRun("insert into " + t + " values (3, 'd', -1)"), EngineError::CheckValueTooLow)
      << "the range follows the name";
  EXPECT_EQ(CodeOfRun("insert into " + t + " values (1, 'e', 1)"),
            EngineError::PrimaryKeyViolatedOrColumnCountUnwritable)
      << "the key stays";
  // Row 1 has amount 5 and falls outside the strict comparison. Row 2 shows the name set by the
  // update after the rename.
  EXPECT_EQ(Query("select id, name, amount from " + t + " where amount > 5"), (Rows{{"2", "c", "6"}}));
  TableCursor cursor(session, t);
  // The index keeps its own name, by_qty, but its column entry must carry the new column name.
  EXPECT_EQ(cursor->IndexDefs.FindIndexDef("by_qty")->Columns[0].FieldName, "amount");
}

TEST_P(ColumnRules, CreateTableIsRefusedInATransaction) {
  Run("start transaction");
  const ELDBException refused = CaughtFrom([&] { Run("create table " + t + " (a integer)"); });
  EXPECT_EQ(refused.NativeError(), EngineError::CannotCreateTable);
  EXPECT_THAT(refused.Message(), ::testing::HasSubstr("Cannot perform 'CreateTable' operation on a database in transaction"));
  // The transaction has to end first. The same CREATE TABLE then succeeds, so the open transaction
  // was the only reason for the refusal.
  Run("rollback");
  EXPECT_FALSE(session.TableExists(t));
  Run("create table " + t + " (a integer)");
  EXPECT_TRUE(session.TableExists(t));
}

TEST_P(ColumnRules, LastAutoincReadsTheTablesOfTheRequest) {
  Run("create table " + t + " (id autoinc, nm varchar(5))");
  Run("insert into " + t + " (nm) values ('a'); insert into " + t + " (nm) values ('b')");
  // The WHERE clause picks the row with id 1, yet the answer is 2: the function gives the last
  // number the table handed out, not the value of the current row.
  EXPECT_EQ(Query("select lastautoinc(" + t + ", id) from " + t + " where nm = 'a'"), (Rows{{"2"}}));
  Run("create table memory " + u + " (id autoinc, nm varchar(5))");
  Run("insert into memory " + u + " (nm) values ('x')");
  // The function names a table that is absent from the FROM clause. That table has handed out one
  // number, so 1 is expected, where the last number of the FROM table would be 2.
  EXPECT_EQ(Query("select lastautoinc(" + u + " memory, id) from " + t + " where nm = 'b'"), (Rows{{"1"}}));
  // The insert takes id 3 and the update in the same request must already see it. The count of 2
  // covers both statements, one row inserted and one updated.
  EXPECT_EQ(Run("insert into " + t + " (nm) values ('c'); update " + t +
                " set nm = 'last' where id = lastautoinc(" + t + ", id)"),
            2);
  EXPECT_EQ(Query("select id from " + t + " where nm = 'last'"), (Rows{{"3"}}));
  EXPECT_EQ(CodeOfRun("select lastautoinc(" + t + ", nosuch) from " + t), EngineError::FieldNotFound);
}

TEST_P(ColumnRules, AMissingParameterGetsAnEngineErrorAndChangesNothing) {
  Run("create table " + t + " (id integer)");
  Run("insert into " + t + " values (1)");
  // A positional parameter beyond those given, and a named one not given.
  TLDBVariant one;
  // Only one value is supplied for the two placeholders below, so the second insert finds none.
  one.SetAsInteger(1);
  AddParam("p", one);
  EXPECT_EQ(CodeOfRun("insert into " + t + " (id) values (?); insert into " + t + " (id) values (?)"),
            EngineError::ParameterValueNotFound);
  // The parameter of the previous request stays in the processor until it is cleared, and the
  // named lookup should start from an empty list.
  processor.Params.Clear();
  EXPECT_EQ(CodeOfRun("insert into " + t + " (id) values (:missing)"), EngineError::ParameterValueNotFound);
  // The count is still the one row from the start. In the pair of inserts the first had its
  // parameter, yet it leaves no row behind either.
  EXPECT_EQ(Query("select count(*) from " + t), (Rows{{"1"}}));
}

TEST_P(ColumnRules, ACompressedBlobNeedsACompressionModeOfOneToNine) {
  // 0 and 10 are the nearest values on either side of the accepted range.
  for (const std::string mode : {"0", "10", "300"}) {
    SCOPED_TRACE(mode);
    const ELDBException refused = CaughtFrom([&] {
      Run("create table " + u + " (doc blob blobcompressionalgorithm zlib blobcompressionmode " + mode + ")");
    });
    EXPECT_EQ(refused.NativeError(), EngineError::CannotCreateTable);
    EXPECT_THAT(refused.Message(), ::testing::HasSubstr("Invalid BlobCompressionMode (must be in 1..9 range)"));
    EXPECT_FALSE(session.TableExists(u));
  }
  // The upper end, 9, is accepted, and the text read back below equals the text stored.
  Run("create table " + u + " (doc blob blobcompressionalgorithm zlib blobcompressionmode 9)");
  Run("insert into " + u + " values ('squeezed')");
  EXPECT_EQ(Query("select doc from " + u), (Rows{{"squeezed"}}));
}

TEST_P(ColumnRules, ToStringOfATimeGivesItsText) {
  Run("create table " + t + " (id integer, tm time, dt date)");
  Run("insert into " + t + " values (1, todate('13:45:30', 'HH24:NN:SS'), todate('2026-12-12', 'YYYY-MM-DD'))");
  // In these formats NN stands for the minutes, while MM is the month.
  EXPECT_EQ(Query("select tostring(tm, 'HH24:NN:SS'), tostring(dt, 'DD/MM/YYYY') from " + t),
            (Rows{{"13:45:30", "12/12/2026"}}));
}

// A table whose NOT NULL rule an earlier rename left on the old name could not be opened;
// the rule is found again by the field it was made for.
TEST(ColumnRulesFile, ATableWithARuleLeftOnAnOldNameOpensAgain) {
  // The directory gets a generated name, so that shop.ldb does not collide with the file of
  // another run.
  const auto directory = std::filesystem::temp_directory_path() / GenerateUniqueName("stalerule");
  std::filesystem::create_directories(directory);
  // Both sessions must get the same name and path, as the second one opens what the first one
  // wrote.
  const auto connect = [&](TLDBLocalSession& session) {
    session.DatabaseName = "shop";
    session.DatabaseFileName = (directory / "shop.ldb").string();
  };
  {
    // The block bounds the life of this session. Its cursor, processor and context are declared
    // after it and so are destroyed before it, and all of them are gone when the second session
    // opens the file.
    TLDBLocalSession session;
    connect(session);
    session.CreateDatabase();
    session.SetConnected(true);
    TLDBSQLContext context{session};
    TLDBSQLProcessor processor{context};
    processor.SetSQLText("create table rent (id integer, nm varchar(10) not null, qty integer); "
                         "insert into rent values (1, 'a', 2)");
    processor.ExecSQL();
    // The state a rename of nm to its present name left behind: the rule names "old_nm".
    TableCursor cursor(session, "rent");
    TLDBConstraintDefs& rules = cursor->TableData->ConstraintManager->ConstraintDefs;
    // NOT NULL on nm is the only rule of the table, so the rule at index 0 is the one to change.
    // The assertion stops the test before that index is used on a list of another length.
    ASSERT_EQ(rules.GetCount(), 1);
    rules.GetConstraintDef(0).TargetRef.Name = "old_nm";
    cursor->RenameField("qty", "amount");  // writes the table's definitions to the file
  }
  {
    TLDBLocalSession session;
    connect(session);
    session.SetConnected(true);
    TLDBSQLContext context{session};
    TLDBSQLProcessor processor{context};
    processor.SetSQLText("insert into rent values (2, 'b', 3)");
    processor.ExecSQL();
    EXPECT_EQ(processor.RowsAffected, 1);
    // The name is left out, so the rule must again be tied to the nm column to refuse this row.
    processor.SetSQLText("insert into rent (id) values (3)");
    EXPECT_EQ(CodeOf([&] { processor.ExecSQL(); }), EngineError::NotNullValueNull);
    TableCursor cursor(session, "rent");
    // The column answers to the name given before the file was closed, and the refused row 3 is
    // missing from the values.
    EXPECT_EQ(cursor.Integers("amount"), (std::vector<std::int32_t>{2, 3}));
  }
  // With an error code passed in, remove_all reports a failure there instead of throwing, so a
  // leftover directory does not fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

// This doubles only the TEST_P cases; the file test above is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(BothStores, ColumnRules, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
