// How the processor splits, dispatches and runs a request.

#include <gtest/gtest.h>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

class Processor : public StatementFixture {};

TEST_F(Processor, RequestsThatNameNoStatementGiveTheirCodes) {
  struct Case {
    std::string Sql;
    int Code;
  };
  const Case cases[] = {
      {"", 30145},
      {"  -- nothing\n", 30145},
      {"stock", 30154},
      {"grant all", 30153},
      {"create", 30148},
      {"create view v", 30147},
      {"drop", 30150},
      {"drop view v", 30149},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
}

TEST_F(Processor, EveryStatementIsParsedBeforeTheFirstRuns) {
  EXPECT_EQ(CodeOfRun("create table " + t + " (a integer); drop view v"), 30149);
  EXPECT_FALSE(session.TableExists(t));
}

TEST_F(Processor, AFailingStatementKeepsThoseBeforeIt) {
  EXPECT_EQ(CodeOfRun("create table " + t + " (a integer); create table " + t + " (a integer);"
                      " create table " + u + " (a integer)"),
            30247);
  EXPECT_TRUE(session.TableExists(t));
  EXPECT_FALSE(session.TableExists(u));
}

TEST_F(Processor, RunsAgainWithNewTextAndParameters) {
  Run("create table " + t + " (a integer)");
  TLDBVariant value;
  for (int i = 1; i <= 2; ++i) {
    processor.Params.Clear();
    value.SetAsInteger(i);
    AddParam("a", value);
    EXPECT_EQ(Run("insert into " + t + " values (:a)"), 1);
  }
  TableCursor cursor(session, t);
  EXPECT_EQ(cursor.Integers("a"), (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace ldb::statements_test
