// A write guard's check on every change of one database: a change it refuses
// leaves nothing behind, whether run alone, by a query or in a transaction;
// changes of other databases, and changes after the guard is gone, are not
// checked. On SQLite the check runs while the file's write lock is held.

#include "platform/ado/write_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace ado {
namespace {

class WriteGuardTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    Execute("create table stock (pro_no varchar(10), qty integer)");
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
  }

  // Rows of the table as another connection sees them.
  std::string Rows() const {
    TADOConnection other;
    other.SetConnectionString(ConnectionString());
    return testsupport::QueryText(other, "select count(*) from stock");
  }
  // A guard on the test database whose check counts its calls and refuses while `refuse` is set.
  void Guard() {
    guard.emplace(ConnectionString(), [this] {
      ++checks;
      if (refuse) throw std::runtime_error("moved away");
    });
  }

  TADOConnection connection;
  std::optional<WriteGuard> guard;
  bool refuse = false;
  int checks = 0;
};

TEST_P(WriteGuardTest, ARefusedChangeLeavesNothingHoweverItIsRun) {
  Guard();
  refuse = true;
  EXPECT_THROW(
      {
        try {
          connection.Execute("insert into stock values ('ALONE', 1)");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "moved away");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_FALSE(connection.InTransaction());

  TADOQuery insert;
  insert.SetConnection(&connection);
  insert.SQL().Add("insert into stock values (:pro_no, 1)");
  insert.ParamByName("pro_no").SetAsString("QUERY");
  EXPECT_THROW(insert.ExecSQL(), std::runtime_error);
  EXPECT_FALSE(connection.InTransaction());

  // A refused commit fails as a commit fails: the transaction is left to the caller's rollback.
  connection.BeginTrans();
  connection.Execute("insert into stock values ('TRANS', 1)");
  insert.ExecSQL();
  EXPECT_THROW(connection.CommitTrans(), std::runtime_error);
  EXPECT_TRUE(connection.InTransaction());
  connection.RollbackTrans();

  EXPECT_EQ(Rows(), "0");
  // The statements inside the transaction were not checked one by one; the commit was.
  EXPECT_EQ(checks, 3);
}

TEST_P(WriteGuardTest, ChangesThatPassAndChangesOfOtherDatabasesOrAfterTheGuardAreWritten) {
  Guard();
  connection.Execute("insert into stock values ('PASSED', 1)");
  EXPECT_EQ(checks, 1);
  {
    WriteGuard other(ConnectionString() + "UnusedAttribute=1;", [] { throw std::runtime_error("other database"); });
    connection.Execute("insert into stock values ('OTHER', 1)");
  }
  guard.reset();
  refuse = true;
  connection.Execute("insert into stock values ('AFTER', 1)");
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(Rows(), "3");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(WriteGuardTest);

// Another station on the same SQLite file cannot write between the check and
// the commit: the check sees the file as the commit will leave it.
TEST(SqliteWriteGuard, TheCheckRunsWhileTheChangeHoldsTheWriteLock) {
  const std::filesystem::path folder = testsupport::NewTestFolder("veltorent_ado_guard_");
  const std::string file = "DRIVER=SQLite3;Database=" + (folder / "shop.s3db").string() + ";";
  TADOConnection station;
  station.SetConnectionString(file);
  station.Execute("create table stock (pro_no varchar(10), qty integer)");
  TADOConnection other;
  other.SetConnectionString(file + "Timeout=200;");
  bool otherWrote = true;
  {
    WriteGuard guard(file, [&] {
      try {
        other.Execute("insert into stock values ('OTHER', 1)");
      } catch (const EADOError&) {
        otherWrote = false;
      }
    });
    station.Execute("insert into stock values ('MINE', 1)");
  }
  EXPECT_FALSE(otherWrote);
  other.Close();
  station.Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ado
