// A change of a table's structure on a file another program shares holds the table alone for
// its length, whichever change it is: it waits for the other program to let go of the table
// and happens only once it has, so that no program goes on with the definitions the table had
// before. A statement of the other program that cannot have the table within its wait is told
// that the table is locked, not that it cannot be opened.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "support/other_program.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

class SharedStructureChange : public ::testing::Test {
protected:
  SharedStructureChange() : file(Storage::File, "", true) {
    file.Run("create table " + file.t + " (id integer, qty integer, primary key (id))");
    file.Run("create index " + file.t + "_kept on " + file.t + " (qty)");
    for (int id = 1; id <= 20; ++id)
      file.Run("insert into " + file.t + " (id, qty) values (" + std::to_string(id) + ", " + std::to_string(id * 3) +
               ")");
    other.emplace(file.session.DatabaseFileName);
  }

  StatementSession file;
  std::optional<OtherProgram> other;
};

TEST_F(SharedStructureChange, EveryChangeWaitsForAnotherProgramToLetGoOfTheTable) {
  const struct Case {
    const char* Name;
    std::string Sql;
    std::string After;  // a query that runs on the changed table alone
  } cases[] = {
      {"create index", "create index " + file.t + "_qty on " + file.t + " (qty)",
       "drop index " + file.t + "." + file.t + "_qty"},
      {"drop index", "drop index " + file.t + "." + file.t + "_kept",
       "create index " + file.t + "_kept on " + file.t + " (qty)"},
      {"rename column", "alter table " + file.t + " rename column qty to amount",
       "select amount from " + file.t + " where id = 2"},
      {"add column", "alter table " + file.t + " add (extra integer)", "select extra from " + file.t + " where id = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::optional<TableCursor> reading(std::in_place, other->session, file.t);
    std::atomic<bool> lettingGo{false};
    // However long the change would take, it cannot end before the other program lets go.
    std::future<void> letGo = std::async(std::launch::async, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      lettingGo = true;
      reading.reset();
    });
    EXPECT_EQ(file.CodeOfRun(c.Sql), test_support::kNoEngineError);
    EXPECT_TRUE(lettingGo) << "the change did not wait for the other program's cursor";
    letGo.get();
    EXPECT_EQ(CodeOf([&] { other->Run(c.After); }), test_support::kNoEngineError) << "the other program sees the change";
  }
}

// The other program holds the table alone for longer than an open waits: a query here is told
// the table is locked (and may be run again), as a change is.
TEST_F(SharedStructureChange, AStatementThatCannotHaveTheTableIsToldItIsLocked) {
  TLDBLocalCursor held;
  held.Session = &other->session;
  held.TableName = file.t;
  held.Exclusive = true;
  held.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  EXPECT_EQ(file.CodeOfRun("select qty from " + file.t + " where id = 2"), EngineError::CannotOpenTable);
  held.Close();
  EXPECT_EQ(file.Query("select qty from " + file.t + " where id = 2"), (Rows{{"6"}}));
}

}  // namespace
}  // namespace ldb::statements_test
