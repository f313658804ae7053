/*
 * Checks how TADOConnection opens, executes, runs transactions and fails, using real drivers. The
 * first fixture covers the general rules and counts rows through a second connection, because the
 * first one would also see its own uncommitted work. A table of unusable strings checks that the
 * reason for a failure reaches the caller. The last fixture puts two stations on one SQLite file
 * and checks when a transaction gets the write lock.
 */
#include "platform/ado/ado_connection.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>

#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "tests/support/business_database.h"
#include "tests/support/write_lock_holder.h"

namespace ado {
namespace {

class ConnectionTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    // After a skip in the base class there may be no database to connect to.
    if (IsSkipped()) return;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    Execute("create table stock (pro_no varchar(10), qty integer)");
  }

  // Rows of the table as another connection sees them.
  int CommittedRows() {
    TADOConnection other;
    other.SetConnectionString(ConnectionString());
    TADOQuery count;
    count.SetConnection(&other);
    count.SQL().Add("select count(*) from stock");
    count.Open();
    return static_cast<int>(count.Fields()[0]->AsInteger());
  }

  TADOConnection connection;
};

TEST_P(ConnectionTest, OpensAndClosesOnRequest) {
  EXPECT_FALSE(connection.Connected());
  connection.Open();
  EXPECT_TRUE(connection.Connected());
  connection.Close();
  EXPECT_FALSE(connection.Connected());
  connection.SetConnected(true);
  EXPECT_TRUE(connection.Connected());
}

TEST_P(ConnectionTest, NewConnectionStringDisconnects) {
  connection.Open();
  // The added blank makes it a different text that still names the same database.
  connection.SetConnectionString(ConnectionString() + " ");
  EXPECT_FALSE(connection.Connected());
}

TEST_P(ConnectionTest, ExecuteRunsDdlAndDmlAndCountsRows) {
  EXPECT_EQ(connection.Execute("insert into stock values ('A', 1)"), 1);
  EXPECT_EQ(connection.Execute("insert into stock values ('B', 2)"), 1);
  EXPECT_EQ(connection.Execute("update stock set qty = qty + 1"), 2);
  // A statement that matches no row gives 0 and is not an error.
  EXPECT_EQ(connection.Execute("delete from stock where pro_no = 'none'"), 0);
  connection.Execute("create table extra (a integer)");
  connection.Execute("drop table extra");
  EXPECT_TRUE(connection.Connected()) << "Execute connects the connection";
}

TEST_P(ConnectionTest, ExecuteOfBadSqlRaisesTheDriversMessage) {
  try {
    connection.Execute("select * from no_such_table");
    FAIL() << "bad SQL was accepted";
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
    // An SQLSTATE has five characters. Its value differs between drivers, so only the length is
    // checked.
    EXPECT_EQ(e.SqlState().size(), 5u);
  }
}

TEST_P(ConnectionTest, CommitKeepsTheWork) {
  // As in ADO the result is the nesting level, which is 1 because transactions do not nest.
  EXPECT_EQ(connection.BeginTrans(), 1);
  EXPECT_TRUE(connection.InTransaction());
  connection.Execute("insert into stock values ('A', 1)");
  connection.CommitTrans();
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(CommittedRows(), 1);
}

TEST_P(ConnectionTest, RollbackUndoesTheWorkAndAutoCommitReturns) {
  connection.BeginTrans();
  connection.Execute("insert into stock values ('A', 1)");
  connection.RollbackTrans();
  EXPECT_EQ(CommittedRows(), 0);
  // Sent without BeginTrans: if automatic commit had stayed off after the rollback, the other
  // connection would count 0 rows here.
  connection.Execute("insert into stock values ('B', 2)");
  EXPECT_EQ(CommittedRows(), 1) << "work after the transaction commits by itself";
}

// The refused second BeginTrans leaves the first transaction open and untouched, so a single
// rollback ends it.
TEST_P(ConnectionTest, TransactionsDoNotNestAndNeedOneToEnd) {
  EXPECT_THROW(connection.CommitTrans(), EADOError);
  EXPECT_THROW(connection.RollbackTrans(), EADOError);
  connection.BeginTrans();
  EXPECT_THROW(connection.BeginTrans(), EADOError);
  EXPECT_TRUE(connection.InTransaction());
  connection.RollbackTrans();
}

// Close undoes open work and does not commit it, so a caller has to call CommitTrans before
// closing.
TEST_P(ConnectionTest, ClosingAbandonsAnUnfinishedTransaction) {
  connection.BeginTrans();
  connection.Execute("insert into stock values ('A', 1)");
  connection.Close();
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(CommittedRows(), 0);
}

// Closing ends the query's result but not its tie to the connection, which is why Open alone is
// enough to connect again.
TEST_P(ConnectionTest, ClosingClosesItsQueries) {
  TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select * from stock");
  query.Open();
  connection.Close();
  EXPECT_FALSE(query.Active());
  query.Open();
  EXPECT_TRUE(connection.Connected()) << "opening a query connects again";
}

