// UPDATE and DELETE through the processor, on the in-memory store.

#include <gtest/gtest.h>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

class UpdateDelete : public StatementFixture {
protected:
  UpdateDelete() {
    Run("create table " + t + " (a integer, b integer unique, c varchar(10))");
    for (int a = 1; a <= 6; ++a)
      Run("insert into " + t + " values (" + std::to_string(a) + ", " + std::to_string(a * 10) + ", 'r')");
  }
  Ints Column(const std::string& name) {
    TableCursor cursor(session, t);
    return cursor.Integers(name);
  }
};

TEST_F(UpdateDelete, UpdateChangesTheRowsTheConditionPicks) {
  EXPECT_EQ(Run("update " + t + " set b = b + 1, c = 'x' where a > 4"), 2);
  EXPECT_EQ(Column("b"), (Ints{10, 20, 30, 40, 51, 61}));
  // Every row once, though the change moves it in the key order.
  EXPECT_EQ(Run("update " + t + " set a = a + 1"), 6);
  EXPECT_EQ(Column("a"), (Ints{2, 3, 4, 5, 6, 7}));
  // A qualified column names the table itself.
  EXPECT_EQ(Run("update " + t + " set " + t + ".b = 0 where a = 2"), 1);
  EXPECT_EQ(Column("b")[0], 0);
}

TEST_F(UpdateDelete, EveryValueReadsTheRowAsItWas) {
  Run("update " + t + " set a = b, b = a where a = 1");
  TableCursor cursor(session, t);
  ASSERT_TRUE(cursor.MoveTo("a", 10));
  EXPECT_EQ(cursor.Integer("b"), 1);
}

TEST_F(UpdateDelete, ParametersInTheConditionKeepTheirValues) {
  TLDBVariant limit;
  limit.SetAsInteger(3);
  AddParam("limit", limit);
  EXPECT_EQ(Run("delete from " + t + " where a <= :limit"), 3);
  EXPECT_EQ(Column("a"), (Ints{4, 5, 6}));
}

TEST_F(UpdateDelete, DeleteRemovesExactlyThePickedRows) {
  EXPECT_EQ(Run("delete from " + t + " x where b > 20 and b < 60"), 3);
  EXPECT_EQ(Column("a"), (Ints{1, 2, 6}));
  EXPECT_EQ(Run("delete from " + t), 3);
  EXPECT_EQ(Column("a"), Ints{});
}

TEST_F(UpdateDelete, ErrorsGiveTheirCodes) {
  struct Case {
    std::string Sql;
    int Code;
  };
  const Case cases[] = {
      {"update", 30217},
      {"update " + t + " b = 1", 30220},
      {"update " + t + " set b 1", 30221},
      {"update " + t + " set b = 1 c = 2", 30222},
      {"update " + t + " set", 30223},
      {"update " + t + " x set x.b = 1", 30221},
      {"update " + t + " set nosuch = 1", 30259},
      {"delete", 30224},
      {"delete " + t, 30224},
      {"delete from " + t + " where a = 1 order", 20260},
      {"delete from " + u, 10028},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  EXPECT_EQ(Column("b"), (Ints{10, 20, 30, 40, 50, 60}));
}

}  // namespace
}  // namespace ldb::statements_test
