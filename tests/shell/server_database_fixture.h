#pragma once
// A working folder whose control database names the test server for kind
// "4", and the program's "--new-server-database" command run in it: the data
// folder starts on kind "3", and may be given an SQLite shop to move.

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ado/ado_connection.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/business_database.h"

namespace shelltest {

inline constexpr char kSqliteFile[] = "data/veltorent.s3db";

std::string FileBytes(const std::filesystem::path& file);

class ServerDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the command printed names the server's database, and never the connection string,
  // which carries the password.
  void ExpectServerNamedWithoutPassword() const;
  // Runs the command in the working folder; its exit code.
  int RunCommand(const std::optional<std::filesystem::path>& sqliteFile = std::nullopt);
  // The data folder's SQLite business database, installed, with a shop's rows.
  void InstallSqliteShop();
  // The control database naming the SQLite shop for kind "3" as well, so that
  // the program can start on it.
  void NameTheSqliteShopForKind3() const;
  void RemoveSqliteFile() const;
  std::filesystem::path SqlitePath() const { return program_->WorkingDirectory() / kSqliteFile; }
  std::string KindFile() const;
  std::string SqliteBytes() const { return FileBytes(SqlitePath()); }
  std::vector<std::string> TablesOnServer();
  static std::vector<std::string> AllTables();
  ProgramUnderTest& Program() { return *program_; }
  const std::string& ServerConnectionString() const { return connectionString_; }

  ado::TADOConnection connection;  // to the server
  ado::TADOConnection sqlite;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> server_;
  ado::TADOConnection admin_;  // to the test schema's database, where each test's own is made
  std::string database_;
  std::string connectionString_;  // to the test's own database
  std::unique_ptr<ProgramUnderTest> program_;
};

}  // namespace shelltest
