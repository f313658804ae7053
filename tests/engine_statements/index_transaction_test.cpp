// CREATE and DROP INDEX and the transaction statements through the processor.

#include <gtest/gtest.h>

#include "dbengine/storage/definitions/index_defs.h"
#include "support/shared_file_storage.h"
#include "support/statement_fixture.h"
#include "tests/engine_access/fixture/memory_database_data.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Each test gets a new table with an integer a and a text b, and checks an index through the
// table's own definitions rather than through a query.
class IndexStatements : public StatementFixture {
protected:
  IndexStatements() { Run("create table " + t + " (a integer, b varchar(10))"); }

  const TLDBIndexDef* FindIndex(const std::string& name) {
    // The index found belongs to definitions reached through this cursor, so the cursor is kept in
    // a member after the return. The next call replaces it: do not use a pointer from an earlier
    // call after that.
    cursor_ = std::make_unique<TableCursor>(session, t);
    return (*cursor_)->GetIndexDefs().FindIndexDef(name);
  }

private:
  std::unique_ptr<TableCursor> cursor_;
};

TEST_F(IndexStatements, CreateAndDropAnIndex) {
  Run("create unique index ix on " + t + " (a desc, b nocase)");
  const TLDBIndexDef* index = FindIndex("ix");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->Unique, 1);
  ASSERT_EQ(index->GetColumnCount(), 2);
  EXPECT_EQ(index->Columns[0].FieldName, "a");
  EXPECT_EQ(index->Columns[0].Descending, 1);
  EXPECT_EQ(index->Columns[1].CaseInsensitive, 1);
  Run("drop index " + t + ".ix");
  EXPECT_EQ(FindIndex("ix"), nullptr);
}

TEST_F(IndexStatements, ErrorsGiveTheirCodes) {
  Run("create index ix on " + t + " (a)");
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // Each statement goes wrong at a different point. The index on (b) is well formed and its column
  // exists, but the name ix is already taken by the index on (a).
  const Case cases[] = {
      {"create unique x on " + t + " (a)", EngineError::IndexKeywordExpected},
      {"create unique table ix on " + t + " (a)", EngineError::CreateIndexKeywordExpected},
      {"create index ix " + t + " (a)", EngineError::OnKeywordExpected},
      {"create index ix on " + t + " a", EngineError::IndexColumnsParenthesisExpected},
      {"create index ix on " + t + " (b)", EngineError::CannotCreateIndex},
      {"drop index", EngineError::UnexpectedEndInDropIndex},
      {"drop index ix", EngineError::UnexpectedEndAfterDropIndexName},
      {"drop index " + t + " ix", EngineError::DotAfterDropIndexTableExpected},
      {"drop index " + t + ".", EngineError::UnexpectedEndAfterDropIndexOn},
      {"drop index " + t + ".nosuch", EngineError::CannotDeleteIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  // Neither the refused second ix nor the failed drops may have removed the first one.
  EXPECT_NE(FindIndex("ix"), nullptr);
}

// A database file (kept in memory) whose changes a transaction can roll back.
class Transactions : public StatementFixture {
protected:
  Transactions() {
    fileSession.DatabaseName = "shop";
    fileSession.DatabaseFileName = GenerateUniqueName("/shop/paged") + ".ldb";
    fileSession.SetConnected(true);
    RunOnFile("create table rent (a integer)");
  }
  // Errors pass through to the caller, which CodeOf relies on. One call may hold several
  // statements separated by semicolons.
  void RunOnFile(const std::string& sql) {
    fileProcessor.SetSQLText(sql);
    fileProcessor.ExecSQL();
  }
  // Reads through a cursor of its own, which is gone again before the next statement runs.
  Ints Rows() {
    TableCursor cursor(fileSession, "rent");
    return cursor.Integers("a");
  }

  // Declared before the session so that it is in place when the constructor body connects, and
  // outlives the session on the way down.
  session_test::FileFactoryScope factory{[](const TLDBDatabaseFileSettings& settings) {
    auto file = std::make_unique<access_test::MemoryDatabaseData>();
    file->DatabaseFileName = settings.FileName;
    return file;
  }};
  TLDBLocalSession fileSession;
  TLDBSQLContext fileContext{fileSession};
  TLDBSQLProcessor fileProcessor{fileContext};
};

TEST_F(Transactions, RollbackUndoesAndCommitKeeps) {
  // Each script opens and ends its own transaction, so the rolled back 1 must also stay out of the
  // later results.
  RunOnFile("start transaction; insert into rent values (1); rollback");
  EXPECT_EQ(Rows(), Ints{});
  EXPECT_FALSE(fileSession.InTransaction);
  RunOnFile("start transaction; insert into rent values (2); commit flush");
  EXPECT_EQ(Rows(), Ints{2});
  RunOnFile("start transaction; insert into rent values (3); commit work");
  EXPECT_EQ(Rows(), (Ints{2, 3}));
  EXPECT_FALSE(fileSession.InTransaction);
}

TEST_F(Transactions, AFailingStatementLeavesEveryRowAsItWas) {
  RunOnFile("create table stock (a integer, b integer unique)");
  // The values let each statement below change rows before it fails. For the delete, 10 / (1 - 3)
  // and 20 / (2 - 3) are below zero, so both rows match, and then 30 / (3 - 3) fails.
  RunOnFile("insert into stock values (1, 10); insert into stock values (2, 20); insert into stock values (3, 30)");
  // The second row changed would take the value the first one was given.
  EXPECT_EQ(CodeOf([&] { RunOnFile("update stock set b = 70 where a >= 2"); }),
            EngineError::UniqueViolatedOrColumnFieldIdUnwritable);
  // The second row copied would repeat the first one's unique value.
  EXPECT_EQ(CodeOf([&] { RunOnFile("insert into stock select a + 10, 99 from stock"); }),
            EngineError::UniqueViolatedOrColumnFieldIdUnwritable);
  // Two rows are deleted before the third divides by zero.
  EXPECT_EQ(CodeOf([&] { RunOnFile("delete from stock where b / (a - 3) < 0"); }), EngineError::DivisionFailed);
  TableCursor cursor(fileSession, "stock");
  // One check covers all three failures: a leftover update would show 70, a leftover insert 99,
  // and a leftover delete would lack 10 and 20.
  EXPECT_EQ(cursor.Integers("b"), (Ints{10, 20, 30}));
}

TEST_F(Transactions, ErrorsGiveTheirCodes) {
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // The order matters: had either failing start opened a transaction, the commit after it would
  // succeed instead of giving its error.
  const Case cases[] = {
      {"start", EngineError::UnexpectedEndInStartTransaction},
      {"start work", EngineError::TransactionKeywordExpected},
      {"commit", EngineError::DatabaseNotInTransaction},
      {"rollback", EngineError::DatabaseNotInTransaction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    // CodeOfRun comes from the base fixture, so these statements do not run in fileSession.
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
}

}  // namespace
}  // namespace ldb::statements_test
