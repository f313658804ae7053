// INSERT ... VALUES and INSERT ... SELECT through the processor, on a database file and in
// MEMORY, into a table with MEMO and BLOB columns.

#include <gtest/gtest.h>

#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Checks what INSERT stores, counts and refuses, with each test run once on a file and once in
// memory. The constructor creates t before every test; b is only five characters wide so that
// cutting shows, while d and e take long content. Statements go through Run, which gives the
// number of affected rows, or CodeOfRun, which gives the error code. The tests then read the table
// back through a cursor or query instead of relying on the count alone.
class Insert : public StoreStatementFixture {
protected:
  Insert() { Run("create table " + t + " (a integer, b varchar(5), c integer, d memo, e blob)"); }
};

TEST_P(Insert, ValuesFillFieldsInOrderOrByName) {
  // Without a field list, values fill the columns from the left and may be fewer than the columns:
  // here c, d and e get none.
  EXPECT_EQ(Run("insert into " + t + " values (1, 'x')"), 1);
  // The list is out of column order, so a match by position would fail: 30 must reach c, and 2 + 1
  // is computed and stored in a as 3.
  EXPECT_EQ(Run("insert into " + t + " (c, a, e, d) values (30, 2 + 1, 'bytes', 'a note')"), 1);
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor.Integers("a"), (Ints{1, 3}));
  // Integers reports a null as -1.
  EXPECT_EQ(cursor.Integers("c"), (Ints{-1, 30})) << "unset fields stay null";
  ASSERT_TRUE(cursor.MoveTo("a", 1));
  EXPECT_EQ(cursor.String("b"), "x");
  EXPECT_EQ(StoredContent("a", 1, "d"), "null");
  EXPECT_EQ(StoredContent("a", 3, "d"), "a note");
  EXPECT_EQ(StoredContent("a", 3, "e"), "bytes");
}

TEST_P(Insert, ParametersAreBoundValuesAndLongTextIsCutToTheColumn) {
  TLDBVariant number, text;
  number.SetAsInteger(7);
  text.SetAsString("it's longer than five");
  AddParam("n", number);
  AddParam("s", text);
  // One parameter fills three columns. Its apostrophe needs no doubling, since the value is bound
  // and not part of the SQL text.
  EXPECT_EQ(Run("insert into " + t + " (a, b, d, e) values (:n, :s, :s, :s)"), 1);
  TableCursor cursor(session, t);
  ASSERT_TRUE(cursor.MoveTo("a", 7));
  EXPECT_EQ(cursor.String("b"), "it's ");
  EXPECT_EQ(StoredContent("a", 7, "d"), "it's longer than five") << "MEMO and BLOB content is not cut";
  EXPECT_EQ(StoredContent("a", 7, "e"), "it's longer than five");
}

TEST_P(Insert, RowsAffectedAddUpOverTheRequest) {
  EXPECT_EQ(Run("insert into " + t + " values (1); insert into " + t + " values (2);"
                " insert into " + t + " values (3)"),
            3);
}

TEST_P(Insert, ErrorsGiveTheirCodesAndPostNothing) {
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // The field count must match in both directions: one value for two named fields fails, and so do
  // six values for five columns. Table u is not created in this test, so opening it fails.
  const Case cases[] = {
      {"insert", EngineError::UnexpectedEndAfterInsert},
      {"insert " + t + " values (1)", EngineError::IntoKeywordExpected},
      {"insert into", EngineError::InsertTableNameExpected},
      {"insert into " + t, EngineError::UnexpectedEndAfterInsertTable},
      {"insert into " + t + " (a, b) values (1)", EngineError::KeyFieldCountMismatch},
      {"insert into " + t + " (a b) values (1, 2)", EngineError::InsertFieldListSeparatorExpected},
      {"insert into " + t + " values 1", EngineError::ValuesParenthesisExpected},
      {"insert into " + t + " values (1 2)", EngineError::InsertFieldListSeparatorExpected},
      {"insert into " + t + " values (1, 2, 3, 4, 5, 6)", EngineError::KeyFieldCountMismatch},
      {"insert into " + t + " (nosuch) values (1)", EngineError::FieldToRestructureNotFound},
      {"insert into " + u + " values (1)", EngineError::TableToOpenNotFound},
      // A syntax error in a later statement runs nothing before it.
      {"insert into " + t + " values (1); insert into " + t + " values 1", EngineError::ValuesParenthesisExpected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
    // All cases share one table, so it must still be empty after each of them.
    TableCursor cursor(session, t);
    EXPECT_EQ(cursor.Integers("a"), Ints{});
  }
}

TEST_P(Insert, AKeyViolationIsAnErrorAndTheRowIsNotCounted) {
  Run("create table " + u + " (id integer primary key, name varchar(5))");
  Run("insert into " + u + " values (1, 'a')");
  // The first statement adds id 2 and its row stays; the second repeats id 1 and fails, leaving
  // the count at 1.
  const int code = CodeOfRun("insert into " + u + " values (2, 'b'); insert into " + u + " values (1, 'c')");
  EXPECT_EQ(code, EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  EXPECT_EQ(processor.RowsAffected, 1) << "the first statement ran";
  TableCursor cursor(session, u);
  EXPECT_EQ(cursor.Integers("id"), (Ints{1, 2}));
}

TEST_P(Insert, RowsOfASelectAreCopiedAsOneChange) {
  Run("create table " + u + " (x integer, y varchar(5), z integer, w memo)");
  Run("insert into " + u + " values (1, 'p', 9, 'first'); insert into " + u + " values (2, 'q', 8, 'second')");
  EXPECT_EQ(Run("insert into " + t + " (c, b, d, e) select x * 10, y, w, w from " + u), 2);
  // Columns pair by position, not name: x goes to a, y to b, z to c and w to d, giving a = 2 and c
  // = 8 with e null.
  EXPECT_EQ(Run("insert into " + t + " (select * from " + u + " where x = 2)"), 1);
  // The rows of the table itself are read before the first is written.
  EXPECT_EQ(Run("insert into " + t + " select a, b, c, d, e from " + t), 3);
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor.Integers("c"), (Ints{10, 20, 8, 10, 20, 8}));
  EXPECT_EQ(cursor.Integers("a"), (Ints{-1, -1, 2, -1, -1, 2}));
  EXPECT_EQ(Query("select d, e from " + t + " where c = 20"),
            (Rows{{"second", "second"}, {"second", "second"}}));
  // 'second' arrived once in each of the first two inserts, and copying the table onto itself
  // doubled those two rows to four.
  EXPECT_EQ(Query("select count(*) from " + t + " where d = 'second'"), (Rows{{"4"}}));
  // x is taken as the table's alias, which leaves y where the closing parenthesis is due.
  EXPECT_EQ(CodeOfRun("insert into " + t + " (select a from " + t + " x y)"),
            EngineError::MissingClosingParenthesisInSource);
}

INSTANTIATE_TEST_SUITE_P(BothStores, Insert, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
