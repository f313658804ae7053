// The set-up step of a business database on PostgreSQL, run as the program's
// "--new-server-database" command in a working folder whose control database
// names the test server for kind "4": the tables and installation rows on an
// empty database, the refusal of a database with business tables, and the
// move of an SQLite business database, which changes nothing when it fails
// or when another station has the SQLite file open.

#include "shell/server_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "common/schema/business_schema.h"
#include "common/schema/installation_rows.h"
#include "platform/ado/connection_string.h"
#include "shell/control_database_files.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/business_rows.h"
#include "tests/support/forked_process.h"
#include "tests/support/table_rows.h"
#include "tests/support/write_lock_holder.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kSqliteFile[] = "data/veltorent.s3db";

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServerDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable;
    server_ = testsupport::CreateBusinessDatabase(testsupport::kPostgreSQLKind, unavailable);
    if (!server_) GTEST_SKIP() << unavailable;
    program_ = std::make_unique<ProgramUnderTest>();
    program_->WriteSettingsFiles("3");
    program_->WriteControlDatabase(shell::kServerKind, server_->ConnectionString());
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(server_->ConnectionString());
  }
  void TearDown() override {
    connection.Close();
    sqlite.Close();
    program_.reset();
  }

  // What the command printed names the server's database, and never the connection string,
  // which carries the password.
  void ExpectServerNamedWithoutPassword() const {
    const std::string printed = out.str() + err.str();
    EXPECT_THAT(printed, HasSubstr("database " + ado::OdbcAttribute(server_->ConnectionString(), "Database")));
    EXPECT_THAT(printed, Not(HasSubstr("Pwd=")));
  }

  // Runs the command in the working folder; its exit code.
  int RunCommand(const std::optional<fs::path>& sqliteFile = std::nullopt) {
    out.str("");
    err.str("");
    return shell::NewServerDatabaseCommand(program_->WorkingDirectory(), sqliteFile, out, err);
  }
  // The data folder's SQLite business database, installed, with a shop's rows.
  void InstallSqliteShop() {
    const std::string file = (program_->WorkingDirectory() / kSqliteFile).string();
    sqlite.SetLoginPrompt(false);
    sqlite.SetConnectionString(shell::SqliteConnectionString(file));
    ProgramUnderTest::InstallBusinessDatabase(sqlite.ConnectionString(), "3");
    testsupport::InsertRow(sqlite, "customer", {{"cust_no", "C001"}, {"cust_name", "ร้านข้าวแกง ป้าศรี"}});
    testsupport::InsertRow(sqlite, "invoice", {{"inv_no", "INVV2000041"}, {"inv_date", "05/05/2567"},
                                               {"cust_no", "C001"}, {"total", 1234.25}, {"sum_total", 1320.65}});
    testsupport::UpdateRows(sqlite, "que", {{"que_inv_v", "INVV2000041"}});
    sqlite.Close();
  }
  void RemoveSqliteFile() const { fs::remove(program_->WorkingDirectory() / kSqliteFile); }
  std::string KindFile() const { return FileBytes(program_->WorkingDirectory() / "data/App_Database.txt"); }
  std::string SqliteBytes() const { return FileBytes(program_->WorkingDirectory() / kSqliteFile); }
  std::vector<std::string> TablesOnServer() { return shell::BusinessTablesOnServer(connection); }
  static std::vector<std::string> AllTables() {
    std::vector<std::string> names;
    for (const schema::Table& table : schema::BusinessTables()) names.emplace_back(table.name);
    return names;
  }

  ado::TADOConnection connection;  // to the server
  ado::TADOConnection sqlite;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> server_;
  std::unique_ptr<ProgramUnderTest> program_;
};

TEST_F(ServerDatabaseTest, MakesTheTablesAndInstallationRowsOnAnEmptyDatabaseAndRefusesASecondRunHarmlessly) {
  ASSERT_EQ(RunCommand(), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("user name \"admin\", password \"5807\""));
  ExpectServerNamedWithoutPassword();
  EXPECT_EQ(TablesOnServer(), AllTables());
  std::map<std::string, int> installed;
  for (const schema::InstallationRow& row : schema::InstallationRows()) ++installed[std::string(row.table)];
  std::map<std::string, int> counts = testsupport::RowCounts(connection);
  for (const auto& [table, count] : counts) EXPECT_EQ(count, installed[table]) << table;
  EXPECT_EQ(testsupport::QueryText(connection, "select count(*) from market where usrname = 'admin'"), "1");
  // Without a copy the data folder stays on its kind.
  EXPECT_EQ(KindFile(), "3");

  testsupport::UpdateRows(connection, "keldasys", {{"of_name", "ร้านเช่าชุด"}});
  EXPECT_EQ(RunCommand(), 1);
  EXPECT_THAT(err.str(), HasSubstr("keldasys, "));
  EXPECT_THAT(err.str(), HasSubstr(std::string(schema::BusinessTables().back().name)));
  EXPECT_EQ(testsupport::RowCounts(connection), counts);
  EXPECT_EQ(testsupport::QueryText(connection, "select of_name from keldasys"), "ร้านเช่าชุด");
}