// The connection is destroyed before the query here, so it has to detach itself from its queries.
// The query is then left with a null connection instead of a dangling pointer, and opening it
// raises an error.
TEST_P(ConnectionTest, QueriesOutliveTheirConnectionSafely) {
  TADOQuery query;
  {
    TADOConnection shortLived;
    shortLived.SetConnectionString(ConnectionString());
    query.SetConnection(&shortLived);
    // Being prepared ties the query to the connection by more than its open result, and that has
    // to be given up as well.
    query.SetPrepared(true);
    query.SQL().Add("select * from stock");
    query.Open();
  }
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(query.Connection(), nullptr);
  EXPECT_THROW(query.Open(), EADOError);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ConnectionTest);

// Connection strings that cannot work, with a part of the message the driver
// (or the driver manager) gives for them.
struct BadConnectionCase {
  const char* label;
  const char* connectionString;
  const char* messagePart;
};

class BadConnectionString : public ::testing::TestWithParam<BadConnectionCase> {};

TEST_P(BadConnectionString, RaisesWithTheDriversMessage) {
  TADOConnection connection;
  // Setting the string must not raise, even for an unusable one; it stands outside the try block
  // because the error is expected from Open.
  connection.SetConnectionString(GetParam().connectionString);
  try {
    connection.Open();
    FAIL() << "connected with " << GetParam().connectionString;
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos) << e.what();
  }
  EXPECT_FALSE(connection.Connected());
}

// The reasons come from different layers. A missing driver or data source is reported by the
// driver manager, a missing folder by the SQLite driver, and the foreign provider is refused by
// the translation before ODBC is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConnectionString,
    ::testing::Values(
        BadConnectionCase{"Empty", "", "Data source name not found"},
        BadConnectionCase{"UnknownDriver", "DRIVER=NoSuchDriver;Database=x",
                          "Can't open lib 'NoSuchDriver'"},
        BadConnectionCase{"UnknownDsnThroughAdo", "Provider=MSDASQL.1;Data Source=no_such_dsn",
                          "Data source name not found"},
        BadConnectionCase{"SQLiteFolderMissing",
                          "DRIVER=SQLite3;Database=/no/such/folder/x.s3db;", "connect failed"},
        BadConnectionCase{"OtherProvider", "Provider=SQLOLEDB.1;Data Source=server", "SQLOLEDB"}),
    [](const auto& info) { return std::string(info.param.label); });

// Written by the other station under its lock, so a count of 1 shows that it has committed.
constexpr char kOtherStationsRow[] = "insert into stock values ('OTHER', 1)";

// Two stations on one SQLite file, the other one a process of its own.
class SqliteStationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::NewTestFolder("veltorent_ado_lock_");
    // Ends with a semicolon so that a test can append a keyword, as the one with Timeout=200 does.
    file_ = "DRIVER=SQLite3;Database=" + (folder_ / "shop.s3db").string() + ";";
    TADOConnection setup;
    setup.SetConnectionString(file_);
    setup.Execute("create table stock (pro_no varchar(10), qty integer)");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Counts through a new connection, which sees only what the stations have committed.
  int Rows() {
    TADOConnection reader;
    reader.SetConnectionString(file_);
    TADOQuery count;
    count.SetConnection(&reader);
    count.SQL().Add("select count(*) from stock");
    count.Open();
    return static_cast<int>(count.Fields()[0]->AsInteger());
  }

  std::filesystem::path folder_;
  std::string file_;
};

// The other station keeps the lock for 400 ms, well within the default wait, so BeginTrans blocks
// for that time and then succeeds.
TEST_F(SqliteStationsTest, ATransactionWaitsForAnotherStationsWriteLockAndThenHasIt) {
  testsupport::WriteLockHolder other(file_, std::chrono::milliseconds(400), kOtherStationsRow);
  TADOConnection station;
  station.SetConnectionString(file_);
  station.BeginTrans();
  // The lock is held from the beginning: the other station has finished.
  EXPECT_EQ(Rows(), 1);
  // The count above was read while this station already held the write lock, which keeps out other
  // writers but not readers.
  station.Execute("insert into stock values ('MINE', 1)");
  station.CommitTrans();
  EXPECT_TRUE(other.Committed());
  EXPECT_EQ(Rows(), 2);
}

// The other station holds the lock for 3 s and this one waits 200 ms, so BeginTrans has to fail.
// The limit of 2 s lies between the two: a station that ignored its Timeout and waited for the
// release would exceed it.
TEST_F(SqliteStationsTest, ATransactionThatCannotHaveTheWriteLockWithinTheWaitDoesNotBegin) {
  testsupport::WriteLockHolder other(file_, std::chrono::seconds(3), kOtherStationsRow);
  TADOConnection station;
  station.SetConnectionString(file_ + "Timeout=200;");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(station.BeginTrans(), EADOError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The failed begin must leave no half-open transaction, or the next BeginTrans would be refused
  // as nested.
  EXPECT_FALSE(station.InTransaction());
  EXPECT_TRUE(other.Committed());
  // The refused station works on once the lock is free.
  station.BeginTrans();
  station.Execute("insert into stock values ('MINE', 1)");
  station.CommitTrans();
  // One row from each station; the refused attempt has added nothing.
  EXPECT_EQ(Rows(), 2);
}

}  // namespace
}  // namespace ado
