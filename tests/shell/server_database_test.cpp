// The set-up step of a business database on PostgreSQL, run as the program's
// "--new-server-database" command in a working folder whose control database
// names the test server for kind "4": the tables and installation rows on an
// empty database, the refusal of a database with business tables, and the
// move of an SQLite business database, which changes nothing when it fails,
// when the file cannot be copied (said by its cause) or when another station
// has the SQLite file open, and whose server keys go on after SQLite's.

#include "shell/server_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "common/schema/business_schema.h"
#include "common/schema/installation_rows.h"
#include "platform/ado/connection_string.h"
#include "shell/control_database_files.h"
#include "shell/server_wait.h"
#include "tests/shell/server_database_fixture.h"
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

TEST_F(ServerDatabaseTest, EverySessionOfTheDatabaseGetsTheLimitsOfTheDataFoldersWait) {
  std::ofstream(Program().WorkingDirectory() / "data" / shell::kServerWaitFile) << "8";
  ASSERT_EQ(RunCommand(), 0) << err.str();
  // A session opened afterwards, as a station's is.
  ado::TADOConnection station;
  station.SetConnectionString(ServerConnectionString());
  const std::pair<const char*, const char*> limits[] = {
      {"idle_in_transaction_session_timeout", "24s"},
      {"tcp_keepalives_idle", "4"},
      {"tcp_keepalives_interval", "1"},
      {"tcp_keepalives_count", "4"},
  };
  for (const auto& [setting, value] : limits)
    EXPECT_EQ(testsupport::QueryText(station, std::string("show ") + setting), value) << setting;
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
  // A line per table as it is copied.
  EXPECT_THAT(out.str(), HasSubstr("\n  customer: 1 rows\n"));
  EXPECT_THAT(out.str(), HasSubstr("\n  invoice: 1 rows\n"));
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

// Bytes written over a part of the file.
void Overwrite(const fs::path& file, std::streamoff at, std::size_t count) {
  std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
  bytes.seekp(at);
  const std::string garbage(count, '\xA5');
  bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

struct BadFileCase {
  const char* name;
  std::function<void(const fs::path& file, ado::TADOConnection& sqlite)> spoil;
  const char* said;  // what the message begins with, after the file's name
};

// A file that cannot be copied is named by its cause, before anything else,
// and nothing is written anywhere.
TEST_F(ServerDatabaseTest, AFileThatCannotBeCopiedIsNamedByItsCause) {
  const auto page = [](ado::TADOConnection& db, const std::string& sql) {
    return std::stoll(testsupport::QueryText(db, sql));
  };
  const BadFileCase cases[] = {
      {"a text file",
       [](const fs::path& file, ado::TADOConnection&) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << "cust_no,cust_name\nC001,ร้านข้าวแกง\n";
       },
       " is not an SQLite database (it does not begin as one"},
      {"an empty file", [](const fs::path& file, ado::TADOConnection&) { std::ofstream(file, std::ios::trunc); },
       " is not an SQLite database (it is empty"},
      {"a file cut short",
       [](const fs::path& file, ado::TADOConnection&) { fs::resize_file(file, fs::file_size(file) / 2); },
       " is damaged (cut short: "},
      {"a damaged schema page",
       [&](const fs::path& file, ado::TADOConnection& db) {
         const long long size = page(db, "pragma page_size");
         db.Close();
         Overwrite(file, 100, static_cast<std::size_t>(size - 100));
       },
       " is damaged ("},
      {"a damaged table page",
       [&](const fs::path& file, ado::TADOConnection& db) {
         const long long size = page(db, "pragma page_size");
         const long long root = page(db, "select rootpage from sqlite_master where name = 'customer'");
         db.Close();
         Overwrite(file, (root - 1) * size, static_cast<std::size_t>(size));
       },
       " is damaged ("},
      {"a missing file", [](const fs::path& file, ado::TADOConnection&) { fs::remove(file); }, " is missing"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveSqliteFile();
    InstallSqliteShop();
    sqlite.Open();
    c.spoil(SqlitePath(), sqlite);
    sqlite.Close();
    const bool existed = fs::exists(SqlitePath());
    const std::string before = SqliteBytes();
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str().substr(0, err.str().find('\n')), HasSubstr(SqlitePath().string() + c.said));
    EXPECT_THAT(err.str(), Not(HasSubstr("close the program")));
    EXPECT_THAT(err.str(), HasSubstr("\nNothing was written to the server database"));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(fs::exists(SqlitePath()), existed);
    EXPECT_EQ(SqliteBytes(), before);
    EXPECT_EQ(KindFile(), "3");
  }
}

// The server numbers a table's next key as SQLite would have: after the
// highest key the table ever had, though its last rows were deleted, and
// after the deleted ones of a table emptied.
TEST_F(ServerDatabaseTest, TheServersNextKeysContinueSqlitesOwnCounters) {
  InstallSqliteShop();
  const std::vector<std::pair<std::string, std::string>> tables = {
      {"v_rent", "v_bill"}, {"invoice1", "inv_no"}, {"order1", "inv_no"}};
  std::map<std::string, long long> nextKey;
  for (const auto& [table, column] : tables) {
    for (const char* bill : {"KEPT0000001", "GONE0000001", "GONE0000002"})
      testsupport::InsertRow(sqlite, table, {{column, bill}});
    sqlite.Execute("delete from " + table + " where " + column + " like 'GONE%'" +
                   (table == "order1" ? " or " + column + " like 'KEPT%'" : std::string()));
    nextKey[table] =
        std::stoll(testsupport::QueryText(sqlite, "select seq from sqlite_sequence where name = '" + table + "'")) + 1;
  }
  sqlite.Close();
  ASSERT_EQ(RunCommand(fs::path(kSqliteFile)), 0) << err.str();
  for (const auto& [table, column] : tables) {
    SCOPED_TRACE(table);
    testsupport::InsertRow(connection, table, {{column, "NEXT0000001"}});
    EXPECT_EQ(testsupport::QueryText(connection, "select auto from " + table + " where " + column + " = 'NEXT0000001'"),
              std::to_string(nextKey[table]));
  }
}

// Another station on the SQLite file, idle with it open or in the middle of
// a save: the move is refused and nothing is written.
TEST_F(ServerDatabaseTest, TheMoveIsRefusedWhileAStationHasTheSqliteFileOpen) {
  InstallSqliteShop();
  const std::string connectionString = sqlite.ConnectionString();
  {
    SCOPED_TRACE("a station with the file open");
    // The station keeps the file open until the move has been tried, however
    // long that takes on a busy machine: it waits for this pipe to close.
    int letGo[2];
    ASSERT_EQ(::pipe(letGo), 0);
    testsupport::ForkedProcess station([&](int output) {
      ::close(letGo[1]);
      ado::TADOConnection open;
      open.SetConnectionString(connectionString);
      testsupport::QueryText(open, "select count(*) from que");
      const char ready = 1;
      if (::write(output, &ready, 1) != 1) return 1;
      char end = 0;
      return ::read(letGo[0], &end, 1) == 0 ? 0 : 1;
    });
    ::close(letGo[0]);
    // Closed before the station is waited for, also when a check stops the test.
    std::unique_ptr<int, void (*)(int*)> letGoWhenDone(&letGo[1], [](int* end) { ::close(*end); });
    char ready = 0;
    ASSERT_EQ(::read(station.Output(), &ready, 1), 1) << station.Failure();
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr("is open in another program"));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(KindFile(), "3");
    letGoWhenDone.reset();
    EXPECT_TRUE(station.Succeeded()) << station.Failure();
  }
  {
    SCOPED_TRACE("a station saving");
    testsupport::WriteLockHolder station(connectionString, std::chrono::milliseconds(8000),
                                         "update keldasys set pack = pack");
    EXPECT_EQ(RunCommand(fs::path(kSqliteFile)), 1);
    EXPECT_THAT(err.str(), HasSubstr("is locked by another station saving into it ("));
    EXPECT_THAT(TablesOnServer(), IsEmpty());
    EXPECT_EQ(KindFile(), "3");
    EXPECT_TRUE(station.Committed());
  }
}

}  // namespace
}  // namespace shelltest
