/*
 * Gives each test a PostgreSQL database of its own and a working folder whose control database
 * points at it, then runs the server database command there and keeps what it prints. One
 * connection, on the server's original database, creates and drops the test's database, while a
 * second looks into it. A test may first install an SQLite shop to be moved, and name it for kind
 * "3" if the program is to start on it.
 */
#include "tests/shell/server_database_fixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "common/schema/business_schema.h"
#include "platform/ado/connection_string.h"
#include "shell/control_database_files.h"
#include "shell/server_database.h"
#include "tests/support/business_rows.h"
#include "tests/support/table_rows.h"

namespace shelltest {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ServerDatabaseTest::SetUp() {
  std::string unavailable;
  server_ = testsupport::CreateBusinessDatabase(testsupport::kPostgreSQLKind, unavailable);
  // After a skip here TearDown still runs, with database_ empty, and so drops nothing.
  if (!server_) GTEST_SKIP() << unavailable;
  // The command sets limits on the whole database it is given: each test has
  // a database of its own, so that no two tests change one database's
  // settings at once, and no other test's sessions get them.
  admin_.SetLoginPrompt(false);
  admin_.SetConnectionString(server_->ConnectionString());
  database_ = testsupport::UniqueTestName("setup_");
  admin_.Execute("create database " + database_);
  // ConnSettings holds statements the driver runs on connecting. It is emptied so that those meant
  // for the server's original database do not run in this one.
  connectionString_ = ado::WithOdbcAttribute(
      ado::WithOdbcAttribute(server_->ConnectionString(), "ConnSettings", ""), "Database", database_);
  program_ = std::make_unique<ProgramUnderTest>();
  program_->WriteSettingsFiles("3");
  program_->WriteControlDatabase(shell::kServerKind, connectionString_);
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(connectionString_);
}

// PostgreSQL refuses to drop a database that has sessions, so the fixture's connection and the
// program go first, and "force" ends what is left. The drop runs over admin_ because a session
// cannot drop its own database.
void ServerDatabaseTest::TearDown() {
  connection.Close();
  sqlite.Close();
  program_.reset();
  if (!database_.empty()) admin_.Execute("drop database " + database_ + " with (force)");
  admin_.Close();
}

void ServerDatabaseTest::ExpectServerNamedWithoutPassword() const {
  const std::string printed = out.str() + err.str();
  EXPECT_THAT(printed, HasSubstr("database " + database_));
  EXPECT_THAT(printed, Not(HasSubstr("Pwd=")));
}

int ServerDatabaseTest::RunCommand(const std::optional<fs::path>& sqliteFile) {
  // Emptied on each run, so that checks after a second run do not see the first one's text.
  out.str("");
  err.str("");
  return shell::NewServerDatabaseCommand(program_->WorkingDirectory(), sqliteFile, out, err);
}

void ServerDatabaseTest::InstallSqliteShop() {
  sqlite.SetLoginPrompt(false);
  sqlite.SetConnectionString(shell::SqliteConnectionString(SqlitePath()));
  ProgramUnderTest::InstallBusinessDatabase(sqlite.ConnectionString(), "3");
  testsupport::InsertRow(sqlite, "customer", {{"cust_no", "C001"}, {"cust_name", "ร้านข้าวแกง ป้าศรี"}});
  testsupport::InsertRow(sqlite, "invoice", {{"inv_no", "INVV2000041"}, {"inv_date", "05/05/2567"},
                                             {"cust_no", "C001"}, {"total", 1234.25}, {"sum_total", 1320.65}});
  // The row of que is there once the database is installed, so it is updated, to the number of the
  // invoice above.
  testsupport::UpdateRows(sqlite, "que", {{"que_inv_v", "INVV2000041"}});
  sqlite.Close();
}

void ServerDatabaseTest::NameTheSqliteShopForKind3() const {
  const fs::path file = program_->WorkingDirectory() / "data" / shell::kControlDatabaseFile;
  // SetUp's file names kind "4" only, so it is replaced by a new one with both rows.
  fs::remove(file);
  shell::CreateControlDatabase(
      file, {{"3", shell::SqliteConnectionString(SqlitePath())}, {shell::kServerKind, connectionString_}},
      "");
}

void ServerDatabaseTest::RemoveSqliteFile() const { fs::remove(SqlitePath()); }

std::string ServerDatabaseTest::KindFile() const {
  return FileBytes(program_->WorkingDirectory() / "data/App_Database.txt");
}

std::vector<std::string> ServerDatabaseTest::TablesOnServer() { return shell::BusinessTablesOnServer(connection); }

std::vector<std::string> ServerDatabaseTest::AllTables() {
  std::vector<std::string> names;
  for (const schema::Table& table : schema::BusinessTables()) names.emplace_back(table.name);
  return names;
}

}  // namespace shelltest
