// How the processor splits, dispatches and runs a request.

#include <gtest/gtest.h>

#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Pins down the two stages of a request: the whole text is parsed first, then its statements run
// in order. An error in parsing therefore leaves nothing done, while an error in running stops the
// request but keeps what earlier statements did. The tests tell the two apart by the error code
// and by which tables exist afterwards.
class Processor : public StatementFixture {};

TEST_F(Processor, RequestsThatNameNoStatementGiveTheirCodes) {
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // A request holding only blanks or a comment counts as empty.
  const Case cases[] = {
      {"", EngineError::BlankCommands},
      {"  -- nothing\n", EngineError::BlankCommands},
      {"stock", EngineError::StatementKeywordExpected},
      {"grant all", EngineError::UnknownStatementKeyword},
      {"create", EngineError::UnexpectedEndAfterCreate},
      {"create view v", EngineError::CreateObjectTypeExpected},
      {"drop", EngineError::UnexpectedEndAfterDrop},
      {"drop view v", EngineError::DropObjectTypeExpected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
}

TEST_F(Processor, EveryStatementIsParsedBeforeTheFirstRuns) {
  EXPECT_EQ(CodeOfRun("create table " + t + " (a integer); drop view v"), EngineError::DropObjectTypeExpected);
  EXPECT_FALSE(session.TableExists(t));
}

TEST_F(Processor, AFailingStatementKeepsThoseBeforeIt) {
  // All three statements parse, so the second fails only when it runs: t already exists by then,
  // and u is never reached.
  EXPECT_EQ(CodeOfRun("create table " + t + " (a integer); create table " + t +
                      " (a integer);"
                      " create table " +
                      u + " (a integer)"),
            EngineError::TableToCreateExists);
  EXPECT_TRUE(session.TableExists(t));
  EXPECT_FALSE(session.TableExists(u));
}

TEST_F(Processor, RunsAgainWithNewTextAndParameters) {
  Run("create table " + t + " (a integer)");
  TLDBVariant value;
  for (int i = 1; i <= 2; ++i) {
    // The parameters outlive a run, so the old value of a is cleared before the new one is added.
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