TEST_F(ServerDatabaseTest, ADatabaseWithSomeBusinessTablesIsRefusedNamingThemAndGetsNoOther) {
  connection.Execute("create table que (que_id integer)");
  EXPECT_EQ(RunCommand(), 1);
  EXPECT_THAT(err.str(), HasSubstr("left as they are: que\n"));
  EXPECT_EQ(TablesOnServer(), std::vector<std::string>{"que"});
}

TEST_F(ServerDatabaseTest, TheCopyArrivesAsItWasLeavesTheSqliteFileAsItWasAndThenSwitchesTheKind) {
  InstallSqliteShop();
  const std::string before = SqliteBytes();
  ASSERT_EQ(RunCommand(fs::path(kSqliteFile)), 0) << err.str();
  EXPECT_THAT(out.str(), HasSubstr("now says 4"));
  ExpectServerNamedWithoutPassword();
  EXPECT_EQ(KindFile(), "4\r\n");
  EXPECT_EQ(SqliteBytes(), before);
  EXPECT_EQ(testsupport::QueryText(connection, "select cust_name from customer where cust_no = 'C001'"),
            "ร้านข้าวแกง ป้าศรี");
  EXPECT_EQ(testsupport::QueryText(connection, "select sum_total from invoice"), "1320.65");
  EXPECT_EQ(testsupport::QueryText(connection, "select que_inv_v from que"), "INVV2000041");
  // The server numbers its own keys after the copied ones.
  const std::string lastKey = testsupport::QueryText(connection, "select max(auto) from scale");
  testsupport::InsertRow(connection, "scale", {{"scale1", 5.0}});
  EXPECT_EQ(testsupport::QueryText(connection, "select count(*) from scale where auto > " + lastKey), "1");
}

struct FailureCase {
  const char* name;
  std::function<void(ado::TADOConnection& sqlite)> spoil;
  const char* said;
};

// A copy that fails half-way: the server database keeps no business table,
// the SQLite file and the database kind are as they were.
TEST_F(ServerDatabaseTest, ACopyThatFailsHalfWayLeavesTheServerDatabaseEmpty) {
  const std::string lastTable(schema::BusinessTables().back().name);
  const FailureCase cases[] = {
      {"a table missing from the SQLite file",
       [&](ado::TADOConnection& db) { db.Execute("drop table " + lastTable); }, lastTable.c_str()},
      // An SQLite file made before its columns had checks may hold a text the
      // server refuses; customer comes after several filled tables.
      {"a text longer than its column",
       [](ado::TADOConnection& db) {
         db.Execute("create table customer_loose as select * from customer");
         db.Execute("drop table customer");
         db.Execute("alter table customer_loose rename to customer");
         db.Execute("insert into customer (cust_no, cust_name) values ('C002', '" + std::string(120, 'x') + "')");
       },
       "customer"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveSqliteFile();
    InstallSqliteShop();
    c.spoil(sqlite);
    sqlite.Close();
    const std::string before = SqliteBytes();
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr(c.said));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(SqliteBytes(), before);
    EXPECT_EQ(KindFile(), "3");
  }
}

// Another station on the SQLite file, idle with it open or in the middle of
// a save: the move is refused and nothing is written.
TEST_F(ServerDatabaseTest, TheMoveIsRefusedWhileAStationHasTheSqliteFileOpen) {
  InstallSqliteShop();
  const std::string connectionString = sqlite.ConnectionString();
  {
    SCOPED_TRACE("a station with the file open");
    testsupport::ForkedProcess station([&](int output) {
      ado::TADOConnection open;
      open.SetConnectionString(connectionString);
      testsupport::QueryText(open, "select count(*) from que");
      const char ready = 1;
      if (::write(output, &ready, 1) != 1) return 1;
      std::this_thread::sleep_for(std::chrono::seconds(2));
      return 0;
    });
    char ready = 0;
    ASSERT_EQ(::read(station.Output(), &ready, 1), 1) << station.Failure();
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr("is open in another program"));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(KindFile(), "3");
    EXPECT_TRUE(station.Succeeded()) << station.Failure();
  }
  {
    SCOPED_TRACE("a station saving");
    testsupport::WriteLockHolder station(connectionString, std::chrono::milliseconds(8000),
                                         "update keldasys set pack = pack");
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot be locked for the copy ("));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(KindFile(), "3");
    EXPECT_TRUE(station.Committed());
  }
}

}  // namespace
}  // namespace shelltest
