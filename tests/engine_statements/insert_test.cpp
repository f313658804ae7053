// INSERT ... VALUES through the processor, on the in-memory store.

#include <gtest/gtest.h>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

class Insert : public StatementFixture {
protected:
  Insert() { Run("create table memory " + t + " (a integer, b varchar(5), c integer)"); }
};

TEST_F(Insert, ValuesFillFieldsInOrderOrByName) {
  EXPECT_EQ(Run("insert into " + t + " values (1, 'x')"), 1);
  EXPECT_EQ(Run("insert into " + t + " (c, a) values (30, 2 + 1)"), 1);
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor.Integers("a"), (Ints{1, 3}));
  EXPECT_EQ(cursor.Integers("c"), (Ints{-1, 30})) << "unset fields stay null";
  ASSERT_TRUE(cursor.MoveTo("a", 1));
  EXPECT_EQ(cursor.String("b"), "x");
}

TEST_F(Insert, ParametersAreBoundValuesAndLongTextIsCutToTheColumn) {
  TLDBVariant number, text;
  number.SetAsInteger(7);
  text.SetAsString("it's longer than five");
  AddParam("n", number);
  AddParam("s", text);
  EXPECT_EQ(Run("insert into memory " + t + " (a, b) values (:n, :s)"), 1);
  TableCursor cursor(session, t);
  ASSERT_TRUE(cursor.MoveTo("a", 7));
  EXPECT_EQ(cursor.String("b"), "it's ");
}

TEST_F(Insert, RowsAffectedAddUpOverTheRequest) {
  EXPECT_EQ(Run("insert into " + t + " values (1); insert into " + t + " values (2);"
                " insert into " + t + " values (3)"),
            3);
}

TEST_F(Insert, ErrorsGiveTheirCodesAndPostNothing) {
  struct Case {
    std::string Sql;
    int Code;
  };
  const Case cases[] = {
      {"insert", 30205},
      {"insert " + t + " values (1)", 30206},
      {"insert into", 30207},
      {"insert into " + t, 30209},
      {"insert into " + t + " (a, b) values (1)", 20259},
      {"insert into " + t + " (a b) values (1, 2)", 30212},
      {"insert into " + t + " values 1", 30214},
      {"insert into " + t + " values (1 2)", 30212},
      {"insert into " + t + " values (1, 2, 3, 4)", 20259},
      {"insert into " + t + " (nosuch) values (1)", 30259},
      {"insert into " + u + " values (1)", 10028},
      // A syntax error in a later statement runs nothing before it.
      {"insert into " + t + " values (1); insert into " + t + " values 1", 30214},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
    TableCursor cursor(session, t);
    EXPECT_EQ(cursor.Integers("a"), Ints{});
  }
}

TEST_F(Insert, AKeyViolationIsAnErrorAndTheRowIsNotCounted) {
  Run("create table " + u + " (id integer primary key, name varchar(5))");
  Run("insert into " + u + " values (1, 'a')");
  const int code = CodeOfRun("insert into " + u + " values (2, 'b'); insert into " + u + " values (1, 'c')");
  EXPECT_EQ(code, 30319);
  EXPECT_EQ(processor.RowsAffected, 1) << "the first statement ran";
  TableCursor cursor(session, u);
  EXPECT_EQ(cursor.Integers("id"), (Ints{1, 2}));
}

TEST_F(Insert, RowsOfASelectAreCopiedAsOneChange) {
  Run("create table " + u + " (x integer, y varchar(5), z integer)");
  Run("insert into " + u + " values (1, 'p', 9); insert into " + u + " values (2, 'q', 8)");
  EXPECT_EQ(Run("insert into " + t + " (c, b) select x * 10, y from " + u), 2);
  EXPECT_EQ(Run("insert into " + t + " (select * from " + u + " where x = 2)"), 1);
  // The rows of the table itself are read before the first is written.
  EXPECT_EQ(Run("insert into " + t + " select a, b, c from " + t), 3);
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor.Integers("c"), (Ints{10, 20, 8, 10, 20, 8}));
  EXPECT_EQ(cursor.Integers("a"), (Ints{-1, -1, 2, -1, -1, 2}));
  EXPECT_EQ(CodeOfRun("insert into " + t + " (select a from " + t + " x y)"), 20256);
}

}  // namespace
}  // namespace ldb::statements_test
